// The window for a pupil who works with a screen reader, with the keyboard
// alone or on a small screen: every control named, Tab in reading order,
// Space and Enter press buttons, Ctrl+Tab changes tabs, the plate view told
// in words, and a frame that scrolls in a window fitted to the screen.

#include "accessibility.h"
#include "fixture.h"
#include "pickscript.h"
#include "plateactions.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

using namespace perciva;
using namespace perciva::testing;

Q_DECLARE_METATYPE(std::function<void(Program &)>)
using Prepare = std::function<void(Program &)>;

namespace {

QString focusName()
{
    QWidget *w = QApplication::focusWidget();
    return w ? w->objectName() : QStringLiteral("(none)");
}

void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *target = QApplication::focusWidget();
    QVERIFY2(target, "nothing has the keyboard focus");
    QTest::keyClick(target, Qt::Key(key), modifiers);
}

// Shows `tab` by pressing Ctrl+Tab from the tab bar, as a keyboard user does.
void showTab(Program &p, QWidget *tab)
{
    p.f.PageControl1->tabBar()->setFocus();
    for (int i = 0; i < 4 && p.f.PageControl1->currentWidget() != tab; ++i)
        press(Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(p.f.PageControl1->currentWidget(), tab);
}

// Shows the INIT, SLICER and CONTROL tabs in turn and presses Tab from each
// tab's bar until the focus comes back to the bar, handing `visit` each
// control the focus reaches.
template <typename Visit>
void forEachTabStop(Program &p, Visit visit)
{
    for (QWidget *tab : {p.f.TabSheet1, p.f.TabSheet2, p.f.TabSheet3}) {
        showTab(p, tab);
        for (int i = 0; i < 40; ++i) {
            press(Qt::Key_Tab);
            QWidget *focused = QApplication::focusWidget();
            if (focused == p.f.PageControl1->tabBar())
                break;
            visit(focused);
        }
    }
}

// The names the focus passes through with Tab (or Shift+Tab) from the tab
// bar until it comes back to it.
QStringList tabCycle(bool backwards)
{
    QStringList names{focusName()};
    for (int i = 0; i < 60; ++i) {
        press(backwards ? Qt::Key_Backtab : Qt::Key_Tab,
              backwards ? Qt::ShiftModifier : Qt::NoModifier);
        if (focusName() == names.front())
            return names;
        names << focusName();
    }
    return names;
}

// Along one axis: a control that fits in the view lies inside it; a longer
// one (the LOG on a small screen) begins in it.
bool inView(int start, int length, int view)
{
    return start >= 0 && (length <= view ? start + length <= view : start < view);
}

QString accessibleName(QWidget *w)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(w);
    return face ? face->text(QAccessible::Name) : QString();
}

} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT
private slots:
    void tabOrder_data();
    void tabOrder();
    void everyControlTabReachesHasAName();
    void namesInTheProgramsWords_data();
    void namesInTheProgramsWords();
    void everyEditHasTheNameMessagesGiveIt();
    void keysPressButtons_data();
    void keysPressButtons();
    void ctrlTabChangesTabsFromAnyControl();
    void markersAreToldInWords();
    void aMarkerShownAgainByNewIsTold();
    void tabPassesOverTheCoveredJogPad();
    void focusIsVisible();
    void focusFollowsTheWork();
    void rolesSayWhatTheControlsAre();
    void roleGivenAfterTheControlWasAsked();
    void closedRowsAreNotRead();
    void largeScreenChangesNothing();
    void smallScreenScrollsTheFrame_data();
    void smallScreenScrollsTheFrame();
    void pickLandsUnderThePointerWhileScrolled();
};

