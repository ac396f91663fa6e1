#pragma once
// What the error box says when the serial line fails, free of any widget.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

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
// the device is only for root (or for its owner and root). Otherwise the
// message is the first line alone.
std::string openFailureMessage(const std::string &device, bool permissionDenied,
                               const std::optional<DeviceOwners> &owners);

// There is no such device: the machine's adapter is not plugged in, or the
// device has another name.
std::string missingDeviceMessage(const std::string &device);

// The path names something that is no serial device (a file, a folder).
std::string notSerialDeviceMessage(const std::string &device);

// The system refused the device for another reason, in its own words.
std::string systemRefusalMessage(const std::string &device, const std::string &systemWords);

// Who has a device open, as far as the system tells: its process id (0 when
// unknown), its program's name and its user's name (empty when unknown).
struct DeviceHolder {
    long long processId = 0;
    std::string program;
    std::string user;
};

// Another program has the device open (a second perciva, under this account
// or another, or a serial monitor): who, where the system tells, and what
// to do.
std::string busyDeviceMessage(const std::string &device, const DeviceHolder &holder);

// The process that holds a lock on the file `inode` of the file system
// `major`:`minor`, read from the text of /proc/locks; 0 when none does.
long long lockHolder(std::string_view procLocks, unsigned major, unsigned minor, unsigned long long inode);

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
