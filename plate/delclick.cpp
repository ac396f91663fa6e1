// "DEL": closes the last opened hole slot and zeroes its edits.

#include "unit2.h"

#include <QLineEdit>
#include <QPushButton>

namespace perciva {

using namespace layout;

void TFrame2::delClick(QObject *)
{
    // The height of new_ tells which slot to close: at 110 it is the second, at any other height
    // the first.
    if (new_->y() == 110) {
        const SlotControls slot = slotHole2();
        for (QLineEdit *e : slot.edits())
            moveBy(e, 0, -30);
        trou2->hide();
        for (QLineEdit *e : slot.edits())
            e->setEnabled(false);
        for (QLineEdit *e : slot.edits())
            writeText(e, QStringLiteral("0"));
        new_->setEnabled(true);
        for (QWidget *b : rowShiftButtons())
            moveBy(b, 0, -30);
        // One slot for each click: the first slot and del stay as they are.
        return;
    }
    // Nothing moves here, unlike above: the edits are zeroed and disabled where they stand.
    const SlotControls slot = slotHole1();
    for (QLineEdit *e : slot.edits())
        writeText(e, QStringLiteral("0"));
    for (QLineEdit *e : slot.edits())
        e->setEnabled(false);
    trou1->hide();
    del->setEnabled(false);
}

} // namespace perciva
