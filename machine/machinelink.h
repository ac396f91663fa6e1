#pragma once
// What the machine link's handlers share: sending tokens, the jog trace, the
// controls that connecting enables, the log and the waiting state.

#include "framing.h"
#include "jog.h"
#include "sendoutcome.h"
#include "virtualmachine.h"

#include <functional>

class QPlainTextEdit;
class QString;

namespace perciva {

class TFrame2;
class TImage;
class TLazSerial;

namespace machine {

// Each token with its comma, in one write; nothing is written while the port
// is closed or when there is no token. Returns whether the bytes went out,
// or why not. When the line stalls or breaks during the write, raises the
// port's fault (the port is closed by then).
SendOutcome send(TLazSerial &port, const Tokens &tokens);
// Raises the port's fault, if it has one to tell.
void raiseFault(TLazSerial &port);

// Wiping the jog trace: a white rectangle over the whole picture with a
// 5-pixel white pen; moves are then drawn with a 5-pixel black pen.
void wipeTrace(TImage &trace);
// CLEAR: the picture filled white, then wiped.
void clearTrace(TImage &trace);
// A jog move from the tracked position (millimetres), at 2 pixels per
// millimetre from the top-left corner. A step of zero draws a dot.
void drawMove(TImage &trace, int xhere, int yhere, JogStep step);

// The jog arrows, Z up and down and O/I, in the order connecting enables them.
void enableJogControls(TFrame2 &f, bool enabled);

// Appends text at the end of the log without moving what the user reads:
// the view stays where it was unless it showed the end, and the user's caret
// and selection stay put. The time it takes grows with the text appended, not
// with the log. `dropOldest`, when given, runs after the text is in and
// returns how many lines fewer the log then holds above what the user reads.
void appendAtEnd(QPlainTextEdit &log, const QString &text,
                 const std::function<int()> &dropOldest = {});

// The waiting state: "Waiting for task end" over the control panel, START
// disabled, until the machine sends something (or the user stops waiting).
void enterWaiting(TFrame2 &f);

// The virtual machine's start as the panel shows the machine (O/I, the
// tracked position) and where the window and its CONTROL tab stand.
SimulatorStart simulatorStart(const TFrame2 &f);
// "Starting the virtual machine…" on the status line and a busy pointer, or
// the pointer back.
void showStarting(TFrame2 &f, bool starting);
// The status line's word once the virtual machine is up.
QString readyText(const SimulatorStart &start);
// Once the command of the waiting state is sent: when nothing went out, the
// panel says why no answer will come.
void showWhatWasSent(TFrame2 &f, SendOutcome outcome);
void leaveWaiting(TFrame2 &f);

} // namespace machine
} // namespace perciva
