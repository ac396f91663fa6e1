// The work area as a user sets it: typing into the origin edits, "center"
// and the two track bars, with every clamp and the slots re-fitted after each
// real change.

#include "fixture.h"
#include "plateactions.h"

#include <QRegularExpression>
#include <QSlider>

using namespace perciva;
using namespace perciva::testing;

namespace {

// "xorigin=300" types 300 into xorigin ("yorigin=" clears it),
// "TrackBar1=100" drags the bar there, "TrackBar2:Home" and ":End" press those
// keys on it, "center" clicks the button.
void perform(Program &p, const QString &action)
{
    // Every action other than "center" must hold a "=" or ":", because the name is cut off in
    // front of the first one and the value is all that follows it.
    TFrame2 &f = p.f;
    if (action == QLatin1String("center")) {
        QTest::mouseClick(f.center, Qt::LeftButton);
        return;
    }
    const qsizetype split = action.indexOf(QRegularExpression(QStringLiteral("[=:]")));
    const QString name = action.left(split);
    const QString value = action.mid(split + 1);
    // Line edits are looked up before sliders, by object name. An empty value is passed on too,
    // which is how "yorigin=" clears the edit.
    if (auto *edit = f.findChild<QLineEdit *>(name)) {
        typeInto(edit, value);
    } else if (auto *bar = f.findChild<QSlider *>(name)) {
        // The separator picks the route: "=" drags the bar to a number, ":" sends a key press.
        // After ":" any value other than "Home" presses End, so a misspelt key name counts as End.
        if (action[split] == QLatin1Char('='))
            dragTo(bar, value.toInt());
        else
            QTest::keyClick(bar, value == QLatin1String("Home") ? Qt::Key_Home : Qt::Key_End);
    } else {
        // QFAIL marks the test failed but returns from this helper only, so the caller's loop
        // still performs the actions that follow.
        QFAIL(qPrintable(QStringLiteral("no control ") + name));
    }
}

} // namespace

// Qt Test runs the private slots in turn and feeds each X_data table to X, one run per row. Every
// run builds a Program of its own, so no origin, bar position or slot carries over from one test
// or row to the next.
class GeometryTest : public QObject {
    Q_OBJECT
private slots:
    void chains_data();
    void chains();
    void everyRealChangeRefitsTheOpenSlots();
    void centerTwiceValidatesNothing();
    void widthThatStaysZeroValidatesNothing();
    void handlesStandLevelWithTheFarEdges_data();
    void handlesStandLevelWithTheFarEdges();
    void dragTheHandleToAPlatePoint_data();
    void dragTheHandleToAPlatePoint();
    void pressBesideTheHandleMovesAPage();
};

