// A line that stops taking bytes (the machine holds the RTS/CTS handshake
// off: switched off, or a cable without those lines), a device that vanishes
// in the middle of a job, and a device another program holds. The machine is
// a real pseudo-terminal that the test stops with tcflow(), as CTS held low.
// The stall bound is the test's own, a few hundred milliseconds, so that no
// case waits out the program's; one case, run as tst_stalledline_realbound,
// stalls at the program's own bound.

#include "filebytes.h"
#include "machinefixture.h"
#include "portmessages.h"
#include "readingmachine.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

using namespace perciva;
using namespace perciva::testing;

namespace {

constexpr int kBound = machine::kLineStallBoundMs;
// The bound a stall is met with here.
constexpr int kShortBound = 300;

// The line's waits bounded by `boundMs`; `queued` plays what the system still
// holds for the line (a pseudo-terminal holds nothing: it hands every byte
// it takes to the other side at once, where a serial adapter keeps some).
void boundLine(Program &p, int boundMs, std::function<long long(int)> queued = machine::kernelQueue)
{
    machine::LineWaits waits;
    waits.stallBound = std::chrono::milliseconds(boundMs);
    waits.queued = std::move(queued);
    p.f.LazCom->setLineWaits(waits);
}

// Ends the test program when what it guards has not come back within
// `boundMs`: a wait that never gives up fails here instead of hanging.
class Watchdog {
public:
    Watchdog(int boundMs, const char *what)
        : thread_([this, boundMs, what] {
              std::unique_lock<std::mutex> lock(mutex_);
              if (!done_.wait_for(lock, std::chrono::milliseconds(boundMs), [this] { return disarmed_; }))
                  qFatal("%s did not come back within %d ms", what, boundMs);
          })
    {
    }
    ~Watchdog()
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            disarmed_ = true;
        }
        done_.notify_one();
        thread_.join();
    }

private:
    std::mutex mutex_;
    std::condition_variable done_;
    bool disarmed_ = false;
    std::thread thread_;
};

// The log's text as one line: a line longer than the log keeps goes on on
// the next one.
QString logText(const Program &p)
{
    return p.f.Memo2->toPlainText().remove(u'\n');
}

bool isStallMessage(const QString &message, const QString &device)
{
    return message.startsWith("The machine is not accepting data on " + device) &&
           message.contains(QStringLiteral("switched on")) &&
           message.contains(QStringLiteral("RTS/CTS handshake lines"));
}

// A job of `lines` numbered lines, and its bytes on the wire.
struct Job {
    QTemporaryDir dir;
    QString path;
    QByteArray wire;
    QByteArrayList lines;
    explicit Job(int count)
    {
        QByteArray file;
        for (int i = 0; i < count; ++i) {
            lines << QByteArray::number(100000 + i);
            file += lines.back() + '\n';
            wire += lines.back() + ',';
        }
        path = dir.filePath(QStringLiteral("big.tavex"));
        if (!writeBytes(path, file))
            qFatal("cannot write the job file");
    }
};

// Runs `action` and says whether it came back within `boundMs` plus a second.
template <class Action>
bool endsWithinTheBound(Action action, int boundMs = kBound)
{
    QElapsedTimer clock;
    clock.start();
    action();
    return clock.elapsed() < boundMs + 1000;
}

// Whether the message is a stall's on closing (the port closed by the user)
// rather than in a command.
bool isClosingStall(const QString &message)
{
    return message.endsWith(QStringLiteral("the port is closed."));
}

// After a stall: the port is closed, the window answers, DISCONNECT then
// READY connect again once the machine takes bytes, and what was left to
// send did not go out later.
void reconnectsAfterwards(Connected &p)
{
    QVERIFY(!p.f.LazCom->Active());
    p.f.PageControl1->setCurrentWidget(p.f.TabSheet3);
    const int errors = p.dialogs.errors.size();
    click(p.f.Button2); // dropped: the port is closed
    QCOMPARE(p.dialogs.errors.size(), errors);
    if (p.f.Button8->text() == QLatin1String("DISCONNECT"))
        click(p.f.Button8);
    QCOMPARE(p.f.Button8->text(), QStringLiteral("READY"));
    p.pty.start();
    p.pty.clearReceived();
    connectTo(p, p.pty.path);
    QVERIFY(p.f.LazCom->Active());
    click(p.f.Button3);
    QTRY_COMPARE(p.pty.received(), QByteArray("z,-5,"));
    QCOMPARE(p.dialogs.errors.size(), errors);
}

} // namespace

