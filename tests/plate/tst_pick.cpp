// PICK and DRAW A CIRCLE as a user meets them: the pointer is put on the
// plate view and the work area is pressed while the pick waits.

#include "fixture.h"
#include "pickscript.h"
#include "plateactions.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QWindow>
#include <functional>

using namespace perciva;
using namespace perciva::testing;

namespace {

const QString kStart = QStringLiteral("Now you can pick 2 points on the area\n");

// What every finished pick shows and writes: its start message with the
// target's note, the depth prompt once, and the target's five texts (the
// first press, the second press minus the first, the depth).
void checkPicked(const Program &p, const SlotControls &target, const QString &note, QPoint first,
                 QPoint second, const QString &depth)
{
    QCOMPARE(p.dialogs.messages, QStringList{kStart + note});
    QCOMPARE(p.dialogs.inputs.size(), 1);
    QCOMPARE(p.dialogs.inputs[0].caption, QStringLiteral("Depth"));
    QCOMPARE(p.dialogs.inputs[0].prompt, QStringLiteral("Depth of the hole :"));
    QCOMPARE(p.dialogs.inputs[0].defaultText, QString());
    QCOMPARE(texts(target),
             (QStringList{QString::number(first.x()), QString::number(first.y()),
                          QString::number(second.x() - first.x()),
                          QString::number(second.y() - first.y()), depth}));
    QCOMPARE(p.f.input, depth);
}

void moveWindow(Program &p, QPoint to)
{
    p.form.move(to);
    QTRY_COMPARE(p.form.windowHandle()->framePosition(), to);
}

void openHoleSlots(Program &p, int count)
{
    for (int i = 0; i < count; ++i)
        QTest::mouseClick(p.f.new_, Qt::LeftButton);
}

// A key pressed where the window has the focus, as the keyboard sends it.
void keyOnFocus(Program &p, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *focus = p.form.focusWidget();
    QVERIFY(focus);
    QTest::keyClick(focus, key, modifiers);
}

void keysOnFocus(Program &p, std::initializer_list<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys)
{
    for (const auto &[key, modifiers] : keys)
        keyOnFocus(p, key, modifiers);
}

QString statusText(Program &p) { return p.f.statusLine()->text(); }

QWidget *crossHair(Program &p) { return p.f.findChild<QWidget *>(QStringLiteral("pickCrossHair")); }

} // namespace

class PickTest : public QObject {
    Q_OBJECT
private slots:
    void pressesGiveThePlatePointUnderThePointer_data();
    void pressesGiveThePlatePointUnderThePointer();
    void valuesFollowThePointerDuringTheWaits();
    void everyPixelOfAMillimetreGivesIt_data();
    void everyPixelOfAMillimetreGivesIt();
    void typingIntoANegativeSize();
    void target_data();
    void target();
    void doublePressInOnePass();
    void pressOnTheMarkerCountsOnTheWorkArea();
    void pressOutsideTheWorkAreaDoesNotCount();
    void pressesBetweenPicksOnlyCount();
    void nestedPick_data();
    void nestedPick();
    void conversionErrorDuringTheSecondWait();
    void cancelledDepthLeavesItEmpty();
    void logoClickDuringAWait();
    void closingTheWindowAbandonsThePick();
    void closingTheWindowEndsTheProgram();

    void circle_data();
    void circle();
    void circleWaitsDrawTheEllipse();
    void circleRedrawnWithTheOldSize();
    void deleteCircleDuringItsPick();
    void deleteCircle();
    void circleConversionErrorLeavesItOpen();
    void circleDepthCancelledLeavesItEmpty();

    void keysPickWithoutThePointer_data();
    void keysPickWithoutThePointer();
    void keysAndPointerTakeTurns();
    void keysTypedFasterThanTheWaitLooks();
    void statusFollowsWhicheverLeads();
    void keysReachThePickAroundANestedOne();
};

// The window at its place and moved, the work area at the plate's corner and
// centred: the same plate point under the pointer gives the same millimetres.
void PickTest::pressesGiveThePlatePointUnderThePointer_data()
{
    QTest::addColumn<QPoint>("window");
    QTest::addColumn<bool>("centred");
    QTest::addColumn<QPoint>("first");
    QTest::addColumn<QPoint>("second");
    for (const QPoint window : {QPoint(9, 114), QPoint(300, 40), QPoint(51, 207)}) {
        for (const bool centred : {false, true}) {
            const QByteArray name = QByteArray("window at ") + QByteArray::number(window.x()) + ","
                                    + QByteArray::number(window.y())
                                    + (centred ? ", centred" : ", at the corner");
            QTest::newRow(name) << window << centred << QPoint(12, 7) << QPoint(50, 33);
        }
    }
}

void PickTest::pressesGiveThePlatePointUnderThePointer()
{
    QFETCH(QPoint, window);
    QFETCH(bool, centred);
    QFETCH(QPoint, first);
    QFETCH(QPoint, second);
    Program p;
    TFrame2 &f = p.f;
    moveWindow(p, window);
    showSlicer(p);
    if (centred)
        QTest::mouseClick(f.center, Qt::LeftButton);
    openHoleSlots(p, 1);
    p.dialogs.inputAnswers.push_back(QStringLiteral("5"));
    PickScript script(p);
    script.pressAt(first.x(), first.y()).pressAt(second.x(), second.y());

    QTest::mouseClick(f.Button1, Qt::LeftButton);

    QVERIFY(script.finished());
    checkPicked(p, f.slotHole1(), QStringLiteral("Note: This pick will works only for the first hole"),
                first, second, QStringLiteral("5"));
    if (QTest::currentTestFailed())
        return;
    const QRect area = f.Shape1->geometry();
    QCOMPARE(f.trou1->geometry(), QRect(area.x() + 2 * first.x(), area.y() + 2 * first.y(),
                                        2 * (second.x() - first.x()), 2 * (second.y() - first.y())));
    QCOMPARE(f.trou1->text(), QStringLiteral("5"));
    QCOMPARE(f.placed, 0);
    QCOMPARE(f.onetime, 0);
    QVERIFY(p.dialogs.errors.isEmpty());
}

