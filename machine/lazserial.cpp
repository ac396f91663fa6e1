#include "lazserial.h"

#include "dialogs.h"
#include "errors.h"
#include "portmessages.h"
#include "customspeed.h"

#include <QAbstractEventDispatcher>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QScopeGuard>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <exception>
#include <limits>
#include <csignal>
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/sysmacros.h>
#include <sys/stat.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace perciva {

namespace {

speed_t standardSpeed(qint32 baud)
{
    switch (baud) {
    case 50: return B50;
    case 75: return B75;
    case 110: return B110;
    case 134: return B134;
    case 150: return B150;
    case 200: return B200;
    case 300: return B300;
    case 600: return B600;
    case 1200: return B1200;
    case 1800: return B1800;
    case 2400: return B2400;
    case 4800: return B4800;
    case 9600: return B9600;
    case 19200: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    case 115200: return B115200;
    case 230400: return B230400;
    case 460800: return B460800;
    case 500000: return B500000;
    case 576000: return B576000;
    case 921600: return B921600;
    case 1000000: return B1000000;
    case 1152000: return B1152000;
    case 1500000: return B1500000;
    case 2000000: return B2000000;
    case 2500000: return B2500000;
    case 3000000: return B3000000;
    case 3500000: return B3500000;
    case 4000000: return B4000000;
    default: return B0;
    }
}

// The settings as the terminal interface holds them, on top of what the
// device had: raw bytes both ways, the receiver on, modem status ignored
// for opening, and the line dropped when the device closes.
termios lineSettings(termios t, const SerialSettings &settings)
{
    ::cfmakeraw(&t);
    t.c_cflag &= ~tcflag_t(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
    t.c_cflag |= CREAD | CLOCAL | HUPCL;
    switch (settings.dataBits) {
    case 5: t.c_cflag |= CS5; break;
    case 6: t.c_cflag |= CS6; break;
    case 7: t.c_cflag |= CS7; break;
    default: t.c_cflag |= CS8; break;
    }
    switch (settings.parity) {
    case SerialSettings::Parity::None: break;
    case SerialSettings::Parity::Even: t.c_cflag |= PARENB; break;
    case SerialSettings::Parity::Odd: t.c_cflag |= PARENB | PARODD; break;
    case SerialSettings::Parity::Mark: t.c_cflag |= PARENB | CMSPAR | PARODD; break;
    case SerialSettings::Parity::Space: t.c_cflag |= PARENB | CMSPAR; break;
    }
    if (settings.stopBits != SerialSettings::StopBits::One)
        t.c_cflag |= CSTOPB;
    t.c_iflag &= ~tcflag_t(IXON | IXOFF | IXANY);
    switch (settings.flowControl) {
    case SerialSettings::FlowControl::None: break;
    case SerialSettings::FlowControl::Hardware: t.c_cflag |= CRTSCTS; break;
    case SerialSettings::FlowControl::Software: t.c_iflag |= IXON | IXOFF; break;
    }
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    // A rate outside the table is set afterwards (setCustomSpeed); B0 here
    // would hang the line up meanwhile.
    speed_t speed = standardSpeed(settings.baudRate);
    if (speed == B0)
        speed = B38400;
    ::cfsetispeed(&t, speed);
    ::cfsetospeed(&t, speed);
    return t;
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

bool alive(long long pid)
{
    return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
}

// The process named by a lock file other serial programs keep for the
// device ("LCK..<name>" in a lock folder), when it still runs. Only read:
// such a file neither stops perciva nor is removed by it.
long long lockFileHolder(const QString &device)
{
    QString name = device;
    if (name.startsWith(QLatin1String("/dev/")))
        name.remove(0, 5);
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    for (const char *folder : {"/run/lock", "/var/lock", "/var/lock/lockdev", "/var/spool/locks", "/tmp"}) {
        QFile lock(QLatin1String(folder) + QLatin1String("/LCK..") + name);
        if (!lock.open(QIODevice::ReadOnly))
            continue;
        // Its first line is the holder's process id (as text, padded or not).
        bool number = false;
        const long long pid = lock.readLine(64).trimmed().toLongLong(&number);
        if (number && alive(pid))
            return pid;
    }
    return 0;
}

// A process of this user (all of them, for root) that has the device open,
// found among the descriptors in /proc; 0 when none is seen.
long long openerOf(const struct stat &device)
{
    const QDir processes(QStringLiteral("/proc"));
    const QStringList entries = processes.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    const long long self = ::getpid();
    for (const QString &entry : entries) {
        bool number = false;
        const long long pid = entry.toLongLong(&number);
        if (!number || pid == self)
            continue;
        const QDir descriptors(QStringLiteral("/proc/%1/fd").arg(entry));
        for (const QString &fd : descriptors.entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot)) {
            struct stat opened {};
            if (::stat(QFile::encodeName(descriptors.filePath(fd)).constData(), &opened) == 0 &&
                S_ISCHR(opened.st_mode) && opened.st_rdev == device.st_rdev)
                return pid;
        }
    }
    return 0;
}

// Who has the device open, as far as the system tells: the process holding
// its lock (another perciva), else one named by a lock file, else one of
// this user's with the device open; then that process's program and user.
machine::DeviceHolder busyHolder(const QString &device)
{
    machine::DeviceHolder holder;
    struct stat status {};
    if (::stat(QFile::encodeName(device).constData(), &status) != 0)
        return holder;
    QFile locks(QStringLiteral("/proc/locks"));
    if (locks.open(QIODevice::ReadOnly)) {
        const QByteArray text = locks.readAll();
        holder.processId = machine::lockHolder(std::string_view(text.constData(), std::size_t(text.size())),
                                               major(status.st_dev), minor(status.st_dev), status.st_ino);
    }
    if (holder.processId == 0)
        holder.processId = lockFileHolder(device);
    if (holder.processId == 0)
        holder.processId = openerOf(status);
    if (holder.processId == 0)
        return holder;
    const QString process = QStringLiteral("/proc/%1").arg(holder.processId);
    QFile comm(process + QStringLiteral("/comm"));
    if (comm.open(QIODevice::ReadOnly))
        holder.program = QString::fromLocal8Bit(comm.readAll()).trimmed().toStdString();
    // The user who runs it: the first (real) user id of its status.
    QFile state(process + QStringLiteral("/status"));
    if (holder.program.empty() || !state.open(QIODevice::ReadOnly))
        return holder;
    for (QByteArray line = state.readLine(); !line.isEmpty(); line = state.readLine()) {
        if (!line.startsWith("Uid:"))
            continue;
        bool number = false;
        const uid_t uid = line.mid(4).simplified().split(' ').value(0).toUInt(&number);
        if (number) {
            const passwd *user = ::getpwuid(uid);
            holder.user = user ? user->pw_name : std::to_string(uid);
        }
        break;
    }
    return holder;
}

// Reads what the device has received into `to` until it holds `upTo` bytes
// or more, a read of up to 4 KiB at a time; what the line says when it broke.
std::optional<machine::LineFault> readInto(int line, QByteArray &to, qsizetype upTo)
{
    char buffer[4096];
    while (to.size() < upTo) {
        const ssize_t n = ::read(line, buffer, sizeof buffer);
        if (n > 0) {
            to.append(buffer, qsizetype(n));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno == EAGAIN)
            return std::nullopt;
        // An end of file is a terminal hung up; a pseudo-terminal whose other
        // end closed says EIO.
        return n == 0 || errno == EIO || errno == ENXIO || errno == ENODEV ? machine::LineFault::DeviceGone
                                                                          : machine::LineFault::ReadFailed;
    }
    return std::nullopt;
}

// Writes `bytes` straight to the device, as much at a time as the system
// takes, asleep in poll() in between: nothing of ours is left behind in a
// buffer. What comes in meanwhile is read into `received`, so that a machine
// that talks while it holds the line can go on. It stops when the line has
// taken nothing for the bound (on our own clock, from the last byte taken)
// or breaks. It touches nothing but the descriptor: any thread may run it.
machine::WriteOutcome pump(int line, std::string_view bytes, QByteArray &received)
{
    using Clock = std::chrono::steady_clock;
    const auto bound = std::chrono::milliseconds(machine::kLineStallBoundMs);
    const auto size = qint64(bytes.size());
    auto lastProgress = Clock::now();
    machine::WriteOutcome result;
    while (result.taken < size) {
        const auto waited = Clock::now() - lastProgress;
        if (waited >= bound) {
            result.stalled = true;
            return result;
        }
        const auto rest = std::chrono::ceil<std::chrono::milliseconds>(bound - waited);
        pollfd ready{line, POLLIN | POLLOUT, 0};
        if (::poll(&ready, 1, int(rest.count())) <= 0)
            continue; // the bound ran out, or a signal came
        if (ready.revents & (POLLHUP | POLLERR | POLLNVAL)) {
            result.fault = machine::LineFault::DeviceGone;
            return result;
        }
        if (ready.revents & POLLIN) {
            result.fault = readInto(line, received, std::numeric_limits<qsizetype>::max());
            if (result.fault)
                return result;
        }
        if (!(ready.revents & POLLOUT))
            continue;
        const ssize_t n = ::write(line, bytes.data() + result.taken, std::size_t(size - result.taken));
        if (n > 0) {
            result.taken += n;
            lastProgress = Clock::now();
        } else if (n < 0 && errno == EAGAIN) {
            // The line stopped between poll() saying it would take bytes and
            // the write: not lost yet, and no spin while it stays so.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        } else if (n < 0 && errno != EINTR) {
            result.fault = errno == EIO || errno == ENXIO || errno == ENODEV ? machine::LineFault::DeviceGone
                                                                            : machine::LineFault::WriteFailed;
            return result;
        }
    }
    return result;
}

} // namespace

TLazSerial::TLazSerial(QObject *parent) : QObject(parent)
{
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
    closeLine();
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
    // starts in the background, and the line opens once it has named it.
    if (settings_.virtualMachine() && !virtualMachine_.ready()) {
        if (!virtualMachine_.starting())
            virtualMachine_.start(simulatorStart_);
        return;
    }
    broken_ = false;
    fault_.reset();
    input_.clear();
    if (!settings_.virtualMachine()) {
        line_ = openLine(settings_.device);
    } else {
        const QString device = virtualMachine_.device();
        try {
            line_ = openLine(device);
        } catch (const SerialError &e) {
            virtualMachine_.stop();
            const std::size_t why = e.message.find('\n');
            throw SerialError(machine::virtualMachineFailure(
                tr("The simulator's serial line %1 could not be opened: %2")
                    .arg(device, why == std::string::npos ? tr("no reason given.")
                                                          : QString::fromStdString(e.message.substr(why + 1)))));
        }
    }
    reader_ = std::make_unique<QSocketNotifier>(line_, QSocketNotifier::Read);
    connect(reader_.get(), &QSocketNotifier::activated, this, [this] {
        takeInput(kReadChunk);
        // A piece not read yet (the handler stopped before reading it) is
        // announced again: the log never stops taking input.
        if (!input_.isEmpty())
            announceData();
    });
}

int TLazSerial::openLine(const QString &device)
{
    const QByteArray path = QFile::encodeName(device);
    const std::string name = device.toStdString();
    // Not blocking: every wait on the line is our own, bounded one.
    const int line = ::open(path.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    int error = line < 0 ? errno : 0;
    // One program at a time: the lock goes with the descriptor.
    if (line >= 0 && ::flock(line, LOCK_EX | LOCK_NB) != 0)
        error = errno == EWOULDBLOCK ? EBUSY : errno;
    termios saved {};
    if (line >= 0 && error == 0 && ::tcgetattr(line, &saved) != 0)
        error = errno;
    if (error == 0) {
        const termios wanted = lineSettings(saved, settings_);
        if (::tcsetattr(line, TCSANOW, &wanted) != 0)
            error = errno;
        else if (standardSpeed(settings_.baudRate) == B0 && !machine::setCustomSpeed(line, settings_.baudRate))
            error = EINVAL;
    }
    if (error == 0) {
        // A pseudo-terminal has no modem lines, and with RTS/CTS the driver
        // owns RTS: either refusal leaves a working line.
        int modemLines = TIOCM_DTR | TIOCM_RTS;
        ::ioctl(line, TIOCMBIS, &modemLines);
        ::tcflush(line, TCIOFLUSH);
        return line;
    }
    if (line >= 0)
        ::close(line);
    switch (error) {
    case ENOENT:
    case ENODEV:
    case ENXIO:
        throw SerialError(machine::missingDeviceMessage(name));
    case EACCES:
    case EPERM:
        throw SerialError(machine::openFailureMessage(name, true, deviceOwners(device)));
    case EBUSY:
        throw SerialError(machine::busyDeviceMessage(name, busyHolder(device)));
    case ENOTTY:
    case EISDIR:
        throw SerialError(machine::notSerialDeviceMessage(name));
    default:
        throw SerialError(machine::systemRefusalMessage(name, ::strerror(error)));
    }
}

void TLazSerial::Close()
{
    if (virtualMachine_.starting()) {
        virtualMachine_.stop();
        startEnded();
    }
    if (!Active())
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
    shut(false);
}

qint64 TLazSerial::WriteData(std::string_view bytes)
{
    if (!Active() || broken_ || bytes.empty())
        return 0;
    QByteArray received;
    const machine::WriteOutcome pumped = pump(line_, bytes, received);
    return settle(pumped, qint64(bytes.size()), received);
}

qint64 TLazSerial::WriteWhileDrawing(const std::function<std::optional<std::string_view>()> &next)
{
    if (!Active() || broken_)
        return 0;
    // The reader rests and no reply is announced while the other thread
    // has the line: what comes in meanwhile is the writer's to read.
    sending_ = true;
    reader_->setEnabled(false);
    qint64 before = 0; // the bytes of the pieces before the last one
    qint64 lastSize = 0;
    machine::WriteOutcome last;
    QByteArray received;
    std::exception_ptr failure;
    {
        const auto letGo = qScopeGuard([this] { endSending(); });
        std::atomic<bool> done{false};
        QEventLoop wait;
        std::thread writer([&, line = line_] {
            try {
                while (const std::optional<std::string_view> piece = next()) {
                    before += lastSize;
                    lastSize = qint64(piece->size());
                    last = pump(line, *piece, received);
                    if (last.taken < lastSize)
                        break;
                }
            } catch (...) {
                failure = std::current_exception();
            }
            done = true;
            QMetaObject::invokeMethod(&wait, [&wait] { wait.quit(); }, Qt::QueuedConnection);
        });
        // Until the writer is done, whatever else ends event loops meanwhile.
        while (!done)
            wait.exec(QEventLoop::ExcludeUserInputEvents);
        writer.join();
        // The input that waited is taken at the next turn: wake the loop,
        // which would otherwise wait for more input before it looks at it.
        QAbstractEventDispatcher::instance()->wakeUp();
    }
    const qint64 out = before + settle(last, lastSize, received);
    if (failure)
        std::rethrow_exception(failure);
    return out;
}

void TLazSerial::endSending()
{
    sending_ = false;
    if (reader_ && !broken_)
        reader_->setEnabled(true);
    // A break the window heard meanwhile (the virtual machine ended) closes
    // the port now that the writer has let go of it.
    if (broken_)
        QMetaObject::invokeMethod(this, &TLazSerial::closeBrokenLine, Qt::QueuedConnection);
    if (std::exchange(announceAfterSend_, false))
        announceData();
}

qint64 TLazSerial::settle(const machine::WriteOutcome &pumped, qint64 size, const QByteArray &received)
{
    // Input taken meanwhile is only announced: its event runs once the
    // handler is done.
    if (!received.isEmpty()) {
        input_.append(received);
        announceData();
    }
    if (pumped.stalled) {
        const qint64 out = pumped.taken - systemQueue(); // before giving up flushes the queue
        // A line that broke meanwhile closes as broken, with its message.
        if (!broken_)
            giveUp(machine::StallDuring::Sending);
        return out;
    }
    if (pumped.fault)
        lineBroke(*pumped.fault);
    if (pumped.taken == size)
        return size;
    // The line broke: bytes the system took but has not sent do not count.
    return pumped.taken - systemQueue();
}

void TLazSerial::takeInput(qsizetype upTo)
{
    if (!Active() || broken_)
        return;
    const qsizetype before = input_.size();
    const std::optional<machine::LineFault> fault = readInto(line_, input_, upTo);
    // What came before the break is read before the port closes.
    if (input_.size() > before)
        announceData();
    if (fault)
        lineBroke(*fault);
}

qint64 TLazSerial::systemQueue() const
{
    int queued = 0;
    if (!Active() || ::ioctl(line_, TIOCOUTQ, &queued) != 0)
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
    // Discard what is left to send: what the driver still holds (a serial
    // adapter waiting for CTS) is flushed, so that closing does not wait for
    // it either. Nothing is flushed when the driver holds nothing: on a
    // pseudo-terminal that would throw away what the other side has not
    // read yet, which has gone out already.
    shut(systemQueue() > 0);
    fault_ = machine::stalledLineMessage(lineName(), during);
}

void TLazSerial::shut(bool output)
{
    ::tcflush(line_, output ? TCIOFLUSH : TCIFLUSH);
    int modemLines = TIOCM_DTR | TIOCM_RTS;
    ::ioctl(line_, TIOCMBIC, &modemLines);
    closeLine();
}

void TLazSerial::closeLine()
{
    if (Active()) {
        reader_.reset(); // before its descriptor goes
        ::close(line_);
        line_ = -1;
    }
    input_.clear();
    broken_ = false;
    virtualMachine_.stop();
}

bool TLazSerial::DataAvailable() const
{
    int waiting = 0;
    return Active() && (!input_.isEmpty() || (::ioctl(line_, FIONREAD, &waiting) == 0 && waiting > 0));
}

QByteArray TLazSerial::ReadData()
{
    takeInput(kReadChunk);
    if (!Active())
        return {};
    // A line that broke closes at the next turn: all it took is read now.
    if (input_.size() <= kReadChunk || broken_)
        return std::exchange(input_, QByteArray());
    const QByteArray piece = input_.first(kReadChunk);
    input_.remove(0, kReadChunk);
    announceData();
    return piece;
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
            if (sending_)
                announceAfterSend_ = true;
            else
                emit OnRxData();
        },
        Qt::QueuedConnection);
}

void TLazSerial::lineBroke(machine::LineFault fault)
{
    if (!Active() || broken_)
        return;
    // Take the first report, and close the port at the next turn of the
    // event loop, once the handler or write that met it is done. The reader
    // rests meanwhile (a hung-up device stays readable).
    broken_ = true;
    if (reader_)
        reader_->setEnabled(false);
    fault_ = machine::lostLineMessage(lineName(), fault);
    QMetaObject::invokeMethod(this, &TLazSerial::closeBrokenLine, Qt::QueuedConnection);
}

void TLazSerial::closeBrokenLine()
{
    if (!broken_)
        return; // closed (and perhaps reopened) meanwhile
    if (sending_)
        return; // the writer still has the descriptor: closed once it lets go
    closeLine();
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
        return tr("the virtual machine (%1)").arg(virtualMachine_.device()).toStdString();
    return settings_.device.toStdString();
}

} // namespace perciva
