// "DEL" of the reduced edition: closes the last opened hole slot and keeps
// its texts, so that a later "NEW" reopens it as it was. "OK" goes with
// hole slot 1.

#include "unit2.h"

#include <QLineEdit>
#include <QPushButton>

namespace perciva {

using namespace layout;

void TFrame2::delClick(QObject *)
{
    if (new_->y() == 110) {
        const SlotControls slot = slotHole2();
        for (QLineEdit *e : slot.edits())
            moveBy(e, 0, -30);
        trou2->hide();
        for (QLineEdit *e : slot.edits())
            e->setEnabled(false);
        new_->setEnabled(true);
        for (QWidget *b : rowShiftButtons())
            moveBy(b, 0, -30);
        return;
    }
    for (QLineEdit *e : slotHole1().edits())
        e->setEnabled(false);
    trou1->hide();
    ok->setEnabled(false);
    del->setEnabled(false);
}

} // namespace perciva
