/*
 * Trims each of the three values, then leaves the default if nothing remains, takes the value if
 * it passes its own test, or records a problem while the default stays. One bad value does not
 * stop the others from being used.
 */
#include "schoolchoices.h"

#include <algorithm>

namespace perciva::school {

namespace {

std::string trimmed(const std::string &text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    const auto first = std::find_if_not(text.begin(), text.end(), blank);
    // base() is one past the last character kept: " a " gives positions 1 and 2. In a text of
    // blanks alone, first is the end and last the beginning, so the test below yields an empty
    // text.
    const auto last = std::find_if_not(text.rbegin(), text.rend(), blank).base();
    return first < last ? std::string(first, last) : std::string();
}

// A full path on Linux ("/srv/class") or on Windows ("C:\class", "C:/class",
// "\\server\class").
bool fullPath(const std::string &path)
{
    if (path.empty())
        return false;
    if (path[0] == '/' || path.rfind("\\\\", 0) == 0)
        return true;
    // "C:class" is refused: without the slash it depends on the drive's current folder.
    return path.size() >= 3 && path[1] == ':' && (path[2] == '\\' || path[2] == '/');
}

} // namespace

Choices choose(const Written &written, const std::function<bool(const std::string &)> &isFolder)
{
    Choices choices;
    if (const std::string device = trimmed(written.device.value_or(std::string())); !device.empty()) {
        if (device == kVirtualMachine || (device[0] == '/' && device.size() > 1))
            choices.device = device;
        else
            choices.problems.push_back({Key::Device, device});
    }
    if (const std::string folder = trimmed(written.folder.value_or(std::string())); !folder.empty()) {
        // A relative path never reaches isFolder, which could find it below the working folder.
        if (fullPath(folder) && isFolder(folder))
            choices.folder = folder;
        else
            choices.problems.push_back({Key::Folder, folder});
    }
    if (const std::string language = trimmed(written.language.value_or(std::string())); !language.empty()) {
        if (std::find(std::begin(kLanguages), std::end(kLanguages), language) != std::end(kLanguages))
            choices.language = language;
        else
            choices.problems.push_back({Key::Language, language});
    }
    for (const std::string &key : written.unknownKeys)
        choices.problems.push_back({Key::Unknown, key});
    return choices;
}

} // namespace perciva::school
