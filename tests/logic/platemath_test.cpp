#include "platemath.h"

#include <gtest/gtest.h>

using namespace perciva::plate;

struct FitCase {
    std::int64_t start, size, extent;
    std::int64_t fittedStart, fittedSize;
};

class Fitting : public ::testing::TestWithParam<FitCase> {};

// The loop the closed form replaces, to compare against on small values.
static std::pair<std::int64_t, std::int64_t> fittingLoop(std::int64_t start, std::int64_t size,
                                                         std::int64_t extent)
{
    while (size + start > extent) {
        --size;
        while (start > extent)
            --start;
    }
    return {start, size};
}

TEST_P(Fitting, ClosedForm)
{
    const FitCase c = GetParam();
    const AxisFit fit = fitAxis(c.start, c.size, c.extent);
    EXPECT_EQ(fit.start, c.fittedStart);
    EXPECT_EQ(fit.size, c.fittedSize);
    EXPECT_EQ(fit.startChanged, c.start != c.fittedStart);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Fitting,
    ::testing::Values(FitCase{10, 30, 270, 10, 30},    // fits
                      FitCase{100, 200, 270, 100, 170}, // ends at the far edge
                      FitCase{300, 10, 270, 270, 0},    // beyond the edge
                      FitCase{300, 1, 270, 270, 0},
                      FitCase{300, 0, 270, 270, -1},    // lowered once before X comes back
                      FitCase{300, -5, 270, 270, -6},
                      FitCase{-20, 400, 270, -20, 290}, // negative start left alone
                      FitCase{0, 2147483647, 270, 0, 270},
                      FitCase{2147483647, 2147483647, 0, 0, 0},
                      FitCase{2147483647, -2147483648LL, 0, 2147483647, -2147483648LL}, // fits already
                      FitCase{0, 0, 0, 0, 0}));

TEST(Fitting, AgreesWithTheLoopOnSmallValues)
{
    for (int extent : {0, 1, 7})
        for (int start = -10; start <= 20; ++start)
            for (int size = -10; size <= 20; ++size) {
                const auto [s, z] = fittingLoop(start, size, extent);
                const AxisFit fit = fitAxis(start, size, extent);
                ASSERT_EQ(fit.start, s) << start << " " << size << " " << extent;
                ASSERT_EQ(fit.size, z) << start << " " << size << " " << extent;
            }
}

TEST(MarkerBox, NegativeSizesOfAHoleAreDrawnEmpty)
{
    const Box b = markerBox(240, 152, 270, 10, -1, -3, false);
    EXPECT_EQ(b.left, 780);
    EXPECT_EQ(b.top, 172);
    EXPECT_EQ(b.width, 0);
    EXPECT_EQ(b.height, 0);
}

TEST(MarkerBox, TheEllipseSpansTheNormalisedBox)
{
    const Box b = markerBox(240, 152, 50, 40, -20, -10, true);
    EXPECT_EQ(b.left, 300);
    EXPECT_EQ(b.top, 212);
    EXPECT_EQ(b.width, 40);
    EXPECT_EQ(b.height, 20);
}

TEST(MarkerBox, HugeValuesAreClamped)
{
    const Box b = markerBox(240, 152, -2147483648LL, 0, 2147483647, 0, false);
    EXPECT_EQ(b.left, -kMaxPixel);
    EXPECT_EQ(b.width, kMaxPixel);
}

// The work area beginning at an even and at an odd screen pixel: both pixels
// of a millimetre give it, and pixels before the work area count down from -1.
TEST(ScreenToPlate, BothPixelsOfAMillimetreGiveItAndNegativesRoundDown)
{
    struct Case {
        std::int32_t areaOnScreen;
        std::int32_t offset; // screen pixel - areaOnScreen
        std::int32_t mm;
    };
    const Case cases[] = {
        {618, 0, 0},  {618, 1, 0},  {618, 40, 20}, {618, 41, 20}, {618, -1, -1},
        {618, -2, -1}, {618, -3, -2}, {619, 0, 0},  {619, 1, 0},  {619, 40, 20},
        {619, 41, 20}, {619, -1, -1}, {619, -2, -1}, {619, -3, -2}, {-7, 3, 1},
        {-7, -4, -2},
    };
    for (const Case &c : cases)
        EXPECT_EQ(screenToPlate(c.areaOnScreen + c.offset, c.areaOnScreen), c.mm)
            << "work area at " << c.areaOnScreen << ", pointer " << c.offset << " px from it";
    // The extremes of the screen's coordinates stay in range.
    EXPECT_EQ(screenToPlate(INT32_MAX, INT32_MIN), INT32_MAX);
    EXPECT_EQ(screenToPlate(INT32_MIN, INT32_MAX), INT32_MIN);
}

TEST(FittedText, SaysWhatOkFitted)
{
    EXPECT_EQ(fittedText(0, false), "Nothing to fit: no hole is open");
    EXPECT_EQ(fittedText(1, false), "1 hole fitted");
    EXPECT_EQ(fittedText(2, false), "2 holes fitted");
    EXPECT_EQ(fittedText(0, true), "The circle fitted");
    EXPECT_EQ(fittedText(2, true), "2 holes and the circle fitted");
}

