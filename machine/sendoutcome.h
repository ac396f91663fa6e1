#pragma once
// Whether a command went out to the machine, and what the user is told when
// it did not, free of any widget. A command that sent nothing gets no
// answer, so the waiting panel and the LOG say so rather than look as if the
// machine had it.

#include <string>
#include <string_view>

namespace perciva::machine {

enum class SendOutcome {
    Sent,          // the bytes went to the open port
    NotConnected,  // the port is closed (never connected, a failed open, after DISCONNECT)
    NothingToSend, // a command of no tokens: a jog at the edge of the plate
    NothingToSendNotConnected, // both: a jog at the edge with the port closed
};

// What the waiting panel shows: "Waiting for task end", and, when nothing
// was sent, why on a second line.
std::string waitingText(SendOutcome outcome);

// Why nothing was sent, for the user, every reason that holds: "Not
// connected: nothing was sent", "At the edge of the plate: nothing was sent"
// or "At the edge of the plate and not connected: nothing was sent"; empty
// when it was sent.
std::string nothingSentReason(SendOutcome outcome);

// The mark that ends EXECUTE's line in the log when the port was closed.
inline constexpr std::string_view kNotSentMark = "<<< NOT SENT: no connection >>>";

} // namespace perciva::machine
