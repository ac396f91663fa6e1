// The virtual machine end to end, with the real simulator program as
// perciva's child: chosen in the real port-settings dialog, connected, jogged
// and sent the worked example; ended by DISCONNECT, EXIT, its own crash or
// perciva's, with no process and no pseudo-terminal left behind; and an open
// failure that says why when there is no simulator to start.

#include "filebytes.h"
#include "machinefixture.h"
#include "machinepicture.h"
#include "portsettingsdialog.h"
#include "virtualmachine.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QCursor>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <csignal>
#include <algorithm>
#include <cerrno>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace perciva;
using namespace perciva::testing;

namespace {

// The simulator this process started: found by its parent, with the
// pseudo-terminal it holds.
struct Child {
    pid_t pid = 0;
    QString device;
};

QList<pid_t> childrenOf(pid_t parent)
{
    QList<pid_t> found;
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const pid_t pid = entry.toInt(&number);
        if (!number)
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // "pid (name) state ppid ...": the name may hold spaces and brackets.
        const QByteArray line = stat.readAll();
        const QList<QByteArray> after = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (after.size() > 1 && after[1].toInt() == parent)
            found << pid;
    }
    return found;
}

QString ptyOf(pid_t pid)
{
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
    for (const QString &fd : fds.entryList(QDir::System | QDir::NoDotAndDotDot)) {
        const QString target = QFile::symLinkTarget(fds.filePath(fd));
        if (target.startsWith(QLatin1String("/dev/pts/")))
            return target;
    }
    return {};
}

Child simulatorOf(pid_t parent)
{
    const QList<pid_t> children = childrenOf(parent);
    if (children.size() != 1)
        return {};
    return {children[0], ptyOf(children[0])};
}

// Neither running nor left as a zombie: ended and reaped.
bool gone(pid_t pid)
{
    return !QFile::exists(QStringLiteral("/proc/%1").arg(pid));
}

// The devices of a machine room, as the system would list them.
std::vector<machine::PortDescription> machineRoom()
{
    return {{QStringLiteral("/dev/ttyS0"), {}, {}, std::nullopt, std::nullopt},
            {QStringLiteral("/dev/ttyUSB0"), QStringLiteral("FT232R USB UART"), QStringLiteral("FTDI"), 0x0403,
             0x6001}};
}

// The simulator found on the PATH is the real one, saving its window after
// every burst where the test can look at it.
struct SimulatorOnThePath {
    QTemporaryDir bin;
    QString screenshot = bin.filePath(QStringLiteral("machine.png"));
    QByteArray oldPath = qgetenv("PATH");

    SimulatorOnThePath()
    {
        const QString wrapper = bin.filePath(QStringLiteral("perciva-machine-sim"));
        QFile script(wrapper);
        if (!script.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(wrapper));
        script.write("#!/bin/sh\nexec '" PERCIVA_MACHINE_SIM "' \"$@\" --screenshot '" + screenshot.toUtf8() + "'\n");
        script.close();
        script.setPermissions(script.permissions() | QFile::ExeOwner);
        qputenv("PATH", QFile::encodeName(bin.path()) + ':' + oldPath);
    }
    ~SimulatorOnThePath() { qputenv("PATH", oldPath); }
};

bool busyPointer();

// The virtual machine starts in the background: its start is over, and the
// window has told it.
bool started(Program &p)
{
    return !p.f.LazCom->Starting() && !busyPointer();
}

// READY, choosing the virtual machine without the real dialog, and the wait
// for its start to end.
void connectToTheVirtualMachine(Program &p)
{
    p.f.PageControl1->setCurrentWidget(p.f.TabSheet3);
    connectTo(p, kVirtualMachineDevice);
    QTRY_VERIFY_WITH_TIMEOUT(started(p), 20000);
}

bool busyPointer()
{
    return QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::BusyCursor;
}

QString status(Program &p)
{
    return p.f.statusLine()->text();
}