void PickTest::valuesFollowThePointerDuringTheWaits()
{
    Program p;
    TFrame2 &f = p.f;
    showSlicer(p);
    openHoleSlots(p, 1);
    p.dialogs.inputAnswers.push_back(QStringLiteral("2"));
    QStringList firstWait, secondWait;
    QRect markerInFirst, markerInSecond;
    int placedInFirst = -1, placedInSecond = -1;
    PickScript script(p);
    script.moveTo(30, 40)
        .then([&] {
            firstWait = texts(f.slotHole1());
            markerInFirst = f.trou1->geometry();
            placedInFirst = f.placed;
        })
        .moveTo(25, 35)
        .then([&] { script.press(); })
        .moveTo(60, 45)
        .then([&] {
            secondWait = texts(f.slotHole1());
            markerInSecond = f.trou1->geometry();
            placedInSecond = f.placed;
        })
        .moveTo(45, 55)
        .then([&] { script.press(); });

    QTest::mouseClick(f.Button1, Qt::LeftButton);

    QVERIFY(script.finished());
    QCOMPARE(firstWait, (QStringList{"30", "40", "0", "0", "0"}));
    QCOMPARE(markerInFirst, QRect(300, 232, 0, 0));
    QCOMPARE(placedInFirst, 0);
    QCOMPARE(secondWait, (QStringList{"25", "35", "35", "10", "0"}));
    QCOMPARE(markerInSecond, QRect(290, 222, 70, 20));
    QCOMPARE(placedInSecond, 1);
    QCOMPARE(texts(f.slotHole1()), (QStringList{"25", "35", "20", "20", "2"}));
}

// The pointer on either pixel of a millimetre, the work area beginning at an
// even and at an odd screen pixel (two neighbouring window places give both on
// each axis), and left of or above the work area, where the wait shows
// negative millimetres. Inside, a press there and a press on the other pixel
// of the same millimetre give that millimetre and a size of 0.
void PickTest::everyPixelOfAMillimetreGivesIt_data()
{
    QTest::addColumn<QPoint>("window");
    QTest::addColumn<QPoint>("pixel"); // from the work area's corner on the screen
    QTest::addColumn<QPoint>("mm");
    const struct {
        const char *name;
        QPoint pixel;
        QPoint mm;
    } pixels[] = {
        {"first pixels", {40, 14}, {20, 7}},
        {"second pixels", {41, 15}, {20, 7}},
        {"last pixel of the plate", {539, 299}, {269, 149}},
        {"one pixel left and above", {-1, -1}, {-1, -1}},
        {"two pixels left, four above", {-2, -4}, {-1, -2}},
        {"three pixels left, five above", {-3, -5}, {-2, -3}},
    };
    for (const QPoint window : {QPoint(10, 114), QPoint(11, 115)})
        for (const auto &row : pixels)
            QTest::addRow("window at %d,%d, %s", window.x(), window.y(), row.name)
                << window << row.pixel << row.mm;
}

void PickTest::everyPixelOfAMillimetreGivesIt()
{
    QFETCH(QPoint, window);
    QFETCH(QPoint, pixel);
    QFETCH(QPoint, mm);
    Program p;
    TFrame2 &f = p.f;
    moveWindow(p, window);
    showSlicer(p);
    openHoleSlots(p, 1);
    p.dialogs.inputAnswers.push_back(QStringLiteral("1"));
    const bool inside = pixel.x() >= 0 && pixel.y() >= 0;
    const QPoint otherPixel = 4 * mm + QPoint(1, 1) - pixel;
    QStringList shown;
    PickScript script(p);
    script.moveToPixel(pixel).then([&] { shown = texts(f.slotHole1()).mid(0, 2); });
    if (inside)
        script.pressAtPixel(pixel).pressAtPixel(otherPixel);
    else
        script.pressAt(0, 0).pressAt(0, 0);

    QTest::mouseClick(f.Button1, Qt::LeftButton);

    QVERIFY(script.finished());
    QCOMPARE(shown, (QStringList{QString::number(mm.x()), QString::number(mm.y())}));
    if (inside)
        QCOMPARE(texts(f.slotHole1()),
                 (QStringList{QString::number(mm.x()), QString::number(mm.y()), "0", "0", "1"}));
    QVERIFY(p.dialogs.errors.isEmpty());
}

// A right-to-left pick writes a negative width; typed letters are refused in
// it as anywhere, while digits, Backspace and Delete work on it as it is.
void PickTest::typingIntoANegativeSize()
{
    Program p;
    TFrame2 &f = p.f;
    showSlicer(p);
    openHoleSlots(p, 1);
    p.dialogs.inputAnswers.push_back(QStringLiteral("2"));
    PickScript script(p);
    script.pressAt(80, 30).pressAt(40, 30);
    QTest::mouseClick(f.Button1, Qt::LeftButton);
    QVERIFY(script.finished());
    QCOMPARE(f.xtroufin->text(), QStringLiteral("-40"));

    QLineEdit *edit = f.xtroufin;
    QTest::mouseClick(edit, Qt::LeftButton);
    QVERIFY(edit->hasFocus());
    QTest::keyClick(edit, Qt::Key_End);
    const struct {
        std::function<void()> keys;
        const char *expected;
    } steps[] = {
        {[&] { QTest::keyClicks(edit, QStringLiteral("ab")); }, "-40"},
        {[&] { QTest::keyClicks(edit, QStringLiteral("5")); }, "-405"},
        {[&] { QTest::keyClick(edit, Qt::Key_Backspace); }, "-40"},
        {[&] { QTest::keyClick(edit, Qt::Key_Backspace); }, "-4"},
        {[&] { QTest::keyClicks(edit, QStringLiteral("x-1")); }, "-41"},
        {[&] {
             QTest::keyClick(edit, Qt::Key_Home);
             QTest::keyClick(edit, Qt::Key_Delete);
         }, "41"},
        {[&] { QTest::keyClicks(edit, QStringLiteral("-")); }, "41"},
    };
    for (const auto &step : steps) {
        step.keys();
        QCOMPARE(edit->text(), QString::fromLatin1(step.expected));
    }
    QVERIFY(p.dialogs.errors.isEmpty());
}

