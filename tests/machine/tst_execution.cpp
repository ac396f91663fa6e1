// START's test programs with the TEXT option, and EXECUTE of job files, on a
// real serial line.

#include "filebytes.h"
#include "machinefixture.h"
#include "pupilplate.h"

#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

using namespace perciva;
using namespace perciva::testing;

namespace {

const QString kJobFilter = QStringLiteral("Fichiers slicer TVX (*.tavex)|*.tavex|Plates from the Windows edition (*.txt)|*.txt");

// The folder and its files go when this object does, so it must outlive each run that reads them.
// Every write takes a new number (job1.tavex, job2.tavex), so earlier jobs stay in place.
struct JobFiles {
    QTemporaryDir dir;
    int count = 0;
    QString write(const QByteArray &bytes)
    {
        const QString path = dir.filePath(QStringLiteral("job%1.tavex").arg(++count));
        // QVERIFY returns without a value and cannot be used in a function that returns a path, so
        // a failed write aborts the program.
        if (!writeBytes(path, bytes))
            qFatal("cannot write the job file");
        return path;
    }
};

// Back on the CONTROL tab, Z up: its "z,5," shows that nothing else was sent
// before it.
void markEnd(Connected &p)
{
    p.f.PageControl1->setCurrentWidget(p.f.TabSheet3);
    click(p.f.Button2);
}

QString logText(const Program &p)
{
    return p.f.Memo2->toPlainText();
}

// Typing as on a keyboard that has the letter (é included).
void typeText(QLineEdit *edit, const QString &text)
{
    typeInto(edit, QString());
    // One key event per UTF-16 unit, with the letter given as the event's text, so no key code is
    // needed for it. A character beyond U+FFFF would arrive as two halves.
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

} // namespace

class ExecutionTest : public QObject {
    Q_OBJECT
private slots:
    void textOption_data();
    void textOption();
    void textOptionEnablesTheEditAndKeepsItsText();
    void execute_data();
    void execute();
    void executeAddsItsLineAfterWhatTheMachineSent();
    void repliesDuringExecuteComeAfterIt();
    void executeCancelledDoesNothing();
    void executeOfAMissingFileShowsTheFileError();
    void executeWithoutConnectionSaysNothingWasSent_data();
    void executeWithoutConnectionSaysNothingWasSent();
    void executeLeavesTheWaitingStateAsItIs();
    void everyClickRunsAndFlipsTheLook();
    void executeAsksOnceBeforeSendingAFileThatIsNoJob();
    void executeSendsAJobAtOnce();
    void aPlateFromTheWindowsEditionGoesOutOnlyAsItsJob();
};

void ExecutionTest::textOption_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("wire");
    QTest::newRow("Hi") << QStringLiteral("Hi") << QByteArray("t,H,i,");
    QTest::newRow("accented letter") << QStringLiteral("\u00e9") << QByteArray("t,\xc3,\xa9,");
    // A comma in the text is not escaped. It is sent as a byte like the others and followed by its
    // own separator, hence three in a row.
    QTest::newRow("comma") << QStringLiteral("a,b") << QByteArray("t,a,,,b,");
    QTest::newRow("all three") << QStringLiteral("Hi \u00e9,") << QByteArray("t,H,i, ,\xc3,\xa9,,,");
}

void ExecutionTest::textOption()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, wire);
    Connected p;
    click(p.f.RadioButton6);
    QVERIFY(p.f.Edit3->isEnabled());
    typeText(p.f.Edit3, text);
    QCOMPARE(p.f.Edit3->text(), text);
    click(p.f.Button9);
    QVERIFY(p.f.Panel2->isVisible());
    // The panel is still waiting at this point, but Z up sends all the same, and its "z,5," closes
    // the expected bytes.
    click(p.f.Button2);
    QTRY_COMPARE(p.pty.received(), wire + "z,5,");
}

void ExecutionTest::textOptionEnablesTheEditAndKeepsItsText()
{
    Connected p;
    QVERIFY(p.f.RadioButton1->isChecked());
    QVERIFY(!p.f.Edit3->isEnabled());
    click(p.f.RadioButton6);
    QVERIFY(p.f.Edit3->isEnabled());
    typeText(p.f.Edit3, QStringLiteral("Hi"));
    click(p.f.RadioButton3);
    QVERIFY(!p.f.Edit3->isEnabled());
    QCOMPARE(p.f.Edit3->text(), QStringLiteral("Hi"));
    click(p.f.Button9);
    // START is disabled while the panel waits, so the wait has to end before the second START
    // below can be clicked.
    click(p.f.stopwaiting);
    click(p.f.RadioButton6);
    QVERIFY(p.f.Edit3->isEnabled());
    click(p.f.Button9);
    // The second START sends the text typed before the option was changed, without typing it
    // again.
    QTRY_COMPARE(p.pty.received(), QByteArray("t3,t,H,i,"));
}

