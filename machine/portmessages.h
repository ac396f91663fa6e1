#pragma once
// What the error box says when the serial line fails, free of any widget.

#include <cstddef>
#include <optional>
#include <string>

namespace perciva::machine {

// Who owns a device, as the device itself says.
struct DeviceOwners {
    std::string user;  // the owning user's name (its number when it has none)
    bool userIsRoot = false;
    std::string group; // the owning group's name (its number when it has none)
    bool groupIsRoot = false;
    bool groupMayReadWrite = false; // the group's rights allow reading and writing
};

// The device could not be opened. When the system refused it for lack of
// permission, a second line tells how to get access: membership of the
// group that owns the device, where that group may use it; otherwise that
// the device is only for root (or for its owner and root).
std::string openFailureMessage(const std::string &device, bool permissionDenied,
                               const std::optional<DeviceOwners> &owners);

// The device is in use by another program: the one that holds its lock file
// (with that program's process id when the file names one, else 0), or one
// that opened it for itself alone.
std::string busyDeviceMessage(const std::string &device, long long processId);

// How long any wait on the line may go without the line taking a byte: a
// write, or the drain of what is left to send when the port closes. When it
// runs out, what is left to send is discarded and the port is closed.
constexpr int kLineStallBoundMs = 5000;

// Where the line stalled: in a command (the port is then closed behind the
// user's back) or while closing the port (DISCONNECT, a new setting, EXIT).
enum class StallDuring { Sending, Closing };

// The line took nothing for kLineStallBoundMs: the machine holds the
// handshake off.
std::string stalledLineMessage(const std::string &device, StallDuring during);

// Why an open line stopped working.
enum class LineFault { DeviceGone, ReadFailed, WriteFailed };

// The line broke while it was open: the port has been closed, and the user
// reconnects with DISCONNECT then READY.
std::string lostLineMessage(const std::string &device, LineFault fault);

} // namespace perciva::machine
