// "NEW FILE": every coordinate, depth and origin back to 0 and the work area
// back to the whole plate. Each write that changes a value runs its change
// handler at once, so the origin and track-bar chains do their work in the
// middle; which slots are open stays as it is.

#include "unit2.h"

#include "trackbar.h"

#include <QLineEdit>
#include <QSlider>

namespace perciva {

void TFrame2::newfile(QObject *sender)
{
    for (QLineEdit *e : {xorigin, yorigin, zedit, xtrou, ytrou, ztrou, xtrou1, ytrou1, ztrou1,
                         xtrou2, ytrou2, ztrou2, xtroufin1, ytroufin1, xtroufin, ytroufin,
                         xtroufin2, ytroufin2})
        writeText(e, QStringLiteral("0"));
    writePosition(TrackBar1, TrackBar1->maximum());
    writePosition(TrackBar2, TrackBar2->maximum());
    validate(sender);
    announce(tr("New job: every value 0, the work area the whole plate"));
}

} // namespace perciva
