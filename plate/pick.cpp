// The two-press pick on the plate view, shared by PICK and DRAW A CIRCLE.
//
// The pick runs inside its click handler: it waits for two presses on the
// work area by running the event loop itself. Each pass of a wait
//   1. handles the pending events, blocking until the next one comes (every
//      handler of the window may run here, another pick included, and reports
//      its own errors);
//   2. samples the pointer into cursorpos and copies it into xpos and ypos;
//   3. writes the values a press there would commit;
//   4. runs validate, so the target's marker follows the pointer.
// Mouse movement over the window wakes the wait at once. The pointer outside
// the window sends no event, so a timer wakes the wait as well: at display
// rate while the pointer moves, slowly once it has been still, which leaves a
// wait with a still pointer (almost) idle.

#include "unit2.h"

#include "errors.h"
#include "platemath.h"

#include <QCoreApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QLineEdit>
#include <QTimer>

#include <functional>

namespace perciva {

namespace {

// Keeps a wait sampling the pointer: a timer whose interval follows how long
// the pointer has been still, and a watch on mouse movement that speeds it up.
class PointerWatch : public QObject {
public:
    PointerWatch()
    {
        still_.start();
        timer_.start(plate::kFollowIntervalMs);
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~PointerWatch() override { QCoreApplication::instance()->removeEventFilter(this); }

    void sampled(QPoint at)
    {
        if (at != last_) {
            last_ = at;
            still_.restart();
        }
        follow();
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseMove) {
            still_.restart();
            follow();
        }
        return false;
    }

private:
    void follow()
    {
        const int interval = plate::pointerSamplingInterval(still_.elapsed());
        if (timer_.interval() != interval)
            timer_.start(interval);
    }

    QTimer timer_; // its only job is to wake the wait
    QElapsedTimer still_;
    QPoint last_;
};

// An edit of the target takes a new value only when its text changes: a
// wait rewrites the same values on every pass, and an unchanged edit then
// schedules no repaint that would wake the wait again.
void setMillimetres(TFrame2 &f, QLineEdit *edit, std::int64_t value)
{
    const QString text = QString::number(value);
    if (edit->text() != text)
        f.writeText(edit, text);
}

// Passes while `waiting` holds; `write` is step 3.
void waitForPress(TFrame2 &f, const std::function<bool()> &waiting,
                  const std::function<void()> &write, QObject *sender)
{
    PointerWatch watch;
    while (waiting()) {
        if (f.waitsAbandoned())
            throw Abandoned{};
        f.modal([] { QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents); });
        // The window was closed meanwhile: the pick ends with it.
        if (f.waitsAbandoned())
            throw Abandoned{};
        f.cursorpos = QCursor::pos();
        f.xpos = f.cursorpos.x();
        f.ypos = f.cursorpos.y();
        watch.sampled(f.cursorpos);
        write();
        f.validate(sender);
    }
}

} // namespace

// Screen pixels to plate millimetres from the work area's corner, taken from
// where Shape1 really stands on the screen (so neither the window's place nor
// a scroll offset or scale factor shifts a press off the plate point under the
// pointer).
std::int32_t TFrame2::plateX(std::int32_t screenX) const
{
    return plate::screenToPlate(screenX, Shape1->mapToGlobal(QPoint(0, 0)).x());
}

std::int32_t TFrame2::plateY(std::int32_t screenY) const
{
    return plate::screenToPlate(screenY, Shape1->mapToGlobal(QPoint(0, 0)).y());
}

void TFrame2::pickTwoPoints(const SlotControls &target, const QString &note,
                            std::int32_t &progress, QObject *sender)
{
    modal([&] {
        dialogs().showMessage(QStringLiteral("Now you can pick 2 points on the area\n") + note);
    });
    onetime = 0;

    auto writeCorner = [&] {
        setMillimetres(*this, target.x, plateX(xpos));
        setMillimetres(*this, target.y, plateY(ypos));
    };
    // The corner is read again each time: validate may have moved it.
    auto writeSize = [&] {
        setMillimetres(*this, target.x2, std::int64_t{plateX(xpos)} - readInt(target.x));
        setMillimetres(*this, target.y2, std::int64_t{plateY(ypos)} - readInt(target.y));
    };
    auto lastSample = [&] {
        xpos = cursorpos.x();
        ypos = cursorpos.y();
    };

    waitForPress(*this, [&] { return onetime == 0; }, writeCorner, sender);
    lastSample();
    writeCorner();
    progress = 1;

    waitForPress(*this, [&] { return onetime == 1; }, writeSize, sender);
    lastSample();
    writeSize();
    progress = 2;

    input = modal([&] {
        return dialogs().inputBox(QStringLiteral("Depth"), QStringLiteral("Depth of the hole :"),
                                  QString());
    });
    writeText(target.z, input);
    progress = 0;
    onetime = 0;
    validate(sender);
}

void TFrame2::startpick(QObject *sender)
{
    if (xtrou1->isEnabled())
        pickTwoPoints(slotHole2(), QStringLiteral("Note: This pick will works only for the second hole"),
                      placed, sender);
    else
        pickTwoPoints(slotHole1(), QStringLiteral("Note: This pick will works only for the first hole"),
                      placed, sender);
}

// A press of any button on the work area, or on a marker lying over it (the
// markers let presses through).
void TFrame2::pickonscreen2(QObject *)
{
    cursorpos = QCursor::pos();
    ++onetime;
}

} // namespace perciva
