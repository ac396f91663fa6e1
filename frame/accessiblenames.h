#pragma once
// The full edition's frame for screen readers and the keyboard: the names and
// descriptions of its controls (one table), the Tab order of each tab, and
// the plate view described in words.

namespace perciva {

class TFrame2;

namespace accessibility {

// Names every control of the frame, sets each tab's Tab order, lets Enter
// press buttons and keeps the plate view's descriptions current. The frame
// runs it once, when its layout is complete.
void makeAccessible(TFrame2 &f);

} // namespace accessibility
} // namespace perciva
