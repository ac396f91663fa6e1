#include "lazserial.h"

#include "dialogs.h"
#include "errors.h"
#include "portmessages.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace perciva {

namespace {

QSerialPort::Parity qtParity(SerialSettings::Parity parity)
{
    switch (parity) {
    case SerialSettings::Parity::None: return QSerialPort::NoParity;
    case SerialSettings::Parity::Even: return QSerialPort::EvenParity;
    case SerialSettings::Parity::Odd: return QSerialPort::OddParity;
    case SerialSettings::Parity::Mark: return QSerialPort::MarkParity;
    case SerialSettings::Parity::Space: return QSerialPort::SpaceParity;
    }
    return QSerialPort::NoParity;
}

QSerialPort::StopBits qtStopBits(SerialSettings::StopBits stopBits)
{
    switch (stopBits) {
    case SerialSettings::StopBits::One: return QSerialPort::OneStop;
    case SerialSettings::StopBits::OneAndHalf: return QSerialPort::OneAndHalfStop;
    case SerialSettings::StopBits::Two: return QSerialPort::TwoStop;
    }
    return QSerialPort::OneStop;
}

QSerialPort::FlowControl qtFlowControl(SerialSettings::FlowControl flow)
{
    switch (flow) {
    case SerialSettings::FlowControl::None: return QSerialPort::NoFlowControl;
    case SerialSettings::FlowControl::Hardware: return QSerialPort::HardwareControl;
    case SerialSettings::FlowControl::Software: return QSerialPort::SoftwareControl;
    }
    return QSerialPort::HardwareControl;
}

// Whether the system refuses this user the device (as opposed to a device
// that is missing, busy or locked by another program).
bool permissionDenied(const QString &device)
{
    const QByteArray path = QFile::encodeName(device);
    return ::faccessat(AT_FDCWD, path.constData(), R_OK | W_OK, AT_EACCESS) != 0 && errno == EACCES;
}

// Who owns the device, read from the device itself; nothing when it cannot
// be read.
std::optional<machine::DeviceOwners> deviceOwners(const QString &device)
{
    struct stat status {};
    if (::stat(QFile::encodeName(device).constData(), &status) != 0)
        return std::nullopt;
    machine::DeviceOwners owners;
    const passwd *owningUser = ::getpwuid(status.st_uid);
    owners.user = owningUser ? owningUser->pw_name : std::to_string(status.st_uid);
    owners.userIsRoot = status.st_uid == 0;
    const group *owningGroup = ::getgrgid(status.st_gid);
    owners.group = owningGroup ? owningGroup->gr_name : std::to_string(status.st_gid);
    owners.groupIsRoot = status.st_gid == 0;
    owners.groupMayReadWrite = (status.st_mode & S_IRGRP) && (status.st_mode & S_IWGRP);
    return owners;
}

// Whether another program holds the device, and which: the process id
// named by its lock file (the "LCK..<name>" file QSerialPort and other serial
// programs take in the first usable lock folder), 0 when the device refuses
// a second opener (exclusive access) without naming one. Nothing when the
// device is not busy.
std::optional<long long> busyHolder(const QString &device)
{
    QString name = device;
    if (name.startsWith(QLatin1String("/dev/")))
        name.remove(0, 5);
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    for (const char *folder : {"/var/lock", "/etc/locks", "/var/spool/locks", "/var/spool/uucp",
                               "/tmp", "/var/tmp", "/var/lock/lockdev", "/run/lock"}) {
        QFile lock(QLatin1String(folder) + QLatin1String("/LCK..") + name);
        if (!lock.open(QIODevice::ReadOnly))
            continue;
        // Its first line is the holder's process id (as text, padded or not).
        bool number = false;
        const long long pid = lock.readLine(64).trimmed().toLongLong(&number);
        if (number && pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM))
            return pid;
    }
    const QByteArray path = QFile::encodeName(device);
    const int fd = ::open(path.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
        ::close(fd);
        return std::nullopt;
    }
    if (errno == EBUSY)
        return 0;
    return std::nullopt;
}

} // namespace

TLazSerial::TLazSerial(QObject *parent) : QObject(parent)
{
    connect(&port_, &QSerialPort::readyRead, this, &TLazSerial::announceData);
    connect(&port_, &QSerialPort::errorOccurred, this, &TLazSerial::portError);
    // Its end of the line closes with it, which the line usually tells
    // first; whichever comes first breaks the line.
    connect(&virtualMachine_, &machine::VirtualMachine::ended, this,
            [this] { lineBroke(machine::LineFault::DeviceGone); });
    connect(&virtualMachine_, &machine::VirtualMachine::named, this, &TLazSerial::openNamedLine);
    connect(&virtualMachine_, &machine::VirtualMachine::failed, this, [this](const std::string &message) {
        fault_ = message;
        startEnded();
    });
}

