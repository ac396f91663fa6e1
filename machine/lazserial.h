#pragma once
// TLazSerial, the serial component LazCom: one serial line on the system's
// terminal interface (termios), with the operations the machine link relies
// on and nothing more.
//
// - One program at a time on a device: opening takes an advisory lock on the
//   open device (flock), which the system lets go of with the descriptor,
//   however the program ends (EXIT, Abort, a signal, a crash). No lock file
//   is written, and lock files other programs left in the lock folder are
//   read only to name the holder of a busy device. A second perciva (under
//   any account) asking for a held device is refused, told which program of
//   which user has it where the system says. Exclusive mode (TIOCEXCL) is
//   not used: on a pseudo-terminal it outlives the program that set it.
// - The line drops when the device closes (HUPCL), so a program that ends
//   without closing the port leaves it as closing it does.
//
// - Raw bytes both ways: what WriteData is given goes out unchanged, and
//   ReadData returns every byte waiting.
// - Writes block until the system has taken the bytes; a write to a closed
//   port is dropped silently.
// - No wait on the line lasts for good: a write, and the drain of what is
//   left to send when the port closes, give up once the line has taken
//   nothing for machine::kLineStallBoundMs (the machine holds the RTS/CTS
//   handshake off: switched off, or a cable without those lines). What is
//   left to send is then discarded, the port is closed and takeFault() says
//   why. A line that is only slow never trips it: every byte taken starts
//   the bound afresh. The waits sleep in the system until the line moves.
// - OnRxData comes on the GUI thread from the event loop (a socket notifier
//   on the device), never from inside a handler that is writing: input that
//   came meanwhile gives one event, a burst one event for each kReadChunk
//   bytes (see ReadData).
// - When the line breaks (the device went away) the port is closed at the
//   first error and OnRxData comes once more, so that the receive handler can
//   raise takeFault()'s message.
// - The virtual machine is one more device: opening starts the simulator in
//   the background and returns at once (Starting()); the port opens on the
//   serial line the simulator names. StartEnded() comes once that start is
//   over: the port open, or not, with takeFault() saying why (the open
//   failure's message), or the start given up by Close(). The simulator
//   ends whenever the port closes, and when it ends on its own the line
//   breaks as above.

#include "linepump.h"
#include "portmessages.h"
#include "rxannouncement.h"
#include "serialsettings.h"
#include "virtualmachine.h"

#include <QByteArray>
#include <QSocketNotifier>
#include <QObject>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace perciva {

class PortDialogs;

class TLazSerial : public QObject {
    Q_OBJECT
public:
    explicit TLazSerial(QObject *parent);
    ~TLazSerial() override; // closes the port

    // The settings the next open uses: "/dev/ttyUSB0", 115200 baud, 8 data
    // bits, no parity, 1 stop bit, RTS/CTS until the dialog stores others.
    const SerialSettings &settings() const { return settings_; }
    void setSettings(const SerialSettings &settings) { settings_ = settings; }

    bool Active() const { return state_ != Line::Closed && state_ != Line::Starting; }
    // The virtual machine is starting: the line opens once it is up.
    bool Starting() const { return state_ == Line::Starting; }
    // How the next virtual machine starts: the machine as perciva shows it,
    // and where perciva's window stands.
    void setSimulatorStart(const machine::SimulatorStart &start) { simulatorStart_ = start; }
    const machine::SimulatorStart &simulatorStart() const { return simulatorStart_; }
    // Opening raises perciva::SerialError "Could not open device <path>"
    // when the device cannot be opened (for the virtual machine: when the
    // simulator cannot be started), with a second line saying why where it
    // is known (no such device, no permission, another program has it); the
    // component then stays inactive.
    void SetActive(bool active);
    void Open() { SetActive(true); }
    // Waits for the output to drain (within the bound), discards what is
    // pending, lowers DTR and closes the device. Nothing when the port is
    // closed. A line that stalls while draining leaves a fault. A virtual
    // machine that is starting is stopped.
    void Close();

