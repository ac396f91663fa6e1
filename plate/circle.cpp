// The circle: "DRAW A CIRCLE" opens it and picks its box on the plate view,
// "DELETE CIRCLE" closes it.

#include "unit2.h"

#include <QLineEdit>
#include <QPushButton>

namespace perciva {

void TFrame2::openCircle()
{
    const SlotControls slot = slotCircle();
    for (QLineEdit *e : slot.edits())
        layout::setTop(e, circle->y() - 30);
    for (QLineEdit *e : slot.edits())
        e->setEnabled(true);
    circle->setEnabled(false);
    delcircle->setEnabled(true);
}

// The circle is open before its pick starts, so validate draws the ellipse
// during both waits. Its progress is a count of its own; `placed` belongs to
// the hole pick.
void TFrame2::circledraw(QObject *sender)
{
    openCircle();
    std::int32_t progress = 0;
    pickTwoPoints(slotCircle(), tr("Note: This pick will works only for the circular hole"),
                  progress, sender);
}

// The texts stay; the ellipse shrinks to nothing.
void TFrame2::delecircle(QObject *)
{
    const SlotControls slot = slotCircle();
    for (QLineEdit *e : slot.edits())
        layout::setTop(e, xtrou->y());
    for (QLineEdit *e : slot.edits())
        e->setEnabled(false);
    circle->setEnabled(true);
    delcircle->setEnabled(false);
    layout::setWidth(Shape3, 0);
    layout::setHeight(Shape3, 0);
}

} // namespace perciva