class StalledLineTest : public QObject {
    Q_OBJECT
private slots:
    void commandOnAStoppedLine_data();
    void commandOnAStoppedLine();
    void commandOnAStoppedLineAtTheProgramsOwnBound();
    void executeStopsWhereTheLineStopped_data();
    void executeStopsWhereTheLineStopped();
    void lineStoppedForLessThanTheBoundDeliversEveryByte();
    void lineThatStopsAndStartsOftenDeliversEveryByte();
    void machineTalksWhileTheLineIsHeld();
    void windowGoesOnWhileTheLineIsHeld_data();
    void windowGoesOnWhileTheLineIsHeld();
    void disconnectOnAStoppedLine();
    void exitOnAStoppedLine();
    void closeGivesUpOnWhatTheAdapterCannotSend_data();
    void closeGivesUpOnWhatTheAdapterCannotSend();
    void deviceVanishingDuringExecuteSaysWhereItStopped();
};

// Every command that writes: it comes back within the bound with the
// message, and nothing of it reaches the machine later.
void StalledLineTest::commandOnAStoppedLine_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("jog right") << QStringLiteral("Button4");
    QTest::newRow("Z up") << QStringLiteral("Button2");
    QTest::newRow("START") << QStringLiteral("Button9");
    QTest::newRow("CLEAR") << QStringLiteral("CLEAR");
}

void StalledLineTest::commandOnAStoppedLine()
{
    QFETCH(QString, button);
    Connected p;
    boundLine(p, kShortBound);
    auto *target = p.f.findChild<QAbstractButton *>(button);
    QVERIFY(target);
    p.pty.stop();
    QVERIFY(endsWithinTheBound([&] { click(target); }, kShortBound));
    QCOMPARE(p.dialogs.errors.size(), 1);
    QVERIFY2(isStallMessage(p.dialogs.errors[0], p.pty.path), qPrintable(p.dialogs.errors[0]));
    reconnectsAfterwards(p);
}

// The program's own bound, as the program runs: a jog on a held line gives up
// once the line has taken nothing for it, and not before. (Run on its own,
// with the ctest label slow: it waits the bound out.)
void StalledLineTest::commandOnAStoppedLineAtTheProgramsOwnBound()
{
    if (!qEnvironmentVariableIsSet("PERCIVA_TEST_REAL_BOUND"))
        QSKIP("waits the program's own bound out: run as tst_stalledline_realbound");
    Connected p;
    p.pty.stop();
    QElapsedTimer clock;
    clock.start();
    click(p.f.Button4);
    const qint64 took = clock.elapsed();
    QVERIFY2(took >= kBound && took < kBound + 1000, qPrintable(QString::number(took)));
    QCOMPARE(p.dialogs.errors.size(), 1);
    QVERIFY2(isStallMessage(p.dialogs.errors[0], p.pty.path), qPrintable(p.dialogs.errors[0]));
    QVERIFY2(p.dialogs.errors[0].contains(QStringLiteral("took nothing for %1 seconds").arg(kBound / 1000)),
             qPrintable(p.dialogs.errors[0]));
    reconnectsAfterwards(p);
}

// A job far larger than what the system buffers: the machine takes the
// first part, then holds the line. EXECUTE gives up within the bound of the
// last byte taken; the log holds exactly the lines that reached the machine
// and says how many did not. Bytes the system took but still held when the
// line stopped (an adapter's buffer: here the last 100 lines the machine
// read, as if they had stayed in it) did not reach the machine.
void StalledLineTest::executeStopsWhereTheLineStopped_data()
{
    QTest::addColumn<int>("held");
    QTest::newRow("nothing held") << 0;
    QTest::newRow("the adapter holds 100 lines") << 700;
}

