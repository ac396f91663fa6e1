/*
 * Turns the result of a job check into a translated phrase, choosing the wording by the fault and
 * filling in the line number, the text found or the text wanted where that wording uses them.
 */
#include "jobwords.h"

#include <QCoreApplication>

namespace perciva::jobfile {

namespace {

QString fromUtf8(const std::string &text)
{
    return QString::fromStdString(text);
}

} // namespace

QString notAJobWords(const JobCheck &check)
{
    const QString line = QString::number(check.firstOddLine);
    switch (check.fault) {
    case JobFault::None:
        return {};
    case JobFault::Empty:
        return QCoreApplication::translate("JobWords", "the file is empty");
    case JobFault::TooShort:
        return check.lineCount == 1
            ? QCoreApplication::translate("JobWords", "it has one line, where a job has 42 (44 with a circle)")
            : QCoreApplication::translate("JobWords", "it has %1 lines, where a job has 42 (44 with a circle)").arg(check.lineCount);
    case JobFault::TooLong:
        return QCoreApplication::translate("JobWords", "it goes on after the end mark \"...\" that closes a job");
    case JobFault::NotANumber:
        return QCoreApplication::translate("JobWords", "line %1 holds %2 where a job has a number").arg(line, fromUtf8(check.oddText));
    case JobFault::NotTheMark:
        // All values go into one arg() call, which does not search inserted text again. In chained
        // calls, a file line holding "%3" would itself be replaced by the wanted text.
        return QCoreApplication::translate("JobWords", "line %1 holds %2 where a job has \"%3\"")
            .arg(line, fromUtf8(check.oddText), fromUtf8(check.wantedText));
    case JobFault::Changed:
        return QCoreApplication::translate("JobWords", "line %1 holds %2, which does not agree with the lines SAVE wrote before it: "
                     "the file was changed after it was saved")
            .arg(line, fromUtf8(check.oddText));
    }
    // Reached only by a fault value that matches no case; it gives the same empty text as None.
    return {};
}

} // namespace perciva::jobfile