// A simulator on the PATH that is a shell script: by default one that
// starts and never names its serial line.
struct SilentSimulatorOnThePath {
    QTemporaryDir bin;
    QByteArray oldPath = qgetenv("PATH");

    explicit SilentSimulatorOnThePath(const QByteArray &body = "exec sleep 600")
    {
        QFile script(bin.filePath(QStringLiteral("perciva-machine-sim")));
        if (!script.open(QIODevice::WriteOnly))
            qFatal("cannot write the silent simulator");
        script.write("#!/bin/sh\n" + body + "\n");
        script.close();
        script.setPermissions(script.permissions() | QFile::ExeOwner);
        qputenv("PATH", QFile::encodeName(bin.path()) + ':' + oldPath);
    }
    ~SilentSimulatorOnThePath() { qputenv("PATH", oldPath); }
    QString program() const { return bin.filePath(QStringLiteral("perciva-machine-sim")); }
};

// The simulator's window says the machine is on: its ON box, red.
bool showsOn(const QImage &window)
{
    for (int y = 0; y < window.height(); ++y)
        for (int x = 0; x < window.width(); ++x)
            if (window.pixel(x, y) == qRgb(255, 96, 96))
                return true;
    return false;
}

} // namespace

class VirtualMachineTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void chosenInTheDialogItRunsTheLesson();
    void exitEndsIt();
    void killedMidJobIsALostLine();
    void missingSimulatorIsAnOpenFailure();
    void silentSimulatorFailsWithoutBlocking_data();
    void silentSimulatorFailsWithoutBlocking();
    void onOffPressedWhileItStarts();
    void disconnectWhileItStarts();
    void exitWhileItStarts();
    void aDeviceChosenWhileItStarts();
    void aNewOneStartsAsThePanelShows();
    void endsWhenPercivaCrashes();
    void simulatorBesideTheProgram();
};

void VirtualMachineTest::initTestCase()
{
    // Orphans come to this process, so that a simulator left behind by a
    // crashed parent is seen and reaped here.
    QVERIFY(::prctl(PR_SET_CHILD_SUBREAPER, 1) == 0);
}

