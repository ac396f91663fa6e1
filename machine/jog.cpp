/*
 * Turns a jog button's Tag into a step limited by the pad's edges, and that step into the tokens
 * to send.
 */
#include "jog.h"

namespace perciva::machine {

JogStep jogStep(int tag, int xhere, int yhere)
{
    JogStep step;
    switch (tag) {
    case kJogUp: step.dy = -kJogStepMm; break;
    case kJogDown: step.dy = kJogStepMm; break;
    case kJogLeft: step.dx = -kJogStepMm; break;
    case kJogRight: step.dx = kJogStepMm; break;
    default: break;
    }
    // Cancels only the step that would leave the pad: at X 5 left still gives -5 and reaches 0,
    // where the next press gives 0.
    if (xhere == 0 && step.dx == -kJogStepMm)
        step.dx = 0;
    if (yhere == 0 && step.dy == -kJogStepMm)
        step.dy = 0;
    if (xhere == kJogWidthMm && step.dx == kJogStepMm)
        step.dx = 0;
    if (yhere == kJogHeightMm && step.dy == kJogStepMm)
        step.dy = 0;
    return step;
}

Tokens jogTokens(JogStep step)
{
    Tokens tokens;
    if (step.dx != 0) {
        tokens.emplace_back("x");
        tokens.push_back(std::to_string(step.dx));
    }
    if (step.dy != 0) {
        tokens.emplace_back("y");
        tokens.push_back(std::to_string(step.dy));
    }
    return tokens;
}

} // namespace perciva::machine
