#pragma once
// The virtual machine: the machine simulator with its window, started as a
// child of perciva when the port settings choose it instead of a device. The
// simulator opens a pseudo-terminal and names it on its first line of output;
// that is the serial line perciva opens. It starts in the background: start()
// returns at once, and named() or failed() follows, within
// kSimulatorStartBoundMs. The pair ends together:
// - stop() ends the simulator (DISCONNECT, EXIT, a line that broke or
//   stalled, a start given up), waiting for it no longer than the line's
//   bound;
// - the simulator ends when perciva does, even when perciva crashes: it is
//   sent SIGTERM when its parent dies, and it ends when its standard input
//   (a pipe from perciva) closes;
// - when the simulator ends on its own (its window closed, a crash), its end
//   of the line closes, which perciva's line sees as a device that went away;
//   ended() says so too.

#include <QObject>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <string>

namespace perciva::machine {

inline constexpr char kSimulatorProgram[] = "perciva-machine-sim";

// How long the simulator may take to name its serial line.
inline constexpr int kSimulatorStartBoundMs = 5000;
// How far below perciva's priority the simulator runs (the nice value added).
inline constexpr int kSimulatorNiceness = 19;

// What the simulator is told when it starts: the machine as perciva's
// controls show it, and where perciva's window stands on the screen, so
// that its own window opens beside it.
struct SimulatorStart {
    bool on = false;
    int x = 0, y = 0, z = 40;
    QRect window;   // perciva's window, its frame included
    QRect controls; // the part of it that holds the controls shown
    QRect pad;      // the jog pad, which the simulator never covers
    // perciva's window on X11, which the simulator's stays above; 0: none.
    unsigned long long windowId = 0;
};

// The simulator's command line for `start`.
QStringList simulatorArguments(const SimulatorStart &start);

// The simulator beside the program in `programDir` (a build tree's top
// folder, or bin/ of an installation), else the first on the PATH. Empty
// when there is none.
QString findSimulator(const QString &programDir);

// The error box's text when the virtual machine cannot be used: the first
// line as for any device that cannot be opened, the second says why.
std::string virtualMachineFailure(const QString &why);
// The same when the simulator's line `device` could not be opened, the
// reason taken from the second line of the open failure's message.
std::string virtualLineFailure(const QString &device, const std::string &openFailure);

class VirtualMachine : public QObject {
    Q_OBJECT
public:
    explicit VirtualMachine(QObject *parent = nullptr);
    ~VirtualMachine() override; // stops it

    // Starts the simulator with its window (ending one that still runs) and
    // returns at once; named() or failed() follows.
    void start(const SimulatorStart &how = {});
    // Ends the simulator: its standard input closes and it is asked to end
    // (SIGTERM), then, if it is still there after half the line's bound,
    // killed. A start under way is given up without failed(). Nothing when
    // it does not run.
    void stop();

    bool running() const { return process_.state() != QProcess::NotRunning; }
    // Started, its serial line not named yet.
    bool starting() const { return running() && !named_; }
    // Running, and its serial line named.
    bool ready() const { return running() && named_; }
    // The device of the simulator started last; empty before it is named.
    const QString &device() const { return device_; }

signals:
    // The simulator named its serial line.
    void named(const QString &device);
    // The simulator could not be started, ended or stayed silent before it
    // named its line: the error box's text. It has been stopped.
    void failed(const std::string &message);
    // The simulator ended without being asked to, after naming its line.
    void ended();

private:
    void readOutput();
    void giveUp(const QString &why);

    QProcess process_;
    QTimer bound_;
    QString program_;
    QString device_;
    bool named_ = false;    // its first line has been read
    bool stopping_ = false; // stop() is ending it
};

} // namespace perciva::machine
