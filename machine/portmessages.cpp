#include "portmessages.h"

#include <algorithm>
#include <charconv>
#include <vector>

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

std::string missingDeviceMessage(const std::string &device)
{
    return "Could not open device " + device +
           "\nThere is no such device: is the machine's cable plugged in? Plug it in, or choose the device "
           "it is on in the port settings.";
}

std::string notSerialDeviceMessage(const std::string &device)
{
    return "Could not open device " + device +
           "\nThat is not a serial device: choose the machine's device in the port settings.";
}

std::string systemRefusalMessage(const std::string &device, const std::string &systemWords)
{
    return "Could not open device " + device + "\nThe system says: " + systemWords + ".";
}

std::string busyDeviceMessage(const std::string &device, const DeviceHolder &holder)
{
    std::string message = "Could not open device " + device + "\nAnother program has the device open";
    if (!holder.program.empty())
        message += ": " + holder.program;
    if (holder.processId > 0)
        message += " (process " + std::to_string(holder.processId) + ")";
    if (holder.program.empty())
        return message + ". Close it there (another perciva, a serial monitor), or choose another device.";
    if (!holder.user.empty())
        message += " of the user \"" + holder.user + "\"";
    return message + ". Close " + holder.program + " there, or choose another device.";
}

namespace {

// The blank-separated words of a line.
std::vector<std::string_view> words(std::string_view line)
{
    std::vector<std::string_view> found;
    for (std::size_t at = line.find_first_not_of(" \t"); at != std::string_view::npos;
         at = line.find_first_not_of(" \t", at)) {
        const std::size_t end = std::min(line.find_first_of(" \t", at), line.size());
        found.push_back(line.substr(at, end - at));
        at = end;
    }
    return found;
}

// The whole of `text` as a number in `base`.
template <typename Number>
bool wholeNumber(std::string_view text, int base, Number &value)
{
    const char *end = text.data() + text.size();
    const auto [next, error] = std::from_chars(text.data(), end, value, base);
    return !text.empty() && error == std::errc() && next == end;
}

} // namespace

long long lockHolder(std::string_view procLocks, unsigned major, unsigned minor, unsigned long long inode)
{
    // Each line: "1: FLOCK  ADVISORY  WRITE 4242 00:19:5 0 EOF", the device's
    // major and minor number in hexadecimal, the inode in decimal. A waiter
    // is a line with "->" after the number; it holds nothing. An open file
    // description's lock names the process -1: no one process holds it.
    for (std::size_t start = 0; start < procLocks.size();) {
        const std::size_t end = std::min(procLocks.find('\n', start), procLocks.size());
        const std::vector<std::string_view> word = words(procLocks.substr(start, end - start));
        start = end + 1;
        long long pid = 0;
        if (word.size() < 6 || word[1] == "->" || !wholeNumber(word[4], 10, pid) || pid <= 0)
            continue;
        const std::string_view file = word[5];
        const std::size_t first = file.find(':');
        const std::size_t second = file.find(':', first == std::string_view::npos ? first : first + 1);
        if (second == std::string_view::npos)
            continue;
        unsigned fileMajor = 0, fileMinor = 0;
        unsigned long long fileInode = 0;
        if (wholeNumber(file.substr(0, first), 16, fileMajor) &&
            wholeNumber(file.substr(first + 1, second - first - 1), 16, fileMinor) &&
            wholeNumber(file.substr(second + 1), 10, fileInode) && fileMajor == major && fileMinor == minor &&
            fileInode == inode)
            return pid;
    }
    return 0;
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
