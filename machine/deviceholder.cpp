#include "deviceholder.h"

#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstring>
#include <fstream>
#include <grp.h>
#include <iterator>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace perciva::machine {

namespace fs = std::filesystem;

namespace {

// The whole of a small file of the system; empty when it cannot be read.
std::string fileText(const fs::path &file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string_view trimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t\r\n\f\v");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n\f\v") - first + 1);
}

// A decimal number that is the whole of `text`.
template <class Number>
std::optional<Number> number(std::string_view text)
{
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::string userName(uid_t uid)
{
    const passwd *user = ::getpwuid(uid);
    return user ? user->pw_name : std::to_string(uid);
}

bool alive(long long pid)
{
    return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
}

// The process named by a lock file other serial programs keep for the
// device ("LCK..<name>" in a lock folder), when it still runs. Only read:
// such a file neither stops perciva nor is removed by it.
long long lockFileHolder(std::string name, const SystemFiles &system)
{
    if (name.rfind("/dev/", 0) == 0)
        name.erase(0, 5);
    for (char &c : name)
        if (c == '/')
            c = '_';
    for (const fs::path &folder : system.lockFolders) {
        std::ifstream lock(folder / ("LCK.." + name));
        std::string first;
        // Its first line is the holder's process id (as text, padded or not).
        if (!lock || !std::getline(lock, first))
            continue;
        const std::optional<long long> pid = number<long long>(trimmed(first.substr(0, 63)));
        if (pid && alive(*pid))
            return *pid;
    }
    return 0;
}

// A process that has the device open, found among the descriptors in the
// process folder (only this user's can be seen, all of them for root); 0
// when none is seen.
long long openerOf(const struct stat &device, const SystemFiles &system)
{
    // Processes come and go while they are listed: whatever cannot be read
    // is passed over.
    std::error_code error;
    const long long self = system.self ? system.self : ::getpid();
    for (fs::directory_iterator process(system.processes, error), end; !error && process != end;
         process.increment(error)) {
        const std::optional<long long> pid = number<long long>(process->path().filename().native());
        if (!pid || *pid == self)
            continue;
        std::error_code unreadable;
        for (fs::directory_iterator fd(process->path() / "fd", unreadable); !unreadable && fd != end;
             fd.increment(unreadable)) {
            struct stat opened {};
            if (::stat(fd->path().c_str(), &opened) == 0 && S_ISCHR(opened.st_mode) &&
                opened.st_rdev == device.st_rdev)
                return *pid;
        }
    }
    return 0;
}

} // namespace

std::optional<DeviceOwners> deviceOwners(const std::string &device)
{
    struct stat status {};
    if (::stat(device.c_str(), &status) != 0)
        return std::nullopt;
    DeviceOwners owners;
    owners.user = userName(status.st_uid);
    owners.userIsRoot = status.st_uid == 0;
    const group *owningGroup = ::getgrgid(status.st_gid);
    owners.group = owningGroup ? owningGroup->gr_name : std::to_string(status.st_gid);
    owners.groupIsRoot = status.st_gid == 0;
    owners.groupMayReadWrite = (status.st_mode & S_IRGRP) && (status.st_mode & S_IWGRP);
    return owners;
}

DeviceHolder busyHolder(const std::string &device, const SystemFiles &system)
{
    DeviceHolder holder;
    struct stat status {};
    if (::stat(device.c_str(), &status) != 0)
        return holder;
    const std::string locks = fileText(system.processes / "locks");
    holder.processId = lockHolder(locks, major(status.st_dev), minor(status.st_dev), status.st_ino);
    if (holder.processId == 0)
        holder.processId = lockFileHolder(device, system);
    if (holder.processId == 0)
        holder.processId = openerOf(status, system);
    if (holder.processId == 0)
        return holder;
    const fs::path process = system.processes / std::to_string(holder.processId);
    holder.program = std::string(trimmed(fileText(process / "comm")));
    // The user who runs it: the first (real) user id of its status.
    std::ifstream state(process / "status");
    if (holder.program.empty() || !state)
        return holder;
    for (std::string line; std::getline(state, line);) {
        if (line.rfind("Uid:", 0) != 0)
            continue;
        const std::string_view ids = trimmed(std::string_view(line).substr(4));
        if (const std::optional<uid_t> uid = number<uid_t>(ids.substr(0, ids.find_first_of(" \t"))))
            holder.user = userName(*uid);
        break;
    }
    return holder;
}

std::string refusalMessage(const std::string &device, int error, const SystemFiles &system)
{
    switch (error) {
    case ENOENT:
    case ENODEV:
    case ENXIO:
        return missingDeviceMessage(device);
    case EACCES:
    case EPERM:
        return openFailureMessage(device, true, deviceOwners(device));
    case EBUSY:
        return busyDeviceMessage(device, busyHolder(device, system));
    case ENOTTY:
    case EISDIR:
        return notSerialDeviceMessage(device);
    default:
        return systemRefusalMessage(device, ::strerror(error));
    }
}

} // namespace perciva::machine
