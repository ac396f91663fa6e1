#include "trackbar.h"

#include "platemath.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>
#include <QtMath>
#include <algorithm>

namespace perciva::plate {

namespace {
constexpr int kHalf = TTrackBar::kHandleLength / 2;
constexpr int kTick = 5;       // length of a tick mark
constexpr int kBandMost = 20;  // the handle's extent across the bar, at most
constexpr int kGroove = 4;     // the groove's thickness
} // namespace

TTrackBar::TTrackBar(Qt::Orientation orientation, int zero, QWidget *parent)
    : QSlider(orientation, parent), zero_(zero)
{
    connect(this, &QAbstractSlider::actionTriggered, this, [this] { stopPagingWhenReached(); });
}

int TTrackBar::start() const { return orientation() == Qt::Horizontal ? x() : y(); }
int TTrackBar::length() const { return orientation() == Qt::Horizontal ? width() : height(); }

int TTrackBar::along(QPointF point) const
{
    return qFloor(orientation() == Qt::Horizontal ? point.x() : point.y());
}

int TTrackBar::pixelOf(int value) const
{
    const std::int64_t pixel = trackBarPixel(zero_, start(), value);
    return static_cast<int>(std::clamp<std::int64_t>(pixel, kHalf, std::max(kHalf, length() - 1 - kHalf)));
}

int TTrackBar::handleCentre() const { return pixelOf(sliderPosition()); }

// The handle's extent across the bar: clear of the tick marks, at most
// kBandMost, on the side away from ticks drawn on one side only.
std::pair<int, int> TTrackBar::handleBand() const
{
    const int thickness = orientation() == Qt::Horizontal ? height() : width();
    const TickPosition ticks = tickPosition();
    const int before = (ticks & TicksAbove) ? kTick + 2 : 2;
    const int after = (ticks & TicksBelow) ? kTick + 2 : 2;
    int from = before;
    int to = std::max(from + 1, thickness - after);
    if (to - from > kBandMost) {
        if (ticks == TicksBelow)
            to = from + kBandMost;
        else if (ticks == TicksAbove)
            from = to - kBandMost;
        else {
            from = (thickness - kBandMost) / 2;
            to = from + kBandMost;
        }
    }
    return {from, to};
}

// A rectangle from `from` to `to` along the bar (both included) across the
// handle's band.
QRect TTrackBar::acrossBand(int from, int to) const
{
    const auto [across0, across1] = handleBand();
    if (orientation() == Qt::Horizontal)
        return QRect(QPoint(from, across0), QPoint(to, across1 - 1));
    return QRect(QPoint(across0, from), QPoint(across1 - 1, to));
}

QRect TTrackBar::handleRect() const
{
    const int c = handleCentre();
    return acrossBand(c - kHalf, c + kHalf);
}

QRect TTrackBar::grooveRect() const
{
    const QRect band = acrossBand(pixelOf(minimum()) - kHalf, pixelOf(maximum()) + kHalf);
    if (orientation() == Qt::Horizontal) {
        const int top = band.center().y() - kGroove / 2;
        return QRect(band.left(), top, band.width(), kGroove);
    }
    const int left = band.center().x() - kGroove / 2;
    return QRect(left, band.top(), kGroove, band.height());
}

void TTrackBar::paintEvent(QPaintEvent *event)
{
    QStyleOption option;
    option.initFrom(this);
    const QPalette &pal = option.palette;
    QPainter painter(this);
    const bool horizontal = orientation() == Qt::Horizontal;

    painter.setPen(pal.color(QPalette::Dark));
    painter.setBrush(pal.color(QPalette::Mid));
    painter.drawRect(grooveRect().adjusted(0, 0, -1, -1));

    // Tick marks at the plate points of every tick interval from the
    // minimum, only those in the part to repaint.
    const TickPosition ticks = tickPosition();
    if (ticks != NoTicks && tickInterval() > 0) {
        const QRect dirty = event->rect();
        const int first = horizontal ? dirty.left() : dirty.top();
        const int last = horizontal ? dirty.right() : dirty.bottom();
        const int thickness = horizontal ? height() : width();
        painter.setPen(pal.color(QPalette::WindowText));
        auto tick = [&](int at, int from, int to) {
            if (horizontal)
                painter.drawLine(at, from, at, to);
            else
                painter.drawLine(from, at, to, at);
        };
        const auto [band0, band1] = handleBand();
        const std::int64_t step = tickInterval();
        // Skip straight to the first tick that can lie in the dirty part.
        std::int64_t value = minimum();
        const std::int64_t firstValue = trackBarValueAt(zero_, start(), first, minimum(), maximum());
        if (firstValue > value)
            value += (firstValue - value) / step * step;
        for (; value <= maximum(); value += step) {
            const std::int64_t at = trackBarPixel(zero_, start(), value);
            if (at > last)
                break;
            if (at < first)
                continue;
            if (ticks & TicksAbove)
                tick(int(at), band0 - 2 - kTick, band0 - 3);
            if (ticks & TicksBelow)
                tick(int(at), band1 + 1, std::min(band1 + kTick, thickness - 1));
        }
    }

    // The handle, with a line across it on the plate point itself.
    const QRect handle = handleRect();
    const bool active = hasFocus() || isSliderDown();
    painter.setPen(pal.color(active ? QPalette::Highlight : QPalette::Dark));
    painter.setBrush(pal.color(QPalette::Button));
    painter.drawRect(handle.adjusted(0, 0, -1, -1));
    painter.setPen(pal.color(QPalette::ButtonText));
    const int c = handleCentre();
    if (horizontal)
        painter.drawLine(c, handle.top() + 2, c, handle.bottom() - 2);
    else
        painter.drawLine(handle.left() + 2, c, handle.right() - 2, c);
}

// The left button on the handle drags it; beside the handle it moves the
// position a page at a time towards the pointer while the button is held.
void TTrackBar::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || maximum() == minimum()) {
        event->ignore();
        return;
    }
    event->accept();
    const int at = along(event->position());
    if (handleRect().contains(event->position().toPoint())) {
        dragOffset_ = at - handleCentre();
        setSliderDown(true);
        return;
    }
    pagingTowards_ = at;
    const SliderAction action = at > handleCentre() ? SliderPageStepAdd : SliderPageStepSub;
    setRepeatAction(action);
    triggerAction(action);
}