// Which slot a pick writes into, with any mouse button.
void PickTest::target_data()
{
    QTest::addColumn<int>("openSlots");
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("note");
    QTest::addColumn<bool>("drawn");

    const QString first = QStringLiteral("Note: This pick will works only for the first hole");
    const QString second = QStringLiteral("Note: This pick will works only for the second hole");
    QTest::newRow("none open") << 0 << int(Qt::LeftButton) << first << false;
    QTest::newRow("slot 1 open, right button") << 1 << int(Qt::RightButton) << first << true;
    QTest::newRow("both open, middle button") << 2 << int(Qt::MiddleButton) << second << true;
}

void PickTest::target()
{
    QFETCH(int, openSlots);
    QFETCH(int, button);
    QFETCH(QString, note);
    QFETCH(bool, drawn);
    Program p;
    TFrame2 &f = p.f;
    showSlicer(p);
    openHoleSlots(p, openSlots);
    p.dialogs.inputAnswers.push_back(QStringLiteral("x y"));
    const auto mouseButton = static_cast<Qt::MouseButton>(button);
    PickScript script(p);
    script.pressAt(100, 20, mouseButton).pressAt(130, 60, mouseButton);

    QTest::mouseClick(f.Button1, Qt::LeftButton);

    QVERIFY(script.finished());
    QCOMPARE(p.dialogs.messages, QStringList{kStart + note});
    const SlotControls target = openSlots == 2 ? f.slotHole2() : f.slotHole1();
    const SlotControls other = openSlots == 2 ? f.slotHole1() : f.slotHole2();
    QCOMPARE(texts(target), (QStringList{"100", "20", "30", "40", "x y"}));
    QCOMPARE(texts(other).mid(0, 3), (QStringList{"0", "0", "0"}));
    QCOMPARE(target.x->isEnabled(), drawn);
    auto *marker = static_cast<TPanel *>(target.marker);
    if (drawn) {
        QCOMPARE(marker->geometry(), QRect(440, 192, 60, 80));
        QCOMPARE(marker->text(), QStringLiteral("x y"));
    } else {
        QVERIFY(marker->isHidden());
        QCOMPARE(marker->geometry(), QRect(264, 200, 1, 1));
        // A later NEW opens the slot with the picked values and OK draws it.
        QTest::mouseClick(f.new_, Qt::LeftButton);
        QTest::mouseClick(f.ok, Qt::LeftButton);
        QCOMPARE(marker->geometry(), QRect(440, 192, 60, 80));
    }
    QVERIFY(p.dialogs.errors.isEmpty());
}

// Two presses handled in the same pass end both waits at once.
void PickTest::doublePressInOnePass()
{
    Program p;
    TFrame2 &f = p.f;
    showSlicer(p);
    openHoleSlots(p, 1);
    p.dialogs.inputAnswers.push_back(QStringLiteral("1"));
    PickScript script(p);
    script.then([&] {
        script.pointAt(40, 50);
        script.press();
        script.press();
    });

    QTest::mouseClick(f.Button1, Qt::LeftButton);

    QVERIFY(script.finished());
    QCOMPARE(texts(f.slotHole1()), (QStringList{"40", "50", "0", "0", "1"}));
    QCOMPARE(f.trou1->geometry(), QRect(320, 252, 0, 0));
    QCOMPARE(p.dialogs.inputs.size(), 1);
}

// During the first wait the marker's corner lies under the pointer; a press
// there, delivered by the window like a real one, still reaches the work area.
void PickTest::pressOnTheMarkerCountsOnTheWorkArea()
{
    Program p;
    TFrame2 &f = p.f;
    showSlicer(p);
    openHoleSlots(p, 1);
    typeInto(f.xtroufin, QStringLiteral("40"));
    typeInto(f.ytroufin, QStringLiteral("30"));
    QTest::mouseClick(f.ok, Qt::LeftButton);
    p.dialogs.inputAnswers.push_back(QStringLiteral("3"));
    bool pointerOnMarker = false;
    PickScript script(p);
    script.moveTo(60, 70)
        .then([&] {
            const QPoint pointer = f.trou1->parentWidget()->mapFromGlobal(QCursor::pos());
            pointerOnMarker = f.trou1->isVisible() && f.trou1->geometry().contains(pointer);
            script.pressThroughTheWindow();
        })
        .pressAt(80, 75);

    QTest::mouseClick(f.Button1, Qt::LeftButton);

    QVERIFY(script.finished());
    QVERIFY(pointerOnMarker);
    QCOMPARE(texts(f.slotHole1()), (QStringList{"60", "70", "20", "5", "3"}));
}

// On the grey plate beside the work area the pointer gives values outside
// it, and a press there is not one on the work area.
void PickTest::pressOutsideTheWorkAreaDoesNotCount()
{
    Program p;
    TFrame2 &f = p.f;
    showSlicer(p);
    QTest::mouseClick(f.center, Qt::LeftButton);
    openHoleSlots(p, 1);
    p.dialogs.inputAnswers.push_back(QStringLiteral("1"));
    QStringList outside;
    int pressesOutside = -1;
    PickScript script(p);
    script.moveTo(-20, -10)
        .then([&] { script.pressThroughTheWindow(); })
        .then([&] {
            outside = texts(f.slotHole1()).mid(0, 2);
            pressesOutside = f.onetime;
        })
        .then([&] {
            script.pointAt(5, 5);
            script.pressThroughTheWindow();
        })
        .then([&] {
            script.pointAt(10, 12);
            script.pressThroughTheWindow();
        });

    QTest::mouseClick(f.Button1, Qt::LeftButton);

    QVERIFY(script.finished());
    QCOMPARE(outside, (QStringList{"-20", "-10"}));
    QCOMPARE(pressesOutside, 0);
    QCOMPARE(texts(f.slotHole1()), (QStringList{"5", "5", "5", "7", "1"}));
}

