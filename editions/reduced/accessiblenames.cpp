#include "accessiblenames.h"

#include "accessibility.h"
#include "controls.h"
#include "trackbar.h"
#include "unit2.h"

#include <QLineEdit>
#include <QPushButton>

namespace perciva::accessibility {

namespace {

// Every control a person can reach, and the drawings of the plate view, in
// the program's own words: the plate editor's controls as both editions name
// them, then this frame's own. A button with a caption is named by its
// caption.
void nameControls(TFrame2 &f)
{
    namePlateEditor(f.names(), f);
    f.names().name({
        // TROU: the buttons of this edition.
        {f.save, kCaption, QT_TR_NOOP("Save the job to the file test.txt")},
        {f.loadfile, kCaption, QT_TR_NOOP("Load the job from the file test.txt")},

        // SLICER: the plate view.
        {f.Image1, QT_TR_NOOP("Logo"), QT_TR_NOOP("Open the program's web page")},
    });
}

// Reading order: the hole rows left to right, their buttons, the origin,
// SAVE and LOAD at the foot of the box, then the plate view.
void orderTabs(TFrame2 &f)
{
    setTabOrder({f.xtrou, f.ytrou, f.xtroufin, f.ytroufin, f.ztrou,
                 f.xtrou1, f.ytrou1, f.xtroufin1, f.ytroufin1, f.ztrou1,
                 f.ok, f.new_, f.del, f.xorigin, f.yorigin, f.center, f.save, f.loadfile,
                 f.Image1, f.Shape1, f.Edit1, f.TrackBar1, f.TrackBar2, f.Edit2, f.zedit});
}

} // namespace

void makeAccessible(TFrame2 &f)
{
    // Roles first: naming a control already makes its accessible interface.
    rolePlateEditor(f);
    nameControls(f);
    orderTabs(f);
    pressButtonsOnEnter(&f);
    f.Image1->setFocusPolicy(Qt::TabFocus);
    // The plate view is reached by Tab: its description tells the work area
    // and every open hole.
    f.Shape1->setFocusPolicy(Qt::TabFocus);
    keepPlateViewDescribed(f, {f.Shape1, f.trou1, f.trou2});
    f.names().checkEveryEditNamed(&f);
}

} // namespace perciva::accessibility