TLazSerial::~TLazSerial()
{
    Close();
}

void TLazSerial::SetActive(bool active)
{
    if (active == Active())
        return;
    if (!active) {
        Close();
        return;
    }
    // The virtual machine's serial line is the one its simulator names: it
    // starts in the background, and the port opens once it has named it.
    if (settings_.virtualMachine() && !virtualMachine_.ready()) {
        if (!virtualMachine_.starting())
            virtualMachine_.start(simulatorStart_);
        return;
    }
    const QString device = settings_.virtualMachine() ? virtualMachine_.device() : settings_.device;
    port_.setPortName(device);
    port_.setBaudRate(settings_.baudRate);
    port_.setDataBits(QSerialPort::DataBits(settings_.dataBits));
    port_.setParity(qtParity(settings_.parity));
    port_.setStopBits(qtStopBits(settings_.stopBits));
    port_.setFlowControl(qtFlowControl(settings_.flowControl));
    broken_ = false;
    fault_.reset();
    if (!port_.open(QIODevice::ReadWrite)) {
        if (settings_.virtualMachine()) {
            const QString error = port_.errorString();
            port_.clearError();
            virtualMachine_.stop();
            throw SerialError(machine::virtualMachineFailure(
                QStringLiteral("The simulator's serial line %1 could not be opened: %2.").arg(device, error)));
        }
        const bool denied = port_.error() == QSerialPort::PermissionError &&
                            permissionDenied(settings_.device);
        port_.clearError();
        const std::string device = settings_.device.toStdString();
        if (!denied) {
            if (const std::optional<long long> holder = busyHolder(settings_.device))
                throw SerialError(machine::busyDeviceMessage(device, *holder));
        }
        throw SerialError(machine::openFailureMessage(
            device, denied, denied ? deviceOwners(settings_.device) : std::nullopt));
    }
    // A pseudo-terminal has no modem lines, and with RTS/CTS the driver owns
    // RTS: either refusal leaves a working line.
    port_.setDataTerminalReady(true);
    port_.setRequestToSend(true);
    port_.clear(QSerialPort::AllDirections);
    port_.clearError();
}

void TLazSerial::Close()
{
    if (virtualMachine_.starting()) {
        virtualMachine_.stop();
        startEnded();
    }
    if (!port_.isOpen())
        return;
    if (!broken_ && !drainSystemQueue()) {
        giveUp(machine::StallDuring::Closing);
        return;
    }
    // A break not told yet goes with the port the user closes.
    fault_.reset();
    // Output has drained, so only input is left to discard. (Discarding
    // output too would, on a pseudo-terminal, throw away what the other side
    // has not read yet.)
    shut(QSerialPort::Input);
}

qint64 TLazSerial::WriteData(std::string_view bytes)
{
    const auto size = qint64(bytes.size());
    if (!port_.isOpen() || broken_ || size == 0)
        return 0;
    // Straight to the device, as much at a time as the system takes, asleep
    // in poll() in between: Qt's write buffer stays empty, so nothing of ours
    // is left behind in it. Input that arrives meanwhile goes into Qt's read
    // buffer and is only announced: its event runs once the handler is done.
    //
    // The bound runs from the last byte the system took, on our own clock.
    using Clock = std::chrono::steady_clock;
    const auto bound = std::chrono::milliseconds(machine::kLineStallBoundMs);
    const int line = port_.handle();
    auto lastProgress = Clock::now();
    qint64 taken = 0;
    while (taken < size && !broken_) {
        const auto waited = Clock::now() - lastProgress;
        if (waited >= bound) {
            const qint64 out = taken - systemQueue(); // before giving up flushes the queue
            giveUp(machine::StallDuring::Sending);
            return out;
        }
        const auto rest = std::chrono::ceil<std::chrono::milliseconds>(bound - waited);
        pollfd ready{line, POLLIN | POLLOUT, 0};
        if (::poll(&ready, 1, int(rest.count())) <= 0)
            continue; // the bound ran out, or a signal came
        if (ready.revents & (POLLHUP | POLLERR | POLLNVAL)) {
            lineBroke(machine::LineFault::DeviceGone);
            break;
        }
        if (ready.revents & POLLIN)
            port_.waitForReadyRead(0); // Qt takes the input
        if (!(ready.revents & POLLOUT))
            continue;
        const ssize_t n = ::write(line, bytes.data() + taken, std::size_t(size - taken));
        if (n > 0) {
            taken += n;
            lastProgress = Clock::now();
        } else if (n < 0 && errno == EAGAIN) {
            // The line stopped between poll() saying it would take bytes and
            // the write: not lost yet, and no spin while it stays so.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        } else if (n < 0 && errno != EINTR) {
            lineBroke(errno == EIO || errno == ENXIO || errno == ENODEV ? machine::LineFault::DeviceGone
                                                                          : machine::LineFault::WriteFailed);
        }
    }
    if (taken == size)
        return size;
    // The line broke: bytes the system took but has not sent do not count.
    return taken - systemQueue();
}