// All rectangles follow from two pixels per millimetre and a plate corner at (240, 152). The work
// area starts at 240 + 2 * xorigin and 152 + 2 * yorigin. TrackBar2 has its top at 120 + 2 *
// yorigin and its height at 344 - 2 * yorigin. TrackBar1 has its left at 230 + 2 * xorigin and its
// width at 560 - 2 * xorigin, except that it stays at 232 in rows that leave xorigin alone.
void GeometryTest::chains_data()
{
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QStringList>("edits"); // xorigin, yorigin, Edit1, Edit2
    QTest::addColumn<QRect>("workArea");
    QTest::addColumn<QRect>("trackBar1");
    QTest::addColumn<QRect>("trackBar2");
    // A bar's minimum equals the origin on its axis and its position is the far edge measured from
    // the plate's corner, so position minus minimum gives the width or height text.
    QTest::addColumn<QList<int>>("bars"); // minimum and position of each

    // 300 is cut to 250, which keeps 20 mm of the 270 mm plate: the area starts at 240 + 500 = 740
    // and is 40 pixels wide.
    QTest::newRow("300 into xorigin")
        << QStringList{"xorigin=300"} << QStringList{"250", "0", "20", "150"}
        << QRect(740, 152, 40, 300) << QRect(730, 104, 60, 47) << QRect(208, 120, 30, 344)
        << QList<int>{250, 270, 0, 150};
    // The same 20 mm remain on the other axis: 200 becomes 130, since 150 - 130 = 20.
    QTest::newRow("200 into yorigin")
        << QStringList{"yorigin=200"} << QStringList{"0", "130", "270", "20"}
        << QRect(240, 412, 540, 40) << QRect(232, 104, 560, 47) << QRect(208, 380, 30, 84)
        << QList<int>{0, 270, 130, 150};
    // An emptied origin counts as 0 and the edit shows "0" again, not an empty text.
    QTest::newRow("yorigin cleared")
        << QStringList{"yorigin=40", "yorigin="} << QStringList{"0", "0", "270", "150"}
        << QRect(240, 152, 540, 300) << QRect(232, 104, 560, 47) << QRect(208, 120, 30, 344)
        << QList<int>{0, 270, 0, 150};
    // Raising the origin past the far edge pushes that edge along: the minimum of 120 lifts the
    // position from 100 to 120, so the width is 0 and not negative.
    QTest::newRow("xorigin above the track bar")
        << QStringList{"TrackBar1=100", "xorigin=120"} << QStringList{"120", "0", "0", "150"}
        << QRect(480, 152, 0, 300) << QRect(470, 104, 320, 47) << QRect(208, 120, 30, 344)
        << QList<int>{120, 120, 0, 150};
    QTest::newRow("yorigin above the track bar")
        << QStringList{"TrackBar2=50", "yorigin=80"} << QStringList{"0", "80", "270", "0"}
        << QRect(240, 312, 540, 0) << QRect(232, 104, 560, 47) << QRect(208, 280, 30, 184)
        << QList<int>{0, 270, 80, 80};
    // Lowering the origin lowers the minimum only. The position stays at 150, so the far edge
    // stands still and the width grows to 150 - 20 = 130.
    QTest::newRow("origin lowered under the track bar")
        << QStringList{"xorigin=100", "TrackBar1=150", "xorigin=20"}
        << QStringList{"20", "0", "130", "150"} << QRect(280, 152, 260, 300)
        << QRect(270, 104, 520, 47) << QRect(208, 120, 30, 344) << QList<int>{20, 150, 0, 150};
    QTest::newRow("TrackBar1 fully left")
        << QStringList{"TrackBar1:Home"} << QStringList{"0", "0", "0", "150"}
        << QRect(240, 152, 0, 300) << QRect(232, 104, 560, 47) << QRect(208, 120, 30, 344)
        << QList<int>{0, 0, 0, 150};
    QTest::newRow("TrackBar1 fully left, then right")
        << QStringList{"TrackBar1:Home", "TrackBar1:End"} << QStringList{"0", "0", "270", "150"}
        << QRect(240, 152, 540, 300) << QRect(232, 104, 560, 47) << QRect(208, 120, 30, 344)
        << QList<int>{0, 270, 0, 150};
    QTest::newRow("TrackBar2 to its top")
        << QStringList{"TrackBar2:Home"} << QStringList{"0", "0", "270", "0"}
        << QRect(240, 152, 540, 0) << QRect(232, 104, 560, 47) << QRect(208, 120, 30, 344)
        << QList<int>{0, 270, 0, 0};
    // The position counts from the plate's corner, not from the origin: 100 with an origin of 30
    // leaves a height of 70.
    QTest::newRow("TrackBar2 dragged with an origin")
        << QStringList{"yorigin=30", "TrackBar2=100"} << QStringList{"0", "30", "270", "70"}
        << QRect(240, 212, 540, 140) << QRect(232, 104, 560, 47) << QRect(208, 180, 30, 284)
        << QList<int>{0, 270, 30, 100};
    // Centring takes half the plate each way and a quarter as origin, fractions dropped: 270 / 4
    // gives 67 and 150 / 4 gives 37. The far edges are then 67 + 135 = 202 and 37 + 75 = 112.
    QTest::newRow("center")
        << QStringList{"center"} << QStringList{"67", "37", "135", "75"}
        << QRect(374, 226, 270, 150) << QRect(364, 104, 426, 47) << QRect(208, 194, 30, 270)
        << QList<int>{67, 202, 37, 112};
    QTest::newRow("center twice")
        << QStringList{"center", "center"} << QStringList{"67", "37", "135", "75"}
        << QRect(374, 226, 270, 150) << QRect(364, 104, 426, 47) << QRect(208, 194, 30, 270)
        << QList<int>{67, 202, 37, 112};
    // The result depends on the plate alone, so an earlier origin or a height of 0 leaves no
    // trace.
    QTest::newRow("center from elsewhere")
        << QStringList{"xorigin=200", "TrackBar2:Home", "center"}
        << QStringList{"67", "37", "135", "75"} << QRect(374, 226, 270, 150)
        << QRect(364, 104, 426, 47) << QRect(208, 194, 30, 270) << QList<int>{67, 202, 37, 112};
}

