#include "portmessages.h"

namespace perciva::machine {

std::string openFailureMessage(const std::string &device, bool permissionDenied,
                               const std::optional<DeviceOwners> &owners)
{
    std::string message = "Could not open device " + device;
    if (!permissionDenied)
        return message;
    if (!owners)
        return message + "\nPermission denied: ask the system's administrator for access to the device.";
    const std::string &group = owners->group;
    if (!owners->groupIsRoot && owners->groupMayReadWrite)
        return message + "\nPermission denied: add your user to the group \"" + group +
               "\" that owns the device (sudo usermod -aG " + group + " $USER), then log out and in again.";
    // No group but root's could grant it.
    const std::string only =
        owners->userIsRoot ? "only for root" : "only for its owner \"" + owners->user + "\" and root";
    const std::string why = owners->groupIsRoot ? "its group is \"" + group + "\""
                                                : "its group \"" + group + "\" may not read and write it";
    return message + "\nPermission denied: the device is " + only + " (" + why +
           "). Ask the system's administrator for access.";
}

std::string busyDeviceMessage(const std::string &device, long long processId)
{
    std::string message = "Could not open device " + device +
                          "\nThe device is in use by another program";
    if (processId > 0)
        message += " (process " + std::to_string(processId) + ")";
    return message + ": close that program (another perciva, a serial monitor), then connect again.";
}

std::string stalledLineMessage(const std::string &device, StallDuring during)
{
    std::string message = "The machine is not accepting data on " + device + ": the line took nothing for " +
                          std::to_string(kLineStallBoundMs / 1000) +
                          " seconds.\nCheck that the machine is switched on and that its cable carries the "
                          "RTS/CTS handshake lines.\nWhat was not sent has been discarded and the port is closed";
    if (during == StallDuring::Sending)
        return message + "; press DISCONNECT, then READY to connect again.";
    return message + ".";
}

std::string lostLineMessage(const std::string &device, LineFault fault)
{
    const char *what = "";
    switch (fault) {
    case LineFault::DeviceGone: what = "the device went away"; break;
    case LineFault::ReadFailed: what = "reading from the device failed"; break;
    case LineFault::WriteFailed: what = "writing to the device failed"; break;
    }
    return "The connection to " + device + " was lost: " + what +
           ". The port is closed; press DISCONNECT, then READY to connect again.";
}

} // namespace perciva::machine
