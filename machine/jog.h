#pragma once
// The jog pad's arithmetic, free of any widget: X and Y move in steps of 5 mm
// inside 0..270 x 0..150 (the largest plate, whatever plate the SLICER tab
// shows); Y grows downward, as on screen.

#include "framing.h"

namespace perciva::machine {

inline constexpr int kJogStepMm = 5;
inline constexpr int kJogWidthMm = 270;
inline constexpr int kJogHeightMm = 150;
// The jog trace draws millimetres at this scale, like the plate view.
inline constexpr int kTracePixelsPerMm = 2;

// The jog buttons' Tags.
enum JogTag { kJogUp = 1, kJogDown = 2, kJogLeft = 3, kJogRight = 4 };

struct JogStep {
    int dx = 0;
    int dy = 0;
    friend bool operator==(const JogStep &, const JogStep &) = default;
};

// The step a jog button makes from the tracked position: none at the edge it
// would leave, and none for a Tag that is not a jog button's. Only the exact
// edges stop a step, as the position only ever moves by whole steps from 0.
JogStep jogStep(int tag, int xhere, int yhere);

// The command for a step: "x" and DX when X moves, then "y" and DY when Y
// moves; nothing for a step of zero.
Tokens jogTokens(JogStep step);

} // namespace perciva::machine
