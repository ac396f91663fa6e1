#pragma once
// Where the simulator's window opens, free of any widget: beside perciva's
// window when the screen has room for it, else over the part of perciva's
// window that holds none of its controls, else at the side that hides the
// least of them, and never over the jog pad.
//
// Every rectangle is in screen pixels and counts the window manager's frame
// (what a window takes on the screen).

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace perciva::sim {

struct Rect {
    int x = 0, y = 0, width = 0, height = 0;

    int right() const { return x + width; }   // one past the last column
    int bottom() const { return y + height; } // one past the last row
    bool empty() const { return width <= 0 || height <= 0; }
    friend bool operator==(const Rect &, const Rect &) = default;
};

struct Size {
    int width = 0, height = 0;
    friend bool operator==(const Size &, const Size &) = default;
};

// The part two rectangles share (empty when none).
Rect intersected(const Rect &a, const Rect &b);
std::int64_t area(const Rect &r);

// What perciva says of itself when it starts the simulator.
struct Perciva {
    Rect window;   // its whole window
    Rect controls; // the part of it that holds its controls
    Rect pad;      // the jog pad with READY / DISCONNECT: never covered
};

// The simulator's window on `screen` (the screen's available part):
// - at its `preferred` size or smaller, down to `minimum`, in the largest
//   free band of the screen beside perciva's window (right or left of it no
//   taller than it, below or above it no wider), level with its top or left;
// - else likewise in the largest band beside perciva's controls, over the
//   rest of its window;
// - else at its minimum size in the screen's corner where it covers the
//   least of perciva's controls, of those that leave the jog pad free (of
//   all corners when none does);
// - at the screen's top-right corner when perciva did not say where it is.
// A window larger than the screen is cut to it.
Rect placeBeside(const Rect &screen, const Perciva &perciva, Size minimum, Size preferred);

// "X,Y,W,H" as the command line gives a rectangle, or nothing when it is
// not four whole numbers (a width and height not below 0).
std::optional<Rect> parseRect(std::string_view text);
// `count` whole numbers separated by commas, or nothing.
std::optional<std::vector<std::int64_t>> parseNumbers(std::string_view text, std::size_t count);

} // namespace perciva::sim