void VirtualMachineTest::chosenInTheDialogItRunsTheLesson()
{
    SimulatorOnThePath path;
    Program p;
    // The real dialog, the entry chosen as a pupil chooses it: the list
    // opened from the keyboard, its last entry, Enter, OK.
    bool chosen = false;
    p.dialogs.portDialog = [&](const SerialSettings &current) {
        MachineDialogs real;
        real.ports = machineRoom;
        QTimer::singleShot(0, [&] {
            auto *d = qobject_cast<PortSettingsDialog *>(QApplication::activeModalWidget());
            QVERIFY(d);
            const auto close = qScopeGuard([&] {
                if (d->isVisible())
                    d->reject();
            });
            QCOMPARE(d->device->itemText(0), QStringLiteral("/dev/ttyUSB0 - FT232R USB UART, FTDI, USB 0403:6001"));
            d->device->setFocus();
            QTest::keyClick(d->device, Qt::Key_Down, Qt::AltModifier);
            QTRY_VERIFY(d->device->view()->isVisible());
            QTest::keyClick(d->device->view(), Qt::Key_End);
            QTest::keyClick(d->device->view(), Qt::Key_Return);
            QCOMPARE(d->device->currentText(), QStringLiteral("Virtual machine (simulator window)"));
            QTest::mouseClick(d->buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
            chosen = true;
        });
        return real.portSettings(current);
    };
    p.f.PageControl1->setCurrentWidget(p.f.TabSheet3);
    click(p.f.Button8); // READY
    QVERIFY(chosen);
    // It starts in the background, and the window says so.
    QCOMPARE(status(p), QStringLiteral("Starting the virtual machine\u2026"));
    QVERIFY(busyPointer());
    QTRY_VERIFY_WITH_TIMEOUT(started(p), 20000);
    QCOMPARE(p.dialogs.errors, QStringList());
    QVERIFY(p.f.LazCom->Active());
    QVERIFY(!busyPointer());
    QCOMPARE(status(p), QStringLiteral("Virtual machine ready: off, tool at X 0, Y 0, Z 40 mm"));
    QCOMPARE(p.f.Button8->text(), QStringLiteral("DISCONNECT"));
    const Child sim = simulatorOf(::getpid());
    QVERIFY(sim.pid > 0);
    QVERIFY2(sim.device.startsWith(QStringLiteral("/dev/pts/")), qPrintable(sim.device));
    // Below the program's priority (as far as the system goes), every thread
    // of it: on a slow PC the pupil's window answers first.
    const QStringList threads =
        QDir(QStringLiteral("/proc/%1/task").arg(sim.pid)).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QVERIFY(!threads.isEmpty());
    for (const QString &thread : threads) {
        errno = 0;
        QCOMPARE(::getpriority(PRIO_PROCESS, id_t(thread.toInt())),
                 std::min(19, ::getpriority(PRIO_PROCESS, 0) + machine::kSimulatorNiceness));
        QCOMPARE(errno, 0);
    }

    // A jog reaches the simulator, whose answer ends the waiting state.
    click(p.f.Button4);
    QVERIFY(p.f.Panel2->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!p.f.Panel2->isVisible(), 10000);
    QCOMPARE(p.f.Memo2->toPlainText(), QStringLiteral("ok\n"));

    // EXECUTE of the worked example: the simulator reads it as a job with a
    // circle, and its window draws it.
    p.f.PageControl1->setCurrentWidget(p.f.TabSheet1);
    p.dialogs.fileAnswers.push_back(QStringLiteral(PERCIVA_WORKED_EXAMPLE));
    click(p.f.ToggleBox1);
    QCOMPARE(p.dialogs.errors, QStringList());
    QImage window;
    QTRY_VERIFY_WITH_TIMEOUT(window.load(path.screenshot) && showsTheCircle(window), 20000);

    // DISCONNECT ends it, with its pseudo-terminal.
    p.f.PageControl1->setCurrentWidget(p.f.TabSheet3);
    click(p.f.Button8);
    QCOMPARE(p.f.Button8->text(), QStringLiteral("READY"));
    QVERIFY(!p.f.LazCom->Active());
    QVERIFY(gone(sim.pid));
    QVERIFY(!QFile::exists(sim.device));
    QCOMPARE(p.dialogs.errors, QStringList());

    // READY again, with Cancel: the last choice stands, and a new simulator
    // answers.
    p.dialogs.portDialog = nullptr;
    click(p.f.Button8);
    QTRY_VERIFY_WITH_TIMEOUT(started(p), 20000);
    QVERIFY(p.f.LazCom->Active());
    const Child again = simulatorOf(::getpid());
    QVERIFY(again.pid > 0 && again.pid != sim.pid);
    click(p.f.Button7);
    QTRY_VERIFY_WITH_TIMEOUT(!p.f.Panel2->isVisible(), 10000);
    click(p.f.Button8);
    QVERIFY(gone(again.pid));
    QVERIFY(!QFile::exists(again.device));
}

void VirtualMachineTest::exitEndsIt()
{
    SimulatorOnThePath path;
    Child sim;
    bool ended = false;
    {
        Program p;
        connectToTheVirtualMachine(p);
        QVERIFY(p.f.LazCom->Active());
        sim = simulatorOf(::getpid());
        QVERIFY(sim.pid > 0);
        ended = exitEndsTheEventLoop(p, 60000);
        QVERIFY(gone(sim.pid));
        QVERIFY(!QFile::exists(sim.device));
        QCOMPARE(p.dialogs.errors, QStringList());
    }
    QVERIFY(ended);
}

// The simulator dies while a long job goes out: perciva sees a line that
// went away, exactly as a pulled-out adapter, and reaps it.
void VirtualMachineTest::killedMidJobIsALostLine()
{
    SimulatorOnThePath path;
    Program p;
    connectToTheVirtualMachine(p);
    QVERIFY(p.f.LazCom->Active());
    const Child sim = simulatorOf(::getpid());
    QVERIFY(sim.pid > 0);

    QTemporaryDir dir;
    const QString job = dir.filePath(QStringLiteral("long.tavex"));
    QVERIFY(writeBytes(job, workedExample().repeated(20000))); // 880,000 lines
    // Held still, it takes no more than the line holds; then it is killed
    // while EXECUTE waits for the line.
    ::kill(sim.pid, SIGSTOP);
    std::thread killer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        ::kill(sim.pid, SIGKILL);
    });
    const auto join = qScopeGuard([&] { killer.join(); });
    execute(p, job); // sent also if it is no job

    QTRY_COMPARE(p.dialogs.errors.size(), 1);
    QVERIFY2(p.dialogs.errors[0].startsWith(QStringLiteral("The connection to the virtual machine (%1) was lost")
                                                .arg(sim.device)),
             qPrintable(p.dialogs.errors[0]));
    QTRY_VERIFY(!p.f.LazCom->Active());
    const QString log = p.f.Memo2->toPlainText();
    QVERIFY2(log.contains(QRegularExpression(QStringLiteral(" <<< STOPPED: [1-9]\\d* of 880000 lines not sent >>>\n$"))),
             qPrintable(log.right(100)));
    QTRY_VERIFY(gone(sim.pid));
    QVERIFY(!QFile::exists(sim.device));
    // DISCONNECT, then READY again starts a new one.
    p.f.PageControl1->setCurrentWidget(p.f.TabSheet3);
    click(p.f.Button8);
    click(p.f.Button8);
    QTRY_VERIFY_WITH_TIMEOUT(started(p), 20000);
    QVERIFY(p.f.LazCom->Active());
    QCOMPARE(p.dialogs.errors.size(), 1);
}