// Presses on the work area with no pick running are counted and nothing else;
// the next pick starts its count afresh.
void PickTest::pressesBetweenPicksOnlyCount()
{
    Program p;
    TFrame2 &f = p.f;
    showSlicer(p);
    openHoleSlots(p, 1);
    PickScript idle(p);
    idle.pointAt(30, 30);
    idle.press(Qt::RightButton);
    idle.press();
    QCOMPARE(f.onetime, 2);
    QCOMPARE(f.cursorpos, QCursor::pos());
    QCOMPARE(texts(f.slotHole1()), (QStringList{"0", "0", "0", "0", "0"}));
    QCOMPARE(f.trou1->geometry(), QRect(264, 200, 1, 1));

    p.dialogs.inputAnswers.push_back(QStringLiteral("2"));
    PickScript script(p);
    script.pressAt(3, 4).pressAt(13, 24);
    QTest::mouseClick(f.Button1, Qt::LeftButton);
    QCOMPARE(texts(f.slotHole1()), (QStringList{"3", "4", "10", "20", "2"}));
}

// A pick started inside another one's wait runs to its end; the outer pick
// then goes on as if no press had come since it began, or, in its second
// wait, leaves that wait at once.
void PickTest::nestedPick_data()
{
    QTest::addColumn<bool>("inSecondWait");
    QTest::addColumn<QStringList>("outer");
    QTest::newRow("in the first wait") << false << QStringList{"50", "60", "20", "30", "3"};
    // The outer second wait ends with the pointer where the inner pick left it.
    QTest::newRow("in the second wait") << true << QStringList{"50", "60", "-20", "-20", "3"};
}

void PickTest::nestedPick()
{
    QFETCH(bool, inSecondWait);
    QFETCH(QStringList, outer);
    Program p;
    TFrame2 &f = p.f;
    showSlicer(p);
    openHoleSlots(p, 1);
    p.dialogs.inputAnswers = {QStringLiteral("7"), QStringLiteral("3")};
    PickScript script(p);
    if (inSecondWait)
        script.pressAt(50, 60);
    // NEW opens slot 2 inside the wait, so the inner pick targets it.
    script.then([&] { QTest::mouseClick(f.new_, Qt::LeftButton); })
        .then([&] { QTest::mouseClick(f.Button1, Qt::LeftButton); })
        .pressAt(10, 10)
        .pressAt(30, 40);
    if (!inSecondWait)
        script.pressAt(50, 60).pressAt(70, 90);

    QTest::mouseClick(f.Button1, Qt::LeftButton);

    QVERIFY(script.finished());
    QCOMPARE(p.dialogs.messages,
             (QStringList{kStart + QStringLiteral("Note: This pick will works only for the first hole"),
                          kStart + QStringLiteral("Note: This pick will works only for the second hole")}));
    QCOMPARE(texts(f.slotHole2()), (QStringList{"10", "10", "20", "30", "7"}));
    QCOMPARE(texts(f.slotHole1()), outer);
    QCOMPARE(f.placed, 0);
    QCOMPARE(f.onetime, 0);
    QVERIFY(p.dialogs.errors.isEmpty());
}

void PickTest::conversionErrorDuringTheSecondWait()
{
    Program p;
    TFrame2 &f = p.f;
    showSlicer(p);
    openHoleSlots(p, 1);
    PickScript script(p);
    script.pressAt(20, 30).then([&] { typeInto(f.xtrou, QString()); });

    QTest::mouseClick(f.Button1, Qt::LeftButton);

    QVERIFY(script.finished());
    QCOMPARE(p.dialogs.errors, QStringList{"Hole 1, X (mm) is empty: a whole number of millimetres is wanted"});
    QCOMPARE(p.aborts, 0);
    QVERIFY(p.dialogs.inputs.isEmpty()); // abandoned before the depth prompt
    QCOMPARE(f.placed, 1);
    QCOMPARE(f.onetime, 1);
    QCOMPARE(texts(f.slotHole1()), (QStringList{"", "30", "0", "0", "0"}));

    // The next pick works as usual.
    p.dialogs.inputAnswers.push_back(QStringLiteral("6"));
    PickScript again(p);
    again.pressAt(5, 6).pressAt(15, 26);
    QTest::mouseClick(f.Button1, Qt::LeftButton);
    QVERIFY(again.finished());
    QCOMPARE(texts(f.slotHole1()), (QStringList{"5", "6", "10", "20", "6"}));
    QCOMPARE(f.placed, 0);
    QCOMPARE(p.dialogs.errors.size(), 1);
}

void PickTest::cancelledDepthLeavesItEmpty()
{
    Program p;
    TFrame2 &f = p.f;
    showSlicer(p);
    openHoleSlots(p, 1);
    f.ztrou->setText(QStringLiteral("9"));
    p.dialogs.inputAnswers.push_back(std::nullopt);
    PickScript script(p);
    script.pressAt(1, 2).pressAt(3, 4);
    QTest::mouseClick(f.Button1, Qt::LeftButton);
    QCOMPARE(f.ztrou->text(), QString());
    QCOMPARE(f.trou1->text(), QString());
    QCOMPARE(f.input, QString());
    QVERIFY(p.dialogs.errors.isEmpty());
}

void PickTest::logoClickDuringAWait()
{
    UrlRecorder recorder;
    Program p;
    TFrame2 &f = p.f;
    showSlicer(p);
    openHoleSlots(p, 1);
    p.dialogs.inputAnswers.push_back(QStringLiteral("1"));
    PickScript script(p);
    script.then([&] { QTest::mouseClick(f.Image1, Qt::LeftButton); })
        .pressAt(2, 2)
        .pressAt(4, 6);
    QTest::mouseClick(f.Button1, Qt::LeftButton);

    QCOMPARE(recorder.opened.size(), 1);
    QCOMPARE(texts(f.slotHole1()), (QStringList{"2", "2", "2", "4", "1"}));
}

