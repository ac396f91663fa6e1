#pragma once
// What every frame of every edition shares: the dialogs it shows, the guard
// that carries errors past Qt's code, the error box, and the writes that run a
// control's change handler at once, nested inside the write.

#include "dialogs.h"
#include "slotguard.h"

#include <QFrame>
#include <cstdint>
#include <functional>

class QLineEdit;
class QSlider;

namespace perciva {

class TFrameBase : public QFrame {
    Q_OBJECT
public:
    TFrameBase(Dialogs &dialogs, QWidget *parent);

    Dialogs &dialogs() const { return dialogs_; }
    SlotGuard &guard() { return guard_; }

    // The window is going away: a handler waiting for the user gives up.
    void abandonWaits() { abandonWaits_ = true; }
    bool waitsAbandoned() const { return abandonWaits_; }

    // What "Abort" in the error box does; by default the program ends at once.
    void setAbortAction(std::function<void()> action) { abort_ = std::move(action); }

    // The whole-number reading of an edit's text; a refused text throws.
    static std::int32_t readInt(const QLineEdit *edit);

    // Writes that run the control's change handler when the value really
    // changes; an error raised by that handler is raised again here.
    void writeText(QLineEdit *edit, const QString &text);
    void writeInt(QLineEdit *edit, std::int64_t value);
    void writePosition(QSlider *bar, int position);
    void writeMinimum(QSlider *bar, int minimum);

    // Run a modal dialog (or anything that turns the event loop) so that the
    // handlers it dispatches report their own errors.
    template <class F>
    auto modal(F &&f)
    {
        SlotGuard::NestedLoop level(guard_);
        return f();
    }

    // Connect a control's signal to a handler of the derived frame, through
    // the guard. The handler receives the control as its sender.
    template <class Frame, class Control, class Signal>
    void wire(Control *control, Signal signal, void (Frame::*handler)(QObject *))
    {
        auto *frame = static_cast<Frame *>(this);
        connect(control, signal, this, [frame, control, handler] {
            frame->guard_.run([&] { (frame->*handler)(control); });
        });
    }

private:
    void report(std::exception_ptr error);

    Dialogs &dialogs_;
    SlotGuard guard_;
    std::function<void()> abort_;
    bool abandonWaits_ = false;
};

} // namespace perciva