// A job file's bytes, what goes on the wire and the line the log gets.
void ExecutionTest::execute_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("wire");
    QTest::addColumn<QString>("logLine");

    // The job of the worked example: hole slot 1 open, hole slot 2 not, the
    // circle open.
    const QByteArray file = workedExample();
    // Without chopped(1) the final line end would give a 45th, empty line. On the wire each line
    // is followed by a comma, the last one too; in the log the lines are joined with nothing
    // between them.
    const QByteArrayList example = file.chopped(1).split('\n');
    QCOMPARE(example.size(), 44);
    QTest::newRow("worked example") << file << example.join(',') + ','
                                    << QString::fromLatin1(example.join());
    // The five lines are a, empty, FF, empty and b: the CR goes with its LF, and empty lines still
    // send their comma. FF reaches the wire unchanged, but the log shows it as U+FFFD because it
    // is not UTF-8.
    QTest::newRow("empty lines, CR LF and a 0xFF byte")
        << QByteArray("a\r\n\r\n\xff\n\nb\r\n") << QByteArray("a,,\xff,,b,")
        << QStringLiteral("a\ufffdb");
    QTest::newRow("no line end after the last line")
        << QByteArray("1\n2") << QByteArray("1,2,") << QStringLiteral("12");
    QTest::newRow("a line that is a comma")
        << QByteArray("1\n,\n2\n") << QByteArray("1,,,2,") << QStringLiteral("1,2");
    QTest::newRow("UTF-8 text") << QByteArray("\xc3\xa9t\xc3\xa9\n") << QByteArray("\xc3\xa9t\xc3\xa9,")
                                << QStringLiteral("\u00e9t\u00e9");
    // No lines means no bytes, yet the run still adds an empty line to the log.
    QTest::newRow("empty file") << QByteArray() << QByteArray() << QString();
}

void ExecutionTest::execute()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, wire);
    QFETCH(QString, logLine);
    Connected p;
    JobFiles files;
    const QString path = files.write(file);
    ::execute(p, path);
    QCOMPARE(p.dialogs.fileFilters, QStringList{kJobFilter});
    QCOMPARE(p.dialogs.fileDefaults, QStringList{QString()});
    QCOMPARE(p.f.OpenDialog1.fileName, path);
    QVERIFY(p.dialogs.errors.isEmpty());
    // No waiting state, START untouched.
    QVERIFY(p.f.Button9->isEnabled());
    markEnd(p);
    // Checked only after markEnd has brought the CONTROL tab forward: on a hidden tab the panel
    // would count as not visible even while waiting.
    QVERIFY(!p.f.Panel2->isVisible());
    QTRY_COMPARE(p.pty.received(), wire + "z,5,");
    QCOMPARE(logText(p), logLine + '\n');
}

void ExecutionTest::executeAddsItsLineAfterWhatTheMachineSent()
{
    Connected p;
    JobFiles files;
    const QString job = files.write("a\nb\n");
    p.pty.reply("ok\r\n");
    // Wait for the reply to reach the log first, or its place relative to the job's line would be
    // left to chance.
    QTRY_COMPARE(logText(p), QStringLiteral("ok\n"));
    ::execute(p, job);
    QCOMPARE(logText(p), QStringLiteral("ok\nab\n"));
    p.pty.reply("half");
    QTRY_COMPARE(logText(p), QStringLiteral("ok\nab\nhalf"));
    ::execute(p, job);
    // The unfinished "half" is closed with a line end before the job's line. After "ok\n" above
    // none was added, so no empty line appeared.
    QCOMPARE(logText(p), QStringLiteral("ok\nab\nhalf\nab\n"));
    // The first dialog opens with no file suggested, the second with the file chosen before.
    QCOMPARE(p.dialogs.fileDefaults, (QStringList{QString(), job}));
}

void ExecutionTest::repliesDuringExecuteComeAfterIt()
{
    Connected p;
    JobFiles files;
    const QString job = files.write("a\nb\n");
    p.f.PageControl1->setCurrentWidget(p.f.TabSheet1);
    // Disabled by hand so that its coming back on shows when the reply has been read.
    p.f.Button9->setEnabled(false);
    // The answer is on the line before the run starts; it is read only once
    // the run is over.
    p.pty.reply("ok");
    ::execute(p, job);
    // Must stay a plain compare: QTRY_COMPARE would run the event loop and could let the "ok" in.
    QCOMPARE(logText(p), QStringLiteral("ab\n"));
    QTRY_VERIFY(p.f.Button9->isEnabled());
    QCOMPARE(logText(p), QStringLiteral("ab\nok"));
}

