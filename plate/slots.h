#pragma once
// A slot: a row of five edits and the marker that draws it on the plate view.

#include <QList>

class QLineEdit;
class QWidget;

namespace perciva {

class TPanel;

struct SlotControls {
    QLineEdit *x;
    QLineEdit *y;
    QLineEdit *x2;
    QLineEdit *y2;
    QLineEdit *z;
    QWidget *marker;
    // The hole markers are panels that show the depth and shrink to nothing
    // when a size is negative; the circle's ellipse (no panel) has no caption
    // and is drawn over the normalised box.
    TPanel *captionPanel;

    QList<QLineEdit *> edits() const { return {x, y, x2, y2, z}; }
};

// The focus to the edit the user types into next, its whole text selected
// as Tab selects it, so that the next key types a value over it. The
// selection is made here, not left to the focus: after a dialog the window
// takes the keyboard back later, and its focus then selects nothing.
void typeNext(QLineEdit *edit);

} // namespace perciva