void StalledLineTest::executeStopsWhereTheLineStopped()
{
    QFETCH(int, held);
    Connected p;
    std::atomic<bool> stopped{false};
    boundLine(p, kShortBound, [&](int line) { return stopped ? held : machine::kernelQueue(line); });
    Job job(200000); // 1.4 MB
    QByteArray received;
    {
        ReadingMachine machine(p.pty, 300000, [&] {
            p.pty.stop();
            stopped = true;
        });
        QVERIFY(endsWithinTheBound([&] { execute(p, job.path); }, kShortBound));
        received = machine.finish();
    }
    stopped = false;
    received += p.pty.received();
    QCOMPARE(p.dialogs.errors.size(), 1);
    QVERIFY2(isStallMessage(p.dialogs.errors[0], p.pty.path), qPrintable(p.dialogs.errors[0]));

    // What the system took is the job's beginning, cut anywhere.
    QVERIFY(received.size() >= 300000);
    QVERIFY(received.size() < job.wire.size());
    QCOMPARE(received, job.wire.left(received.size()));
    const qsizetype whole = received.left(received.size() - held).count(',');
    const QString expected = QString::fromLatin1(job.lines.mid(0, whole).join()) +
                             QStringLiteral(" <<< STOPPED: %1 of %2 lines not sent >>>")
                                 .arg(job.lines.size() - whole)
                                 .arg(job.lines.size());
    // After Continue the status line still says how far it went.
    QCOMPARE(statusHeard(p.f), QStringLiteral("Stopped: %1 of %2 lines of %3 sent (not a job file)")
                                   .arg(whole)
                                   .arg(job.lines.size())
                                   .arg(job.path));
    QCOMPARE(logText(p), expected);
    reconnectsAfterwards(p);
}

void StalledLineTest::lineStoppedForLessThanTheBoundDeliversEveryByte()
{
    constexpr int bound = 800;
    Connected p;
    boundLine(p, bound);
    Job job(200000);
    std::thread restart;
    QByteArray received;
    {
        ReadingMachine machine(p.pty, 300000, [&] {
            p.pty.stop();
            restart = std::thread([&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(bound / 2));
                p.pty.start();
            });
        });
        execute(p, job.path);
        received = machine.finish();
    }
    restart.join();
    received += p.pty.received();
    QCOMPARE(p.dialogs.errors, QStringList());
    QVERIFY(p.f.LazCom->Active());
    QCOMPARE(received.size(), job.wire.size());
    QCOMPARE(received, job.wire);
    QCOMPARE(logText(p), QString::fromLatin1(job.lines.join()));
}

// A machine that holds the handshake off again and again for a moment, as a
// busy controller does: the line may stop just after the system said it would
// take bytes, so a write would block. That is neither a stall nor a lost
// device: every byte arrives, with no error box.
void StalledLineTest::lineThatStopsAndStartsOftenDeliversEveryByte()
{
    Connected p;
    Job job(200000);
    // Each round sends the job through a line that stops and starts every
    // few hundred microseconds; a write that meets the line just stopping
    // comes in some of them, not in every one.
    for (int round = 0; round < 5; ++round) {
        std::atomic<bool> done{false};
        std::thread flicker([&] {
            while (!done) {
                p.pty.stop();
                std::this_thread::sleep_for(std::chrono::microseconds(300));
                p.pty.start();
                std::this_thread::sleep_for(std::chrono::microseconds(300));
            }
        });
        QByteArray received;
        {
            ReadingMachine machine(p.pty, job.wire.size(), [] {});
            execute(p, job.path);
            done = true;
            flicker.join();
            p.pty.start();
            received = machine.finish();
        }
        received += p.pty.received();
        QVERIFY2(p.dialogs.errors.isEmpty(), qPrintable(p.dialogs.errors.join('\n')));
        QVERIFY(p.f.LazCom->Active());
        QCOMPARE(received.size(), job.wire.size());
        QCOMPARE(received, job.wire);
    }
}

