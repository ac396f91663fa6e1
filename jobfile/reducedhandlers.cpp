// SAVE and LOAD of the reduced edition: always the file "./test.txt" in the
// working directory, no dialog.

#include "unit2.h"

#include "errors.h"
#include "reducedjob.h"
#include "textlines.h"
#include "wholenumber.h"

#include <QFile>
#include <QLineEdit>
#include <QSaveFile>

namespace perciva {

using namespace jobfile;

namespace {

// A job file is a few hundred bytes; anything far larger is not one.
constexpr qint64 kMaxJobFileSize = 4 * 1024 * 1024;

std::string text(const QLineEdit *edit)
{
    return edit->text().toStdString();
}

ReducedHole holeTexts(const SlotControls &slot)
{
    return {text(slot.x), text(slot.y), text(slot.x2), text(slot.y2), text(slot.z)};
}

QString fileName()
{
    return QString::fromLatin1(kReducedJobFile);
}

} // namespace

void TFrame2::savefile(QObject *)
{
    for (QLineEdit *e : {xtrou, ytrou, xtroufin, ytroufin, ztrou, xtrou1, ytrou1, xtroufin1,
                         ytroufin1, ztrou1, xorigin, yorigin, zedit})
        writeText(e, e->text().remove(QLatin1Char(' ')));

    const ReducedPlate plate{text(xorigin), text(yorigin), text(zedit)};
    std::vector<ReducedHole> open;
    if (xtrou->isEnabled())
        open.push_back(holeTexts(slotHole1()));
    if (xtrou1->isEnabled())
        open.push_back(holeTexts(slotHole2()));
    const std::string content = reducedJobText(plate, open);

    // The old file is replaced only once the new one is completely written.
    QSaveFile file(fileName());
    if (!file.open(QIODevice::WriteOnly)
        || file.write(content.data(), qint64(content.size())) != qint64(content.size())
        || !file.commit())
        throw FileError(QStringLiteral("Unable to create file \"%1\": %2")
                            .arg(fileName(), file.errorString())
                            .toStdString());
}

void TFrame2::readfile(QObject *sender)
{
    QFile file(fileName());
    if (!file.open(QIODevice::ReadOnly))
        throw FileError(QStringLiteral("Unable to open file \"%1\": %2")
                            .arg(fileName(), file.errorString())
                            .toStdString());
    if (file.size() > kMaxJobFileSize)
        throw FileError(QStringLiteral("\"%1\" is not a job file: it is too large").arg(fileName()).toStdString());
    const QByteArray bytes = file.read(kMaxJobFileSize + 1);
    file.close();
    const std::vector<std::string> lines = splitLines(std::string_view(bytes.constData(), bytes.size()));

    const SlotControls holes[] = {slotHole1(), slotHole2()};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string &line = lines[i];
        // The end marker is recognised before the line is applied, so that
        // the one-line file of a job with no open slot loads as nothing.
        if (line == "...")
            return;
        const ReducedAction action = reducedLoadAction(int(i) + 1);
        const SlotControls &slot = holes[action.slot];
        const QString value = QString::fromUtf8(line.data(), qsizetype(line.size()));
        switch (action.field) {
        case ReducedField::None:
            break;
        case ReducedField::OriginX:
            writeText(xorigin, value);
            break;
        case ReducedField::OriginY:
            writeText(yorigin, value);
            break;
        case ReducedField::PlateZ:
            writeText(zedit, value);
            break;
        case ReducedField::X:
            writeText(slot.x, value);
            break;
        case ReducedField::Y:
            writeText(slot.y, value);
            break;
        case ReducedField::Depth:
            writeInt(slot.z, std::int64_t{strToInt(line)} - strToInt(lines[action.plateZLine - 1]));
            break;
        case ReducedField::Width:
            writeInt(slot.x2, std::int64_t{strToInt(line)} - readInt(xorigin));
            break;
        case ReducedField::Height:
            writeInt(slot.y2, std::int64_t{strToInt(line)} - readInt(yorigin));
            break;
        }
    }
    validate(sender);
}

} // namespace perciva