void VirtualMachineTest::missingSimulatorIsAnOpenFailure()
{
    QTemporaryDir nowhere;
    const QByteArray oldPath = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(nowhere.path()));
    const auto restore = qScopeGuard([&] { qputenv("PATH", oldPath); });

    Program p;
    connectToTheVirtualMachine(p);
    QCOMPARE(p.dialogs.errors.size(), 1);
    QCOMPARE(p.dialogs.errors[0],
             QStringLiteral("Could not open device Virtual machine (simulator window)\n"
                            "The machine simulator perciva-machine-sim was found neither beside perciva (in %1) "
                            "nor on the PATH: it comes with perciva, install it again.")
                 .arg(QCoreApplication::applicationDirPath()));
    // As any device that cannot be opened: the panel is set up, the port
    // stays closed, DISCONNECT goes back.
    QVERIFY(!p.f.LazCom->Active());
    QCOMPARE(p.f.Button8->text(), QStringLiteral("DISCONNECT"));
    QVERIFY(p.f.Button4->isEnabled());
    QCOMPARE(childrenOf(::getpid()), QList<pid_t>());
    click(p.f.Button8);
    QCOMPARE(p.f.Button8->text(), QStringLiteral("READY"));
    QCOMPARE(p.dialogs.errors.size(), 1);
}

// A simulator that never names its line (or names none, or ends first):
// READY returns at once, the window goes on answering, and the open failure
// says why, the simulator ended.
void VirtualMachineTest::silentSimulatorFailsWithoutBlocking_data()
{
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<QString>("why");
    QTest::newRow("silent") << QByteArray("exec sleep 600")
                            << QStringLiteral("did not name its serial line within 5 seconds.");
    QTest::newRow("names no line") << QByteArray("echo hello; exec sleep 600")
                                   << QStringLiteral("named no serial line: it said \"hello\".");
    QTest::newRow("ends first") << QByteArray("exit 3")
                                << QStringLiteral("ended (status 3) before it opened its serial line; what it "
                                                  "said is on perciva's standard error.");
}

