/*
 * Opens a pseudo-terminal pair and makes it raw before anyone learns the path.
 */
#include "machinepty.h"

#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace perciva::sim {

std::optional<MachinePty> openMachinePty()
{
    MachinePty pty;
    if (::openpty(&pty.master, &pty.slave, nullptr, nullptr, nullptr) != 0)
        return std::nullopt;
    // The default mode would echo the simulator's own answers back to it as input.
    termios raw{};
    ::tcgetattr(pty.slave, &raw);
    ::cfmakeraw(&raw);
    ::tcsetattr(pty.slave, TCSANOW, &raw);
    pty.path = ::ptsname(pty.master);
    return pty;
}

} // namespace perciva::sim
