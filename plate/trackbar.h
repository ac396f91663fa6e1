#pragma once
// The track bars of the plate view. A bar draws its own groove, ticks and
// handle so that the handle stands level with the plate point its value sets
// (2 pixels per millimetre from the plate's corner), wherever the origin has
// moved the bar and however it has stretched it; the mouse maps back the same
// way. Keys and the wheel work as on any slider. A bar lets go of a press
// (its paging and its drag) once it loses the mouse: a modal box or dialog
// opening, the window losing the keyboard, the focus moving on, the bar
// hidden or disabled. The release then goes elsewhere or nowhere, so one
// press gives at most one page step.

#include <QSlider>
#include <optional>
#include <utility>

namespace perciva::plate {

class TTrackBar : public QSlider {
    Q_OBJECT
public:
    // `zero`: the pixel of the bar's parent, along the bar, where the plate's
    // corner lies (value 0).
    TTrackBar(Qt::Orientation orientation, int zero, QWidget *parent);

    // The handle and the groove, in the bar's own coordinates. The handle is
    // centred on the plate point of the bar's position, or, when that point
    // lies beyond the bar, at the bar's nearest end.
    QRect handleRect() const;
    QRect grooveRect() const;

    static constexpr int kHandleLength = 11;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    bool event(QEvent *event) override;

private:
    int start() const; // the bar's left or top in its parent
    int length() const;
    int along(QPointF point) const;
    // The plate point of `value`, from the bar's start, kept on the bar.
    int pixelOf(int value) const;
    int handleCentre() const;
    QRect acrossBand(int from, int to) const;
    std::pair<int, int> handleBand() const;
    void stopPagingWhenReached();
    void letGo();

    int zero_;
    int dragOffset_ = 0;
    std::optional<int> pagingTowards_; // pressed beside the handle
};

} // namespace perciva::plate