void VirtualMachineTest::silentSimulatorFailsWithoutBlocking()
{
    QFETCH(QByteArray, script);
    QFETCH(QString, why);
    SilentSimulatorOnThePath silent(script);
    Program p;
    p.f.PageControl1->setCurrentWidget(p.f.TabSheet3);
    connectTo(p, kVirtualMachineDevice);
    QCOMPARE(p.dialogs.errors, QStringList());
    QVERIFY(p.f.LazCom->Starting());
    QCOMPARE(status(p), QStringLiteral("Starting the virtual machine\u2026"));
    QVERIFY(busyPointer());
    QCOMPARE(childrenOf(::getpid()).size(), 1);
    // The controls answer meanwhile: a jog goes nowhere and says so.
    click(p.f.Button4);
    QCOMPARE(p.f.Panel2->text(), QStringLiteral("Waiting for task end\nNot connected: nothing was sent"));
    click(p.f.stopwaiting);

    QTRY_COMPARE_WITH_TIMEOUT(p.dialogs.errors.size(), 1, 20000);
    QCOMPARE(p.dialogs.errors[0],
             QStringLiteral("Could not open device Virtual machine (simulator window)\n"
                            "The machine simulator %1 %2")
                 .arg(silent.program(), why));
    QVERIFY(!p.f.LazCom->Active());
    QVERIFY(!busyPointer());
    QTRY_COMPARE(childrenOf(::getpid()), QList<pid_t>());
    // As any device that cannot be opened: DISCONNECT goes back.
    QCOMPARE(p.f.Button8->text(), QStringLiteral("DISCONNECT"));
    click(p.f.Button8);
    QCOMPARE(p.f.Button8->text(), QStringLiteral("READY"));
    QCOMPARE(p.dialogs.errors.size(), 1);
}

// DISCONNECT while the simulator starts gives the start up: the simulator
// ends, no error box, the status line says so.
void VirtualMachineTest::disconnectWhileItStarts()
{
    SilentSimulatorOnThePath silent;
    Program p;
    p.f.PageControl1->setCurrentWidget(p.f.TabSheet3);
    connectTo(p, kVirtualMachineDevice);
    QVERIFY(p.f.LazCom->Starting());
    QCOMPARE(childrenOf(::getpid()).size(), 1);
    click(p.f.Button8); // DISCONNECT
    QCOMPARE(p.f.Button8->text(), QStringLiteral("READY"));
    QCOMPARE(childrenOf(::getpid()), QList<pid_t>());
    QTRY_COMPARE(status(p), QStringLiteral("Not connected: the virtual machine was stopped before it started"));
    QVERIFY(!busyPointer());
    // Given up, not failed: nothing is left to fail later.
    QVERIFY(!p.f.LazCom->Starting());
    QCOMPARE(p.dialogs.errors, QStringList());
}

// EXIT while the simulator starts ends perciva and the simulator, with no
// error box.
void VirtualMachineTest::exitWhileItStarts()
{
    SilentSimulatorOnThePath silent;
    bool ended = false;
    {
        Program p;
        p.f.PageControl1->setCurrentWidget(p.f.TabSheet3);
        connectTo(p, kVirtualMachineDevice);
        QVERIFY(p.f.LazCom->Starting());
        QCOMPARE(childrenOf(::getpid()).size(), 1);
        ended = exitEndsTheEventLoop(p, 60000);
        QCOMPARE(childrenOf(::getpid()), QList<pid_t>());
        QCOMPARE(p.dialogs.errors, QStringList());
    }
    QVERIFY(ended);
}