// The machine holds the line part way through a job and talks meanwhile,
// more than the system buffers (a controller reporting that it is busy,
// again and again): the program keeps taking what it says while it waits,
// so the machine can say it all and let the line go on. The job goes out
// whole, and what the machine said comes after the job's line in the log.
void StalledLineTest::machineTalksWhileTheLineIsHeld()
{
    Connected p;
    Job job(200000);
    QByteArray talk;
    while (talk.size() < 128 * 1024)
        talk += "busy: the spindle is still warming up\r\n";
    std::thread machineTalks;
    std::atomic<bool> saidItAll{false};
    QByteArray received;
    {
        ReadingMachine machine(p.pty, 300000, [&] {
            p.pty.stop();
            machineTalks = std::thread([&] {
                // Says everything, as fast as the program takes it, then lets
                // the line go on; gives up after twice the bound.
                const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(2 * kBound);
                qsizetype at = 0;
                while (at < talk.size() && std::chrono::steady_clock::now() < end) {
                    const ssize_t n = ::write(p.pty.master(), talk.constData() + at, size_t(talk.size() - at));
                    if (n > 0)
                        at += n;
                    else
                        std::this_thread::sleep_for(std::chrono::milliseconds(1));
                }
                saidItAll = at == talk.size();
                p.pty.start();
            });
        });
        execute(p, job.path);
        received = machine.finish();
    }
    machineTalks.join();
    QVERIFY(saidItAll);
    received += p.pty.received();
    QCOMPARE(p.dialogs.errors, QStringList());
    QCOMPARE(received, job.wire);
    const QString said = QString::fromLatin1(talk).remove(u'\r');
    QTRY_COMPARE(logText(p), QString::fromLatin1(job.lines.join()) + QString(said).remove(u'\n'));
    QVERIFY(p.f.Memo2->toPlainText().endsWith(u'\n' + said));
}

// While a job waits for a held line the window goes on: its timers run (here
// one that lets the line go on after a few turns), and the presses that come
// meanwhile (a screen reader's: the keyboard and the mouse wait in the input
// queue) run once the last byte of the job is out, not among its bytes, in
// the order they came; one on a control greyed by an earlier one does not.
void StalledLineTest::windowGoesOnWhileTheLineIsHeld_data()
{
    QTest::addColumn<QStringList>("pressed");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<bool>("connected");
    QTest::newRow("Z up") << QStringList{"Button2"} << QByteArray("z,5,") << true;
    // The jog, greyed by DISCONNECT, would have said "nothing was sent".
    QTest::newRow("DISCONNECT, then a jog") << QStringList{"Button8", "Button4"} << QByteArray() << false;
}

void StalledLineTest::windowGoesOnWhileTheLineIsHeld()
{
    QFETCH(QStringList, pressed);
    QFETCH(QByteArray, after);
    QFETCH(bool, connected);
    Connected p;
    p.f.PageControl1->setCurrentWidget(p.f.TabSheet3);
    Job job(200000);
    std::atomic<bool> held{false};
    int turnsWhileHeld = 0;
    QList<QAbstractButton *> buttons;
    for (const QString &name : pressed)
        buttons << p.f.findChild<QAbstractButton *>(name);
    auto down = [&buttons] {
        return std::any_of(buttons.begin(), buttons.end(), [](QAbstractButton *b) { return b->isDown(); });
    };
    QTimer window;
    window.setInterval(20);
    QObject::connect(&window, &QTimer::timeout, [&] {
        if (!held)
            return;
        if (++turnsWhileHeld == 1) {
            for (QAbstractButton *button : buttons)
                QAccessible::queryAccessibleInterface(button)->actionInterface()->doAction(
                    QAccessibleActionInterface::pressAction());
        } else if (turnsWhileHeld >= 5 && !down()) {
            // The presses are through (a press shows the button down for a
            // moment): the line goes on.
            held = false;
            p.pty.start();
        }
    });
    window.start();
    QByteArray received;
    {
        ReadingMachine machine(p.pty, 300000, [&] {
            p.pty.stop();
            held = true;
        });
        QVERIFY(endsWithinTheBound([&] { execute(p, job.path); }));
        QVERIFY(turnsWhileHeld >= 5);
        QCOMPARE(logText(p), QString::fromLatin1(job.lines.join()));
        received = machine.finish();
    }
    received += p.pty.received();
    QCOMPARE(p.dialogs.errors, QStringList());
    QCOMPARE(received.size(), job.wire.size() + after.size());
    QCOMPARE(received, job.wire + after);
    QCOMPARE(p.f.LazCom->Active(), connected);
    QVERIFY(p.f.Panel2->isHidden()); // not waiting
}

// Nothing is left to send (every write waited until the system took its
// bytes), so DISCONNECT on a held line closes at once and loses nothing: what
// the machine has not read yet is still there for it.
void StalledLineTest::disconnectOnAStoppedLine()
{
    Connected p;
    click(p.f.Button4);
    p.pty.stop();
    QVERIFY(endsWithinTheBound([&] { click(p.f.Button8); }));
    QCOMPARE(p.dialogs.errors, QStringList());
    QVERIFY(!p.f.LazCom->Active());
    QCOMPARE(p.f.Button8->text(), QStringLiteral("READY"));
    QCOMPARE(p.pty.received(), QByteArray("x,5,"));
    reconnectsAfterwards(p);
}