    // Returns how many of the bytes went out: all of them, unless the line
    // stalled or broke during the write. Then a fault is left, and bytes the
    // system took but had not sent yet do not count, including those of
    // earlier writes: the count is below zero when some of those were still
    // waiting (so that the counts of several writes add up). 0 when the
    // port is closed or broken, and while WriteWhileDrawing's writer has it.
    qint64 WriteData(std::string_view bytes);
    // Writes the pieces `next` gives, one after the other, until it gives
    // none: each as WriteData does, stopping at the first piece not all
    // written; the count is the sum of theirs. The writes run on a thread of
    // their own (`next` is called there) while the window goes on drawing
    // and answering; the user's input waits until the last byte, and what
    // comes in meanwhile is announced afterwards, as for WriteData.
    qint64 WriteWhileDrawing(const std::function<std::optional<std::string_view>()> &next);
    bool DataAvailable() const;
    // What has been received, in the order it came: at most kReadChunk
    // bytes at a time. Where more waits, OnRxData comes again at the next
    // turn of the event loop, so that a burst of replies is taken in pieces
    // with the window answering between them.
    QByteArray ReadData();
    static constexpr qsizetype kReadChunk = 4096;

    // The port-settings dialog, filled in from the component. OK closes the
    // port, then stores the chosen settings; Cancel changes nothing. The
    // dialog never opens the port. True on OK.
    bool ShowSetupDialog(PortDialogs &dialogs);

    // Why the line broke or stalled, once: the message for the error box.
    std::optional<std::string> takeFault() { return std::exchange(fault_, std::nullopt); }

    // What bounds the waits on the line from the next write or close on: the
    // stall bound of machine::kLineStallBoundMs on the steady clock, and the
    // system's own count of what it holds, unless a test passes others.
    void setLineWaits(const machine::LineWaits &waits) { waits_ = waits; }

signals:
    void OnRxData();
    // The virtual machine's start is over (from the event loop).
    void StartEnded();

private:
    // The line, one state at a time. (It took the place of the flags
    // sending_ and broken_ beside the descriptor and the simulator's own
    // starting(); the receive event's announced_ and announceAfterSend_ are
    // RxAnnouncement's one state now.)
    //
    //   Closed --SetActive(true), a device------------------> Open
    //   Closed --SetActive(true), the virtual machine-------> Starting
    //   Starting --the simulator named its line, opened-----> Open
    //   Starting --not opened, failed, or Close()-----------> Closed
    //   Open --WriteWhileDrawing----------------------------> Sending
    //   Sending --the writer let go-------------------------> Open
    //   Sending --a break heard meanwhile (the simulator ended)-> BrokeWhileSending
    //   BrokeWhileSending --the writer let go---------------> Broken
    //   Open --a read or write found it broken--------------> Broken
    //   Broken --the next turn of the event loop------------> Closed (and OnRxData)
    //   Open, Sending --a stall (a write, or the close's drain)-> Closed (with the fault)
    //   Open, Broken --Close()------------------------------> Closed
    //
    // The descriptor is open in Open, Sending, BrokeWhileSending and Broken.
    // While the writer has it (Sending, BrokeWhileSending) the reader rests
    // and the receive event waits; in Broken the reader rests too (a hung-up
    // device stays readable) and only what was taken in is read.
    enum class Line { Closed, Starting, Open, Sending, BrokeWhileSending, Broken };

    // Opens the device the settings name (or the virtual machine's line),
    // with the settings; the descriptor. Raises the open-failure message.
    int openLine();
    // Takes what the device has received into input_ until it holds `upTo`
    // bytes or more; a read that finds the line broken breaks it.
    void takeInput(qsizetype upTo);
    // WriteWhileDrawing's writer has let go of the line: the reader takes it
    // again, and what waited for the writer (a break, a reply) goes on.
    void endSending();
    // The end of a write of `size` bytes: what was received meanwhile is
    // kept and announced, a stall gives up, a break breaks the line. How
    // many of the bytes went out (see WriteData).
    qint64 settle(const machine::WriteOutcome &outcome, qint64 size, const std::string &received);
    qint64 systemQueue() const; // bytes the system took but has not sent
    // The line stalled: discard what is left to send and close the port.
    void giveUp(machine::StallDuring during);
    // Closes the device (which lets go of its lock) and ends the simulator.
    void closeLine();
    // The line failed: keep the first fault, close the port at the next turn
    // of the event loop.
    void lineBroke(machine::LineFault fault);
    void closeBrokenLine();
    // The line as the messages name it: the device, or the virtual machine
    // with its pseudo-terminal.
    std::string lineName() const;
    // The virtual machine named its line: the port opens on it.
    void openNamedLine();
    void startEnded();

    SerialSettings settings_;
    Line state_ = Line::Closed;
    int line_ = -1; // the open device's descriptor
    std::unique_ptr<QSocketNotifier> reader_;
    QByteArray input_; // received, not read yet
    machine::VirtualMachine virtualMachine_;
    machine::SimulatorStart simulatorStart_;
    machine::LineWaits waits_;
    machine::RxAnnouncement announcement_;
    std::optional<std::string> fault_;
};

} // namespace perciva