TEST(KeyboardPickPoint, ArrowStepsStayOnTheWorkArea)
{
    struct Case {
        PickPoint from;
        int dx, dy;
        PickPoint to;
    };
    // A 135 x 75 mm work area.
    const Case cases[] = {
        {{40, 25}, 1, 0, {41, 25}},
        {{40, 25}, 0, -10, {40, 15}},
        {{0, 0}, -1, 0, {0, 0}},       // the left edge holds it
        {{3, 4}, -10, -10, {0, 0}},    // a long step ends on the edge
        {{130, 70}, 10, 10, {135, 75}}, // the far edges are on the area
        {{135, 75}, 1, 1, {135, 75}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(stepPickPoint(c.from, c.dx, c.dy, 135, 75), c.to)
            << c.from.x << "," << c.from.y << " by " << c.dx << "," << c.dy;
    // A work area of no size keeps the point at its corner.
    EXPECT_EQ(stepPickPoint({0, 0}, 1, 1, 0, 0), (PickPoint{0, 0}));
}

TEST(KeyboardPickPoint, StartsUnderThePointerOnlyOnTheWorkArea)
{
    EXPECT_EQ(pickStart({12, 7}, 135, 75), (PickPoint{12, 7}));
    EXPECT_EQ(pickStart({135, 75}, 135, 75), (PickPoint{135, 75}));
    EXPECT_EQ(pickStart({-1, 7}, 135, 75), (PickPoint{0, 0}));
    EXPECT_EQ(pickStart({12, 76}, 135, 75), (PickPoint{0, 0}));
    EXPECT_EQ(pickStart({-300, -900}, 135, 75), (PickPoint{0, 0}));
}

// Presses that come before the wait looks again (Space, arrows, Space; a
// double click) each keep their point: the corner is the first one's.
TEST(PickPresses, EachPressKeepsItsPoint)
{
    PickPresses presses;
    std::int32_t count = 0;
    presses.press({3, 0}, count);
    presses.press({23, 1}, count);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(presses.first, (PickPoint{3, 0}));
    EXPECT_EQ(presses.last, (PickPoint{23, 1}));
    // A pick that starts afresh (a nested one sets the count to 0).
    count = 0;
    presses.press({-4, 9}, count);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(presses.first, (PickPoint{-4, 9}));
    EXPECT_EQ(presses.last, (PickPoint{-4, 9}));
    // A third press moves only the last.
    presses.press({5, 5}, count);
    presses.press({6, 6}, count);
    EXPECT_EQ(presses.first, (PickPoint{-4, 9}));
    EXPECT_EQ(presses.last, (PickPoint{6, 6}));
}

TEST(PointerSampling, FastWhileMovingSlowOnceStill)
{
    EXPECT_EQ(pointerSamplingInterval(0), kFollowIntervalMs);
    EXPECT_EQ(pointerSamplingInterval(kStillAfterMs - 1), kFollowIntervalMs);
    EXPECT_EQ(pointerSamplingInterval(kStillAfterMs), kIdleIntervalMs);
    EXPECT_EQ(pointerSamplingInterval(3600000), kIdleIntervalMs);
    // Display rate while moving; a still pointer wakes the wait a few times a second only.
    EXPECT_LE(kFollowIntervalMs, 17);
    EXPECT_GE(kIdleIntervalMs, 200);
}

struct TrackBarCase {
    std::int64_t origin;
    std::int64_t start, length; // left and width of TrackBar1, top and height of TrackBar2
};

class TrackBarX : public ::testing::TestWithParam<TrackBarCase> {};
class TrackBarY : public ::testing::TestWithParam<TrackBarCase> {};

TEST_P(TrackBarX, MinimumEndFollowsTheOriginRightEndStays)
{
    EXPECT_EQ(trackBarXLeft(GetParam().origin), GetParam().start);
    EXPECT_EQ(trackBarXWidth(GetParam().origin), GetParam().length);
}

TEST_P(TrackBarY, MinimumEndFollowsTheOriginBottomEndStays)
{
    EXPECT_EQ(trackBarYTop(GetParam().origin), GetParam().start);
    EXPECT_EQ(trackBarYHeight(GetParam().origin), GetParam().length);
}

// An origin far below 0 (a loaded job file, or typed where any text is
// accepted) stretches a track bar no further than a window can be drawn, its
// fixed end in place.
INSTANTIATE_TEST_SUITE_P(Cases, TrackBarX,
                         ::testing::Values(TrackBarCase{0, 230, 560}, TrackBarCase{67, 364, 426},
                                           TrackBarCase{250, 730, 60}, TrackBarCase{-5, 220, 570},
                                           TrackBarCase{-16103, -31976, 32766},
                                           TrackBarCase{-4000000, 790 - 32767, 32767},
                                           TrackBarCase{-2147483648LL, 790 - 32767, 32767}));
INSTANTIATE_TEST_SUITE_P(Cases, TrackBarY,
                         ::testing::Values(TrackBarCase{0, 120, 344}, TrackBarCase{37, 194, 270},
                                           TrackBarCase{130, 380, 84}, TrackBarCase{-5, 110, 354},
                                           TrackBarCase{-16211, -32302, 32766},
                                           TrackBarCase{-4000000, 464 - 32767, 32767},
                                           TrackBarCase{-2147483648LL, 464 - 32767, 32767}));

TEST(TrackBarTicks, EveryTenMillimetresUnlessTheyWouldCrowdTheBar)
{
    EXPECT_EQ(tickInterval(0, 270), 10);
    EXPECT_EQ(tickInterval(250, 270), 10);
    EXPECT_EQ(tickInterval(-5, 150), 10);
    EXPECT_EQ(tickInterval(-9730, 270), 10);
    // A far negative origin: as many ticks as at most, spread evenly.
    EXPECT_EQ(tickInterval(-9731, 270), 11);
    EXPECT_EQ(tickInterval(-2147483648LL, 270), 2147484);
    EXPECT_EQ(tickInterval(-2147483648LL, 2147483647), 4294968);
    for (std::int64_t minimum : {-4000000LL, -123456789LL, -2147483648LL})
        EXPECT_LE((270 - minimum) / tickInterval(minimum, 270), kMostTicks);
}
