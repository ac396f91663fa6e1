#pragma once
// The machine's end of a pseudo-terminal (POSIX only): perciva opens the
// device named by `path`, the simulator reads and writes `master`.

#include <optional>
#include <string>

namespace perciva::sim {

struct MachinePty {
    int master = -1;
    // Kept open here too, so that perciva can close and reopen the device
    // without the line hanging up.
    int slave = -1;
    std::string path;
};

// A new pseudo-terminal with raw bytes both ways, as on the machine's serial
// line; nothing when the system has none to give.
std::optional<MachinePty> openMachinePty();

} // namespace perciva::sim
