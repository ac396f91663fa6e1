#pragma once
// What the error box says when the serial line fails, free of any widget.

#include <string>

namespace perciva::machine {

// The device could not be opened. When the system refused it for lack of
// permission, a second line tells how to get access: membership of the group
// that owns the device (dialout on most systems) when it is known.
std::string openFailureMessage(const std::string &device, bool permissionDenied,
                               const std::string &ownerGroup);

// Why an open line stopped working.
enum class LineFault { DeviceGone, ReadFailed, WriteFailed };

// The line broke while it was open: the port has been closed, and the user
// reconnects with DISCONNECT then READY.
std::string lostLineMessage(const std::string &device, LineFault fault);

} // namespace perciva::machine