void PickTest::closingTheWindowAbandonsThePick()
{
    Program p;
    TFrame2 &f = p.f;
    showSlicer(p);
    openHoleSlots(p, 1);
    PickScript script(p);
    script.pressAt(20, 30).then([&] { p.form.close(); });
    // Only a watchdog: a wait that went on after the close would end here,
    // with the depth prompt that the checks below refuse.
    QTimer::singleShot(60000, &p.form, [&] {
        script.press();
        script.press();
    });

    QTest::mouseClick(f.Button1, Qt::LeftButton);

    QVERIFY(script.finished());
    QVERIFY(!p.form.isVisible());
    QVERIFY(p.dialogs.inputs.isEmpty());
    QVERIFY(p.dialogs.errors.isEmpty());
    QCOMPARE(f.placed, 1);
    QCOMPARE(texts(f.slotHole1()).mid(0, 2), (QStringList{"20", "30"}));
}

// As the program runs: the window closed while a pick waits, the event loop
// of the application returns.
void PickTest::closingTheWindowEndsTheProgram()
{
    Program p;
    TFrame2 &f = p.f;
    showSlicer(p);
    openHoleSlots(p, 1);
    PickScript script(p);
    script.pressAt(20, 30).then([&] { p.form.close(); });
    QTimer::singleShot(0, f.Button1, [&] { QTest::mouseClick(f.Button1, Qt::LeftButton); });
    // Only a watchdog: a pick that kept waiting would keep the program alive.
    bool watchdog = false;
    QTimer::singleShot(60000, &p.form, [&] {
        watchdog = true;
        QCoreApplication::exit(1);
    });

    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!watchdog);
    QVERIFY(script.finished());
    QVERIFY(p.dialogs.errors.isEmpty());
    QVERIFY(p.dialogs.inputs.isEmpty());
}

// DRAW A CIRCLE at two window places; the second press right and below the
// first, or left and above it (a negative size, drawn over the normalised box).
void PickTest::circle_data()
{
    QTest::addColumn<QPoint>("window");
    QTest::addColumn<QPoint>("first");
    QTest::addColumn<QPoint>("second");
    QTest::addColumn<QRect>("ellipse");
    QTest::newRow("window at its place") << QPoint(9, 114) << QPoint(30, 20) << QPoint(70, 60)
                                         << QRect(300, 192, 80, 80);
    QTest::newRow("window moved") << QPoint(401, 13) << QPoint(30, 20) << QPoint(70, 60)
                                  << QRect(300, 192, 80, 80);
    QTest::newRow("left of and above") << QPoint(9, 114) << QPoint(70, 60) << QPoint(30, 45)
                                       << QRect(300, 242, 80, 30);
    QTest::newRow("left of and above, moved") << QPoint(150, 51) << QPoint(70, 60)
                                              << QPoint(30, 45) << QRect(300, 242, 80, 30);
}

void PickTest::circle()
{
    QFETCH(QPoint, window);
    QFETCH(QPoint, first);
    QFETCH(QPoint, second);
    QFETCH(QRect, ellipse);
    Program p;
    TFrame2 &f = p.f;
    moveWindow(p, window);
    showSlicer(p);
    p.dialogs.inputAnswers.push_back(QStringLiteral("4"));
    PickScript script(p);
    script.pressAt(first.x(), first.y()).pressAt(second.x(), second.y());

    QTest::mouseClick(f.circle, Qt::LeftButton);

    QVERIFY(script.finished());
    checkPicked(p, f.slotCircle(), QStringLiteral("Note: This pick will works only for the circular hole"),
                first, second, QStringLiteral("4"));
    if (QTest::currentTestFailed())
        return;
    for (QLineEdit *e : f.slotCircle().edits()) {
        QVERIFY(e->isEnabled());
        QCOMPARE(e->y(), f.circle->y() - 30);
    }
    QVERIFY(!f.circle->isEnabled());
    QVERIFY(f.delcircle->isEnabled());
    QCOMPARE(f.Shape3->geometry(), ellipse);
    QCOMPARE(f.placed, 0);
    QCOMPARE(f.onetime, 0);
    // The hole slots were not touched.
    QCOMPARE(texts(f.slotHole1()), (QStringList{"0", "0", "0", "0", "0"}));
    QVERIFY(p.dialogs.errors.isEmpty());
}

// From a fresh start: no size in the first wait, stretching from the first
// press to the pointer in the second; `placed` is the hole pick's only.
void PickTest::circleWaitsDrawTheEllipse()
{
    Program p;
    TFrame2 &f = p.f;
    showSlicer(p);
    p.dialogs.inputAnswers.push_back(QStringLiteral("2"));
    QRect inFirstWait, inSecondWait;
    int placedInSecondWait = -1;
    PickScript script(p);
    script.moveTo(10, 10)
        .then([&] { inFirstWait = f.Shape3->geometry(); })
        .pressAt(20, 15)
        .moveTo(35, 45)
        .then([&] {
            inSecondWait = f.Shape3->geometry();
            placedInSecondWait = f.placed;
        })
        .pressAt(40, 50);
    QTest::mouseClick(f.circle, Qt::LeftButton);

    QVERIFY(script.finished());
    QCOMPARE(inFirstWait, QRect(260, 172, 0, 0));
    QCOMPARE(inSecondWait, QRect(280, 182, 30, 60));
    QCOMPARE(placedInSecondWait, 0);
    QCOMPARE(f.Shape3->geometry(), QRect(280, 182, 40, 70));
}

