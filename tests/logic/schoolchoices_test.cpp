// The school's choices: each value used as written where it can be, and
// otherwise named as a problem with the default in its place.

#include "schoolchoices.h"

#include <gtest/gtest.h>

using namespace perciva::school;

namespace {

struct ChoiceCase {
    const char *name;
    // The entries stand in the order device, folder, language and unknown keys; {} leaves one
    // unwritten.
    Written written;
    std::string device;
    std::string folder;
    std::string language;
    std::vector<Problem> problems;
};

// The folders that exist, for these cases.
bool isFolder(const std::string &path)
{
    // The comparison is exact, so "  /srv/class " in the blanks_around row is accepted only when
    // choose strips the blanks before it asks. No real disk is looked at, and the Windows path
    // works on every system.
    return path == "/srv/class" || path == "C:\\class";
}

class Choose : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(Choose, UsesWhatItCanAndNamesTheRest)
{
    const ChoiceCase &c = GetParam();
    const Choices chosen = choose(c.written, isFolder);
    // None of these checks stops the test, so one run shows every field that differs. The problem
    // lists must match in order too: device, folder, language, then unknown keys.
    EXPECT_EQ(chosen.device, c.device);
    EXPECT_EQ(chosen.folder, c.folder);
    EXPECT_EQ(chosen.language, c.language);
    EXPECT_EQ(chosen.problems, c.problems);
}

// A refused value yields both a default and a problem: "ttyUSB1" is no absolute path, so the
// device falls back to /dev/ttyUSB0 and the problem keeps "ttyUSB1". Empty or blank text counts as
// unset and gives no problem. Language codes are matched by case, so "FR" is refused where "fr" is
// taken.
INSTANTIATE_TEST_SUITE_P(
    Values, Choose,
    ::testing::Values(
        ChoiceCase{"nothing_written", {}, "/dev/ttyUSB0", "", "", {}},
        ChoiceCase{"all_set", {"/dev/ttyACM0", "/srv/class", "fr", {}}, "/dev/ttyACM0", "/srv/class", "fr", {}},
        ChoiceCase{"virtual_machine_and_english", {"virtual", {}, "en", {}}, "virtual", "", "en", {}},
        ChoiceCase{"blanks_around", {" /dev/ttyS1\t", "  /srv/class ", " fr ", {}}, "/dev/ttyS1", "/srv/class", "fr", {}},
        ChoiceCase{"empty_values_are_unset", {"", " ", "", {}}, "/dev/ttyUSB0", "", "", {}},
        ChoiceCase{"windows_folder", {{}, "C:\\class", {}, {}}, "/dev/ttyUSB0", "C:\\class", "", {}},
        ChoiceCase{"relative_device", {"ttyUSB1", {}, {}, {}}, "/dev/ttyUSB0", "", "", {{Key::Device, "ttyUSB1"}}},
        ChoiceCase{"root_is_no_device", {"/", {}, {}, {}}, "/dev/ttyUSB0", "", "", {{Key::Device, "/"}}},
        ChoiceCase{"no_such_folder", {{}, "/srv/gone", {}, {}}, "/dev/ttyUSB0", "", "", {{Key::Folder, "/srv/gone"}}},
        ChoiceCase{"relative_folder", {{}, "class", {}, {}}, "/dev/ttyUSB0", "", "", {{Key::Folder, "class"}}},
        ChoiceCase{"unknown_language", {{}, {}, "de", {}}, "/dev/ttyUSB0", "", "", {{Key::Language, "de"}}},
        ChoiceCase{"language_in_capitals", {{}, {}, "FR", {}}, "/dev/ttyUSB0", "", "", {{Key::Language, "FR"}}},
        ChoiceCase{"every_problem_in_order",
                   {"COM3", "/srv/gone", "de", {"devise"}},
                   "/dev/ttyUSB0",
                   "",
                   "",
                   {{Key::Device, "COM3"}, {Key::Folder, "/srv/gone"}, {Key::Language, "de"}, {Key::Unknown, "devise"}}}),
    [](const ::testing::TestParamInfo<ChoiceCase> &info) { return std::string(info.param.name); });

} // namespace