void ExecutionTest::executeCancelledDoesNothing()
{
    Connected p;
    ::execute(p, std::nullopt);
    QCOMPARE(p.dialogs.fileFilters.size(), 1);
    QCOMPARE(logText(p), QString());
    QVERIFY(p.dialogs.errors.isEmpty());
    markEnd(p);
    QTRY_COMPARE(p.pty.received(), QByteArray("z,5,"));
}

void ExecutionTest::executeOfAMissingFileShowsTheFileError()
{
    Connected p;
    JobFiles files;
    const QString missing = files.dir.filePath(QStringLiteral("gone.tavex"));
    ::execute(p, missing);
    QCOMPARE(p.dialogs.errors.size(), 1);
    // Only the start is compared; what follows the path is left open.
    QVERIFY2(p.dialogs.errors[0].startsWith("Unable to open file \"" + missing + "\""),
             qPrintable(p.dialogs.errors[0]));
    QCOMPARE(logText(p), QString());
    markEnd(p);
    QTRY_COMPARE(p.pty.received(), QByteArray("z,5,"));

    // A folder cannot be read as a job either.
    ::execute(p, files.dir.path());
    QCOMPARE(p.dialogs.errors.size(), 2);
    QCOMPARE(logText(p), QString());
}

// Without an open port the log keeps the job's line and marks it as not
// sent; once connected the same job goes out and its line has no mark.
void ExecutionTest::executeWithoutConnectionSaysNothingWasSent_data()
{
    QTest::addColumn<QString>("link");
    QTest::newRow("never connected") << "never";
    QTest::newRow("open failed") << "failed";
    QTest::newRow("after DISCONNECT") << "disconnected";
}

void ExecutionTest::executeWithoutConnectionSaysNothingWasSent()
{
    QFETCH(QString, link);
    Program p;
    // Made for every row, also those that do not connect at first: it shows that nothing arrived,
    // and it is the port used for the second run.
    Pty pty;
    JobFiles files;
    p.f.PageControl1->setCurrentWidget(p.f.TabSheet3);
    if (link == "failed") {
        connectTo(p, QStringLiteral("/dev/perciva-no-such-device"));
    } else if (link == "disconnected") {
        connectTo(p, pty.path);
        click(p.f.Button8);
    }
    // A failed open has already reported an error of its own, so the run is checked for adding
    // none rather than for there being none.
    const qsizetype errors = p.dialogs.errors.size();
    const QString job = files.write("1\n2\n");
    ::execute(p, job);
    QCOMPARE(p.dialogs.errors.size(), errors);
    QCOMPARE(logText(p), QStringLiteral("12 <<< NOT SENT: no connection >>>\n"));
    QCOMPARE(pty.received(), QByteArray());

    p.f.PageControl1->setCurrentWidget(p.f.TabSheet3);
    // Connecting starts from the READY caption; if Button8 shows anything else, one click brings
    // it back there.
    if (p.f.Button8->text() != QLatin1String("READY"))
        click(p.f.Button8);
    connectTo(p, pty.path);
    ::execute(p, job);
    QTRY_COMPARE(pty.received(), QByteArray("1,2,"));
    QCOMPARE(logText(p), QStringLiteral("12 <<< NOT SENT: no connection >>>\n12\n"));
}

void ExecutionTest::executeLeavesTheWaitingStateAsItIs()
{
    Connected p;
    JobFiles files;
    click(p.f.Button9);
    ::execute(p, files.write("1\n2\n"));
    p.f.PageControl1->setCurrentWidget(p.f.TabSheet3);
    QVERIFY(p.f.Panel2->isVisible());
    QVERIFY(!p.f.Button9->isEnabled());
    QTRY_COMPARE(p.pty.received(), QByteArray("t1,1,2,"));
    p.pty.reply("ok");
    QTRY_VERIFY(!p.f.Panel2->isVisible());
    // The START command leaves no line in the log; only the job and the reply do.
    QCOMPARE(logText(p), QStringLiteral("12\nok"));
}

void ExecutionTest::everyClickRunsAndFlipsTheLook()
{
    Connected p;
    JobFiles files;
    ::execute(p, files.write("1\n"));
    QVERIFY(p.f.ToggleBox1->isChecked());
    ::execute(p, files.write("2\n"));
    QVERIFY(!p.f.ToggleBox1->isChecked());
    ::execute(p, std::nullopt);
    // The look flips even when the dialog is cancelled, so it gives the parity of the clicks and
    // not whether a job went out.
    QVERIFY(p.f.ToggleBox1->isChecked());
    markEnd(p);
    QTRY_COMPARE(p.pty.received(), QByteArray("1,2,z,5,"));
    QCOMPARE(logText(p), QStringLiteral("1\n2\n"));
}

