#pragma once
// What every frame of every edition shares: the dialogs it shows, the guard
// that carries errors past Qt's code, the error box, and the writes that run a
// control's change handler at once, nested inside the write.

#include "ahead.h"
#include "dialogs.h"
#include "slotguard.h"

#include <QFrame>
#include <QHash>
#include <QList>
#include <QPointer>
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
    void setStatusLine(QLabel *line) { statusLine_ = line; }
    QLabel *statusLine() const { return statusLine_; }
    void announce(const QString &text);
    // The words the status line starts with when the action of `control`
    // stops at an error.
    void setFailureWords(const QObject *control, const QString &words);

    // The name of an edit as a message gives it, as the window shows it:
    // "Hole 1, X2 (mm)", "Origin X (mm)", "Plate Z (mm)".
    static QString fieldName(const QLineEdit *edit);

    // What "Abort" in the error box does; by default the program ends at once.
    void setAbortAction(std::function<void()> action) { abort_ = std::move(action); }

    // The whole-number reading of an edit's text; a refused text throws,
    // naming the edit (fieldName).
    static std::int32_t readInt(const QLineEdit *edit);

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
        FocusReturn back(*this);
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
        ActionsHeld held(*this);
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
    class ActionsHeld {
    public:
        explicit ActionsHeld(TFrameBase &frame);
        ~ActionsHeld();
        ActionsHeld(const ActionsHeld &) = delete;
        ActionsHeld &operator=(const ActionsHeld &) = delete;

    private:
        TFrameBase &frame_;
    };
    struct HeldAction {
        QPointer<QObject> control;
        std::function<void()> handler;
    };
    // Runs the held actions at the next turn, once nothing holds them.
    void runHeldActionsLater();
    void runHeldActions();

    class FocusReturn {
    public:
        explicit FocusReturn(TFrameBase &frame);
        ~FocusReturn();

    private:
        TFrameBase &frame_;
        QPointer<QWidget> focus_;
    };

    void report(std::exception_ptr error);
    QString failureWords(const QObject *control) const;

    Dialogs &dialogs_;
    SlotGuard guard_;
    Ahead ahead_;
    std::function<void()> abort_;
    bool abandonWaits_ = false;
    int holds_ = 0; // actions wait while above 0
    QList<HeldAction> heldActions_;
    QLabel *statusLine_ = nullptr;
    QObject *action_ = nullptr;    // the control whose action runs at this loop level
    quint64 announcements_ = 0;    // how many times the status line was set
    QHash<const QObject *, QString> failureWords_;
};

} // namespace perciva
