/*
 * Makes the widgets that draw a job, giving each a fixed object name and a starting place. The
 * plate and the work area start on the same rectangle, so the one made later covers the other
 * until its geometry changes. The markers and the ellipse start at one fixed spot with next to no
 * size, so they mark nothing until a caller sets their geometry.
 */
#include "platepicture.h"

#include "controls.h"
#include "platemath.h"

namespace perciva::plate {

namespace {

const QSize kPlatePixels(kPlateWidthMm * kPixelsPerMm, kPlateHeightMm * kPixelsPerMm);

} // namespace

TShape *plateShape(QWidget *parent, QPoint corner)
{
    auto *shape = new TShape(TShape::Kind::Rectangle,
                             parent->palette().color(QPalette::Disabled, QPalette::WindowText), parent);
    shape->setObjectName(QStringLiteral("Shape2"));
    shape->setGeometry(QRect(corner, kPlatePixels));
    return shape;
}

TShape *workAreaShape(QWidget *parent, QPoint corner)
{
    auto *shape = new TShape(TShape::Kind::Rectangle, Qt::white, parent);
    shape->setObjectName(QStringLiteral("Shape1"));
    shape->setGeometry(QRect(corner, kPlatePixels));
    return shape;
}

TPanel *holeMarker(QWidget *parent, int slot)
{
    // Any slot other than 0 counts as the second: blue, named trou2 and captioned in white.
    const QColor colour = slot == 0 ? parent->palette().color(QPalette::Highlight) : QColor(Qt::blue);
    auto *marker = new TPanel(QStringLiteral(" "), colour, parent);
    marker->setObjectName(slot == 0 ? QStringLiteral("trou1") : QStringLiteral("trou2"));
    marker->setGeometry(264, 200, 1, 1);
    marker->setFrameStyle(QFrame::NoFrame);
    marker->setAttribute(Qt::WA_TransparentForMouseEvents);
    marker->hide();
    if (slot != 0)
        marker->setStyleSheet(QStringLiteral("color: white"));
    return marker;
}

TShape *circleShape(QWidget *parent)
{
    auto *shape = new TShape(TShape::Kind::Ellipse, Qt::green, parent);
    shape->setObjectName(QStringLiteral("Shape3"));
    shape->setGeometry(264, 200, 0, 0);
    shape->setAttribute(Qt::WA_TransparentForMouseEvents);
    return shape;
}

} // namespace perciva::plate