// A file SAVE could not have written (a pupil's text file) goes to the
// machine only when the pupil says so: the question names the file, its
// lines and the first line no job holds; Cancel, the default, sends nothing.
void ExecutionTest::executeAsksOnceBeforeSendingAFileThatIsNoJob()
{
    Connected p;
    JobFiles files;
    const QString text = files.write("Dear class,\nbring your plates.\nt1\n");
    ::execute(p, text, false);
    QCOMPARE(p.dialogs.questions,
             QStringList{"\"" + text + "\" is not a job file saved by SAVE: it has 3 lines, where a job has "
                         "42 (44 with a circle).\n\nThe machine takes every line it is "
                         "sent as a command. Send it all the same?|Send it|Cancel"});
    QCOMPARE(statusHeard(p.f), "Nothing sent: " + text + " is not a job file");
    QCOMPARE(logText(p), QString());

    // A job with one computed line changed (the return corner X, which is
    // the number of the X copied on line 6): its line is named, in words
    // that do no arithmetic.
    QByteArray job = workedExample();
    const QString changed = files.write(job.replace("\n30\n40\n0\n---", "\n31\n40\n0\n---"));
    ::execute(p, changed, false);
    QCOMPARE(p.dialogs.questions.size(), 2);
    QVERIFY2(p.dialogs.questions[1].contains(
                 ": line 11 holds \"31\", which does not agree with the lines SAVE wrote before it: the file "
                 "was changed after it was saved.\n\n"),
             qPrintable(p.dialogs.questions[1]));
    markEnd(p);
    QTRY_COMPARE(p.pty.received(), QByteArray("z,5,"));

    // "Send it": the lines go out as they are, and both lines say so.
    ::execute(p, text, true);
    QCOMPARE(p.dialogs.questions.size(), 3);
    QCOMPARE(statusHeard(p.f), "Sent 3 lines of " + text + " (not a job file)");
    markEnd(p);
    QTRY_COMPARE(p.pty.received(), QByteArray("z,5,Dear class,,bring your plates.,t1,z,5,"));
    QCOMPARE(logText(p), QStringLiteral("Dear class,bring your plates.t1\n"));
    QVERIFY(p.dialogs.errors.isEmpty());
}

void ExecutionTest::executeSendsAJobAtOnce()
{
    Connected p;
    ::execute(p, std::nullopt);
    QCOMPARE(statusHeard(p.f), QStringLiteral("Nothing sent: no file chosen"));
    const QString job = QStringLiteral(PERCIVA_WORKED_EXAMPLE);
    ::execute(p, job, false);
    // The answer on hand was Cancel, so a question would also have kept the job from going out.
    QCOMPARE(p.dialogs.questions, QStringList());
    QCOMPARE(statusHeard(p.f), "Sent 44 lines of " + job);
    markEnd(p);
    const QByteArray example = workedExample();
    // replace() works in place, hence the copy of the const example. Its final line end turns into
    // the last line's comma.
    QTRY_COMPARE(p.pty.received(), QByteArray(example).replace('\n', ',') + "z,5,");
}

// A pupil's test.txt from the Windows edition (pupilplate.h) on EXECUTE:
// nothing goes out, and the teacher is told how to make the job. LOAD, SAVE
// and EXECUTE of the saved job then put the pupil's plate on the wire.
void ExecutionTest::aPlateFromTheWindowsEditionGoesOutOnlyAsItsJob()
{
    Connected p;
    QTemporaryDir dir;
    const QString plate = dir.filePath(QStringLiteral("test.txt"));
    QVERIFY(QFile::copy(QStringLiteral(PERCIVA_PUPIL_PLATE), plate));
    ::execute(p, plate);
    QCOMPARE(p.dialogs.questions, QStringList());
    QCOMPARE(p.dialogs.messages,
             QStringList{"\"" + plate + "\" is a plate from the Windows edition, not a job: nothing was "
                         "sent.\n\nThe machine needs a job. To make one, LOAD this file, then SAVE: EXECUTE "
                         "the file that SAVE writes."});
    QCOMPARE(statusHeard(p.f), "Nothing sent: " + plate + " is a plate from the Windows edition. LOAD it, "
                               "then SAVE, and EXECUTE the saved job");
    QCOMPARE(logText(p), QString());

    p.f.PageControl1->setCurrentWidget(p.f.TabSheet1);
    p.dialogs.fileAnswers.push_back(plate);
    click(p.f.SpeedButton3);
    p.dialogs.folderAnswers.push_back(dir.path());
    p.dialogs.inputAnswers.push_back(QStringLiteral("pupil"));
    click(p.f.SpeedButton2);
    ::execute(p, dir.filePath(QStringLiteral("pupil.tavex")), false);
    QCOMPARE(p.dialogs.questions, QStringList());
    markEnd(p);
    QTRY_COMPARE(p.pty.received(), pupilJob().replace('\n', ',') + "z,5,");
    QVERIFY(p.dialogs.errors.isEmpty());
}

QTEST_MAIN(ExecutionTest)
#include "tst_execution.moc"