void GeometryTest::chains()
{
    QFETCH(QStringList, actions);
    QFETCH(QStringList, edits);
    QFETCH(QRect, workArea);
    QFETCH(QRect, trackBar1);
    QFETCH(QRect, trackBar2);
    QFETCH(QList<int>, bars);
    Program p;
    TFrame2 &f = p.f;
    showSlicer(p);
    for (const QString &action : actions)
        perform(p, action);

    QCOMPARE((QStringList{f.xorigin->text(), f.yorigin->text(), f.Edit1->text(), f.Edit2->text()}),
             edits);
    QCOMPARE(f.Shape1->geometry(), workArea);
    QCOMPARE(f.TrackBar1->geometry(), trackBar1);
    QCOMPARE(f.TrackBar2->geometry(), trackBar2);
    QCOMPARE((QList<int>{f.TrackBar1->minimum(), f.TrackBar1->value(), f.TrackBar2->minimum(),
                         f.TrackBar2->value()}),
             bars);
    // The maxima are the plate's size in millimetres and hold whatever the origin is; only the
    // minima move.
    QCOMPARE(f.TrackBar1->maximum(), 270);
    QCOMPARE(f.TrackBar2->maximum(), 150);
    QCOMPARE(f.Shape2->geometry(), QRect(240, 152, 540, 300)); // the plate never moves
    QVERIFY(p.dialogs.errors.isEmpty());
}

// Each change of the work area fits the open slots into it and redraws them.
void GeometryTest::everyRealChangeRefitsTheOpenSlots()
{
    Program p;
    TFrame2 &f = p.f;
    showSlicer(p);
    QTest::mouseClick(f.new_, Qt::LeftButton);
    QTest::mouseClick(f.new_, Qt::LeftButton);
    const QList<QLineEdit *> hole1 = f.slotHole1().edits();
    const QList<QLineEdit *> hole2 = f.slotHole2().edits();
    // The values are x, y, width, height and a fifth one that the fitting leaves alone, with x and
    // y counted from the work area's corner. The first slot reaches 250 by 120 and gets cut by the
    // steps below; the second ends at 50 by 30 and fits throughout.
    const QStringList typed1{"100", "80", "150", "40", "1"};
    const QStringList typed2{"20", "10", "30", "20", "2"};
    for (int i = 0; i < 5; ++i) {
        typeInto(hole1[i], typed1[i]);
        typeInto(hole2[i], typed2[i]);
    }

    // The area is now 200 wide, so the slot at x = 100 keeps 200 - 100 = 100 of its 150. Its
    // marker starts at 240 + 2 * 100 = 440.
    dragTo(f.TrackBar1, 200);
    QCOMPARE(texts(f.slotHole1()), (QStringList{"100", "80", "100", "40", "1"}));
    QCOMPARE(f.trou1->geometry(), QRect(440, 312, 200, 80));
    QCOMPARE(f.trou2->geometry(), QRect(280, 172, 60, 40));

    // With a height of 100, the slot at y = 80 keeps 20 of its 40.
    dragTo(f.TrackBar2, 100);
    QCOMPARE(texts(f.slotHole1()), (QStringList{"100", "80", "100", "20", "1"}));
    QCOMPARE(f.trou1->geometry(), QRect(440, 312, 200, 40));

    // The origin moves the markers with the work area and squeezes again.
    typeInto(f.xorigin, QStringLiteral("50"));
    // The far edge stays at 200, so the origin of 50 leaves a width of 150 and the first slot
    // shrinks to 50. Both markers shift right by 100 pixels, although the x texts are unchanged.
    QCOMPARE(f.Edit1->text(), QStringLiteral("150"));
    QCOMPARE(texts(f.slotHole1()), (QStringList{"100", "80", "50", "20", "1"}));
    QCOMPARE(f.trou1->geometry(), QRect(540, 312, 100, 40));
    QCOMPARE(f.trou2->geometry(), QRect(380, 172, 60, 40));
    QVERIFY(p.dialogs.errors.isEmpty());
}