// CLEAR while the simulator starts, then READY with a device: the start is
// given up, the device is opened, and the status line says so.
void VirtualMachineTest::aDeviceChosenWhileItStarts()
{
    SilentSimulatorOnThePath silent;
    Pty pty;
    Program p;
    p.f.PageControl1->setCurrentWidget(p.f.TabSheet3);
    connectTo(p, kVirtualMachineDevice);
    QVERIFY(p.f.LazCom->Starting());
    click(p.f.CLEAR);
    QCOMPARE(p.f.Button8->text(), QStringLiteral("READY"));
    connectTo(p, pty.path);
    QVERIFY(p.f.LazCom->Active());
    QCOMPARE(childrenOf(::getpid()), QList<pid_t>());
    QTRY_VERIFY(!busyPointer());
    QCOMPARE(status(p), QStringLiteral("Virtual machine not started: another device was chosen"));
    QCOMPARE(p.dialogs.errors, QStringList());
}

// After DISCONNECT, READY with a new virtual machine: it starts on when O/I
// shows pressed, its tool where the next jog starts from (READY starts the
// tracked position afresh; the position boxes still show the last jog), as
// it is told on its command line (nothing is sent on the line for it).
void VirtualMachineTest::aNewOneStartsAsThePanelShows()
{
    SimulatorOnThePath path;
    Program p;
    connectToTheVirtualMachine(p);
    QVERIFY(p.f.LazCom->Active());
    click(p.f.Button4); // X +5, answered by the simulator
    QTRY_VERIFY_WITH_TIMEOUT(!p.f.Panel2->isVisible(), 20000);
    click(p.f.ToggleBox2); // O/I on
    QCOMPARE(p.f.ONOFF->text(), QStringLiteral("True"));
    QImage window;
    QTRY_VERIFY_WITH_TIMEOUT(window.load(path.screenshot) && showsOn(window), 20000);
    click(p.f.Button8); // DISCONNECT
    QVERIFY(QFile::remove(path.screenshot));

    click(p.f.Button8); // READY
    QTRY_VERIFY_WITH_TIMEOUT(started(p), 20000);
    QVERIFY(p.f.LazCom->Active());
    QCOMPARE(p.f.ONOFF->text(), QStringLiteral("True"));
    QCOMPARE(p.f.positiononx->text(), QStringLiteral("5"));
    QCOMPARE(status(p), QStringLiteral("Virtual machine ready: on, tool at X 0, Y 0, Z 40 mm"));
    const Child sim = simulatorOf(::getpid());
    QFile commandLine(QStringLiteral("/proc/%1/cmdline").arg(sim.pid));
    QVERIFY(commandLine.open(QIODevice::ReadOnly));
    const QList<QByteArray> arguments = commandLine.readAll().split('\0');
    QVERIFY2(arguments.contains("--on"), arguments.join(' ').constData());
    const qsizetype at = arguments.indexOf("--at");
    QVERIFY2(at > 0 && arguments.value(at + 1) == "0,0,40", arguments.join(' ').constData());
    QTRY_VERIFY_WITH_TIMEOUT(window.load(path.screenshot), 20000);
    QVERIFY(showsOn(window));
    // O/I released: the machine goes off, as the box says.
    click(p.f.ToggleBox2);
    QCOMPARE(p.f.ONOFF->text(), QStringLiteral("False"));
    QTRY_VERIFY_WITH_TIMEOUT(window.load(path.screenshot) && !showsOn(window), 20000);
    QCOMPARE(p.dialogs.errors, QStringList());
}

// O/I pressed while the simulator starts goes nowhere (the line is not open
// yet): the simulator starts as O/I showed when READY was pressed, and the
// status line says how to send what O/I shows now.
void VirtualMachineTest::onOffPressedWhileItStarts()
{
    SimulatorOnThePath path;
    Program p;
    p.f.PageControl1->setCurrentWidget(p.f.TabSheet3);
    connectTo(p, kVirtualMachineDevice);
    QVERIFY(p.f.LazCom->Starting());
    click(p.f.ToggleBox2); // O/I on, before the line is open
    QCOMPARE(p.f.ONOFF->text(), QStringLiteral("True"));
    QTRY_VERIFY_WITH_TIMEOUT(started(p), 20000);
    QVERIFY(p.f.LazCom->Active());
    QCOMPARE(status(p), QStringLiteral("Virtual machine ready: off, tool at X 0, Y 0, Z 40 mm; O/I was pressed "
                                       "while it started: press O/I twice to send what it shows"));
    QCOMPARE(p.dialogs.errors, QStringList());
}

