// The record of what went to the machine, read back from the system log's
// socket, which the test owns (standing in for the log daemon): one line for
// each connect, disconnect, lost connection, START, EXECUTE and CLEAR, with
// the account, the file's full path and the counts. Logging holds up no
// action, whether the log daemon is missing, gone or takes nothing.

#include "filebytes.h"
#include "logsocket.h"
#include "machinefixture.h"
#include "readingmachine.h"
#include "record.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <functional>
#include <pwd.h>
#include <thread>

using namespace perciva;
using namespace perciva::testing;

namespace {

// "root (uid 0)", from the password database.
QString account()
{
    const passwd *entry = ::getpwuid(::getuid());
    return QStringLiteral("%1 (uid %2)").arg(QString::fromLocal8Bit(entry->pw_name)).arg(::getuid());
}

constexpr const char *kInfo = "<14>";    // user.info
constexpr const char *kWarning = "<12>"; // user.warning

QString line(const char *priority, const QString &what)
{
    return QLatin1String(priority) + account() + QStringLiteral(": ") + what;
}

// The lines the log received once the record has handed over everything.
QStringList recorded(LogSocket &log)
{
    if (!machine::recordFlushed(std::chrono::seconds(10)))
        qWarning("the record's lines did not reach the log");
    return log.lines(QCoreApplication::applicationPid());
}

// A file of `lines` numbered lines.
QString writeLines(const QTemporaryDir &dir, const QString &name, int lines)
{
    QByteArray file;
    for (int i = 0; i < lines; ++i)
        file += QByteArray::number(100000 + i) + '\n';
    const QString path = dir.filePath(name);
    if (!writeBytes(path, file))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// Ends the test program, saying so, when `f` has not returned within the
// bound: an action held up by the log would otherwise hang the test.
void withinBound(const char *what, const std::function<void()> &f)
{
    std::atomic<bool> done{false};
    std::thread watch([&done, what] {
        for (int i = 0; i < 300 && !done; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (!done)
            qFatal("%s: the action waited for the system log", what);
    });
    f();
    done = true;
    watch.join();
}

} // namespace

class RecordTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        if (const QString why = LogSocket::cannotBind(); !why.isEmpty())
            QSKIP(qPrintable(why));
    }
    void connectAndDisconnect();
    void connectThatFails();
    void lostConnection();
    void exitWhileConnected();
    void executes_data();
    void executes();
    void executeStoppedByAHeldLine();
    void executeRefusesAWindowsPlate();
    void start_data();
    void start();
    void clear();
    void noLogTakingLinesHoldsNothingUp_data();
    void noLogTakingLinesHoldsNothingUp();
};

void RecordTest::connectAndDisconnect()
{
    LogSocket log;
    {
        Connected p;
        QVERIFY(p.f.LazCom->Active());
        click(p.f.Button8); // DISCONNECT
        QCOMPARE(recorded(log), (QStringList{line(kInfo, "connect " + p.pty.path + ": opened"),
                                             line(kInfo, "disconnect " + p.pty.path)}));
    }
}

void RecordTest::connectThatFails()
{
    LogSocket log;
    Program p;
    p.f.PageControl1->setCurrentWidget(p.f.TabSheet3);
    connectTo(p, QStringLiteral("/dev/perciva-no-such-device"));
    QCOMPARE(p.dialogs.errors.size(), 1);
    const QString why = QString(p.dialogs.errors[0]).replace(QLatin1Char('\n'), QLatin1Char(' '));
    QCOMPARE(recorded(log),
             QStringList{line(kWarning, "connect /dev/perciva-no-such-device: not opened: " + why)});
    QVERIFY(why.startsWith(QStringLiteral("Could not open device /dev/perciva-no-such-device ")));
}

// The cable pulled out while connected: the record says the line was lost.
void RecordTest::lostConnection()
{
    LogSocket log;
    Connected p;
    const int before = recorded(log).size();
    p.pty.closeMaster();
    QTRY_COMPARE(p.dialogs.errors.size(), 1);
    const QString why = QString(p.dialogs.errors[0]).replace(QLatin1Char('\n'), QLatin1Char(' '));
    QCOMPARE(recorded(log).mid(before), QStringList{line(kWarning, "connection lost on " + p.pty.path + ": " + why)});
}

// EXIT closes the port: a disconnect too.
void RecordTest::exitWhileConnected()
{
    LogSocket log;
    Connected p;
    const int before = recorded(log).size();
    QVERIFY(exitEndsTheEventLoop(p, 5000));
    QCOMPARE(recorded(log).mid(before), QStringList{line(kInfo, "disconnect " + p.pty.path + " at EXIT")});
}

void RecordTest::executes_data()
{
    QTest::addColumn<bool>("connected");
    QTest::addColumn<int>("lines");
    QTest::addColumn<bool>("sendAnyway");
    QTest::addColumn<QString>("expected");
    QTest::newRow("sent whole") << true << 120 << true << "%1: 120 of 120 lines sent whole";
    QTest::newRow("not connected") << false << 120 << true << "%1: not connected, 0 of 120 lines sent";
    QTest::newRow("cancelled at the question") << true << 12 << false << "%1: cancelled at the question, 0 of 12 lines sent";
}

