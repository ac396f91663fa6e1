#pragma once
// The school's choices, as a teacher writes them in the system-wide settings
// file (group [school]), checked: each value that cannot be used is named,
// with the default taken in its place. Qt-free; schoolsettings.h reads the
// file and words the problems.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace perciva::school {

// The device the component is designed with when the school names none.
inline constexpr std::string_view kDefaultDevice = "/dev/ttyUSB0";
// The value of `device` that stands for the virtual machine.
inline constexpr std::string_view kVirtualMachine = "virtual";
// The languages perciva can be shown in; empty follows the desktop.
inline constexpr std::string_view kLanguages[] = {"en", "fr"};

// The values as the file holds them (nothing where a key is not set), and
// the keys of [school] that are none of perciva's.
struct Written {
    std::optional<std::string> device;
    std::optional<std::string> folder;
    std::optional<std::string> language;
    std::vector<std::string> unknownKeys;
};

enum class Key { Device, Folder, Language, Unknown };

// A value that cannot be used: which key, and what the file says (for an
// unknown key, its name).
struct Problem {
    Key key;
    std::string value;
    friend bool operator==(const Problem &, const Problem &) = default;
};

struct Choices {
    std::string device{kDefaultDevice}; // a path, or kVirtualMachine
    std::string folder;                 // empty: the working folder
    std::string language;               // empty: the desktop's
    std::vector<Problem> problems;      // in the order device, folder, language, unknown keys
};

// The choices from what is written. A device is a full path ("/dev/...") or
// kVirtualMachine; a folder a full path to a folder that exists (as
// `isFolder` says); a language one of kLanguages. Blanks around a value do
// not count, and an empty value is the same as none.
Choices choose(const Written &written, const std::function<bool(const std::string &)> &isFolder);

} // namespace perciva::school
