#include "accessiblenames.h"

#include "accessibility.h"
#include "controls.h"
#include "jobrecords.h"
#include "trackbar.h"
#include "unit2.h"

#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

namespace perciva::accessibility {

namespace {

// Every control a person can reach, and the drawings of the plate view, in
// the program's own words: the plate editor's controls as both editions name
// them, then this frame's own. A button with a caption is named by its
// caption (READY becomes DISCONNECT); those without words are named here.
void nameControls(TFrame2 &f)
{
    namePlateEditor(f.names(), f);
    // A message names the circle's edits as the messages about a job file
    // do ("Circle, X2 (mm)").
    auto field = [](const char *column) {
        return QString::fromStdString(jobfile::slotFieldName(jobfile::kCircleName, column));
    };
    f.names().name({
        {f.PageControl1, QT_TR_NOOP("Tabs"),
         QT_TR_NOOP("INIT, SLICER, LOG and CONTROL; Ctrl+Tab shows the next")},

        // SLICER tab, top strip.
        {f.SpeedButton1, kCaption,
         QT_TR_NOOP("Set every value back to 0 and the work area to the whole plate")},
        {f.SpeedButton2, kCaption, QT_TR_NOOP("Save the job to a file")},
        {f.SpeedButton3, kCaption, QT_TR_NOOP("Load a job from a file")},
        {f.SpeedButton4, kCaption, QT_TR_NOOP("End the program without saving")},
        {f.ToggleBox1, kCaption, QT_TR_NOOP("Send every line of a saved job file to the machine")},

        // TROU: the circle row and the buttons of this edition.
        {f.xtrou2, QT_TR_NOOP("Circle X (mm)"),
         QT_TR_NOOP("Left edge of the circle's box from the work area's left edge"), field("X")},
        {f.ytrou2, QT_TR_NOOP("Circle Y (mm)"),
         QT_TR_NOOP("Top edge of the circle's box from the work area's top edge"), field("Y")},
        {f.xtroufin2, QT_TR_NOOP("Circle width X2 (mm)"), "", field("X2")},
        {f.ytroufin2, QT_TR_NOOP("Circle height Y2 (mm)"), "", field("Y2")},
        {f.ztrou2, QT_TR_NOOP("Circle depth Z (mm)"), "", field("Z")},
        {f.Button1, kCaption,
         QT_TR_NOOP("Pick a hole's two corners on the plate with the mouse, then type its depth")},
        {f.circle, kCaption, QT_TR_NOOP("Open the circle row and pick its box on the plate with the mouse")},
        {f.delcircle, kCaption, QT_TR_NOOP("Close the circle row")},
        {f.Memo1, QT_TR_NOOP("Loaded job file"), QT_TR_NOOP("The lines of the last job file loaded")},

        // SLICER: the plate view.
        {f.Image1, QT_TR_NOOP("Open the user guide"),
         QT_TR_NOOP("The logo: opens the user guide that comes with the program")},
        {f.Shape3, QT_TR_NOOP("Circle")},

        // LOG tab.
        {f.Memo2, QT_TR_NOOP("LOG"), QT_TR_NOOP("What the machine sends")},

        // CONTROL tab.
        {f.Panel1, QT_TR_NOOP("Jog pad")},
        {f.Button6, QT_TR_NOOP("Jog Y -5 mm"), QT_TR_NOOP("Move up 5 mm")},
        {f.Button7, QT_TR_NOOP("Jog Y +5 mm"), QT_TR_NOOP("Move down 5 mm")},
        {f.Button5, QT_TR_NOOP("Jog X -5 mm"), QT_TR_NOOP("Move left 5 mm")},
        {f.Button4, QT_TR_NOOP("Jog X +5 mm"), QT_TR_NOOP("Move right 5 mm")},
        {f.Button2, QT_TR_NOOP("Jog Z +5 mm"), QT_TR_NOOP("Move the tool up 5 mm")},
        {f.Button3, QT_TR_NOOP("Jog Z -5 mm"), QT_TR_NOOP("Move the tool down 5 mm")},
        {f.ToggleBox2, kCaption, QT_TR_NOOP("Pressed down sends on, released sends off")},
        {f.CLEAR, kCaption, QT_TR_NOOP("Wipe the jog trace and set the position back to 0, 0, 40")},
        {f.Shape4, QT_TR_NOOP("Jog trace"), QT_TR_NOOP("Every jog since the last wipe, 2 pixels per mm")},
        {f.positiononx, QT_TR_NOOP("Position X (mm)")},
        {f.positionony, QT_TR_NOOP("Position Y (mm)")},
        {f.positiononz, QT_TR_NOOP("Position Z (mm)")},
        {f.ONOFF, QT_TR_NOOP("On or off"),
         QT_TR_NOOP("True after O/I was pressed down, False after it was released")},
        {f.Edit3, QT_TR_NOOP("Text for the TEXT test")},
        {f.Button9, kCaption, QT_TR_NOOP("Start the chosen test")},
        {f.Button8, kCaption, QT_TR_NOOP("Connect to the machine, or disconnect")},
    });
}

// Each tab in reading order: left to right, then down; a group's controls
// together. Hidden and disabled controls are passed over when Tab moves.
void orderTabs(TFrame2 &f)
{
    setTabOrder({f.SpeedButton1, f.SpeedButton2, f.SpeedButton3, f.SpeedButton4, f.ToggleBox1,
                 f.xtrou, f.ytrou, f.xtroufin, f.ytroufin, f.ztrou,
                 f.xtrou1, f.ytrou1, f.xtroufin1, f.ytroufin1, f.ztrou1,
                 f.ok, f.new_, f.del, f.Button1,
                 f.xtrou2, f.ytrou2, f.xtroufin2, f.ytroufin2, f.ztrou2,
                 f.circle, f.delcircle, f.Memo1, f.xorigin, f.yorigin, f.center,
                 f.Image1, f.Shape1, f.Edit1, f.TrackBar1, f.TrackBar2, f.Edit2, f.zedit});
    // The jog pad row by row, then the tests, then the position display.
    setTabOrder({f.stopwaiting, f.Button8, f.Button6, f.Button2, f.Button5, f.ToggleBox2,
                 f.Button4, f.Button3, f.Button7, f.CLEAR,
                 f.RadioButton1, f.RadioButton2, f.RadioButton3, f.RadioButton4,
                 f.RadioButton5, f.RadioButton6, f.Edit3, f.Button9,
                 f.positiononx, f.positionony, f.positiononz, f.ONOFF});
}

// While "Waiting for task end" covers the jog pad, Tab passes over the
// buttons under it, as a pointer cannot reach them either.
class CoveredPad : public QObject {
public:
    CoveredPad(TFrame2 &f) : QObject(&f), f_(f) { f.Panel2->installEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Show || event->type() == QEvent::Hide) {
            const bool covered = event->type() == QEvent::Show;
            for (QAbstractButton *b : f_.Panel1->findChildren<QAbstractButton *>())
                b->setFocusPolicy(covered ? Qt::NoFocus : Qt::StrongFocus);
        }
        return false;
    }

private:
    TFrame2 &f_;
};

} // namespace

void makeAccessible(TFrame2 &f)
{
    setRole(f.ToggleBox1, Role::PushButton);
    rolePlateEditor(f);
    nameControls(f);
    orderTabs(f);
    pressButtonsOnEnter(&f);
    f.Image1->setFocusPolicy(Qt::TabFocus);
    // The plate view is reached by Tab; a pick gives it the focus for its
    // keyboard presses.
    f.Shape1->setFocusPolicy(Qt::TabFocus);
    // Tab leaves the memos instead of typing a tab into them. The loaded
    // lines are read with a caret, which also shows where the focus is.
    f.Memo1->setTabChangesFocus(true);
    f.Memo1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    f.Memo2->setTabChangesFocus(true);
    new CoveredPad(f);
    keepPlateViewDescribed(f, {f.Shape1, f.trou1, f.trou2, f.Shape3});
    f.names().checkEveryEditNamed(&f);
}

} // namespace perciva::accessibility
