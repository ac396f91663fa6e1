// Where the simulator's window opens beside perciva's, on the screens
// schools have.

#include "placement.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace perciva::sim;

namespace perciva::sim {
void PrintTo(const Rect &r, std::ostream *out)
{
    *out << r.width << "x" << r.height << " at " << r.x << "," << r.y;
}
} // namespace perciva::sim

namespace {

constexpr Size kMinimum{340, 440};
constexpr Size kPreferred{612, 700};

// perciva's window as it stands on a screen (its frame included): its
// controls on the CONTROL tab end 986 pixels right of its left edge and 640
// below its top, the jog pad lies in their top-left part.
Perciva percivaAt(Rect window)
{
    return {window, {window.x, window.y, std::min(986, window.width), std::min(640, window.height)},
            {window.x + 26, window.y + 56, 380, 345}};
}

bool inside(const Rect &inner, const Rect &outer)
{
    return intersected(inner, outer) == inner;
}

struct Screen {
    const char *name;
    Rect screen;
    Rect window;   // perciva's
    Rect expected; // the simulator's
    bool coversControls;
};

void PrintTo(const Screen &s, std::ostream *out)
{
    *out << s.name;
}

class OnSchoolScreens : public ::testing::TestWithParam<Screen> {};

TEST_P(OnSchoolScreens, OpensWhereItHidesTheLeast)
{
    const Screen &s = GetParam();
    const Perciva perciva = percivaAt(s.window);
    const Rect placed = placeBeside(s.screen, perciva, kMinimum, kPreferred);
    EXPECT_EQ(placed, s.expected);
    EXPECT_TRUE(inside(placed, s.screen));
    EXPECT_GE(placed.width, kMinimum.width);
    EXPECT_GE(placed.height, kMinimum.height);
    EXPECT_EQ(area(intersected(placed, perciva.pad)), 0) << "over the jog pad";
    EXPECT_EQ(area(intersected(placed, perciva.controls)) > 0, s.coversControls);
}

INSTANTIATE_TEST_SUITE_P(
    Sim, OnSchoolScreens,
    ::testing::Values(
        // Room beside the whole window: right of it, level with its top, as
        // wide as the room.
        Screen{"w1920x1080", {0, 0, 1920, 1080}, {9, 114, 1437, 723}, {1446, 114, 474, 700}, false},
        // The window cut to the screen: right of its controls, over its
        // empty part, no lower than they reach (its scroll bar stays free).
        Screen{"w1366x768", {0, 0, 1366, 768}, {0, 0, 1366, 768}, {986, 0, 380, 640}, false},
        Screen{"w1600x1000", {0, 0, 1600, 1000}, {9, 114, 1437, 723}, {995, 114, 605, 640}, false},
        // A screen with a panel at its top: the available part starts lower.
        Screen{"w1600x1000_panel", {0, 32, 1600, 968}, {9, 114, 1437, 723}, {995, 114, 605, 640}, false},
        // No room anywhere: the top-right corner at the smallest size, over
        // the trace, not the jog pad.
        Screen{"w1024x600", {0, 0, 1024, 600}, {0, 0, 1024, 600}, {684, 0, 340, 440}, true},
        // perciva moved to the right of a wide screen: the room is left of it.
        Screen{"w1920x1080_right", {0, 0, 1920, 1080}, {483, 100, 1437, 723}, {0, 100, 483, 700}, false}),
    [](const ::testing::TestParamInfo<Screen> &info) { return std::string(info.param.name); });

TEST(SimPlacement, WithoutPercivaTheTopRightCorner)
{
    EXPECT_EQ(placeBeside({0, 0, 1366, 768}, Perciva{}, kMinimum, kPreferred), (Rect{754, 0, 612, 700}));
}

TEST(SimPlacement, NeverLargerThanTheScreen)
{
    EXPECT_EQ(placeBeside({0, 0, 300, 400}, percivaAt({0, 0, 300, 400}), kMinimum, kPreferred),
              (Rect{0, 0, 300, 400}));
}

TEST(SimPlacement, APercivaOffTheScreenLeavesTheWholeScreen)
{
    EXPECT_EQ(placeBeside({0, 0, 1366, 768}, percivaAt({2000, 0, 1437, 723}), kMinimum, kPreferred),
              (Rect{0, 0, 612, 700}));
}

TEST(SimPlacement, RectanglesFromTheCommandLine)
{
    EXPECT_EQ(parseRect("9,114,1437,723"), (Rect{9, 114, 1437, 723}));
    EXPECT_EQ(parseRect("-1366,0,1366,768"), (Rect{-1366, 0, 1366, 768}));
    for (const char *wrong : {"", "1,2,3", "1,2,3,4,5", "1,2,3,4,", "1,2,-3,4", "a,2,3,4", "1, 2,3,4",
                              "1,2,3,99999999999"})
        EXPECT_EQ(parseRect(wrong), std::nullopt) << wrong;
}

} // namespace
