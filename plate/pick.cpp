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
//
// The keyboard presses as well: while a pick waits, the work area has the
// focus and a cross-hair shows the keyboard's pick point. The arrow keys move
// it (Shift: further) and take over from the pointer until the pointer really
// moves; Space, Enter or Return press there, exactly as a press on that
// millimetre with the mouse would.

#include "unit2.h"

#include "accessibility.h"
#include "errors.h"
#include "platemath.h"

#include <QCoreApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QTimer>

#include <deque>
#include <functional>
#include <optional>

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

// The keyboard's pick point on the plate view: a cross over everything, which
// lets every press through.
class CrossHair : public QWidget {
public:
    static constexpr int kArm = 8;

    explicit CrossHair(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("pickCrossHair"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        resize(2 * kArm + 1, 2 * kArm + 1);
    }
    void centreOn(QPoint at) { move(at - QPoint(kArm, kArm)); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // A white edge on each side keeps the black cross visible over a marker.
        painter.fillRect(kArm - 1, 0, 3, height(), Qt::white);
        painter.fillRect(0, kArm - 1, width(), 3, Qt::white);
        painter.fillRect(kArm, 0, 1, height(), Qt::black);
        painter.fillRect(0, kArm, width(), 1, Qt::black);
    }
};

} // namespace

// The keyboard's side of a pick: the pick point, the keys on the work area,
// the cross-hair and what the screen reader is told.
class KeyboardPick : public QObject {
public:
    explicit KeyboardPick(TFrame2 &f)
        : f_(f), previous_(f.keyboardPick), crossHair_(new CrossHair(f.Shape1->parentWidget()))
    {
        f_.keyboardPick = this;
        const QPoint pointer = QCursor::pos();
        point_ = plate::pickStart(underPointer(pointer), widthMm(), heightMm());
        f_.Shape1->installEventFilter(this);
        f_.Shape1->setFocus(Qt::OtherFocusReason);
        showPoint();
    }
    ~KeyboardPick() override
    {
        f_.keyboardPick = previous_;
        delete crossHair_;
        f_.pickPoint.clear();
        if (previous_)
            previous_->showPoint();
        else
            accessibility::describePlateView(f_);
    }

    // Where the wait takes its press point: the pointer's place, or the
    // keyboard's pick point as a screen pixel while the keys lead.
    QPoint sample()
    {
        const QPoint pointer = QCursor::pos();
        if (keysLead_ && pointer != restingPointer_)
            keysLead_ = false;
        if (keysLead_)
            return screenPixel();
        const plate::PickPoint under = underPointer(pointer);
        if (plate::onWorkArea(under, widthMm(), heightMm()) && under != point_) {
            point_ = under;
            placeCrossHair();
        }
        return pointer;
    }

    // A press of the mouse: the pointer leads again.
    void pointerPressed() { keysLead_ = false; }

    // The pick point of the oldest key press the wait has not taken yet.
    // Keys come in batches: the arrows typed after Space may already have
    // moved the pick point when the wait looks again, and the press is
    // where Space was pressed, not where the point went on to.
    std::optional<QPoint> takePress()
    {
        if (presses_.empty())
            return std::nullopt;
        const QPoint at = presses_.front();
        presses_.pop_front();
        return at;
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        const int step = key->modifiers() & Qt::ShiftModifier ? plate::kPickLongStepMm
                                                             : plate::kPickStepMm;
        switch (key->key()) {
        case Qt::Key_Left: return move(-step, 0);
        case Qt::Key_Right: return move(step, 0);
        case Qt::Key_Up: return move(0, -step);
        case Qt::Key_Down: return move(0, step);
        case Qt::Key_Space:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (!key->isAutoRepeat())
                press();
            return true;
        default:
            return false;
        }
    }

private:
    bool move(int dx, int dy)
    {
        lead();
        point_ = plate::stepPickPoint(point_, dx, dy, widthMm(), heightMm());
        showPoint();
        return true;
    }

    // A press on the work area at the pick point, as pickonscreen2 takes one.
    void press()
    {
        lead();
        presses_.push_back(screenPixel());
        f_.cursorpos = presses_.back();
        ++f_.onetime;
    }

    void lead()
    {
        if (!keysLead_) {
            keysLead_ = true;
            restingPointer_ = QCursor::pos();
            point_ = plate::keptOnWorkArea(point_, widthMm(), heightMm());
        }
    }

    void showPoint()
    {
        placeCrossHair();
        f_.pickPoint = QStringLiteral("Pick point %1, %2 mm").arg(point_.x).arg(point_.y);
        accessibility::describePlateView(f_);
        f_.announce(f_.pickPoint);
    }

    void placeCrossHair()
    {
        crossHair_->centreOn(f_.Shape1->pos() + QPoint(int(2 * point_.x), int(2 * point_.y)));
        crossHair_->raise();
        crossHair_->show();
    }

    QPoint screenPixel() const
    {
        return f_.Shape1->mapToGlobal(QPoint(int(2 * point_.x), int(2 * point_.y)));
    }
    plate::PickPoint underPointer(QPoint pointer) const
    {
        return {f_.plateX(pointer.x()), f_.plateY(pointer.y())};
    }
    std::int64_t widthMm() const { return f_.Shape1->width() / plate::kPixelsPerMm; }
    std::int64_t heightMm() const { return f_.Shape1->height() / plate::kPixelsPerMm; }

    TFrame2 &f_;
    KeyboardPick *previous_;
    QPointer<CrossHair> crossHair_;
    plate::PickPoint point_{0, 0};
    bool keysLead_ = false;
    QPoint restingPointer_;
    std::deque<QPoint> presses_;
};

namespace {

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
void waitForPress(TFrame2 &f, KeyboardPick &keys, const std::function<bool()> &waiting,
                  const std::function<void()> &write, QObject *sender)
{
    PointerWatch watch;
    while (waiting()) {
        if (f.waitsAbandoned())
            throw Abandoned{};
        f.nested([] { QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents); });
        // The window was closed meanwhile: the pick ends with it.
        if (f.waitsAbandoned())
            throw Abandoned{};
        f.cursorpos = keys.sample();
        f.xpos = f.cursorpos.x();
        f.ypos = f.cursorpos.y();
        watch.sampled(QCursor::pos());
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
    std::optional<KeyboardPick> keys(std::in_place, *this);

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
        if (const std::optional<QPoint> pressed = keys->takePress())
            cursorpos = *pressed;
        xpos = cursorpos.x();
        ypos = cursorpos.y();
    };

    waitForPress(*this, *keys, [&] { return onetime == 0; }, writeCorner, sender);
    lastSample();
    writeCorner();
    progress = 1;

    waitForPress(*this, *keys, [&] { return onetime == 1; }, writeSize, sender);
    lastSample();
    writeSize();
    progress = 2;
    keys.reset();

    input = modal([&] {
        return dialogs().inputBox(QStringLiteral("Depth"), QStringLiteral("Depth of the hole :"),
                                  QString());
    });
    writeText(target.z, input);
    progress = 0;
    onetime = 0;
    validate(sender);
    target.z->setFocus(Qt::TabFocusReason);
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
    if (keyboardPick)
        keyboardPick->pointerPressed();
    ++onetime;
}

} // namespace perciva
