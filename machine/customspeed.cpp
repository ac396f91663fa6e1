/*
 * Reads the terminal's current settings, replaces only the speed fields and writes them back, so
 * that the framing and flow control set earlier survive.
 */
#include "customspeed.h"

#include <asm/termbits.h>
#include <sys/ioctl.h>

namespace perciva::machine {

bool setCustomSpeed(int fd, int baud)
{
    termios2 t{};
    if (baud <= 0 || ::ioctl(fd, TCGETS2, &t) != 0)
        return false;
    t.c_cflag &= ~tcflag_t(CBAUD | (CBAUD << IBSHIFT));
    t.c_cflag |= BOTHER | (BOTHER << IBSHIFT);
    t.c_ispeed = speed_t(baud);
    t.c_ospeed = speed_t(baud);
    return ::ioctl(fd, TCSETS2, &t) == 0;
}

} // namespace perciva::machine