void StalledLineTest::exitOnAStoppedLine()
{
    Pty pty;
    Program p;
    connectTo(p, pty.path);
    click(p.f.Button2);
    pty.stop();
    QVERIFY(exitEndsTheEventLoop(p, kBound + 1000));
    QCOMPARE(p.dialogs.errors, QStringList());
    QVERIFY(!p.f.LazCom->Active());
    QCOMPARE(pty.received(), QByteArray("z,5,"));
}

// A serial adapter that still holds the end of a command when the machine
// holds the line: closing the port (DISCONNECT, EXIT) waits for it to go out
// only as long as the bound, then discards it and says so, instead of
// waiting for good.
void StalledLineTest::closeGivesUpOnWhatTheAdapterCannotSend_data()
{
    QTest::addColumn<bool>("exit");
    QTest::newRow("DISCONNECT") << false;
    QTest::newRow("EXIT") << true;
}

void StalledLineTest::closeGivesUpOnWhatTheAdapterCannotSend()
{
    QFETCH(bool, exit);
    Pty pty;
    Program p;
    p.f.PageControl1->setCurrentWidget(p.f.TabSheet3);
    connectTo(p, pty.path);
    click(p.f.Button2);
    QTRY_COMPARE(pty.received(), QByteArray("z,5,"));
    pty.stop();
    // "5," stays in the adapter, which cannot send it while the line is held.
    boundLine(p, kShortBound, [](int) { return 2; });
    {
        Watchdog watchdog(20 * kShortBound, exit ? "EXIT on a held line" : "DISCONNECT on a held line");
        if (exit)
            QVERIFY(exitEndsTheEventLoop(p, 20 * kShortBound));
        else
            click(p.f.Button8);
    }
    QCOMPARE(p.dialogs.errors.size(), 1);
    QVERIFY2(isStallMessage(p.dialogs.errors[0], pty.path), qPrintable(p.dialogs.errors[0]));
    QVERIFY2(isClosingStall(p.dialogs.errors[0]), qPrintable(p.dialogs.errors[0]));
    QVERIFY(!p.f.LazCom->Active());
    if (!exit)
        QCOMPARE(p.f.Button8->text(), QStringLiteral("READY"));
}

// The adapter is pulled out part way through a job: the same log line as a
// stalled line, with the lines that reached the machine.
void StalledLineTest::deviceVanishingDuringExecuteSaysWhereItStopped()
{
    Connected p;
    Job job(200000);
    p.pty.closeSlave();
    QByteArray received;
    {
        ReadingMachine machine(p.pty, 300000, [&] { p.pty.closeMaster(); });
        QVERIFY(endsWithinTheBound([&] { execute(p, job.path); }));
        received = machine.finish();
    }
    QCOMPARE(p.dialogs.errors.size(), 1);
    QVERIFY2(p.dialogs.errors[0].startsWith("The connection to " + p.pty.path + " was lost"),
             qPrintable(p.dialogs.errors[0]));
    QCOMPARE(received, job.wire.left(received.size()));
    const QString log = logText(p);
    const QRegularExpression mark(QStringLiteral(" <<< STOPPED: (\\d+) of 200000 lines not sent >>>$"));
    const QRegularExpressionMatch match = mark.match(log);
    QVERIFY2(match.hasMatch(), qPrintable(log.right(100)));
    const int notSent = match.captured(1).toInt();
    const int sent = 200000 - notSent;
    // The lines counted as sent are the job's first ones: all that the
    // machine read, and at most what the system can buffer besides (taken,
    // then lost with the device).
    const qsizetype read = received.count(',');
    QVERIFY(sent >= read);
    QVERIFY2((sent - read) * 7 <= 128 * 1024, qPrintable(QString::number(sent - read)));
    QCOMPARE(log, QString::fromLatin1(job.lines.mid(0, sent).join()) + match.captured(0));
    QTRY_VERIFY(!p.f.LazCom->Active());
}

QTEST_MAIN(StalledLineTest)
#include "tst_stalledline.moc"