// DELETE CIRCLE, then DRAW A CIRCLE: an ellipse of the old size follows the
// pointer until the first press.
void PickTest::circleRedrawnWithTheOldSize()
{
    Program p;
    TFrame2 &f = p.f;
    showSlicer(p);
    p.dialogs.inputAnswers = {QStringLiteral("2"), QStringLiteral("8")};
    PickScript first(p);
    first.pressAt(10, 10).pressAt(30, 25);
    QTest::mouseClick(f.circle, Qt::LeftButton);
    QTest::mouseClick(f.delcircle, Qt::LeftButton);

    QRect inFirstWait;
    PickScript second(p);
    second.moveTo(100, 50)
        .then([&] { inFirstWait = f.Shape3->geometry(); })
        .pressAt(100, 50)
        .pressAt(104, 53);
    QTest::mouseClick(f.circle, Qt::LeftButton);

    QCOMPARE(inFirstWait, QRect(440, 252, 40, 30));
    QCOMPARE(texts(f.slotCircle()), (QStringList{"100", "50", "4", "3", "8"}));
    QCOMPARE(f.Shape3->geometry(), QRect(440, 252, 8, 6));
}

// DELETE CIRCLE is enabled while the circle pick waits: the pick goes on
// writing into the closed circle, which validate no longer draws.
void PickTest::deleteCircleDuringItsPick()
{
    Program p;
    TFrame2 &f = p.f;
    showSlicer(p);
    p.dialogs.inputAnswers.push_back(QStringLiteral("5"));
    PickScript script(p);
    script.pressAt(10, 10)
        .then([&] { QTest::mouseClick(f.delcircle, Qt::LeftButton); })
        .pressAt(50, 40);
    QTest::mouseClick(f.circle, Qt::LeftButton);

    QVERIFY(script.finished());
    QCOMPARE(texts(f.slotCircle()), (QStringList{"10", "10", "40", "30", "5"}));
    QVERIFY(!f.xtrou2->isEnabled());
    QCOMPARE(f.xtrou2->y(), 40);
    QVERIFY(f.circle->isEnabled());
    QVERIFY(!f.delcircle->isEnabled());
    QCOMPARE(f.Shape3->size(), QSize(0, 0));
    QCOMPARE(p.dialogs.inputs.size(), 1);
}

void PickTest::deleteCircle()
{
    Program p;
    TFrame2 &f = p.f;
    showSlicer(p);
    p.dialogs.inputAnswers.push_back(QStringLiteral("5"));
    PickScript script(p);
    script.pressAt(200, 100).pressAt(260, 140);
    QTest::mouseClick(f.circle, Qt::LeftButton);
    QCOMPARE(f.Shape3->geometry(), QRect(640, 352, 120, 80));
    // Values that validate would change if it ran.
    f.xtroufin2->setText(QStringLiteral("900"));

    QTest::mouseClick(f.delcircle, Qt::LeftButton);

    for (QLineEdit *e : f.slotCircle().edits()) {
        QVERIFY(!e->isEnabled());
        QCOMPARE(e->y(), f.xtrou->y());
    }
    QCOMPARE(texts(f.slotCircle()), (QStringList{"200", "100", "900", "40", "5"}));
    QCOMPARE(f.Shape3->geometry(), QRect(640, 352, 0, 0));
    QVERIFY(f.circle->isEnabled());
    QVERIFY(!f.delcircle->isEnabled());
    // Closed, the circle is left alone by OK.
    QTest::mouseClick(f.ok, Qt::LeftButton);
    QCOMPARE(f.xtroufin2->text(), QStringLiteral("900"));
    QCOMPARE(f.Shape3->geometry(), QRect(640, 352, 0, 0));
}

// A conversion error abandons the circle's pick: the circle stays open with
// the values written so far, and DELETE CIRCLE still closes it.
void PickTest::circleConversionErrorLeavesItOpen()
{
    Program p;
    TFrame2 &f = p.f;
    showSlicer(p);
    PickScript script(p);
    script.pressAt(20, 30).then([&] { typeInto(f.ytrou2, QString()); });

    QTest::mouseClick(f.circle, Qt::LeftButton);

    QVERIFY(script.finished());
    QCOMPARE(p.dialogs.errors, QStringList{"Circle, Y (mm) is empty: a whole number of millimetres is wanted"});
    QVERIFY(p.dialogs.inputs.isEmpty());
    QCOMPARE(texts(f.slotCircle()), (QStringList{"20", "", "0", " 0", "0"}));
    QVERIFY(f.xtrou2->isEnabled());
    QVERIFY(!f.circle->isEnabled());
    QTest::mouseClick(f.delcircle, Qt::LeftButton);
    QVERIFY(!f.xtrou2->isEnabled());
    QVERIFY(f.circle->isEnabled());
    QCOMPARE(f.Shape3->size(), QSize(0, 0));
}

void PickTest::circleDepthCancelledLeavesItEmpty()
{
    Program p;
    TFrame2 &f = p.f;
    showSlicer(p);
    p.dialogs.inputAnswers.push_back(std::nullopt);
    PickScript script(p);
    script.pressAt(10, 10).pressAt(30, 20);

    QTest::mouseClick(f.circle, Qt::LeftButton);

    QVERIFY(script.finished());
    QCOMPARE(texts(f.slotCircle()), (QStringList{"10", "10", "20", "10", ""}));
    QCOMPARE(f.input, QString());
    QVERIFY(f.xtrou2->isEnabled());
    QCOMPARE(f.Shape3->geometry(), QRect(260, 172, 40, 20));
    QVERIFY(p.dialogs.errors.isEmpty());
}

// PICK and DRAW A CIRCLE with the keyboard alone, the pointer resting off
// the work area: the work area takes the focus, the pick point starts at its
// corner, the arrows move it 1 mm (Shift: 10 mm) and Space, Enter or Return
// press there. The pupil hears each point; the values, the marker and the
// depth prompt are those of mouse presses on the same millimetres; then the
// row's depth edit has the focus.
void PickTest::keysPickWithoutThePointer_data()
{
    QTest::addColumn<bool>("circle");
    QTest::addColumn<int>("pressKey");
    QTest::newRow("PICK, Space") << false << int(Qt::Key_Space);
    QTest::newRow("PICK, Return") << false << int(Qt::Key_Return);
    QTest::newRow("DRAW A CIRCLE, Enter") << true << int(Qt::Key_Enter);
}

