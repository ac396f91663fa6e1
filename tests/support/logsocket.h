#pragma once
// The system log's socket, /dev/log, owned by the test: it stands in for the
// log daemon where none runs, and reads back the lines the program sends
// through syslog(3). Binding it needs root and a /dev/log that is not there
// yet; a test that cannot have it skips, saying why. Tests that bind it must
// not run at the same time (a ctest RESOURCE_LOCK).

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <atomic>
#include <cerrno>
#include <mutex>
#include <poll.h>
#include <thread>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace perciva::testing {

class LogSocket {
public:
    static constexpr const char *kPath = "/dev/log";

    // Why the socket cannot be the test's, or empty when it can.
    static QString cannotBind()
    {
        if (::geteuid() != 0)
            return QStringLiteral("binding /dev/log, the system log's socket, needs root");
        struct stat there {};
        if (::lstat(kPath, &there) != 0)
            return QString();
        // A socket nobody listens on (left by a test that was killed) goes.
        const int probe = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        const sockaddr_un address = logAddress();
        const bool listened = ::connect(probe, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0
                           || errno != ECONNREFUSED;
        ::close(probe);
        if (listened || !S_ISSOCK(there.st_mode))
            return QStringLiteral("/dev/log is there already: a log daemon listens on it");
        ::unlink(kPath);
        return QString();
    }

    enum class Reader { Reads, TakesNothing };

    // Binds /dev/log as a datagram socket, and reads it all the time, on a
    // thread of its own, as a log daemon does: other programs (other tests
    // running meanwhile) may log there too, and a socket whose queue is full
    // holds up every sender. With TakesNothing it is a log daemon that has
    // stopped taking lines.
    explicit LogSocket(Reader reader = Reader::Reads)
    {
        fd_ = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        const sockaddr_un address = logAddress();
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0)
            qFatal("cannot bind /dev/log: %s", std::strerror(errno));
        bound_ = true;
        if (reader == Reader::Reads)
            reader_ = std::thread([this] {
                while (!stop_) {
                    pollfd ready{fd_, POLLIN, 0};
                    if (::poll(&ready, 1, 20) == 1)
                        take();
                }
            });
    }
    ~LogSocket() { close(); }
    LogSocket(const LogSocket &) = delete;
    LogSocket &operator=(const LogSocket &) = delete;

    // The reader goes away and its socket with it.
    void close()
    {
        stopReading();
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
        if (bound_)
            ::unlink(kPath);
        bound_ = false;
    }
    // The reader goes away, its socket stays (a log daemon that ended).
    void closeKeepingTheFile()
    {
        stopReading();
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }

    // Every datagram received so far, as it came: "<14>Jan  5 03:10:00
    // perciva[1234]: ...".
    QStringList datagrams()
    {
        take();
        const std::lock_guard<std::mutex> lock(mutex_);
        return datagrams_;
    }

    // The lines of the program (process `pid`, identifier "perciva"), each
    // as "<priority>message".
    QStringList lines(qint64 pid)
    {
        const QString tag = QStringLiteral("perciva[%1]: ").arg(pid);
        QStringList found;
        for (const QString &d : datagrams()) {
            const qsizetype at = d.indexOf(tag);
            if (d.startsWith(QLatin1Char('<')) && at > 0)
                found << d.left(d.indexOf(QLatin1Char('>')) + 1) + d.mid(at + tag.size());
        }
        return found;
    }

private:
    // Everything waiting, in the order it came (the lock held throughout:
    // the reader and the test both take).
    void take()
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        char buffer[8192];
        ssize_t n;
        while (fd_ >= 0 && (n = ::recv(fd_, buffer, sizeof buffer, 0)) >= 0)
            datagrams_ << QString::fromUtf8(buffer, n);
    }
    void stopReading()
    {
        stop_ = true;
        if (reader_.joinable())
            reader_.join();
    }

    static sockaddr_un logAddress()
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strcpy(address.sun_path, kPath);
        return address;
    }

    int fd_ = -1;
    bool bound_ = false;
    std::mutex mutex_;
    QStringList datagrams_;
    std::atomic<bool> stop_{false};
    std::thread reader_;
};

} // namespace perciva::testing
