#pragma once
// The arithmetic of the plate view, free of any widget: the plate mapping
// (2 pixels per millimetre, plate corner at pixel 240, 152 of the SLICER
// group box), the track-bar geometry that follows the origin, the slot fitting
// and the pointer-to-plate mapping of the pick.

#include <algorithm>
#include <cstdint>
#include <string>

namespace perciva::plate {

inline constexpr int kPixelsPerMm = 2;
inline constexpr int kPlateLeft = 240; // plate point (0, 0) in the group box
inline constexpr int kPlateTop = 152;
inline constexpr int kPlateWidthMm = 270;
inline constexpr int kPlateHeightMm = 150;
inline constexpr int kMaxOriginX = 250;
inline constexpr int kMaxOriginY = 130;

// Widgets cannot be placed or sized beyond this; huge millimetre values are
// clamped to it when they are drawn.
inline constexpr std::int64_t kMaxPixel = 16777215;

std::int64_t clampPixel(std::int64_t value);

// Work area corner for an origin, in group-box pixels.
inline std::int64_t workAreaLeft(std::int64_t originX) { return kPlateLeft + 2 * originX; }
inline std::int64_t workAreaTop(std::int64_t originY) { return kPlateTop + 2 * originY; }

// The track bars move with the origin: the minimum's end stays level with the
// origin while the other end stays put (right end at 790, bottom end at 464).
// An origin far below 0 (only a loaded job file, or an edition whose origin
// edits take any text, holds one) stretches a bar no longer than
// kLongestTrackBar: millions of pixels of bar would take the style seconds at
// every repaint, and beyond kMaxPixel the bar would leave the view.
inline constexpr std::int64_t kLongestTrackBar = 32767;
inline std::int64_t trackBarXWidth(std::int64_t originX)
{
    return std::min(560 - 2 * originX, kLongestTrackBar);
}
inline std::int64_t trackBarXLeft(std::int64_t originX) { return 790 - trackBarXWidth(originX); }
inline std::int64_t trackBarYHeight(std::int64_t originY)
{
    return std::min(344 - 2 * originY, kLongestTrackBar);
}
inline std::int64_t trackBarYTop(std::int64_t originY) { return 464 - trackBarYHeight(originY); }

// A tick mark every 10 mm of a track bar's travel, but never more than
// kMostTicks of them: the style draws every tick of the whole travel at each
// repaint, and a far negative minimum would make that hundreds of millions.
inline constexpr std::int64_t kMostTicks = 1000;
inline int tickInterval(std::int64_t minimum, std::int64_t maximum)
{
    const std::int64_t travel = maximum - minimum;
    return static_cast<int>(std::max<std::int64_t>(10, (travel + kMostTicks - 1) / kMostTicks));
}

// A track bar of the plate view shows its value v at the plate point v: its
// handle is centred on pixel zero + 2·v of the bar's parent along the bar
// (zero is the plate's corner there, kPlateLeft across, kPlateTop down), so
// the handle stands level with the work area's far edge that v sets, however
// the origin has moved and stretched the bar. Both are measured from the
// bar's own start (its left or top, `barStart`, in the parent).
inline std::int64_t trackBarPixel(std::int64_t zero, std::int64_t barStart, std::int64_t value)
{
    return zero + kPixelsPerMm * value - barStart;
}

// The value under a pixel of the bar: the plate millimetre that pixel lies
// on, kept between the bar's minimum and maximum.
std::int64_t trackBarValueAt(std::int64_t zero, std::int64_t barStart, std::int64_t pixel,
                             std::int64_t minimum, std::int64_t maximum);

// One axis of a slot: its start and size in millimetres from the work-area
// corner, fitted into the work-area extent.
struct AxisFit {
    std::int64_t start;
    std::int64_t size;
    bool startChanged;
    bool sizeChanged;
};

// Closed form of the fitting loop
//     while (size + start > extent) { --size; while (start > extent) --start; }
// which ends with the hole at the far edge when it starts inside the work
// area, and otherwise pulls the start back to the edge after lowering the size
// once (so a size of 0 becomes -1).
AxisFit fitAxis(std::int64_t start, std::int64_t size, std::int64_t extent);

struct Box {
    int left;
    int top;
    int width;
    int height;
};

// Where a slot marker goes. A hole marker with a negative size is drawn with
// size 0; the circle's ellipse is drawn over the normalised box instead, so
// that it still spans both picked points when the second lies left or above.
Box markerBox(std::int64_t areaLeft, std::int64_t areaTop, std::int64_t x, std::int64_t y,
              std::int64_t width, std::int64_t height, bool normalise);

// Pointer to plate millimetres along one axis, measured from the work-area
// corner: the pixels from where the work area really begins on the screen,
// halved rounding down. Both pixels of a millimetre give that millimetre
// wherever the window stands, and a pointer left of or above the work area
// gives a negative value (1 pixel before it is millimetre -1).
inline std::int32_t screenToPlate(std::int32_t screen, std::int32_t workAreaOnScreen)
{
    const std::int64_t pixels = std::int64_t{screen} - workAreaOnScreen;
    return static_cast<std::int32_t>(pixels >= 0 ? pixels / 2 : (pixels - 1) / 2);
}

// The keyboard's pick point: millimetres from the work area's corner, moved
// by the arrow keys (1 mm, 10 mm with Shift) and kept on the work area,
// `widthMm` x `heightMm`, edges included.
struct PickPoint {
    std::int64_t x;
    std::int64_t y;
    friend bool operator==(PickPoint a, PickPoint b) { return a.x == b.x && a.y == b.y; }
    friend bool operator!=(PickPoint a, PickPoint b) { return !(a == b); }
};

inline constexpr int kPickStepMm = 1;
inline constexpr int kPickLongStepMm = 10;

inline bool onWorkArea(PickPoint p, std::int64_t widthMm, std::int64_t heightMm)
{
    return p.x >= 0 && p.y >= 0 && p.x <= widthMm && p.y <= heightMm;
}

inline PickPoint keptOnWorkArea(PickPoint p, std::int64_t widthMm, std::int64_t heightMm)
{
    return {std::clamp<std::int64_t>(p.x, 0, std::max<std::int64_t>(widthMm, 0)),
            std::clamp<std::int64_t>(p.y, 0, std::max<std::int64_t>(heightMm, 0))};
}

inline PickPoint stepPickPoint(PickPoint p, int dx, int dy, std::int64_t widthMm,
                               std::int64_t heightMm)
{
    return keptOnWorkArea({p.x + dx, p.y + dy}, widthMm, heightMm);
}

// Where the keyboard's pick point starts: on the millimetre under the pointer
// when the pointer stands on the work area, else at the work area's corner.
inline PickPoint pickStart(PickPoint underPointer, std::int64_t widthMm, std::int64_t heightMm)
{
    return onWorkArea(underPointer, widthMm, heightMm) ? underPointer : PickPoint{0, 0};
}

// Where the presses of a pick landed. A press ends the first wait when the
// count of presses is 0 (it fixes the corner) and the second one when it is
// 1. Presses may come faster than a wait looks (a typist's Space, arrows and
// Space again, or a double click): each keeps its own point, so the corner
// is where the first press was, not where the point went on to.
struct PickPresses {
    PickPoint first{0, 0}; // the press that found the count at 0
    PickPoint last{0, 0};  // the latest press

    void press(PickPoint at, std::int32_t &count)
    {
        if (count == 0)
            first = at;
        last = at;
        ++count;
    }
};

// What OK says it did: "2 holes fitted", "1 hole and the circle fitted",
// "Nothing to fit: no hole is open".
std::string fittedText(int holes, bool circle);

// How long a pick's wait may sleep before it samples the pointer again when
// no event wakes it (the pointer outside the window sends none): at display
// rate while the pointer moves, slowly once it has been still for a while, so
// that a wait with a still pointer costs next to nothing.
inline constexpr int kFollowIntervalMs = 16;
inline constexpr int kIdleIntervalMs = 250;
inline constexpr int kStillAfterMs = 250;

inline int pointerSamplingInterval(std::int64_t msSinceLastMove)
{
    return msSinceLastMove < kStillAfterMs ? kFollowIntervalMs : kIdleIntervalMs;
}

} // namespace perciva::plate