void AccessibilityTest::tabOrder_data()
{
    QTest::addColumn<QString>("tab");
    QTest::addColumn<Prepare>("prepare");
    QTest::addColumn<QStringList>("expected");
    const QString bar = QStringLiteral("qt_tabwidget_tabbar");
    auto nothing = [](Program &) {};

    QTest::newRow("INIT") << "TabSheet4" << Prepare(nothing) << QStringList{bar};
    QTest::newRow("SLICER at start")
        << "TabSheet1" << Prepare(nothing)
        << QStringList{bar, "SpeedButton1", "SpeedButton2", "SpeedButton3", "SpeedButton4",
                       "ToggleBox1", "ok", "new", "Button1", "circle", "Memo1", "xorigin",
                       "yorigin", "center", "Image1", "Shape1", "TrackBar1", "TrackBar2", "zedit"};
    // Both holes and the circle open: every row, the buttons between them.
    QTest::newRow("SLICER, every row open")
        << "TabSheet1" << Prepare([](Program &p) {
               QTest::mouseClick(p.f.new_, Qt::LeftButton);
               QTest::mouseClick(p.f.new_, Qt::LeftButton);
               p.dialogs.inputAnswers.push_back(QStringLiteral("2"));
               PickScript script(p);
               script.pressAt(10, 10).pressAt(30, 30);
               QTest::mouseClick(p.f.circle, Qt::LeftButton);
           })
        << QStringList{bar, "SpeedButton1", "SpeedButton2", "SpeedButton3", "SpeedButton4",
                       "ToggleBox1", "xtrou", "ytrou", "xtroufin", "ytroufin", "ztrou",
                       "xtrou1", "ytrou1", "xtroufin1", "ytroufin1", "ztrou1", "ok", "del",
                       "Button1", "xtrou2", "ytrou2", "xtroufin2", "ytroufin2", "ztrou2",
                       "delcircle", "Memo1", "xorigin", "yorigin", "center", "Image1",
                       "Shape1", "TrackBar1", "TrackBar2", "zedit"};
    QTest::newRow("LOG") << "TabSheet2" << Prepare(nothing) << QStringList{bar, "Memo2"};
    QTest::newRow("CONTROL at start")
        << "TabSheet3" << Prepare(nothing)
        << QStringList{bar, "Button8", "CLEAR", "RadioButton1", "positiononx", "positionony",
                       "positiononz", "ONOFF"};
    // CLEAR enables the pad: row by row, the Z column beside the arrows.
    QTest::newRow("CONTROL after CLEAR")
        << "TabSheet3" << Prepare([](Program &p) {
               p.f.PageControl1->setCurrentWidget(p.f.TabSheet3);
               QTest::mouseClick(p.f.CLEAR, Qt::LeftButton);
           })
        << QStringList{bar, "Button8", "Button6", "Button2", "Button5", "ToggleBox2", "Button4",
                       "Button3", "Button7", "CLEAR", "RadioButton1", "positiononx",
                       "positionony", "positiononz", "ONOFF"};
}

// Tab from the tab bar goes through the tab's controls in reading order and
// back to the tab bar; Shift+Tab goes the same way backwards.
void AccessibilityTest::tabOrder()
{
    QFETCH(QString, tab);
    QFETCH(Prepare, prepare);
    QFETCH(QStringList, expected);
    Program p;
    showSlicer(p);
    prepare(p);
    showTab(p, p.f.findChild<QWidget *>(tab));

    QCOMPARE(tabCycle(false), expected);
    QStringList backwards = expected.mid(1);
    std::reverse(backwards.begin(), backwards.end());
    backwards.prepend(expected.front());
    QCOMPARE(tabCycle(true), backwards);
}

// Every control the focus can reach has a name, on every tab, in every state
// the tab order test sets up.
void AccessibilityTest::everyControlTabReachesHasAName()
{
    Program p;
    showSlicer(p);
    QTest::mouseClick(p.f.new_, Qt::LeftButton);
    QTest::mouseClick(p.f.new_, Qt::LeftButton);
    QTest::mouseClick(p.f.CLEAR, Qt::LeftButton);
    QStringList unnamed;
    for (QWidget *w : p.form.findChildren<QWidget *>()) {
        if ((w->focusPolicy() & Qt::TabFocus) && !w->focusProxy()
            && accessibleName(w).trimmed().isEmpty())
            unnamed << w->objectName() + " (" + w->metaObject()->className() + ")";
    }
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(", ")));
}

