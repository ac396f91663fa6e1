/*
 * Builds the sentences for a serial line that cannot be opened, stalls or breaks, and finds in the
 * text of the system's lock table which process holds a device. The message functions keep no
 * state and open nothing: callers pass in what they learned about the device, and each unknown
 * detail shortens the message or picks another wording. The lock search splits the table into
 * lines and words and compares numbers, not text.
 */
#include "portmessages.h"

#include "words.h"

#include <algorithm>
#include <charconv>
#include <vector>

namespace perciva::machine {

std::string openFailureMessage(const std::string &device, bool permissionDenied,
                               const std::optional<DeviceOwners> &owners)
{
    const std::string message = words("perciva::machine", "Could not open device %1").arg(device);
    if (!permissionDenied)
        return message;
    // Permission was refused but the owners are unknown, so no group can be named and only the
    // general advice is left.
    if (!owners)
        return message + "\n"
             + words("perciva::machine",
                     "Permission denied: ask the system's administrator for access to the device.").str();
    const std::string &group = owners->group;
    // Root's group is left out even when it may read and write, because the advice would then be
    // to add the user to that group.
    if (!owners->groupIsRoot && owners->groupMayReadWrite)
        return message + "\n"
             + words("perciva::machine", "Permission denied: add your user to the group \"%1\" that owns the "
                                         "device (sudo usermod -aG %1 $USER), then log out and in again.")
                   .arg(group)
                   .str();
    // No group but root's could grant it.
    const std::string only = owners->userIsRoot
        ? words("perciva::machine", "only for root").str()
        : words("perciva::machine", "only for its owner \"%1\" and root").arg(owners->user).str();
    // Two examples: root as user and group gives "only for root (its group is "root")"; user "lp"
    // with group "dialout" lacking the rights gives "only for its owner "lp" and root (its group
    // "dialout" may not read and write it)".
    const std::string why = owners->groupIsRoot
        ? words("perciva::machine", "its group is \"%1\"").arg(group).str()
        : words("perciva::machine", "its group \"%1\" may not read and write it").arg(group).str();
    return message + "\n"
         + words("perciva::machine",
                 "Permission denied: the device is %1 (%2). Ask the system's administrator for access.")
               .arg(only)
               .arg(why)
               .str();
}

std::string missingDeviceMessage(const std::string &device)
{
    return words("perciva::machine", "Could not open device %1\nThere is no such device: is the machine's "
                                     "cable plugged in? Plug it in, or choose the device it is on in the port "
                                     "settings.")
        .arg(device);
}

std::string notSerialDeviceMessage(const std::string &device)
{
    return words("perciva::machine", "Could not open device %1\nThat is not a serial device: choose the "
                                     "machine's device in the port settings.")
        .arg(device);
}

std::string systemRefusalMessage(const std::string &device, const std::string &systemWords)
{
    // The pattern puts a full stop after the system's words, so they should come without one of
    // their own.
    return words("perciva::machine", "Could not open device %1\nThe system says: %2.").arg(device).arg(systemWords);
}

std::string busyDeviceMessage(const std::string &device, const DeviceHolder &holder)
{
    // Who holds it, as much as is known: the program, its process, its user.
    std::string who;
    // The pieces bring their own leading colon or blank because "%2" follows "open" directly; with
    // nothing known, the sentence simply ends there. Program "perciva", process 4242 and user
    // "pupil" give "open: perciva (process 4242) of the user "pupil"".
    if (!holder.program.empty())
        who += ": " + holder.program;
    if (holder.processId > 0)
        who += words("perciva::machine", " (process %1)").arg(holder.processId).str();
    // Without a program name the text cannot say what to close, so it suggests candidates. A
    // process id is still shown, but a user name is not, since it is added only further down.
    if (holder.program.empty())
        return words("perciva::machine", "Could not open device %1\nAnother program has the device open%2. "
                                         "Close it there (another perciva, a serial monitor), or choose another "
                                         "device.")
            .arg(device)
            .arg(who);
    if (!holder.user.empty())
        who += words("perciva::machine", " of the user \"%1\"").arg(holder.user).str();
    return words("perciva::machine", "Could not open device %1\nAnother program has the device open%2. Close %3 "
                                     "there, or choose another device.")
        .arg(device)
        .arg(who)
        .arg(holder.program);
}

namespace {

// The blank-separated words of a line.
std::vector<std::string_view> blankSeparated(std::string_view line)
{
    // A run of blanks counts as one separator and yields no empty word, so the columns keep their
    // index however they are padded. The words are views into the caller's text and must not
    // outlive it.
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
    // Fails on empty text, trailing characters and values too large for the type. Value may have
    // been written even so ("12x" leaves 12), so callers must check the result first. A minus sign
    // is accepted only for signed types, and a "0x" prefix is not skipped in base 16.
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
        // A last line without a newline ends at the end of the text; stepping past the end then
        // stops the loop.
        const std::size_t end = std::min(procLocks.find('\n', start), procLocks.size());
        const std::vector<std::string_view> word = blankSeparated(procLocks.substr(start, end - start));
        start = end + 1;
        long long pid = 0;
        // The size check must come first, as it guards the indexing of words 1, 4 and 5. The
        // process id is signed so that "-1" parses and is then dropped by the range check.
        if (word.size() < 6 || word[1] == "->" || !wholeNumber(word[4], 10, pid) || pid <= 0)
            continue;
        const std::string_view file = word[5];
        const std::size_t first = file.find(':');
        // With no first colon the search starts at npos and finds nothing, so the one check below
        // covers both missing colons.
        const std::size_t second = file.find(':', first == std::string_view::npos ? first : first + 1);
        if (second == std::string_view::npos)
            continue;
        unsigned fileMajor = 0, fileMinor = 0;
        unsigned long long fileInode = 0;
        // In "00:19:5" the major number is 0, the minor is hexadecimal 19, that is 25, and the
        // inode is 5; a caller passing minor 19 would not match. The first matching line decides.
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
    // Only the Sending text tells how to reconnect, since there the port closes without the user
    // asking for it. The seconds come from kLineStallBoundMs by whole division: 5000 gives 5,
    // while 5500 would also be shown as 5.
    const char *pattern = during == StallDuring::Sending
        ? PERCIVA_WORDS_NOOP("perciva::machine",
                             "The machine is not accepting data on %1: the line took nothing for %2 seconds.\n"
                             "Check that the machine is switched on and that its cable carries the RTS/CTS "
                             "handshake lines.\nWhat was not sent has been discarded and the port is closed; "
                             "press DISCONNECT, then READY to connect again.")
        : PERCIVA_WORDS_NOOP("perciva::machine",
                             "The machine is not accepting data on %1: the line took nothing for %2 seconds.\n"
                             "Check that the machine is switched on and that its cable carries the RTS/CTS "
                             "handshake lines.\nWhat was not sent has been discarded and the port is closed.");
    return Words("perciva::machine", pattern).arg(device).arg(kLineStallBoundMs / 1000);
}

std::string lostLineMessage(const std::string &device, LineFault fault)
{
    std::string what;
    // There is no default case: a new LineFault needs its own words here, or the message would
    // read "was lost: ." with no reason.
    switch (fault) {
    case LineFault::DeviceGone: what = words("perciva::machine", "the device went away"); break;
    case LineFault::ReadFailed: what = words("perciva::machine", "reading from the device failed"); break;
    case LineFault::WriteFailed: what = words("perciva::machine", "writing to the device failed"); break;
    }
    return words("perciva::machine", "The connection to %1 was lost: %2. The port is closed; press DISCONNECT, "
                                     "then READY to connect again.")
        .arg(device)
        .arg(what);
}

} // namespace perciva::machine
