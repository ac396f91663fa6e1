#pragma once
// The machine's side of the serial line: a real pseudo-terminal in raw mode,
// whose master end the test (or benchmark) reads and writes while the
// program opens its slave end by `path`.

#include <QByteArray>
#include <QString>
#include <QTest>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace perciva::testing {

class Pty {
public:
    Pty()
    {
        if (::openpty(&master_, &slave_, nullptr, nullptr, nullptr) != 0)
            qFatal("openpty failed");
        termios raw{};
        ::tcgetattr(slave_, &raw);
        ::cfmakeraw(&raw);
        ::tcsetattr(slave_, TCSANOW, &raw);
        ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
        path = QString::fromLocal8Bit(::ptsname(master_));
    }
    ~Pty()
    {
        closeMaster();
        closeSlave();
    }
    Pty(const Pty &) = delete;
    Pty &operator=(const Pty &) = delete;

    QString path;

    // Everything the program has sent since the last clear.
    QByteArray received()
    {
        char buffer[4096];
        ssize_t n;
        while (master_ >= 0 && (n = ::read(master_, buffer, sizeof buffer)) > 0)
            received_.append(buffer, n);
        return received_;
    }
    void clearReceived()
    {
        received();
        received_.clear();
    }

    // The machine answers.
    void reply(const QByteArray &bytes) { QVERIFY(::write(master_, bytes.data(), bytes.size()) == bytes.size()); }

    // The line's settings as the driver holds them.
    termios settings() const
    {
        termios t{};
        ::tcgetattr(slave_, &t);
        return t;
    }

    // The test's own hold on the slave end; without it, the master sees the
    // line hang up once the program has closed the device.
    void closeSlave()
    {
        if (slave_ >= 0)
            ::close(slave_);
        slave_ = -1;
    }
    bool hungUp() const
    {
        pollfd fd{master_, POLLIN, 0};
        return ::poll(&fd, 1, 0) == 1 && (fd.revents & POLLHUP);
    }

    // The machine holds the line (CTS off): the program's writes are not
    // taken until it lets go again.
    void stop() { ::tcflow(slave_, TCOOFF); }
    void start() { ::tcflow(slave_, TCOON); }

    // The machine's end, for a test thread that plays the machine while the
    // program is busy sending.
    int master() const { return master_; }
    // The test's own hold on the program's end: a plain write there goes the
    // same way as the program's writes.
    int slave() const { return slave_; }

    // The device disappears, as a USB adapter pulled out.
    void closeMaster()
    {
        if (master_ >= 0)
            ::close(master_);
        master_ = -1;
    }

private:
    int master_ = -1;
    int slave_ = -1;
    QByteArray received_;
};

} // namespace perciva::testing
