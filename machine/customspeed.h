#pragma once
// A baud rate outside the terminal interface's table of speeds (250000, say),
// set through the kernel's own interface for any rate. Apart from
// <termios.h>, whose declarations clash with the kernel's.

namespace perciva::machine {

// Sets both directions of the open terminal `fd` to `baud`; false when the
// driver refuses it.
bool setCustomSpeed(int fd, int baud);

} // namespace perciva::machine
