// The two-press pick on the plate view, shared by PICK and DRAW A CIRCLE.
//
// The pick runs inside its click handler, pickTwoPoints, which reads from
// top to bottom: the start message, the first wait, the corner, the second
// wait, the size, the depth prompt. A wait runs the event loop itself and
// looks at one thing, the frame's pick point (xpos, ypos, in plate
// millimetres): the pointer sets it by its place whenever it reaches another
// millimetre, the arrow keys on the work area by steps (Shift: further).
// A press, by any mouse button on the work area or by Space, Enter or Return
// there, lands on a millimetre and is counted in onetime. Each pass
//   1. handles the pending events, blocking until the next one comes (every
//      handler of the window may run here, another pick included, and reports
//      its own errors);
//   2. samples the pointer into cursorpos, and lets it set the pick point if
//      it has moved to another millimetre;
//   3. writes the values a press at the pick point would commit;
//   4. runs validate, so the target's marker follows the point.
// Mouse movement over the window wakes the wait at once. The pointer outside
// the window sends no event, so a timer wakes the wait as well: at display
// rate while the pointer moves, slowly once it has been still, which leaves a
// wait with a still pointer (almost) idle.
//
// While a pick waits the work area has the focus, a cross-hair shows the pick
// point, and the status line and the work area's description say it. A pick
// started inside another one's wait has them while it waits; when it ends,
// the pick around it has them back.

#include "unit2.h"

#include "accessibility.h"
#include "errors.h"

#include <QCoreApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTimer>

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

// The pick point on the plate view: a cross over everything, which lets
// every press through.
class CrossHair : public QWidget {
public:
    static constexpr int kArm = 8;

    explicit CrossHair(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("pickCrossHair"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        resize(2 * kArm + 1, 2 * kArm + 1);
        hide();
    }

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

// The keys on the work area while a pick waits: the arrows move the pick
// point, Space, Enter and Return press there.
class PickKeys : public QObject {
public:
    explicit PickKeys(TFrame2 &f) : QObject(&f), f_(f) { f.Shape1->installEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || f_.picksWaiting == 0)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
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
                f_.guard().run([&] { f_.pressPickPoint({f_.xpos, f_.ypos}); });
            return true;
        default:
            return false;
        }
    }

private:
    bool move(int dx, int dy)
    {
        f_.guard().run([&] {
            f_.setPickPoint(plate::stepPickPoint({f_.xpos, f_.ypos}, dx, dy,
                                                 f_.Shape1->width() / plate::kPixelsPerMm,
                                                 f_.Shape1->height() / plate::kPixelsPerMm));
        });
        return true;
    }

    TFrame2 &f_;
};

// A pick's waits, from its first to its second press: the pick point starts
// under the pointer (or at the work area's corner when the pointer is off
// it) and the work area has the focus. When they end, a pick around this one
// has its pick point back, and with no pick left waiting the plate view
// tells itself again.
class Waiting {
public:
    explicit Waiting(TFrame2 &f) : f_(f), around_{f.xpos, f.ypos}
    {
        ++f_.picksWaiting;
        f_.cursorpos = QCursor::pos();
        f_.setPickPoint(plate::pickStart(f_.plateUnder(f_.cursorpos), widthMm(), heightMm()));
        f_.Shape1->setFocus(Qt::OtherFocusReason);
    }
    ~Waiting()
    {
        if (--f_.picksWaiting > 0) {
            f_.setPickPoint(around_);
            return;
        }
        f_.pickCrossHair->hide();
        if (f_.statusLine() && f_.statusLine()->text() == f_.pickPoint)
            f_.announce(QString());
        f_.pickPoint.clear();
        accessibility::describePlateView(f_);
    }
    Waiting(const Waiting &) = delete;
    Waiting &operator=(const Waiting &) = delete;

private:
    std::int64_t widthMm() const { return f_.Shape1->width() / plate::kPixelsPerMm; }
    std::int64_t heightMm() const { return f_.Shape1->height() / plate::kPixelsPerMm; }

    TFrame2 &f_;
    plate::PickPoint around_;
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

} // namespace

void TFrame2::buildPickKeys()
{
    new PickKeys(*this);
    pickCrossHair = new CrossHair(Shape1->parentWidget());
}

