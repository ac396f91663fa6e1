#include "virtualmachine.h"

#include "errors.h"
#include "portmessages.h"
#include "serialsettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <csignal>
#include <cstdio>
#include <sys/prctl.h>
#include <unistd.h>

namespace perciva::machine {

namespace {

QString rect(const QRect &r)
{
    return QStringLiteral("%1,%2,%3,%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

QStringList simulatorArguments(const SimulatorStart &start)
{
    // Its tokens are not printed (--quiet): perciva does not read them while
    // it sends a job, and a full pipe would stop the simulator.
    // It runs below perciva's priority, so that on a slow PC the window the
    // pupil works in answers first; the simulator draws what it does while
    // perciva waits. It lowers itself (--nicer) as its program starts:
    // perciva waits while the system starts that program, which at the
    // lower priority would keep perciva waiting whenever the PC is busy.
    QStringList arguments{QStringLiteral("--window"), QStringLiteral("--quiet"), QStringLiteral("--nicer"),
                          QString::number(kSimulatorNiceness)};
    if (start.on)
        arguments << QStringLiteral("--on");
    arguments << QStringLiteral("--at") << QStringLiteral("%1,%2,%3").arg(start.x).arg(start.y).arg(start.z);
    if (start.window.isValid()) {
        arguments << QStringLiteral("--beside") << rect(start.window);
        if (start.controls.isValid())
            arguments << QStringLiteral("--controls") << rect(start.controls);
        if (start.pad.isValid())
            arguments << QStringLiteral("--keep-clear") << rect(start.pad);
        if (start.windowId != 0)
            arguments << QStringLiteral("--transient-for") << QString::number(start.windowId);
    }
    return arguments;
}

QString findSimulator(const QString &programDir)
{
    const QFileInfo beside(QDir(programDir).filePath(QLatin1String(kSimulatorProgram)));
    if (beside.isFile() && beside.isExecutable())
        return beside.absoluteFilePath();
    return QStandardPaths::findExecutable(QLatin1String(kSimulatorProgram));
}

std::string virtualMachineFailure(const QString &why)
{
    return QCoreApplication::translate("perciva::machine::VirtualMachine", "Could not open device %1\n%2")
        .arg(QCoreApplication::translate("perciva::PortSettingsDialog", "Virtual machine (simulator window)"), why)
        .toStdString();
}

std::string virtualLineFailure(const QString &device, const std::string &openFailure)
{
    const std::size_t why = openFailure.find('\n');
    return virtualMachineFailure(
        QCoreApplication::translate("perciva::machine::VirtualMachine",
                                    "The simulator's serial line %1 could not be opened: %2")
            .arg(device, why == std::string::npos
                             ? QCoreApplication::translate("perciva::machine::VirtualMachine", "no reason given.")
                             : QString::fromStdString(openFailure.substr(why + 1))));
}

VirtualMachine::VirtualMachine(QObject *parent) : QObject(parent)
{
    bound_.setSingleShot(true);
    connect(&bound_, &QTimer::timeout, this, [this] {
        giveUp(tr("The machine simulator %1 did not name its serial line within %2 seconds.")
                   .arg(program_)
                   .arg(kSimulatorStartBoundMs / 1000));
    });
    connect(&process_, &QProcess::readyReadStandardOutput, this, &VirtualMachine::readOutput);
    connect(&process_, &QProcess::readyReadStandardError, this, [this] {
        // What it says goes where perciva's own warnings go.
        const QByteArray said = process_.readAllStandardError();
        std::fwrite(said.constData(), 1, std::size_t(said.size()), stderr);
    });
    connect(&process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart && !stopping_)
            giveUp(tr("The machine simulator %1 could not be started: %2.")
                       .arg(program_, process_.errorString()));
    });
    connect(&process_, &QProcess::finished, this, [this](int status) {
        if (stopping_)
            return;
        if (!named_) {
            giveUp(tr("The machine simulator %1 ended (status %2) before it opened its serial line; "
                      "what it said is on perciva's standard error.")
                       .arg(program_)
                       .arg(status));
            return;
        }
        emit ended();
    });
}

VirtualMachine::~VirtualMachine()
{
    stop();
}

void VirtualMachine::start(const SimulatorStart &how)
{
    stop();
    program_ = findSimulator(QCoreApplication::applicationDirPath());
    if (program_.isEmpty())
        throw SerialError(virtualMachineFailure(
            tr("The machine simulator %1 was found neither beside perciva (in %2) nor on the PATH: "
               "it comes with perciva, install it again.")
                .arg(QLatin1String(kSimulatorProgram), QDir::toNativeSeparators(QCoreApplication::applicationDirPath()))));

    // It ends when perciva does, however perciva ends: asked by the system
    // when its parent dies (or at once, when that happened before it could
    // ask), and by its standard input, a pipe that closes with perciva.
    const pid_t parent = ::getpid();
    process_.setChildProcessModifier([parent] {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != parent)
            ::_exit(1);
    });
    named_ = false;
    device_.clear();
    // Its first line names the serial device; its window opens meanwhile.
    bound_.start(kSimulatorStartBoundMs);
    process_.start(program_, simulatorArguments(how));
}

void VirtualMachine::readOutput()
{
    if (named_) {
        // Nothing more is expected after the device; nothing piles up either.
        process_.readAllStandardOutput();
        return;
    }
    if (!process_.canReadLine())
        return;
    const QString line = QString::fromLocal8Bit(process_.readLine()).trimmed();
    if (!line.startsWith(QLatin1String("/dev/"))) {
        giveUp(tr("The machine simulator %1 named no serial line: it said \"%2\".").arg(program_, line));
        return;
    }
    bound_.stop();
    named_ = true;
    device_ = line;
    process_.readAllStandardOutput();
    emit named(device_);
}

void VirtualMachine::giveUp(const QString &why)
{
    stop();
    emit failed(virtualMachineFailure(why));
}

void VirtualMachine::stop()
{
    bound_.stop();
    if (!running())
        return;
    stopping_ = true;
    // It ends at once when its standard input closes or the signal comes;
    // the waits are bounds for a simulator that is stuck.
    process_.closeWriteChannel();
    process_.terminate();
    if (!process_.waitForFinished(kLineStallBoundMs / 2)) {
        process_.kill();
        process_.waitForFinished(kLineStallBoundMs / 2);
    }
    stopping_ = false;
    named_ = false;
}

} // namespace perciva::machine
