#pragma once
// The reduced edition's frame for screen readers and the keyboard: the names
// and descriptions of its controls (one table), its Tab order, and the plate
// view described in words.

namespace perciva {

class TFrame2;

namespace accessibility {

// Names every control of the frame, sets the Tab order, lets Enter press
// buttons and keeps the plate view's descriptions current. The frame runs it
// once, when its layout is complete.
void makeAccessible(TFrame2 &f);

} // namespace accessibility
} // namespace perciva