void PickTest::keysPickWithoutThePointer()
{
    QFETCH(bool, circle);
    QFETCH(int, pressKey);
    const auto press = static_cast<Qt::Key>(pressKey);
    Program p;
    TFrame2 &f = p.f;
    showSlicer(p);
    QTest::mouseClick(f.center, Qt::LeftButton); // a 135 x 75 mm work area
    if (!circle)
        openHoleSlots(p, 1);
    const SlotControls target = circle ? f.slotCircle() : f.slotHole1();
    QCursor::setPos(p.form.mapToGlobal(QPoint(-50, -50)));
    p.dialogs.inputAnswers.push_back(QStringLiteral("4"));
    QWidget *focusInWait = nullptr;
    QString heardAtStart, heardAfterKeys, heardAtTheEdge, toldAfterKeys;
    QStringList inFirstWait;
    QRect crossInFirstWait;
    PickScript script(p);
    script
        .then([&] {
            focusInWait = p.form.focusWidget();
            heardAtStart = statusText(p);
            keysOnFocus(p, {{Qt::Key_Right, {}}, {Qt::Key_Right, {}}, {Qt::Key_Right, {}},
                            {Qt::Key_Down, Qt::ShiftModifier}, {Qt::Key_Down, Qt::ShiftModifier},
                            {Qt::Key_Down, {}}});
        })
        .then([] {})
        .then([&] {
            heardAfterKeys = statusText(p);
            toldAfterKeys = described(f.Shape1);
            inFirstWait = texts(target);
            crossInFirstWait = crossHair(p) ? crossHair(p)->geometry() : QRect();
            keyOnFocus(p, press);
        })
        .then([&] {
            // Beyond the work area's left edge the point stays on it.
            keysOnFocus(p, {{Qt::Key_Left, Qt::ShiftModifier}, {Qt::Key_Left, {}}});
            heardAtTheEdge = statusText(p);
            keysOnFocus(p, {{Qt::Key_Right, Qt::ShiftModifier}, {Qt::Key_Right, Qt::ShiftModifier},
                            {Qt::Key_Right, Qt::ShiftModifier}, {Qt::Key_Right, Qt::ShiftModifier},
                            {Qt::Key_Right, {}}, {Qt::Key_Down, Qt::ShiftModifier}});
        })
        .then([&] { keyOnFocus(p, press); });

    QTest::mouseClick(circle ? f.circle : f.Button1, Qt::LeftButton);

    QVERIFY(script.finished());
    QCOMPARE(focusInWait, static_cast<QWidget *>(f.Shape1));
    QCOMPARE(heardAtStart, QStringLiteral("Pick point 0, 0 mm"));
    QCOMPARE(heardAfterKeys, QStringLiteral("Pick point 3, 21 mm"));
    QCOMPARE(toldAfterKeys, QStringLiteral("Pick point 3, 21 mm"));
    QCOMPARE(inFirstWait.mid(0, 2), (QStringList{"3", "21"}));
    const QPoint crossCentre = f.Shape1->pos() + QPoint(6, 42);
    QCOMPARE(crossInFirstWait.center(), crossCentre);
    QCOMPARE(heardAtTheEdge, QStringLiteral("Pick point 0, 21 mm"));
    QCOMPARE(texts(target), (QStringList{"3", "21", "38", "10", "4"}));
    QCOMPARE(p.dialogs.inputs.size(), 1);
    QCOMPARE(p.f.placed, 0);
    QCOMPARE(p.form.focusWidget(), static_cast<QWidget *>(target.z));
    QVERIFY(!crossHair(p) || crossHair(p)->isHidden()); // no cross-hair once the pick is done
    QVERIFY(p.dialogs.errors.isEmpty());
    // The marker stands where mouse presses on the same millimetres put it.
    const QRect area = f.Shape1->geometry();
    QCOMPARE(target.marker->geometry(), QRect(area.x() + 6, area.y() + 42, 76, 20));
}

// The pointer resting on the work area starts the keyboard's point under it;
// keys then lead, and the values do not snap back to the resting pointer
// however many passes the wait makes; a mouse press, even at the resting
// pointer, presses where the pointer is; moving the pointer gives it the lead
// again, and the keys go on from where it stands.
void PickTest::keysAndPointerTakeTurns()
{
    Program p;
    TFrame2 &f = p.f;
    showSlicer(p);
    openHoleSlots(p, 1);
    p.dialogs.inputAnswers.push_back(QStringLiteral("1"));
    QStringList afterKeys, afterPasses, pointerAgain;
    QString heard;
    PickScript script(p);
    script.moveTo(30, 40)
        .then([&] { keysOnFocus(p, {{Qt::Key_Left, {}}, {Qt::Key_Up, {}}}); })
        .then([] {})
        .then([&] {
            afterKeys = texts(f.slotHole1());
            heard = statusText(p);
            QTest::qWait(300); // a still pointer: the wait samples it meanwhile
        })
        .then([&] { afterPasses = texts(f.slotHole1()); })
        .then([&] { script.press(); }) // the mouse, at the resting pointer
        .moveTo(50, 60)
        .then([] {})
        .then([&] {
            pointerAgain = texts(f.slotHole1());
            keyOnFocus(p, Qt::Key_Right);
        })
        .then([&] { keyOnFocus(p, Qt::Key_Space); });

    QTest::mouseClick(f.Button1, Qt::LeftButton);

    QVERIFY(script.finished());
    QCOMPARE(afterKeys, (QStringList{"29", "39", "0", "0", "0"}));
    QCOMPARE(heard, QStringLiteral("Pick point 29, 39 mm"));
    QCOMPARE(afterPasses, afterKeys);
    QCOMPARE(pointerAgain, (QStringList{"30", "40", "20", "20", "0"}));
    QCOMPARE(texts(f.slotHole1()), (QStringList{"30", "40", "21", "20", "1"}));
}

