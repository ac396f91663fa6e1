#pragma once
// What a screen reader and a keyboard user need of a frame, shared by the
// frames of both editions: accessible names and descriptions given from one
// table per frame (the frame's ControlNames, which the messages read too),
// the plate view described in words, the Tab order, and buttons that Enter
// presses as well as Space.

#include "slots.h"

#include <QLineEdit>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>

class QWidget;

namespace perciva {
class ControlNames;
struct PlateEditorControls;
}

namespace perciva::accessibility {

// Names the plate editor's controls that both editions share, the same in
// each: the two hole rows and their buttons, the origin and the plate view.
void namePlateEditor(ControlNames &names, const PlateEditorControls &c);

// Roles that a control's own class would announce wrongly.
enum class Role {
    // A push button, whatever its look: EXECUTE stays down while it sends,
    // but its checked state means nothing to the pupil and is not announced.
    PushButton,
    // A link that opens a page (the logo).
    Link,
    // The main window: a frame, named by its title.
    Frame,
    // The status line: its text is its name, and each change is spoken.
    StatusLine,
};
// At any time: an accessible interface Qt made for the control before is
// replaced by one with the role.
void setRole(QWidget *control, Role role);

// The rows of edits in `rows` lie stacked where they are closed (disabled):
// a screen reader hears only the open rows. A closed row's edits are left out
// of `rows`' accessible children, and each edit that opens or closes is
// announced as shown or hidden. The layout and the edits stay as they are.
void hideClosedRows(QWidget *rows, const QList<QLineEdit *> &edits);

// The roles and the closed rows of the plate editor, the same in both
// editions: the logo a link, the status line, the hole and circle rows of
// the TROU box read only while open.
template <class Frame>
void rolePlateEditor(Frame &f)
{
    setRole(f.Image1, Role::Link);
    setRole(f.statusLine(), Role::StatusLine);
    QList<QLineEdit *> rowEdits;
    for (const SlotControls &slot : f.fittedSlots())
        rowEdits << slot.edits();
    hideClosedRows(f.GroupBox1->client(), rowEdits);
}

// Tab moves through `controls` in this order (disabled and hidden ones are
// passed over, as always).
void setTabOrder(std::initializer_list<QWidget *> controls);

// Enter and Return press the focused button of `root` as Space does, and
// every button and the logo can take the focus from the keyboard.
void pressButtonsOnEnter(QWidget *root);

// What the plate view draws, in words, as the descriptions of each slot
// marker and of the work area, which lists them all, e.g. "Hole 1: 40 x 25 mm at 10, 10, depth 3".
// The marker's own accessible name begins its description.
QString workAreaText(const QWidget *area);
QString markerText(const SlotControls &slot, const QWidget *area);
// Sets a description only when it changes (each change is announced).
void setDescription(QWidget *control, const QString &description);

// Brings the descriptions of the plate view up to date; validate runs it after
// every redraw, and a watch on the shapes runs it when one moves, resizes,
// shows or hides (an origin change or DEL, which draw without validate).
template <class Frame>
void describePlateView(Frame &f)
{
    // The work area tells the whole view: itself, then each open hole and the
    // circle; while a pick waits, the pick point instead.
    QStringList view{workAreaText(f.Shape1)};
    QStringList circle;
    for (const SlotControls &slot : f.fittedSlots()) {
        const QString told = markerText(slot, f.Shape1);
        setDescription(slot.marker, told);
        if (slot.x->isEnabled())
            (slot.captionPanel ? view : circle) << told;
    }
    view << circle;
    setDescription(f.Shape1, f.pickPoint.isEmpty() ? view.join(QStringLiteral(". ")) : f.pickPoint);
}

// Runs `describe` whenever one of `shapes` moves, resizes, shows, hides or
// is enabled or disabled.
void watchShapes(QWidget *owner, std::initializer_list<QWidget *> shapes,
                 std::function<void()> describe);

// The plate view described now, and again whenever one of `shapes` moves,
// resizes, shows or hides, and whenever a slot opens or closes (its X edit
// is enabled or disabled: NEW shows a marker before it opens the row).
template <class Frame>
void keepPlateViewDescribed(Frame &f, std::initializer_list<QWidget *> shapes)
{
    describePlateView(f);
    watchShapes(&f, shapes, [&f] { describePlateView(f); });
    for (const SlotControls &slot : f.fittedSlots())
        watchShapes(&f, {slot.x}, [&f] { describePlateView(f); });
}

} // namespace perciva::accessibility