// A file that is no job (numbered lines), so that EXECUTE asks first.
void RecordTest::executes()
{
    QFETCH(bool, connected);
    QFETCH(int, lines);
    QFETCH(bool, sendAnyway);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    const QString path = writeLines(dir, QStringLiteral("pupil's job.tavex"), lines);
    LogSocket log;
    Connected p;
    if (!connected)
        click(p.f.Button8); // DISCONNECT
    const int before = recorded(log).size();
    // Chosen by a name relative to the working folder: the record has the full path.
    const QString working = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));
    testing::execute(p, QStringLiteral("pupil's job.tavex"), sendAnyway);
    QVERIFY(QDir::setCurrent(working));
    QCOMPARE(recorded(log).mid(before), QStringList{line(kInfo, "EXECUTE " + expected.arg(path))});
}

// A pupil's test.txt from the Windows edition never goes out: the record
// says it was refused.
void RecordTest::executeRefusesAWindowsPlate()
{
    QTemporaryDir dir;
    const QString plate = dir.filePath(QStringLiteral("test.txt"));
    QVERIFY(QFile::copy(QStringLiteral(PERCIVA_PUPIL_PLATE), plate));
    const int lines = readBytes(plate).count('\n');
    LogSocket log;
    Connected p;
    const int before = recorded(log).size();
    execute(p, plate);
    QCOMPARE(p.pty.received(), QByteArray());
    QCOMPARE(recorded(log).mid(before),
             QStringList{line(kInfo, QStringLiteral("EXECUTE %1: refused, a plate of the Windows edition, 0 of "
                                                    "%2 lines sent")
                                         .arg(plate)
                                         .arg(lines))});
}

// The machine takes the job's beginning and then holds the line: the record
// says how many lines went out before it stopped, and why.
void RecordTest::executeStoppedByAHeldLine()
{
    QTemporaryDir dir;
    const int total = 200000; // 1.4 MB, far more than the system buffers
    const QString path = writeLines(dir, QStringLiteral("big.tavex"), total);
    LogSocket log;
    Connected p;
    QByteArray received;
    {
        ReadingMachine machine(p.pty, 300000, [&] { p.pty.stop(); });
        testing::execute(p, path);
        received = machine.finish();
    }
    received += p.pty.received();
    QCOMPARE(p.dialogs.errors.size(), 1);
    const qsizetype whole = received.count(',');
    QVERIFY(whole > 0 && whole < total);
    const QString why = QString(p.dialogs.errors[0]).replace(QLatin1Char('\n'), QLatin1Char(' '));
    QCOMPARE(recorded(log).last(),
             line(kWarning, QStringLiteral("EXECUTE %1: stopped after %2 of %3 lines: %4")
                                .arg(path)
                                .arg(whole)
                                .arg(total)
                                .arg(why)));
}

void RecordTest::start_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("connected");
    QTest::addColumn<QString>("expected");
    QTest::newRow("FILL") << "RadioButton1" << "" << true << "START FILL (t1)";
    QTest::newRow("CALLIBRAGE POINTE") << "RadioButton5" << "" << true << "START CALLIBRAGE POINTE (t5)";
    QTest::newRow("TEXT") << "RadioButton6" << "Hi, école" << true << "START TEXT \"Hi, école\"";
    QTest::newRow("not connected") << "RadioButton2" << "" << false
                                   << "START ALL AREA (t2): not connected, nothing sent";
}

void RecordTest::start()
{
    QFETCH(QString, option);
    QFETCH(QString, text);
    QFETCH(bool, connected);
    QFETCH(QString, expected);
    LogSocket log;
    Connected p;
    if (!connected) {
        click(p.f.Button8); // DISCONNECT: START stays enabled
        QVERIFY(p.f.Button9->isEnabled());
    }
    click(p.f.findChild<QRadioButton *>(option));
    if (!text.isEmpty())
        p.f.Edit3->setText(text); // (QTest types ASCII only)
    const int before = recorded(log).size();
    click(p.f.Button9);
    QCOMPARE(recorded(log).mid(before), QStringList{line(kInfo, expected)});
}

void RecordTest::clear()
{
    LogSocket log;
    Connected p;
    const int before = recorded(log).size();
    click(p.f.CLEAR);
    QCOMPARE(p.pty.received(), QByteArray("r,"));
    QCOMPARE(recorded(log).mid(before), QStringList{line(kInfo, QStringLiteral("CLEAR"))});
}

void RecordTest::noLogTakingLinesHoldsNothingUp_data()
{
    QTest::addColumn<QString>("log");
    QTest::newRow("no log daemon") << "absent";
    QTest::newRow("the log daemon gone") << "gone";
    QTest::newRow("a log daemon that takes nothing") << "full";
}

// Far more actions than the socket queues lines: each does what it does
// without a log, as at once.
void RecordTest::noLogTakingLinesHoldsNothingUp()
{
    QFETCH(QString, log);
    std::optional<LogSocket> socket;
    if (log != QLatin1String("absent"))
        socket.emplace(LogSocket::Reader::TakesNothing);
    if (log == QLatin1String("gone"))
        socket->closeKeepingTheFile();
    QTemporaryDir dir;
    const QString path = writeLines(dir, QStringLiteral("job.tavex"), 10);
    QByteArray wire;
    for (int i = 0; i < 10; ++i)
        wire += QByteArray::number(100000 + i) + ',';
    withinBound(qPrintable(log), [&] {
        Connected p;
        QByteArray expected;
        for (int i = 0; i < 30; ++i) {
            click(p.f.CLEAR);
            testing::execute(p, path);
            expected += "r," + wire;
        }
        QCOMPARE(statusHeard(p.f), QStringLiteral("Sent 10 lines of %1 (not a job file)").arg(path));
        QCOMPARE(p.dialogs.errors, QStringList());
        QTRY_COMPARE(p.pty.received(), expected);
    });
}

QTEST_MAIN(RecordTest)
#include "tst_record.moc"