// Screen pixels to plate millimetres from the work area's corner, taken from
// where Shape1 really stands on the screen (so neither the window's place nor
// a scroll offset or scale factor shifts a press off the plate point under the
// pointer).
plate::PickPoint TFrame2::plateUnder(QPoint screen) const
{
    const QPoint corner = Shape1->mapToGlobal(QPoint(0, 0));
    return {plate::screenToPlate(screen.x(), corner.x()), plate::screenToPlate(screen.y(), corner.y())};
}

void TFrame2::setPickPoint(plate::PickPoint at)
{
    xpos = static_cast<std::int32_t>(at.x);
    ypos = static_cast<std::int32_t>(at.y);
    const bool onArea = plate::onWorkArea(at, Shape1->width() / plate::kPixelsPerMm,
                                          Shape1->height() / plate::kPixelsPerMm);
    constexpr int arm = CrossHair::kArm;
    pickCrossHair->move(Shape1->pos() + QPoint(int(2 * at.x) - arm, int(2 * at.y) - arm));
    pickCrossHair->raise();
    pickCrossHair->setVisible(onArea);
    pickPoint = tr("Pick point %1, %2 mm").arg(at.x).arg(at.y);
    accessibility::describePlateView(*this);
    announce(pickPoint);
}

void TFrame2::pressPickPoint(plate::PickPoint at)
{
    presses.press(at, onetime);
}

void TFrame2::waitForPress(std::int32_t pressesBefore, const std::function<void(plate::PickPoint)> &write,
                           QObject *sender)
{
    PointerWatch watch;
    while (onetime == pressesBefore) {
        if (waitsAbandoned())
            throw Abandoned{};
        nested([] { QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents); });
        // The window was closed meanwhile: the pick ends with it.
        if (waitsAbandoned())
            throw Abandoned{};
        // The pointer takes the lead when it reaches another millimetre;
        // until then the point stays where the keys put it. A pick started
        // inside this one samples cursorpos too: a pointer that stood still
        // since leaves the point this pick had.
        const QPoint screen = QCursor::pos();
        watch.sampled(screen);
        const plate::PickPoint under = plateUnder(screen);
        if (under != plateUnder(cursorpos))
            setPickPoint(under);
        cursorpos = screen;
        write({xpos, ypos});
        validate(sender);
    }
}

void TFrame2::pickTwoPoints(const SlotControls &target, const QString &note,
                            std::int32_t &progress, QObject *sender)
{
    modal([&] {
        dialogs().showMessage(tr("Now you can pick 2 points on the area") + QLatin1Char('\n') + note);
    });
    onetime = 0;

    auto writeCorner = [&](plate::PickPoint at) {
        setMillimetres(*this, target.x, at.x);
        setMillimetres(*this, target.y, at.y);
    };
    // The corner is read again each time: validate may have moved it.
    auto writeSize = [&](plate::PickPoint at) {
        setMillimetres(*this, target.x2, at.x - readInt(target.x));
        setMillimetres(*this, target.y2, at.y - readInt(target.y));
    };
    {
        Waiting waiting(*this);
        waitForPress(0, writeCorner, sender);
        writeCorner(presses.first);
        progress = 1;
        // A pick started inside this wait leaves onetime at 0: the second
        // wait then ends at once, at that pick's last press.
        waitForPress(1, writeSize, sender);
        writeSize(presses.last);
        progress = 2;
    }

    input = modal([&] {
        return dialogs().inputBox(tr("Depth"), tr("Depth of the hole :"),
                                  QString());
    });
    writeText(target.z, input);
    progress = 0;
    onetime = 0;
    validate(sender);
    if (picksWaiting > 0)
        Shape1->setFocus(Qt::OtherFocusReason); // the pick around this one goes on
    else
        typeNext(target.z);
}

void TFrame2::startpick(QObject *sender)
{
    if (xtrou1->isEnabled())
        pickTwoPoints(slotHole2(), tr("Note: This pick will works only for the second hole"),
                      placed, sender);
    else
        pickTwoPoints(slotHole1(), tr("Note: This pick will works only for the first hole"),
                      placed, sender);
}

// A press of any button on the work area, or on a marker lying over it (the
// markers let presses through), on the millimetre under the pointer.
void TFrame2::pickonscreen2(QObject *)
{
    cursorpos = QCursor::pos();
    const plate::PickPoint at = plateUnder(cursorpos);
    if (picksWaiting > 0)
        setPickPoint(at);
    pressPickPoint(at);
}

} // namespace perciva
