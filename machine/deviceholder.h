#pragma once
// Who a device belongs to and who holds it when it is busy, as the system
// tells, free of Qt: for the messages of a device that could not be opened.
// Where the system keeps what it tells (its process folder, the lock
// folders) is a parameter, so that a test can hand it a made-up system.

#include "portmessages.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace perciva::machine {

// Where the system says who has what open.
struct SystemFiles {
    std::filesystem::path processes = "/proc"; // with its locks file
    // Where other serial programs keep their lock files ("LCK..<name>").
    std::vector<std::filesystem::path> lockFolders = {"/run/lock", "/var/lock", "/var/lock/lockdev",
                                                      "/var/spool/locks", "/tmp"};
    long long self = 0; // this program's process id (0: the caller's own)
};

// Who owns the device, read from the device itself; nothing when it cannot
// be read.
std::optional<DeviceOwners> deviceOwners(const std::string &device);

// Who has the device open, as far as the system tells: the process holding
// its lock (another perciva), else one named by a lock file that still runs,
// else one of this user's (all of them, for root) with the device open; then
// that process's program and user.
DeviceHolder busyHolder(const std::string &device, const SystemFiles &system = {});

// The error box's text for a device the system refused with `error` (an
// errno value, as openSerialDevice gives it).
std::string refusalMessage(const std::string &device, int error, const SystemFiles &system = {});

} // namespace perciva::machine
