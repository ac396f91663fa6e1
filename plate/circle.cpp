// The circle: "DRAW A CIRCLE" and "DELETE CIRCLE".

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

void TFrame2::circledraw(QObject *) {}
void TFrame2::delecircle(QObject *) {}

} // namespace perciva
