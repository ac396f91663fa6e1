#pragma once
// The main window with scripted dialogs, shown on the offscreen platform, and
// a few ways to act on it as a user would.

#include "platemath.h"
#include "scripteddialogs.h"
#include "trackbar.h"
#include "unit1.h"
#include "unit2.h"

#include <QAccessible>
#include <QGroupBox>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <cstdlib>

namespace perciva::testing {

struct Program {
    ScriptedDialogs dialogs;
    TForm1 form{dialogs};
    TFrame2 &f = *form.Frame21;
    int aborts = 0;

    Program()
    {
        f.setAbortAction([this] { ++aborts; });
        form.show();
        if (!QTest::qWaitForWindowExposed(&form))
            qWarning("the main window was not exposed");
    }
};

// Replace an edit's text by typing, as a user does: click into the edit, move
// the caret to the end, Backspace over what is there, then type. Each step
// reaches the edit's handlers, so every text in between is met as a pupil
// meets it. Where the program puts a text back into the emptied edit (the
// geometry edits refill "0"), the user marks it with Shift+Home and types over
// it rather than typing after it.
inline void typeInto(QLineEdit *edit, const QString &text)
{
    QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, edit->rect().center());
    QTest::keyClick(edit, Qt::Key_End);
    // Bounded: an edit that keeps refilling must not hang the test.
    for (int presses = edit->text().size() + 1; presses > 0 && !edit->text().isEmpty(); --presses)
        QTest::keyClick(edit, Qt::Key_Backspace);
    if (text.isEmpty())
        return;
    if (!edit->text().isEmpty()) {
        QTest::keyClick(edit, Qt::Key_End);
        QTest::keyClick(edit, Qt::Key_Home, Qt::ShiftModifier);
    }
    QTest::keyClicks(edit, text);
}

// What the layout puts in a group box but the box does not show whole: every
// child of a group box's client area that sticks out of it, and every box
// whose client area covers its title's line or its frame.
inline QStringList cutByTheirGroupBoxes(const TFrame2 &f)
{
    QStringList cut;
    for (QGroupBox *box : f.findChildren<QGroupBox *>()) {
        auto *groupBox = qobject_cast<TGroupBox *>(box);
        if (!groupBox) {
            cut << box->objectName() + QStringLiteral(" lays out no client area");
            continue;
        }
        const QRect client = groupBox->client()->geometry();
        const QRect inside = groupBox->rect().adjusted(1, box->fontMetrics().height(), -1, -1);
        if (!inside.contains(client))
            cut << box->objectName() + QStringLiteral(" client area over its title or frame");
        for (QWidget *child : groupBox->client()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            const QRect g = child->geometry(); // may be empty (a shape without size)
            if (g.x() < 0 || g.y() < 0 || g.x() + g.width() > client.width()
                || g.y() + g.height() > client.height())
                cut << child->objectName();
        }
    }
    return cut;
}

// Each position of both track bars, as a drag leaves it: where a handle does
// not stand within 2 pixels of the plate point that the position sets (the
// work area's far edge, 2 pixels per millimetre from the plate's corner), or,
// when that point lies beyond the bar, not at the bar's nearest end.
inline QStringList handlesAwayFromTheFarEdges(TFrame2 &f)
{
    QStringList away;
    for (plate::TTrackBar *bar : {f.TrackBar1, f.TrackBar2}) {
        const bool across = bar == f.TrackBar1;
        const int half = plate::TTrackBar::kHandleLength / 2;
        for (int value = bar->minimum(); value <= bar->maximum(); ++value) {
            bar->setSliderDown(true);
            bar->setSliderPosition(value);
            bar->setSliderDown(false);
            const QRect place = bar->geometry();
            const QRect handle = bar->handleRect().translated(place.topLeft());
            const int edge = (across ? plate::kPlateLeft : plate::kPlateTop) + 2 * value;
            const int centre = across ? handle.center().x() : handle.center().y();
            const int expected = across ? std::clamp(edge, place.left() + half, place.right() - half)
                                        : std::clamp(edge, place.top() + half, place.bottom() - half);
            if (std::abs(centre - expected) > 2 || !place.contains(handle))
                away << QStringLiteral("%1 at %2: handle %3, edge %4")
                            .arg(bar->objectName())
                            .arg(value)
                            .arg(centre)
                            .arg(edge);
        }
    }
    return away;
}

// The row edits a screen reader finds in the TROU box ("Hole 1 X (mm)", ...),
// each found again from the box by its index.
inline QStringList rowEditsRead(const TFrame2 &f)
{
    QStringList read;
    QAccessibleInterface *rows = QAccessible::queryAccessibleInterface(f.GroupBox1->client());
    for (int i = 0; i < rows->childCount(); ++i) {
        QAccessibleInterface *child = rows->child(i);
        if (qobject_cast<QLineEdit *>(child->object()) && rows->indexOfChild(child) == i)
            read << child->text(QAccessible::Name);
    }
    return read;
}

// What a screen reader reads as the control's description.
inline QString described(QWidget *control)
{
    return QAccessible::queryAccessibleInterface(control)->text(QAccessible::Description);
}

// The status line as a screen reader reads it: the name of the status bar.
inline QString statusHeard(const TFrameBase &f)
{
    return QAccessible::queryAccessibleInterface(f.statusLine())->text(QAccessible::Name);
}

} // namespace perciva::testing