// perciva killed while its virtual machine runs: the simulator does not stay
// behind. The parent here is a small program that starts the virtual
// machine as perciva does.
void VirtualMachineTest::endsWhenPercivaCrashes()
{
    SimulatorOnThePath path;
    QProcess parent;
    parent.start(QStringLiteral(PERCIVA_VM_PARENT), {});
    QVERIFY(parent.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(parent.canReadLine(), 20000);
    const QString device = QString::fromLocal8Bit(parent.readLine()).trimmed();
    QVERIFY2(device.startsWith(QStringLiteral("/dev/pts/")), qPrintable(device));
    const QList<pid_t> children = childrenOf(pid_t(parent.processId()));
    QCOMPARE(children.size(), 1);
    const pid_t sim = children[0];
    // Its line, told from a line of the same name a test running beside this
    // one may open afterwards.
    struct stat line {};
    QVERIFY(::stat(QFile::encodeName(device).constData(), &line) == 0);

    parent.kill();
    QVERIFY(parent.waitForFinished());
    // It comes to this process (the subreaper) and ends.
    bool reaped = false;
    const auto reap = [&] {
        int status = 0;
        reaped = reaped || ::waitpid(sim, &status, WNOHANG) == sim;
        return reaped;
    };
    QTRY_VERIFY_WITH_TIMEOUT(reap(), 10000);
    QVERIFY(gone(sim));
    struct stat now {};
    const bool still = ::stat(QFile::encodeName(device).constData(), &now) == 0 &&
                       now.st_ctim.tv_sec == line.st_ctim.tv_sec && now.st_ctim.tv_nsec == line.st_ctim.tv_nsec;
    QVERIFY2(!still, qPrintable(device + " is still there"));
}

// PERCIVA_PROGRAM_DIR names the folder of a built or installed perciva: the
// simulator perciva starts from there is the one beside it, and it runs.
void VirtualMachineTest::simulatorBesideTheProgram()
{
    const QString programDir = qEnvironmentVariable("PERCIVA_PROGRAM_DIR");
    QVERIFY2(!programDir.isEmpty(), "PERCIVA_PROGRAM_DIR is not set");
    QVERIFY2(QFileInfo(programDir + QStringLiteral("/perciva")).isExecutable(),
             qPrintable(programDir + " holds no program perciva"));
    const QString found = machine::findSimulator(programDir);
    QCOMPARE(QFileInfo(found).canonicalFilePath(),
             QFileInfo(programDir + QStringLiteral("/perciva-machine-sim")).canonicalFilePath());

    QProcess simulator;
    simulator.start(found, {QStringLiteral("--window"), QStringLiteral("--quiet")});
    QVERIFY(simulator.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(simulator.canReadLine(), 20000);
    const QString device = QString::fromLocal8Bit(simulator.readLine()).trimmed();
    QVERIFY2(device.startsWith(QStringLiteral("/dev/pts/")), qPrintable(device));
    QVERIFY(QFile::exists(device));
    simulator.closeWriteChannel(); // it ends with its parent's pipe
    QVERIFY(simulator.waitForFinished(10000));
    QCOMPARE(simulator.exitStatus(), QProcess::NormalExit);
    QCOMPARE(simulator.exitCode(), 0);
    QVERIFY(!QFile::exists(device));
}

QTEST_MAIN(VirtualMachineTest)
#include "tst_virtualmachine.moc"
