/*
 * Turns the outcome of a send into text for the user; waitingText relies on nothingSentReason
 * returning an empty string when the bytes went out.
 */
#include "sendoutcome.h"

namespace perciva::machine {

std::string nothingSentReason(SendOutcome outcome)
{
    switch (outcome) {
    case SendOutcome::Sent: return {};
    case SendOutcome::NotConnected: return "Not connected: nothing was sent";
    case SendOutcome::NothingToSend: return "At the edge of the plate: nothing was sent";
    case SendOutcome::NothingToSendNotConnected:
        return "At the edge of the plate and not connected: nothing was sent";
    }
    // Reached only by a value outside the enumerators, which then reads as sent.
    return {};
}

std::string waitingText(SendOutcome outcome)
{
    const std::string waiting = "Waiting for task end";
    const std::string reason = nothingSentReason(outcome);
    return reason.empty() ? waiting : waiting + "\n" + reason;
}

} // namespace perciva::machine
