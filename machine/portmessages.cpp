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
    if (holder.program.empty()) {
        if (holder.processId > 0)
            message += " (process " + std::to_string(holder.processId) + ")";
        return message + ". Close it there (another perciva, a serial monitor), or choose another device.";
    }
    message += ": " + holder.program;
    if (holder.processId > 0)
        message += " (process " + std::to_string(holder.processId) + ")";
    if (!holder.user.empty())
        message += " of the user \"" + holder.user + "\"";
    return message + ". Close " + holder.program + " there, or choose another device.";
}

namespace {

// The next blank-separated word of `text` from `at`, moving `at` past it.
std::string_view nextWord(std::string_view text, std::size_t &at)
{
    const std::size_t begin = text.find_first_not_of(" \t", at);
    if (begin == std::string_view::npos) {
        at = text.size();
        return {};
    }
    std::size_t end = text.find_first_of(" \t", begin);
    if (end == std::string_view::npos)
        end = text.size();
    at = end;
    return text.substr(begin, end - begin);
}

bool parseNumber(std::string_view word, int base, unsigned long long &value)
{
    if (word.empty())
        return false;
    unsigned long long result = 0;
    for (const char c : word) {
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return false;
        if (result > (~0ULL - unsigned(digit)) / unsigned(base))
            return false;
        result = result * unsigned(base) + unsigned(digit);
    }
    value = result;
    return true;
}

} // namespace

long long lockHolder(std::string_view procLocks, unsigned major, unsigned minor, unsigned long long inode)
{
    // Each line: "1: FLOCK  ADVISORY  WRITE 4242 00:19:5 0 EOF", the device's
    // major and minor number in hexadecimal, the inode in decimal. A waiter
    // is a line with "->" after the number; it holds nothing.
    std::size_t lineStart = 0;
    while (lineStart < procLocks.size()) {
        std::size_t lineEnd = procLocks.find('\n', lineStart);
        if (lineEnd == std::string_view::npos)
            lineEnd = procLocks.size();
        const std::string_view line = procLocks.substr(lineStart, lineEnd - lineStart);
        lineStart = lineEnd + 1;
        std::size_t at = 0;
        nextWord(line, at); // "1:"
        const std::string_view kind = nextWord(line, at);
        if (kind == "->")
            continue;
        nextWord(line, at); // ADVISORY or MANDATORY
        nextWord(line, at); // READ or WRITE
        unsigned long long pid = 0;
        if (!parseNumber(nextWord(line, at), 10, pid) || pid == 0)
            continue; // -1: an open file description's lock, of no one process
        const std::string_view file = nextWord(line, at);
        const std::size_t first = file.find(':');
        const std::size_t second = file.find(':', first == std::string_view::npos ? first : first + 1);
        if (second == std::string_view::npos)
            continue;
        unsigned long long fileMajor = 0, fileMinor = 0, fileInode = 0;
        if (parseNumber(file.substr(0, first), 16, fileMajor) &&
            parseNumber(file.substr(first + 1, second - first - 1), 16, fileMinor) &&
            parseNumber(file.substr(second + 1), 10, fileInode) && fileMajor == major && fileMinor == minor &&
            fileInode == inode)
            return (long long)pid;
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
