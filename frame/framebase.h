#pragma once
// What every frame of every edition shares: the dialogs it shows, the guard
// that carries errors past Qt's code, the error box, the user's actions run
// through the guard, and the writes that run a control's change handler at
// once, nested inside the write. The status line, the names of its controls,
// the actions held while a job goes out and the focus given back after a
// dialog are pieces of their own, which it holds.

#include "ahead.h"
#include "controlnames.h"
#include "dialogs.h"
#include "focusreturn.h"
#include "heldactions.h"
#include "slotguard.h"
#include "statusline.h"

#include <QFrame>
#include <cstdint>
#include <functional>

class QLabel;
namespace perciva {
class SchoolSettings;
}
class QLineEdit;
class QSlider;

namespace perciva {

class TFrameBase : public QFrame {
    Q_OBJECT
public:
    TFrameBase(Dialogs &dialogs, QWidget *parent);

    Dialogs &dialogs() const { return dialogs_; }

    // The school's settings, once at start: the file dialogs' first folder,
    // and on the status line what could not be used. An edition's frame
    // takes what else it uses (the machine's device).
    virtual void useSchoolSettings(const SchoolSettings &school);
    SlotGuard &guard() { return guard_; }

    // Work done ahead of need while the window is idle.
    Ahead &ahead() { return ahead_; }
    // Gets ahead of what makes the first show of a dialog or a tab slow: the
    // dialogs' preparations, then each hidden tab's controls drawn once off
    // the screen, a few at a step.
    void prepareAhead();

    // The window is going away: a handler waiting for the user gives up.
    void abandonWaits() { abandonWaits_ = true; }
    bool waitsAbandoned() const { return abandonWaits_; }

    // The status line that a screen reader speaks when its text changes, and
    // a short word there of what an action did ("2 holes fitted"). The same
    // word twice is spoken twice.
    //
    // It always tells what the last action did: a button's action that says
    // nothing clears it, and an action stopped by an error says so there with
    // the words given for its control ("Nothing saved: ..."; by default
    // "<caption> stopped: ..."), whatever the handlers had said before.
    void setStatusLine(QLabel *line) { status_.setLabel(line); }
    QLabel *statusLine() const { return status_.label(); }
    void announce(const QString &text) { status_.announce(text); }
    // The words the status line starts with when the action of `control`
    // stops at an error.
    void setFailureWords(const QObject *control, const QString &words)
    {
        status_.setFailureWords(control, words);
    }

    // The names of the frame's controls, for a screen reader and for the
    // messages (one table, given when the frame's layout is complete).
    ControlNames &names() { return names_; }
    const ControlNames &names() const { return names_; }
    // The name of an edit as a message gives it, as the window shows it:
    // "Hole 1, X2 (mm)", "Origin X (mm)", "Plate Z (mm)".
    QString fieldName(const QLineEdit *edit) const { return names_.field(edit); }

    // What "Abort" in the error box does; by default the program ends at once.
    void setAbortAction(std::function<void()> action) { abort_ = std::move(action); }

    // The whole-number reading of an edit's text; a refused text throws,
    // naming the edit (fieldName).
    std::int32_t readInt(const QLineEdit *edit) const;

    // Writes that run the control's change handler when the value really
    // changes; an error raised by that handler is raised again here.
    void writeText(QLineEdit *edit, const QString &text);
    void writeInt(QLineEdit *edit, std::int64_t value);
    void writePosition(QSlider *bar, int position);
    void writeMinimum(QSlider *bar, int minimum);

    // Run anything that turns the event loop so that the handlers it
    // dispatches report their own errors.
    template <class F>
    auto nested(F &&f)
    {
        SlotGuard::NestedLoop level(guard_);
        return f();
    }

    // Run a modal dialog as nested does. When it closes, the window has the
    // keyboard again (a desktop without a window manager would leave it
    // nowhere) and the focus is back on the control that had it, the one
    // whose action showed the dialog.
    template <class F>
    auto modal(F &&f)
    {
        FocusReturn back(*this, abandonWaits_);
        return nested(std::forward<F>(f));
    }

    // Run `f`, which turns the event loop without the user's input while
    // work goes on elsewhere (a job going out), as nested does. An action
    // that comes all the same (a screen reader pressing a button)
    // waits too, and runs once `f` and the action that called it are done
    // (its error box closed), each as an action of its own in the order they
    // came; one on a control greyed meanwhile does not run.
    template <class F>
    auto holdingActions(F &&f)
    {
        HeldActions::Hold held(heldActions_, guard_);
        return nested(std::forward<F>(f));
    }

    // Connect a control's signal to a handler of the derived frame, through
    // the guard. The handler receives the control as its sender.
    template <class Frame, class Control, class Signal>
    void wire(Control *control, Signal signal, void (Frame::*handler)(QObject *))
    {
        auto *frame = static_cast<Frame *>(this);
        connect(control, signal, this, [frame, control, handler] {
            frame->runAction(control, [frame, control, handler] { (frame->*handler)(control); });
        });
    }

    // Run a handler of `control` through the guard as one action of the
    // user's (see setStatusLine).
    void runAction(QObject *control, const std::function<void()> &handler);

private:
    void report(std::exception_ptr error);

    Dialogs &dialogs_;
    SlotGuard guard_;
    Ahead ahead_;
    std::function<void()> abort_;
    bool abandonWaits_ = false;
    ControlNames names_;
    // A held action runs, once let go, as any action of the user's.
    HeldActions heldActions_{this, [this](QObject *control, const std::function<void()> &handler) {
                                 runAction(control, handler);
                             }};
    StatusLine status_;
    QObject *action_ = nullptr; // the control whose action runs at this loop level
};

} // namespace perciva