void TTrackBar::mouseMoveEvent(QMouseEvent *event)
{
    if (!isSliderDown()) {
        event->ignore();
        return;
    }
    event->accept();
    const int pixel = along(event->position()) - dragOffset_;
    setSliderPosition(int(trackBarValueAt(zero_, start(), pixel, minimum(), maximum())));
}

void TTrackBar::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    event->accept();
    letGo();
}

// Ends paging and dragging, as a release does.
void TTrackBar::letGo()
{
    pagingTowards_.reset();
    setRepeatAction(SliderNoAction);
    if (isSliderDown())
        setSliderDown(false);
}

// The events by which the bar loses the mouse. A modal window blocks the
// bar's window (WindowBlocked reaches every widget in it) and takes the
// release; the others move the mouse's owner or the keyboard elsewhere.
bool TTrackBar::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::WindowBlocked:
    case QEvent::WindowDeactivate:
    case QEvent::FocusOut:
    case QEvent::Hide:
        letGo();
        break;
    case QEvent::EnabledChange:
        if (!isEnabled())
            letGo();
        break;
    default:
        break;
    }
    return QSlider::event(event);
}

// Paging ends once the handle has reached the pointer.
void TTrackBar::stopPagingWhenReached()
{
    if (!pagingTowards_)
        return;
    const int c = handleCentre();
    const bool reached = repeatAction() == SliderPageStepAdd ? c + kHalf >= *pagingTowards_
                                                               : c - kHalf <= *pagingTowards_;
    if (reached || sliderPosition() == minimum() || sliderPosition() == maximum()) {
        setRepeatAction(SliderNoAction);
        pagingTowards_.reset();
    }
}

// The handle's place on the bar depends on where the bar stands.
void TTrackBar::moveEvent(QMoveEvent *event)
{
    QSlider::moveEvent(event);
    update();
}

} // namespace perciva::plate
