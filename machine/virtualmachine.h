#pragma once
// The virtual machine: the machine simulator with its window, started as a
// child of perciva when the port settings choose it instead of a device. The
// simulator opens a pseudo-terminal and names it on its first line of output;
// that is the serial line perciva opens. The pair ends together:
// - stop() ends the simulator and waits for it (DISCONNECT, EXIT, a line
//   that broke or stalled);
// - the simulator ends when perciva does, even when perciva crashes: it is
//   sent SIGTERM when its parent dies, and it ends when its standard input
//   (a pipe from perciva) closes;
// - when the simulator ends on its own (its window closed, a crash), its end
//   of the line closes, which perciva's line sees as a device that went away;
//   ended() says so too.

#include <QObject>
#include <QProcess>
#include <QString>

#include <string>

namespace perciva::machine {

inline constexpr char kSimulatorProgram[] = "perciva-machine-sim";

// How long the simulator may take to name its serial line.
inline constexpr int kSimulatorStartBoundMs = 15000;

// The simulator beside the program in `programDir` (a build tree's top
// folder, or bin/ of an installation), else the first on the PATH. Empty
// when there is none.
QString findSimulator(const QString &programDir);

// The error box's text when the virtual machine cannot be used: the first
// line as for any device that cannot be opened, the second says why.
std::string virtualMachineFailure(const QString &why);

class VirtualMachine : public QObject {
    Q_OBJECT
public:
    explicit VirtualMachine(QObject *parent = nullptr);
    ~VirtualMachine() override; // stops it

    // Starts the simulator with its window (ending one that still runs) and
    // returns the serial device it opened. Raises SerialError when it cannot
    // be found or started, or ends or stays silent before naming its device.
    QString start();
    // Ends the simulator and waits for it: its standard input closes (it
    // ends at once), then, if it is still there, SIGTERM and SIGKILL.
    // Nothing when it does not run.
    void stop();

    bool running() const { return process_.state() != QProcess::NotRunning; }
    // The device of the simulator started last; empty before.
    const QString &device() const { return device_; }

signals:
    // The simulator ended without being asked to.
    void ended();

private:
    void discardOutput();

    QProcess process_;
    QString device_;
    bool named_ = false;    // its first line has been read
    bool stopping_ = false; // stop() is ending it
};

} // namespace perciva::machine
