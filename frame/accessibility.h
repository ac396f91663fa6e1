#pragma once
// What a screen reader and a keyboard user need of a frame, shared by the
// frames of both editions: accessible names and descriptions given from one
// table per frame, the plate view described in words, the Tab order, and
// buttons that Enter presses as well as Space.

#include "slots.h"

#include <QString>
#include <functional>
#include <initializer_list>

class QWidget;

namespace perciva::accessibility {

// One row of a frame's table: a control by object name, the name a screen
// reader says for it and, where it helps, a longer description.
inline constexpr const char *kCaption = nullptr; // named by its own caption
struct Text {
    const char *object;
    const char *name;
    const char *description = "";
};

// Gives every control of `root` named in `table` its name and description.
// A row naming no control of `root` is a fault of the table: it stops the
// program in a debug build and is reported otherwise.
void applyTexts(QWidget *root, std::initializer_list<Text> table);

// Names the plate editor's controls that both editions share, the same in
// each: the two hole rows and their buttons, the origin and the plate view.
void namePlateEditor(QWidget *root);

// Tab moves through `controls` in this order (disabled and hidden ones are
// passed over, as always).
void setTabOrder(std::initializer_list<QWidget *> controls);

// Enter and Return press the focused button of `root` as Space does, and
// every button and the logo can take the focus from the keyboard.
void pressButtonsOnEnter(QWidget *root);

// What the plate view draws, in words, as the descriptions of the work area
// and of each slot marker, e.g. "Hole 1: 40 x 25 mm at 10, 10, depth 3".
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
    setDescription(f.Shape1, f.pickPoint.isEmpty() ? workAreaText(f.Shape1) : f.pickPoint);
    for (const SlotControls &slot : f.fittedSlots())
        setDescription(slot.marker, markerText(slot, f.Shape1));
}

// Runs `describe` whenever one of `shapes` moves, resizes, shows or hides.
void watchShapes(QWidget *owner, std::initializer_list<QWidget *> shapes,
                 std::function<void()> describe);

// The plate view described now, and again whenever one of `shapes` moves,
// resizes, shows or hides.
template <class Frame>
void keepPlateViewDescribed(Frame &f, std::initializer_list<QWidget *> shapes)
{
    describePlateView(f);
    watchShapes(&f, shapes, [&f] { describePlateView(f); });
}

} // namespace perciva::accessibility