// The second press changes no value, so no chain runs: values typed into a
// slot since are left as they are.
void GeometryTest::centerTwiceValidatesNothing()
{
    Program p;
    TFrame2 &f = p.f;
    showSlicer(p);
    QTest::mouseClick(f.new_, Qt::LeftButton);
    typeInto(f.xtrou, QStringLiteral("10"));
    typeInto(f.xtroufin, QStringLiteral("200"));

    QTest::mouseClick(f.center, Qt::LeftButton);
    // The centred area is 135 wide and the slot starts at 10, so 200 becomes 125. The marker has
    // no height because none was typed.
    QCOMPARE(f.xtroufin->text(), QStringLiteral("125"));
    QCOMPARE(f.trou1->geometry(), QRect(394, 226, 250, 0));

    // 999 is far too wide, so any validation would change it; the text surviving the second click
    // shows that none ran.
    typeInto(f.xtroufin, QStringLiteral("999"));
    QTest::mouseClick(f.center, Qt::LeftButton);
    QCOMPARE(f.xtroufin->text(), QStringLiteral("999"));
    QCOMPARE(f.trou1->geometry(), QRect(394, 226, 250, 0));
    QCOMPARE(f.Shape1->geometry(), QRect(374, 226, 270, 150));
}

// An origin change that leaves the width text at "0" moves the work area but
// leaves the slots and their markers until the next validation.
void GeometryTest::widthThatStaysZeroValidatesNothing()
{
    Program p;
    TFrame2 &f = p.f;
    showSlicer(p);
    QTest::mouseClick(f.new_, Qt::LeftButton);
    typeInto(f.xtrou, QStringLiteral("5"));
    typeInto(f.xtroufin, QStringLiteral("5"));
    dragTo(f.TrackBar1, 60);
    // The origin meets the bar's position of 60, so the width drops to 0 and the slot is squeezed
    // to 0 as well. This is the starting state the rest of the test needs.
    typeInto(f.xorigin, QStringLiteral("60"));
    QCOMPARE(f.Edit1->text(), QStringLiteral("0"));
    QCOMPARE(texts(f.slotHole1()).mid(0, 3), (QStringList{"0", "0", "0"}));
    const QRect marker = f.trou1->geometry();
    QCOMPARE(marker, QRect(360, 152, 0, 0));

    // In an area of width 0 a validation would turn this 3 into 0, so it reveals whether one has
    // run.
    typeInto(f.xtrou, QStringLiteral("3"));
    f.xorigin->setFocus();
    // End puts the cursor behind "60", so a single key makes "600". Typing a number from its first
    // digit could pass through origins below 60, which give a width other than 0 and so a
    // validation.
    QTest::keyClick(f.xorigin, Qt::Key_End);
    QTest::keyClick(f.xorigin, Qt::Key_0); // "600", clamped to "250"

    QCOMPARE(f.xorigin->text(), QStringLiteral("250"));
    // The raised minimum carries the position along from 60 to 250. Width is 0 before and after,
    // so its text does not change.
    QCOMPARE(f.TrackBar1->value(), 250);
    QCOMPARE(f.Edit1->text(), QStringLiteral("0"));
    QCOMPARE(f.Shape1->geometry(), QRect(740, 152, 0, 300));
    QCOMPARE(f.trou1->geometry(), marker);
    QCOMPARE(f.xtrou->text(), QStringLiteral("3"));
    // The next validation catches up.
    QTest::mouseClick(f.ok, Qt::LeftButton);
    QCOMPARE(f.xtrou->text(), QStringLiteral("0"));
    QCOMPARE(f.trou1->geometry(), QRect(740, 152, 0, 0));
}

// A pupil reads the work area's far edges off the track bars' handles: over
// the whole travel of each bar, at start (where the layout holds TrackBar1 2
// pixels right of where the origin puts it) and for other origins.
void GeometryTest::handlesStandLevelWithTheFarEdges_data()
{
    QTest::addColumn<QStringList>("actions");
    QTest::newRow("at start") << QStringList{};
    QTest::newRow("origin 0, 0 typed") << QStringList{"xorigin=0", "yorigin=0"};
    QTest::newRow("origin 1, 3") << QStringList{"xorigin=1", "yorigin=3"};
    QTest::newRow("centred") << QStringList{"center"};
    QTest::newRow("origin at its largest") << QStringList{"xorigin=250", "yorigin=130"};
}

void GeometryTest::handlesStandLevelWithTheFarEdges()
{
    QFETCH(QStringList, actions);
    Program p;
    showSlicer(p);
    for (const QString &action : actions)
        perform(p, action);
    // The helper's list is compared as one text, so a failure prints the entries it returned
    // instead of just a count.
    QCOMPARE(handlesAwayFromTheFarEdges(p.f).join(u'\n'), QString());
}

