#pragma once
// The pieces of the plate view that show a job, as perciva's SLICER tab and
// the machine simulator's window both draw them: the plate, the work area
// over it, the two hole markers (captioned with their depth) and the
// circle's ellipse. Each is made a child of `parent`, over the children
// made before it.

#include <QPoint>

class QWidget;

namespace perciva {
class TPanel;
class TShape;
} // namespace perciva

namespace perciva::plate {

// The whole plate (270 x 150 mm, 540 x 300 pixels), grey, its top-left corner
// at `corner`.
TShape *plateShape(QWidget *parent, QPoint corner);
// The work area, white, at first over the whole plate.
TShape *workAreaShape(QWidget *parent, QPoint corner);
// The marker of hole slot 1 (slot 0) or hole slot 2 (slot 1): hidden until a
// slot opens; a press on it goes through to the work area beneath.
TPanel *holeMarker(QWidget *parent, int slot);
// The circle's ellipse, green, of no size until it is placed; presses go
// through it.
TShape *circleShape(QWidget *parent);

} // namespace perciva::plate