void AccessibilityTest::namesInTheProgramsWords_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    auto row = [](const char *control, const char *name) {
        QTest::newRow(control) << QString::fromLatin1(control) << QString::fromUtf8(name);
    };
    row("xtrou", "Hole 1 X (mm)");
    row("ytroufin1", "Hole 2 height Y2 (mm)");
    row("ztrou2", "Circle depth Z (mm)");
    row("xorigin", "Origin X (mm)");
    row("zedit", "Plate Z (mm)");
    row("Edit1", "Work area width (mm)");
    row("Edit2", "Work area height (mm)");
    row("TrackBar1", "Work area right edge X (mm)");
    row("Button6", "Jog Y -5 mm");
    row("Button4", "Jog X +5 mm");
    row("Button3", "Jog Z -5 mm");
    row("Memo2", "LOG");
    row("positiononx", "Position X (mm)");
    row("Shape1", "Work area");
    row("trou2", "Hole 2");
    // A button is named by its caption, also when the caption changes.
    row("Button8", "READY");
    row("SpeedButton3", "LOAD");
}

void AccessibilityTest::namesInTheProgramsWords()
{
    QFETCH(QString, control);
    QFETCH(QString, name);
    Program p;
    QCOMPARE(accessibleName(p.f.findChild<QWidget *>(control)), name);
}

// The table that names the controls for a screen reader gives the names the
// messages use too: every edit of the frame is in it, and one added without
// a row is found at start.
void AccessibilityTest::everyEditHasTheNameMessagesGiveIt()
{
    Program p;
    QCOMPARE(p.f.names().unnamedEdits(&p.f), QStringList());
    QCOMPARE(p.f.fieldName(p.f.xtroufin), QStringLiteral("Hole 1, X2 (mm)"));
    QCOMPARE(p.f.fieldName(p.f.ztrou2), QStringLiteral("Circle, Z (mm)"));
    QCOMPARE(p.f.fieldName(p.f.Edit3), QStringLiteral("Text for the TEXT test"));
    auto *added = new QLineEdit(p.f.TabSheet3);
    added->setObjectName(QStringLiteral("added"));
    QCOMPARE(p.f.names().unnamedEdits(&p.f), QStringList{QStringLiteral("added")});
}

void AccessibilityTest::keysPressButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    for (auto [key, keyName] : {std::pair{int(Qt::Key_Space), "Space"},
                                std::pair{int(Qt::Key_Return), "Return"},
                                std::pair{int(Qt::Key_Enter), "Enter"}}) {
        for (const char *button : {"new", "SpeedButton3", "ToggleBox1", "Image1"})
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(keyName, button)))
                << QString::fromLatin1(button) << key;
    }
}

// The focus is brought to the control by Tab; the key then does what a click
// does: NEW opens hole slot 1, LOAD and EXECUTE ask for a job file, the logo
// opens the user guide.
void AccessibilityTest::keysPressButtons()
{
    QFETCH(QString, button);
    QFETCH(int, key);
    Program p;
    UrlRecorder urls;
    showSlicer(p);
    p.f.PageControl1->tabBar()->setFocus();
    for (int i = 0; i < 30 && focusName() != button; ++i)
        press(Qt::Key_Tab);
    QCOMPARE(focusName(), button);

    press(key);

    if (button == "new") {
        QVERIFY(p.f.xtrou->isEnabled());
        QVERIFY(p.f.trou1->isVisibleTo(p.f.GroupBox2));
    } else if (button == "Image1") {
        QCOMPARE(urls.opened.size(), 1);
    } else {
        QCOMPARE(p.dialogs.fileFilters.size(), 1);
    }
}

