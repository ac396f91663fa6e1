#include "serialdevice.h"

#include "customspeed.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace perciva::machine {

namespace {

speed_t standardSpeed(int baud)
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
termios lineSettings(termios t, const LineFormat &format)
{
    ::cfmakeraw(&t);
    t.c_cflag &= ~tcflag_t(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
    t.c_cflag |= CREAD | CLOCAL | HUPCL;
    switch (format.dataBits) {
    case 5: t.c_cflag |= CS5; break;
    case 6: t.c_cflag |= CS6; break;
    case 7: t.c_cflag |= CS7; break;
    default: t.c_cflag |= CS8; break;
    }
    if (format.parity)
        t.c_cflag |= PARENB;
    if (format.parity && format.oddParity)
        t.c_cflag |= PARODD;
    if (format.parity && format.stickParity)
        t.c_cflag |= CMSPAR;
    if (format.twoStopBits)
        t.c_cflag |= CSTOPB;
    t.c_iflag &= ~tcflag_t(IXON | IXOFF | IXANY);
    if (format.rtsCts)
        t.c_cflag |= CRTSCTS;
    if (format.xonXoff)
        t.c_iflag |= IXON | IXOFF;
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    // A rate outside the table is set afterwards (setCustomSpeed); B0 here
    // would hang the line up meanwhile.
    speed_t speed = standardSpeed(format.baudRate);
    if (speed == B0)
        speed = B38400;
    ::cfsetispeed(&t, speed);
    ::cfsetospeed(&t, speed);
    return t;
}

} // namespace

DeviceOpen openSerialDevice(const char *path, const LineFormat &format)
{
    const int line = ::open(path, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    int error = line < 0 ? errno : 0;
    // One program at a time: the lock goes with the descriptor.
    if (line >= 0 && ::flock(line, LOCK_EX | LOCK_NB) != 0)
        error = errno == EWOULDBLOCK ? EBUSY : errno;
    termios saved {};
    if (line >= 0 && error == 0 && ::tcgetattr(line, &saved) != 0)
        error = errno;
    if (error == 0) {
        const termios wanted = lineSettings(saved, format);
        if (::tcsetattr(line, TCSANOW, &wanted) != 0)
            error = errno;
        else if (standardSpeed(format.baudRate) == B0 && !setCustomSpeed(line, format.baudRate))
            error = EINVAL;
    }
    if (error != 0) {
        if (line >= 0)
            ::close(line);
        return {-1, error};
    }
    // A pseudo-terminal has no modem lines, and with RTS/CTS the driver owns
    // RTS: either refusal leaves a working line.
    int modemLines = TIOCM_DTR | TIOCM_RTS;
    ::ioctl(line, TIOCMBIS, &modemLines);
    ::tcflush(line, TCIOFLUSH);
    return {line, 0};
}

void releaseSerialDevice(int line, bool output)
{
    ::tcflush(line, output ? TCIOFLUSH : TCIFLUSH);
    int modemLines = TIOCM_DTR | TIOCM_RTS;
    ::ioctl(line, TIOCMBIC, &modemLines);
}

} // namespace perciva::machine
