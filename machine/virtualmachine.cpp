#include "virtualmachine.h"

#include "errors.h"
#include "serialsettings.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <csignal>
#include <cstdio>
#include <sys/prctl.h>
#include <unistd.h>

namespace perciva::machine {

QString findSimulator(const QString &programDir)
{
    const QFileInfo beside(QDir(programDir).filePath(QLatin1String(kSimulatorProgram)));
    if (beside.isFile() && beside.isExecutable())
        return beside.absoluteFilePath();
    return QStandardPaths::findExecutable(QLatin1String(kSimulatorProgram));
}

std::string virtualMachineFailure(const QString &why)
{
    return ("Could not open device " + kVirtualMachineDevice + QLatin1Char('\n') + why).toStdString();
}

VirtualMachine::VirtualMachine(QObject *parent) : QObject(parent)
{
    connect(&process_, &QProcess::readyReadStandardOutput, this, &VirtualMachine::discardOutput);
    connect(&process_, &QProcess::readyReadStandardError, this, [this] {
        // What it says goes where perciva's own warnings go.
        const QByteArray said = process_.readAllStandardError();
        std::fwrite(said.constData(), 1, std::size_t(said.size()), stderr);
    });
    connect(&process_, &QProcess::finished, this, [this] {
        if (!stopping_)
            emit ended();
    });
}

VirtualMachine::~VirtualMachine()
{
    stop();
}

QString VirtualMachine::start()
{
    stop();
    const QString program = findSimulator(QCoreApplication::applicationDirPath());
    if (program.isEmpty())
        throw SerialError(virtualMachineFailure(
            QStringLiteral("The machine simulator %1 was found neither beside perciva (in %2) nor on the PATH: "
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
    // Its tokens are not printed (--quiet): perciva does not read them while
    // it sends a job, and a full pipe would stop the simulator.
    named_ = false;
    device_.clear();
    process_.start(program, {QStringLiteral("--window"), QStringLiteral("--quiet")});
    if (!process_.waitForStarted(kSimulatorStartBoundMs)) {
        const QString error = process_.errorString();
        stop();
        throw SerialError(virtualMachineFailure(
            QStringLiteral("The machine simulator %1 could not be started: %2.").arg(program, error)));
    }

    // Its first line names the serial device; its window opens meanwhile.
    const QDeadlineTimer deadline(kSimulatorStartBoundMs);
    while (!process_.canReadLine() && process_.state() == QProcess::Running && !deadline.hasExpired())
        process_.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime())));
    const QString line = process_.canReadLine() ? QString::fromLocal8Bit(process_.readLine()).trimmed() : QString();
    if (!line.startsWith(QLatin1String("/dev/"))) {
        const bool ran = process_.state() == QProcess::Running;
        const int status = process_.exitCode();
        stop();
        throw SerialError(virtualMachineFailure(
            ran ? QStringLiteral("The machine simulator %1 did not name its serial line within %2 seconds.")
                      .arg(program)
                      .arg(kSimulatorStartBoundMs / 1000)
                : QStringLiteral("The machine simulator %1 ended (status %2) before it opened its serial line; "
                                 "what it said is on perciva's standard error.")
                      .arg(program)
                      .arg(status)));
    }
    named_ = true;
    device_ = line;
    discardOutput();
    return device_;
}

void VirtualMachine::stop()
{
    if (!running())
        return;
    stopping_ = true;
    process_.closeWriteChannel();
    if (!process_.waitForFinished(3000)) {
        process_.terminate();
        if (!process_.waitForFinished(2000)) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }
    stopping_ = false;
}

void VirtualMachine::discardOutput()
{
    // Nothing more is expected after the device; nothing piles up either.
    if (named_)
        process_.readAllStandardOutput();
}

} // namespace perciva::machine
