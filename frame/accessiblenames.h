#pragma once
// The frame for screen readers and the keyboard: the names and descriptions
// of its controls (one table), its Tab order, and the plate view described in
// words. Each edition implements it for its own frame.

namespace perciva {

class TFrame2;

namespace accessibility {

// Names every control of the frame, sets its Tab order (each tab's, where it
// has tabs), lets Enter press buttons and keeps the plate view's descriptions
// current. The frame runs it once, when its layout is complete.
void makeAccessible(TFrame2 &f);

} // namespace accessibility
} // namespace perciva