// A fast typist: Space, the arrows and Space again all reach the window
// before the wait looks again. Each press is where its Space was typed, not
// where the arrows after it went on to.
void PickTest::keysTypedFasterThanTheWaitLooks()
{
    Program p;
    TFrame2 &f = p.f;
    showSlicer(p);
    openHoleSlots(p, 1);
    QCursor::setPos(p.form.mapToGlobal(QPoint(-50, -50)));
    p.dialogs.inputAnswers.push_back(QStringLiteral("2"));
    PickScript script(p);
    script.then([&] {
        keysOnFocus(p, {{Qt::Key_Right, {}}, {Qt::Key_Right, {}}, {Qt::Key_Right, {}},
                        {Qt::Key_Space, {}}, {Qt::Key_Right, Qt::ShiftModifier},
                        {Qt::Key_Right, Qt::ShiftModifier}, {Qt::Key_Down, {}},
                        {Qt::Key_Space, {}}});
    });

    QTest::mouseClick(f.Button1, Qt::LeftButton);

    QVERIFY(script.finished());
    QCOMPARE(texts(f.slotHole1()), (QStringList{"3", "0", "20", "1", "2"}));
    QVERIFY(p.dialogs.errors.isEmpty());
}

// The status line and the work area tell the point of whichever of keys and
// pointer leads; once the mouse has finished the pick, neither keeps a pick
// point, the keys' or the pointer's.
void PickTest::statusFollowsWhicheverLeads()
{
    Program p;
    TFrame2 &f = p.f;
    showSlicer(p);
    openHoleSlots(p, 1);
    p.dialogs.inputAnswers.push_back(QStringLiteral("1"));
    QString byKeys, byPointer, describedByPointer;
    PickScript script(p);
    script.moveTo(30, 40)
        .then([&] { keysOnFocus(p, {{Qt::Key_Left, {}}, {Qt::Key_Up, {}}}); })
        .then([] {})
        .then([&] { byKeys = statusText(p); })
        .pressAt(30, 40)
        .moveTo(50, 60)
        .then([] {})
        .then([&] {
            byPointer = statusText(p);
            describedByPointer = described(f.Shape1);
        })
        .pressAt(50, 60);

    QTest::mouseClick(f.Button1, Qt::LeftButton);

    QVERIFY(script.finished());
    QCOMPARE(byKeys, QStringLiteral("Pick point 29, 39 mm"));
    QCOMPARE(byPointer, QStringLiteral("Pick point 50, 60 mm"));
    QCOMPARE(describedByPointer, QStringLiteral("Pick point 50, 60 mm"));
    QVERIFY2(!statusText(p).startsWith(QStringLiteral("Pick point")), qPrintable(statusText(p)));
    const QString told = described(f.Shape1);
    QVERIFY2(!told.contains(QStringLiteral("Pick point")), qPrintable(told));
    QCOMPARE(texts(f.slotHole1()), (QStringList{"30", "40", "20", "20", "1"}));
}

// PICK pressed with the mouse while a pick waits, the inner pick finished by
// the keys: once its depth is answered, the pick around it has the focus and
// its pick point back, and the keys finish it too.
void PickTest::keysReachThePickAroundANestedOne()
{
    Program p;
    TFrame2 &f = p.f;
    showSlicer(p);
    openHoleSlots(p, 1);
    QCursor::setPos(p.form.mapToGlobal(QPoint(-50, -50)));
    p.dialogs.inputAnswers = {QStringLiteral("7"), QStringLiteral("3")};
    QWidget *focusAfterInner = nullptr;
    QString heardAfterInner;
    int inputs = 0;
    p.dialogs.onInput = [&](const ScriptedDialogs::Input &) {
        if (++inputs != 1)
            return;
        // Runs in the outer pick's wait, once the inner one has ended.
        QTimer::singleShot(0, &p.form, [&] {
            focusAfterInner = p.form.focusWidget();
            heardAfterInner = statusText(p);
            keysOnFocus(p, {{Qt::Key_Right, Qt::ShiftModifier}, {Qt::Key_Space, {}},
                            {Qt::Key_Down, {}}, {Qt::Key_Down, {}}, {Qt::Key_Space, {}}});
            // Where the keys went elsewhere, the mouse ends the outer pick,
            // so that the test fails on what it reads rather than waiting.
            if (focusAfterInner != f.Shape1) {
                for (int i = 0; i < 2; ++i)
                    QTest::mouseClick(f.Shape1, Qt::LeftButton);
            }
        });
    };
    PickScript script(p);
    script.then([&] { QTest::mouseClick(f.new_, Qt::LeftButton); })
        .then([&] { QTest::mouseClick(f.Button1, Qt::LeftButton); })
        .then([&] {
            keysOnFocus(p, {{Qt::Key_Right, {}}, {Qt::Key_Right, {}}, {Qt::Key_Space, {}},
                            {Qt::Key_Down, {}}, {Qt::Key_Space, {}}});
        });

    QTest::mouseClick(f.Button1, Qt::LeftButton);

    QVERIFY(script.finished());
    QCOMPARE(texts(f.slotHole2()), (QStringList{"2", "0", "0", "1", "7"}));
    QCOMPARE(focusAfterInner, static_cast<QWidget *>(f.Shape1));
    QCOMPARE(heardAfterInner, QStringLiteral("Pick point 0, 0 mm"));
    QCOMPARE(texts(f.slotHole1()), (QStringList{"10", "0", "0", "2", "3"}));
    QCOMPARE(p.form.focusWidget(), static_cast<QWidget *>(f.ztrou));
    QVERIFY(p.dialogs.errors.isEmpty());
}

QTEST_MAIN(PickTest)
#include "tst_pick.moc"