void AccessibilityTest::ctrlTabChangesTabsFromAnyControl()
{
    Program p;
    showSlicer(p);
    QTest::mouseClick(p.f.xorigin, Qt::LeftButton);
    QCOMPARE(focusName(), QStringLiteral("xorigin"));
    press(Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(p.f.PageControl1->currentWidget(), p.f.TabSheet2);

    QTest::mouseClick(p.f.Memo2->viewport(), Qt::LeftButton);
    QCOMPARE(focusName(), QStringLiteral("Memo2"));
    press(Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(p.f.PageControl1->currentWidget(), p.f.TabSheet3);
    QCOMPARE(p.f.Memo2->toPlainText(), QString()); // no tab typed into the log

    press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(p.f.PageControl1->currentWidget(), p.f.TabSheet2);
}

// What the plate view draws is told in the descriptions of the work area and
// the markers, and follows every redraw.
void AccessibilityTest::markersAreToldInWords()
{
    Program p;
    TFrame2 &f = p.f;
    showSlicer(p);
    QCOMPARE(described(f.Shape1), QStringLiteral("Work area: 270 x 150 mm at 0, 0 on the plate"));
    QCOMPARE(described(f.trou1), QStringLiteral("Hole 1: not on the plate"));
    QCOMPARE(described(f.Shape3), QStringLiteral("Circle: not on the plate"));

    QTest::mouseClick(f.new_, Qt::LeftButton);
    const QList<std::pair<QLineEdit *, const char *>> typed{
        {f.xtrou, "10"}, {f.ytrou, "10"}, {f.xtroufin, "40"}, {f.ytroufin, "25"}, {f.ztrou, "3"}};
    for (auto [edit, text] : typed)
        typeInto(edit, QString::fromLatin1(text));
    const QString before = described(f.trou1);
    QTest::mouseClick(f.ok, Qt::LeftButton);
    QCOMPARE(described(f.trou1), QStringLiteral("Hole 1: 40 x 25 mm at 10, 10, depth 3"));
    QVERIFY(before != described(f.trou1));

    // "center" moves the work area; the hole keeps its place in it.
    QTest::mouseClick(f.center, Qt::LeftButton);
    QCOMPARE(described(f.Shape1), QStringLiteral("Work area: 135 x 75 mm at 67, 37 on the plate. "
                                                   "Hole 1: 40 x 25 mm at 10, 10, depth 3"));
    QCOMPARE(described(f.trou1), QStringLiteral("Hole 1: 40 x 25 mm at 10, 10, depth 3"));

    QTest::mouseClick(f.del, Qt::LeftButton);
    QCOMPARE(described(f.trou1), QStringLiteral("Hole 1: not on the plate"));
    QCOMPARE(described(f.Shape1), QStringLiteral("Work area: 135 x 75 mm at 67, 37 on the plate"));
}

// NEW after DEL opens the row with its values at 0 and shows the slot's old
// marker where it was last drawn, until the next OK: the descriptions say
// what the plate shows.
void AccessibilityTest::aMarkerShownAgainByNewIsTold()
{
    Program p;
    TFrame2 &f = p.f;
    showSlicer(p);
    QTest::mouseClick(f.new_, Qt::LeftButton);
    const QList<std::pair<QLineEdit *, const char *>> typed{
        {f.xtrou, "10"}, {f.ytrou, "10"}, {f.xtroufin, "40"}, {f.ytroufin, "25"}, {f.ztrou, "3"}};
    for (auto [edit, text] : typed)
        typeInto(edit, QString::fromLatin1(text));
    QTest::mouseClick(f.ok, Qt::LeftButton);
    const QString drawn = QStringLiteral("Hole 1: 40 x 25 mm at 10, 10, depth 3");
    QCOMPARE(described(f.trou1), drawn);

    QTest::mouseClick(f.del, Qt::LeftButton);
    QCOMPARE(described(f.trou1), QStringLiteral("Hole 1: not on the plate"));
    QTest::mouseClick(f.new_, Qt::LeftButton);
    QCOMPARE(f.xtrou->text(), QStringLiteral("0"));
    QVERIFY(f.trou1->isVisible());
    QCOMPARE(described(f.trou1), drawn);
    QCOMPARE(described(f.Shape1),
             QStringLiteral("Work area: 270 x 150 mm at 0, 0 on the plate. ") + drawn);

    QTest::mouseClick(f.ok, Qt::LeftButton);
    QCOMPARE(described(f.trou1), QStringLiteral("Hole 1: 0 x 0 mm at 0, 0, depth 0"));
}

// While "Waiting for task end" covers the pad, Tab never lands on a button
// under it, and after the wait the pad is reached again.
void AccessibilityTest::tabPassesOverTheCoveredJogPad()
{
    Program p;
    TFrame2 &f = p.f;
    f.PageControl1->setCurrentWidget(f.TabSheet3);
    QTest::mouseClick(f.CLEAR, Qt::LeftButton);
    f.PageControl1->tabBar()->setFocus();
    press(Qt::Key_Tab);
    press(Qt::Key_Tab);
    QCOMPARE(focusName(), QStringLiteral("Button6"));
    press(Qt::Key_Space);
    QVERIFY(f.Panel2->isVisible());
    QCOMPARE(focusName(), QStringLiteral("stopwaiting"));

    const QStringList cycle = tabCycle(false);
    for (const QString &name : cycle)
        QVERIFY2(!f.Panel1->findChild<QWidget *>(name), qPrintable(name));
    QVERIFY(cycle.contains(QStringLiteral("positiononx")));

    QTest::mouseClick(f.stopwaiting, Qt::LeftButton);
    f.PageControl1->tabBar()->setFocus();
    QVERIFY(tabCycle(false).contains(QStringLiteral("Button6")));
}

// Each control Tab reaches, on every tab, looks different while it has the
// focus.
void AccessibilityTest::focusIsVisible()
{
    Program p;
    showSlicer(p);
    QTest::mouseClick(p.f.new_, Qt::LeftButton);
    QTest::mouseClick(p.f.CLEAR, Qt::LeftButton);
    QStringList unmarked;
    forEachTabStop(p, [&](QWidget *focused) {
        const QImage withFocus = focused->grab().toImage();
        focused->clearFocus();
        if (focused->grab().toImage() == withFocus)
            unmarked << focused->objectName();
        focused->setFocus(Qt::TabFocusReason);
    });
    QVERIFY2(unmarked.isEmpty(), qPrintable(unmarked.join(", ")));
}

// Each action leaves the focus where the work goes on, never where the next
// key would undo it: NEW on the row it opened (its text selected, so typing
// replaces it), DEL on NEW, an error box back on the control that raised it.
void AccessibilityTest::focusFollowsTheWork()
{
    Program p;
    showSlicer(p);
    auto pressOn = [&](const QString &button) {
        p.f.PageControl1->tabBar()->setFocus();
        for (int i = 0; i < 40 && focusName() != button; ++i)
            press(Qt::Key_Tab);
        QCOMPARE(focusName(), button);
        press(Qt::Key_Space);
    };
    pressOn(QStringLiteral("new"));
    QCOMPARE(focusName(), QStringLiteral("xtrou"));
    QCOMPARE(p.f.xtrou->selectedText(), QStringLiteral("0"));
    press(Qt::Key_1);
    press(Qt::Key_2);
    QCOMPARE(p.f.xtrou->text(), QStringLiteral("12"));

    pressOn(QStringLiteral("new"));
    QCOMPARE(focusName(), QStringLiteral("xtrou1"));
    // A second Space there types a blank nothing takes; the row stays open.
    press(Qt::Key_Space);
    QVERIFY(p.f.xtrou1->isEnabled());

    pressOn(QStringLiteral("del"));
    QCOMPARE(focusName(), QStringLiteral("new"));
    QVERIFY(!p.f.xtrou1->isEnabled());
    pressOn(QStringLiteral("del"));
    QCOMPARE(focusName(), QStringLiteral("new"));
    QVERIFY(!p.f.xtrou->isEnabled());

    // EXECUTE with a file that is not there: the error box, then EXECUTE.
    p.dialogs.fileAnswers.push_back(QStringLiteral("/nonexistent/job.tavex"));
    p.dialogs.onError = [&] { p.f.Memo1->setFocus(); };
    pressOn(QStringLiteral("ToggleBox1"));
    QCOMPARE(p.dialogs.errors.size(), 1);
    QCOMPARE(focusName(), QStringLiteral("ToggleBox1"));
}

// EXECUTE is a push button (its look stays down while it sends, a state that
// means nothing to the pupil), the logo a link, the window a frame, the
// status line a status bar whose name is its text.
void AccessibilityTest::rolesSayWhatTheControlsAre()
{
    Program p;
    showSlicer(p);
    auto face = [](QWidget *w) { return QAccessible::queryAccessibleInterface(w); };
    p.dialogs.fileAnswers.push_back(std::nullopt);
    QTest::mouseClick(p.f.ToggleBox1, Qt::LeftButton); // cancelled: stays down
    QVERIFY(p.f.ToggleBox1->isChecked());
    QAccessibleInterface *execute = face(p.f.ToggleBox1);
    QCOMPARE(execute->role(), QAccessible::Button);
    QCOMPARE(execute->text(QAccessible::Name), QStringLiteral("EXECUTE"));
    QVERIFY(!execute->state().checkable);
    QVERIFY(!execute->state().checked);
    // Its press action runs it again, as each click does.
    p.dialogs.fileAnswers.push_back(std::nullopt);
    execute->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(p.dialogs.fileFilters.size(), 2);

    QAccessibleInterface *logo = face(p.f.Image1);
    QCOMPARE(logo->role(), QAccessible::Link);
    QCOMPARE(logo->text(QAccessible::Name), QStringLiteral("Open the user guide"));
    UrlRecorder urls;
    logo->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(urls.opened.size(), 1);

    QAccessibleInterface *window = face(&p.form);
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Form1"));

    QAccessibleInterface *status = face(p.f.statusLine());
    QCOMPARE(status->role(), QAccessible::StatusBar);
    p.f.announce(QStringLiteral("2 holes fitted"));
    QCOMPARE(status->text(QAccessible::Name), QStringLiteral("2 holes fitted"));
}

// The three rows lie stacked where they are closed: a screen reader finds
// only the open ones.
void AccessibilityTest::closedRowsAreNotRead()
{
    Program p;
    showSlicer(p);
    auto xEdits = [&] { return rowEditsRead(p.f).filter(QStringLiteral(" X (mm)")); };
    QCOMPARE(xEdits(), QStringList());
    QTest::mouseClick(p.f.new_, Qt::LeftButton);
    QCOMPARE(xEdits(), QStringList{"Hole 1 X (mm)"});
    QCOMPARE(rowEditsRead(p.f).size(), 5);
    QTest::mouseClick(p.f.new_, Qt::LeftButton);
    QCOMPARE(xEdits(), (QStringList{"Hole 2 X (mm)", "Hole 1 X (mm)"}));
    QTest::mouseClick(p.f.del, Qt::LeftButton);
    QTest::mouseClick(p.f.del, Qt::LeftButton);
    QCOMPARE(xEdits(), QStringList());

    // The worked example: LOAD opens its circle; its hole rows stay closed.
    p.dialogs.fileAnswers.push_back(QStringLiteral(PERCIVA_WORKED_EXAMPLE));
    QTest::mouseClick(p.f.SpeedButton3, Qt::LeftButton);
    QCOMPARE(xEdits(), QStringList{"Circle X (mm)"});
}

void AccessibilityTest::largeScreenChangesNothing()
{
    Program p;
    p.form.fitInto(QRect(0, 0, 1920, 1080));
    QApplication::processEvents();
    QCOMPARE(p.form.geometry(), QRect(9, 114, 1437, 723));
    QCOMPARE(p.f.mapTo(&p.form, QPoint(0, 0)), QPoint(8, 8));
    QCOMPARE(p.f.size(), QSize(1401, 657));
    QVERIFY(!p.form.scroller()->horizontalScrollBar()->isVisible());
    QVERIFY(!p.form.scroller()->verticalScrollBar()->isVisible());
}

void AccessibilityTest::smallScreenScrollsTheFrame_data()
{
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<bool>("scrolls");
    QTest::newRow("1366 x 768") << QRect(0, 0, 1366, 768) << false;
    QTest::newRow("1280 x 720 beside a panel") << QRect(64, 0, 1216, 720) << false;
    QTest::newRow("1024 x 600") << QRect(0, 0, 1024, 600) << true;
}

// On a screen smaller than the window, the window fits it and the frame
// scrolls inside; Tab brings each control it reaches into view on every tab,
// and nothing inside the frame moves.
void AccessibilityTest::smallScreenScrollsTheFrame()
{
    QFETCH(QRect, screen);
    QFETCH(bool, scrolls);
    Program p;
    p.form.fitInto(screen);
    QApplication::processEvents();
    QVERIFY(screen.contains(p.form.frameGeometry()));
    QVERIFY(p.form.scroller()->horizontalScrollBar()->isVisible());
    QCOMPARE(p.f.geometry(), QRect(8, 8, 1401, 657));
    showSlicer(p);
    QTest::mouseClick(p.f.new_, Qt::LeftButton);
    QTest::mouseClick(p.f.CLEAR, Qt::LeftButton);

    QWidget *viewport = p.form.scroller()->viewport();
    bool scrolled = false;
    QStringList outOfView;
    forEachTabStop(p, [&](QWidget *focused) {
        const QRect onViewport(focused->mapTo(viewport, QPoint(0, 0)), focused->size());
        if (!inView(onViewport.left(), onViewport.width(), viewport->width())
            || !inView(onViewport.top(), onViewport.height(), viewport->height()))
            outOfView << focused->objectName();
        scrolled = scrolled || p.form.scroller()->horizontalScrollBar()->value() > 0
                   || p.form.scroller()->verticalScrollBar()->value() > 0;
    });
    QVERIFY2(outOfView.isEmpty(), qPrintable(outOfView.join(", ")));
    QCOMPARE(scrolled, scrolls);
    QCOMPARE(p.f.GroupBox2->geometry(), QRect(368, 24, 1001, 633));
    QCOMPARE(p.f.Shape1->geometry(), QRect(240, 152, 540, 300));
}

// Scrolled fully to the right, a pick gives the millimetres under the pointer.
void AccessibilityTest::pickLandsUnderThePointerWhileScrolled()
{
    Program p;
    p.form.fitInto(QRect(0, 0, 1024, 600));
    QApplication::processEvents();
    showSlicer(p);
    QScrollBar *across = p.form.scroller()->horizontalScrollBar();
    QTest::mouseClick(across, Qt::LeftButton, {}, QPoint(across->width() - 3, across->height() / 2));
    across->setValue(across->maximum()); // what dragging the bar's handle to the end does
    QVERIFY(across->value() > 0);
    QTest::mouseClick(p.f.new_, Qt::LeftButton);
    p.dialogs.inputAnswers.push_back(QStringLiteral("6"));
    PickScript script(p);
    script.pressAt(12, 34).pressAt(62, 74);

    QTest::mouseClick(p.f.Button1, Qt::LeftButton);

    QVERIFY(script.finished());
    QCOMPARE(texts(p.f.slotHole1()), (QStringList{"12", "34", "50", "40", "6"}));
}

// A role is what a screen reader hears whenever it is given: also after a
// screen reader (or naming the control) has asked for the control.
void AccessibilityTest::roleGivenAfterTheControlWasAsked()
{
    QWidget window;
    auto *line = new QLabel(QStringLiteral("2 holes fitted"), &window);
    auto *button = new QPushButton(QStringLiteral("EXECUTE"), &window);
    button->setCheckable(true);
    button->setChecked(true);
    QCOMPARE(QAccessible::queryAccessibleInterface(line)->role(), QAccessible::StaticText);
    QVERIFY(QAccessible::queryAccessibleInterface(button)->state().checkable);

    accessibility::setRole(line, accessibility::Role::StatusLine);
    accessibility::setRole(button, accessibility::Role::PushButton);

    QAccessibleInterface *status = QAccessible::queryAccessibleInterface(line);
    QCOMPARE(status->role(), QAccessible::StatusBar);
    QCOMPARE(status->text(QAccessible::Name), QStringLiteral("2 holes fitted"));
    QAccessibleInterface *execute = QAccessible::queryAccessibleInterface(button);
    QCOMPARE(execute->role(), QAccessible::Button);
    QVERIFY(!execute->state().checkable);
    QVERIFY(!execute->state().checked);
}

QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