// Dragging a handle with the mouse onto a plate point (either of its two
// pixels) sets that far edge; beyond either end of the travel the bar stops.
void GeometryTest::dragTheHandleToAPlatePoint_data()
{
    QTest::addColumn<QString>("bar");
    QTest::addColumn<bool>("centred");
    // Two pixels belong to each millimetre, so 440 and 441 both mean 100 on TrackBar1. Pixel 300
    // would be 30, left of the centred origin, and stops at 67; pixel 470 would be 159 on
    // TrackBar2 and stops at 150.
    QTest::addColumn<int>("pixel"); // the target's pixel along the bar, in the SLICER group box
    QTest::addColumn<int>("position");
    QTest::newRow("TrackBar1, first pixel of 100") << "TrackBar1" << false << 240 + 200 << 100;
    QTest::newRow("TrackBar1, second pixel of 100") << "TrackBar1" << false << 240 + 201 << 100;
    QTest::newRow("TrackBar1 centred, onto 150") << "TrackBar1" << true << 240 + 300 << 150;
    QTest::newRow("TrackBar1 centred, left of the origin") << "TrackBar1" << true << 300 << 67;
    QTest::newRow("TrackBar2, second pixel of 40") << "TrackBar2" << false << 152 + 81 << 40;
    QTest::newRow("TrackBar2 centred, onto 100") << "TrackBar2" << true << 152 + 200 << 100;
    QTest::newRow("TrackBar2, below the plate") << "TrackBar2" << false << 470 << 150;
}

void GeometryTest::dragTheHandleToAPlatePoint()
{
    QFETCH(QString, bar);
    QFETCH(bool, centred);
    QFETCH(int, pixel);
    QFETCH(int, position);
    Program p;
    TFrame2 &f = p.f;
    showSlicer(p);
    if (centred)
        perform(p, QStringLiteral("center"));
    auto *slider = f.findChild<plate::TTrackBar *>(bar);
    const bool across = slider == f.TrackBar1;
    const QPoint grip = slider->handleRect().center();
    // The table's pixel is relative to the group box while mouse events need the slider's own
    // coordinates, hence the subtraction: 440 on a bar at 232 becomes 208. The other coordinate
    // stays on the grip, so the pointer moves along the bar only.
    const QPoint target = across ? QPoint(pixel - slider->x(), grip.y()) : QPoint(grip.x(), pixel - slider->y());

    // The press must land on the handle, since one beside it pages instead of dragging. The
    // halfway move makes the drag pass through an intermediate position before the target.
    QTest::mousePress(slider, Qt::LeftButton, {}, grip);
    QTest::mouseMove(slider, (grip + target) / 2);
    QTest::mouseMove(slider, target);
    QTest::mouseRelease(slider, Qt::LeftButton, {}, target);

    QCOMPARE(slider->value(), position);
    const QRect area = f.Shape1->geometry();
    // The edge is start plus size, because QRect's right() and bottom() give one pixel less.
    // Position 100 on TrackBar1 must yield 240 + 200 = 440.
    QCOMPARE(across ? area.x() + area.width() : area.y() + area.height(),
             (across ? 240 : 152) + 2 * position);
    // The text holds the size, not the edge: centred and dragged to 150, Edit1 must read 150 - 67
    // = 83.
    QCOMPARE((across ? f.Edit1 : f.Edit2)->text(),
             QString::number(position - (across ? f.xorigin : f.yorigin)->text().toInt()));
}

// A press beside the handle and a quick release move the position one page
// (10 mm) towards the pointer.
void GeometryTest::pressBesideTheHandleMovesAPage()
{
    Program p;
    TFrame2 &f = p.f;
    showSlicer(p);
    plate::TTrackBar *bar = f.TrackBar1;
    // This is the plate point 100 in the bar's coordinates, at the handle's level. The handle
    // starts at 270, far to the right, so the page goes left, to 260 and not all the way to 100.
    const QPoint beside(240 + 2 * 100 - bar->x(), bar->handleRect().center().y());
    QTest::mousePress(bar, Qt::LeftButton, {}, beside);
    // The release follows at once, because a held press would repeat the paging.
    QTest::mouseRelease(bar, Qt::LeftButton, {}, beside);
    QCOMPARE(bar->value(), 260);
    QCOMPARE(f.Edit1->text(), QStringLiteral("260"));
}

QTEST_MAIN(GeometryTest)
#include "tst_geometry.moc"
