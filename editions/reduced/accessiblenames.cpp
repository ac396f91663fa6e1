#include "accessiblenames.h"

#include "accessibility.h"
#include "trackbar.h"
#include "unit2.h"

#include <QLineEdit>
#include <QPushButton>

namespace perciva::accessibility {

namespace {

// Every control a person can reach, and the drawings of the plate view, in
// the program's own words. A button with a caption is named by its caption.
void nameControls(TFrame2 &f)
{
    applyTexts(&f, {
        // TROU: the hole rows, measured from the work area's top-left corner.
        {"xtrou", "Hole 1 X (mm)", "Left edge of hole 1 from the work area's left edge"},
        {"ytrou", "Hole 1 Y (mm)", "Top edge of hole 1 from the work area's top edge"},
        {"xtroufin", "Hole 1 width X2 (mm)"},
        {"ytroufin", "Hole 1 height Y2 (mm)"},
        {"ztrou", "Hole 1 depth Z (mm)"},
        {"xtrou1", "Hole 2 X (mm)", "Left edge of hole 2 from the work area's left edge"},
        {"ytrou1", "Hole 2 Y (mm)", "Top edge of hole 2 from the work area's top edge"},
        {"xtroufin1", "Hole 2 width X2 (mm)"},
        {"ytroufin1", "Hole 2 height Y2 (mm)"},
        {"ztrou1", "Hole 2 depth Z (mm)"},
        {"ok", kCaption, "Fit every open hole into the work area and draw it"},
        {"new", kCaption, "Open the next hole row"},
        {"del", kCaption, "Close the last opened hole row"},
        {"save", kCaption, "Save the job to the file test.txt"},
        {"loadfile", kCaption, "Load the job from the file test.txt"},
        {"xorigin", "Origin X (mm)", "Left edge of the work area on the plate"},
        {"yorigin", "Origin Y (mm)", "Top edge of the work area on the plate"},
        {"center", kCaption, "Centre a work area of half the plate"},

        // SLICER: the plate view.
        {"Image1", "Logo", "Open the program's web page"},
        {"TrackBar1", "Work area right edge X (mm)", "Where the work area ends on the plate, left to right"},
        {"TrackBar2", "Work area bottom edge Y (mm)", "Where the work area ends on the plate, top to bottom"},
        {"Edit1", "Work area width (mm)"},
        {"Edit2", "Work area height (mm)"},
        {"zedit", "Plate Z (mm)", "Thickness of the plate, added to each hole's depth in the job file"},
        {"Shape2", "Plate", "Plate: 270 x 150 mm"},
        {"Shape1", "Work area"},
        {"trou1", "Hole 1"},
        {"trou2", "Hole 2"},
    });
}

// Reading order: the hole rows left to right, their buttons, the origin,
// SAVE and LOAD at the foot of the box, then the plate view.
void orderTabs(TFrame2 &f)
{
    setTabOrder({f.xtrou, f.ytrou, f.xtroufin, f.ytroufin, f.ztrou,
                 f.xtrou1, f.ytrou1, f.xtroufin1, f.ytroufin1, f.ztrou1,
                 f.ok, f.new_, f.del, f.xorigin, f.yorigin, f.center, f.save, f.loadfile,
                 f.Image1, f.Edit1, f.TrackBar1, f.TrackBar2, f.Edit2, f.zedit});
}

} // namespace

void makeAccessible(TFrame2 &f)
{
    nameControls(f);
    orderTabs(f);
    pressButtonsOnEnter(&f);
    f.Image1->setFocusPolicy(Qt::TabFocus);
    describePlateView(f);
    watchShapes(&f, {f.Shape1, f.trou1, f.trou2}, [&f] { describePlateView(f); });
}

} // namespace perciva::accessibility