bool TLazSerial::hungUp() const
{
    pollfd line{port_.handle(), POLLIN, 0};
    return ::poll(&line, 1, 0) > 0 && (line.revents & (POLLHUP | POLLERR | POLLNVAL));
}

qint64 TLazSerial::systemQueue() const
{
    int queued = 0;
    if (!port_.isOpen() || ::ioctl(port_.handle(), TIOCOUTQ, &queued) != 0)
        return 0;
    return queued;
}

bool TLazSerial::drainSystemQueue()
{
    // What the driver still holds (a serial adapter's buffer): tcdrain() has
    // no time limit, so look at the queue every few milliseconds instead,
    // asleep in between, until it is empty or has not shrunk within the
    // bound.
    using Clock = std::chrono::steady_clock;
    const auto bound = std::chrono::milliseconds(machine::kLineStallBoundMs);
    qint64 queued = systemQueue();
    auto lastProgress = Clock::now();
    while (queued > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        const qint64 now = systemQueue();
        if (now < queued)
            lastProgress = Clock::now();
        else if (Clock::now() - lastProgress >= bound)
            return false;
        queued = now;
    }
    return true;
}

void TLazSerial::giveUp(machine::StallDuring during)
{
    // Discard what is left to send: Qt's buffer goes with closing, and what
    // the driver still holds (a serial adapter waiting for CTS) is flushed,
    // so that closing does not wait for it either. Nothing is flushed when
    // the driver holds nothing: on a pseudo-terminal that would throw away
    // what the other side has not read yet, which has gone out already.
    shut(systemQueue() > 0 ? QSerialPort::AllDirections : QSerialPort::Input);
    fault_ = machine::stalledLineMessage(lineName(), during);
}

void TLazSerial::shut(QSerialPort::Directions discard)
{
    port_.clear(discard);
    port_.setRequestToSend(false);
    port_.setDataTerminalReady(false);
    port_.close();
    port_.clearError();
    broken_ = false;
    virtualMachine_.stop();
}

bool TLazSerial::DataAvailable() const
{
    return port_.isOpen() && port_.bytesAvailable() > 0;
}

QByteArray TLazSerial::ReadData()
{
    return port_.isOpen() ? port_.readAll() : QByteArray();
}

bool TLazSerial::ShowSetupDialog(Dialogs &dialogs)
{
    const std::optional<SerialSettings> chosen = dialogs.portSettings(settings_);
    if (!chosen)
        return false;
    Close();
    settings_ = *chosen;
    return true;
}

void TLazSerial::announceData()
{
    if (announced_)
        return;
    announced_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            announced_ = false;
            emit OnRxData();
        },
        Qt::QueuedConnection);
}

void TLazSerial::portError(QSerialPort::SerialPortError error)
{
    // A read that found nothing to read is reported as a resource error
    // with a would-block's words; so is a read that found the line hung up
    // (an end of file leaves errno as it was): the hang-up tells them apart.
    if (port_.errorString() == qt_error_string(EAGAIN) && !hungUp()) {
        port_.clearError();
        return;
    }
    machine::LineFault fault;
    switch (error) {
    case QSerialPort::ResourceError: fault = machine::LineFault::DeviceGone; break;
    case QSerialPort::ReadError: fault = machine::LineFault::ReadFailed; break;
    case QSerialPort::WriteError: fault = machine::LineFault::WriteFailed; break;
    default: return; // refused modem lines, timeouts: the line still works
    }
    lineBroke(fault);
}

void TLazSerial::lineBroke(machine::LineFault fault)
{
    if (!port_.isOpen() || broken_)
        return;
    // Qt keeps reporting the failed read while the port stays open: take the
    // first report, and close the port once Qt has left its own code.
    broken_ = true;
    fault_ = machine::lostLineMessage(lineName(), fault);
    QMetaObject::invokeMethod(this, &TLazSerial::closeBrokenLine, Qt::QueuedConnection);
}

void TLazSerial::closeBrokenLine()
{
    if (!broken_)
        return; // closed (and perhaps reopened) meanwhile
    port_.close();
    port_.clearError();
    broken_ = false;
    virtualMachine_.stop();
    emit OnRxData();
}

void TLazSerial::openNamedLine()
{
    try {
        SetActive(true);
    } catch (const SerialError &e) {
        fault_ = e.message;
    }
    startEnded();
}

void TLazSerial::startEnded()
{
    QMetaObject::invokeMethod(this, &TLazSerial::StartEnded, Qt::QueuedConnection);
}

std::string TLazSerial::lineName() const
{
    if (settings_.virtualMachine())
        return "the virtual machine (" + virtualMachine_.device().toStdString() + ")";
    return settings_.device.toStdString();
}

} // namespace perciva
