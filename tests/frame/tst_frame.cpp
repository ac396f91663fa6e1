// The main window and its frame as a user first meets them: the layout, the
// hole slots ("NEW", "OK", "DEL") and the error box.

#include "ahead.h"
#include "digitsedit.h"
#include "fixture.h"
#include "keptstyle.h"
#include "platemath.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTimer>
#include <QGroupBox>
#include <QMenu>
#include <QSet>
#include <QMimeData>
#include <QTestEventList>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QStyleOptionSlider>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtMath>
#include <variant>

using namespace perciva;
using namespace perciva::testing;

namespace {

// The application's icon theme and where its icons are looked for, as they
// were before a test changed them.
struct IconThemeKept {
    const QString named = QIcon::themeName();
    const QStringList searched = QIcon::themeSearchPaths();
    ~IconThemeKept()
    {
        QIcon::setThemeSearchPaths(searched);
        QIcon::setThemeName(named);
    }
};

// An icon theme named but found nowhere: none has any of the style's icons.
struct NoIconTheme : IconThemeKept {
    QTemporaryDir noThemes;
    NoIconTheme()
    {
        QIcon::setThemeSearchPaths({noThemes.path()});
        QIcon::setThemeName(QStringLiteral("perciva-none"));
    }
};

} // namespace

class FrameTest : public QObject {
    Q_OBJECT
private slots:
    void mainWindow();
    void layout_data();
    void layout();
    void startState();
    void logoShowsOnTheSlicerTab();
    void verticalTrackBarHasItsMinimumAtTheTop();
    void groupBoxesShowTheirControlsWhole();
    void circleIsDrawnUnderTheTrackBars();
    void holeSlotStates();
    void typing_data();
    void typing();
    void pasteIsTakenOrRefusedWhole_data();
    void pasteIsTakenOrRefusedWhole();
    void fitting_data();
    void fitting();
    void fittingHugeValueIsImmediate();
    void circleIsFittedFirstAndClosedSlotsIgnored();
    void conversionErrorKeepsPartialEffects();
    void conversionErrorInNestedChainIsShownOnce();
    void abortEndsTheProgram();
    void statusLineTellsTheLastAction();
    void okNamesEachHoleItShortened_data();
    void okNamesEachHoleItShortened();
    void errorBoxNamesTheEdit_data();
    void errorBoxNamesTheEdit();
    void pressOnMarkerReachesWorkArea();
    void styleLooksEachIconUpOnce();
    void standardIconsWithoutIconTheme_data();
    void standardIconsWithoutIconTheme();
    void styleKeepsOfItsOwnIconsTheSizesDrawn();
    void stepsDoneAheadLetTheWindowWorkBetween();
    void aheadSaysWhenItHasCaughtUp();
    void hiddenTabsAreDrawnAhead();
};

void FrameTest::mainWindow()
{
    Program p;
    QCOMPARE(p.form.windowTitle(), QStringLiteral("Form1"));
    QCOMPARE(p.form.geometry(), QRect(9, 114, 1437, 723));
    QCOMPARE(p.f.geometry(), QRect(8, 8, 1401, 657));
    QCOMPARE(p.f.objectName(), QStringLiteral("Frame21"));
    QCOMPARE(p.f.PageControl1->count(), 4);
    const QStringList tabs{"INIT", "SLICER", "LOG", "CONTROL"};
    for (int i = 0; i < 4; ++i)
        QCOMPARE(p.f.PageControl1->tabText(i), tabs[i]);
    QCOMPARE(p.f.PageControl1->currentWidget(), p.f.TabSheet4);
    QCOMPARE(p.form.font().family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(p.form.font().pixelSize(), 11);
    QCOMPARE(p.f.Button6->font().pixelSize(), 27);
    QCOMPARE(p.f.Button6->font().family(), QStringLiteral("Noto Sans"));
}

// Every control that a handler reads or moves, and every caption, at its place.
void FrameTest::layout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("enabled");

    auto row = [](const char *name, QRect r, const char *text, bool enabled) {
        QTest::newRow(name) << QString::fromLatin1(name) << r << QString::fromUtf8(text) << enabled;
    };
    row("SpeedButton1", {8, 0, 96, 22}, "NEW FILE", true);
    row("SpeedButton2", {104, 0, 96, 22}, "SAVE", true);
    row("SpeedButton3", {200, 0, 96, 22}, "LOAD", true);
    row("SpeedButton4", {296, 0, 96, 22}, "EXIT", true);
    row("ToggleBox1", {392, -3, 75, 25}, "EXECUTE", true);
    row("xtrou", {16, 40, 57, 33}, "0", false);
    row("ytrou", {80, 40, 57, 33}, "0", false);
    row("xtroufin", {144, 40, 57, 33}, "0", false);
    row("ytroufin", {208, 40, 57, 33}, "0", false);
    row("ztrou", {272, 40, 57, 33}, "0", false);
    row("xtrou1", {16, 40, 57, 33}, "0", false);
    row("ytroufin1", {208, 40, 57, 33}, " 0", false);
    row("ztrou1", {272, 40, 57, 33}, "0", false);
    row("xtrou2", {16, 40, 57, 33}, "0", false);
    row("ytroufin2", {208, 40, 57, 33}, " 0", false);
    row("ok", {16, 80, 72, 25}, "OK", true);
    row("new", {96, 80, 75, 25}, "NEW", true);
    row("del", {176, 80, 75, 25}, "DEL", false);
    row("Button1", {254, 80, 75, 25}, "PICK", true);
    row("circle", {16, 175, 147, 25}, "DRAW A CIRCLE", true);
    row("delcircle", {178, 175, 151, 23}, "DELETE CIRCLE", false);
    row("GroupBox3", {0, 344, 359, 136}, "", true);
    row("xorigin", {40, 24, 77, 33}, "0", true);
    row("yorigin", {208, 24, 80, 33}, "0", true);
    row("center", {96, 64, 134, 42}, "center", true);
    row("GroupBox2", {368, 24, 1001, 633}, "", true);
    row("Shape2", {240, 152, 540, 300}, "", true);
    row("Shape1", {240, 152, 540, 300}, "", true);
    row("TrackBar1", {232, 104, 560, 47}, "", true);
    row("TrackBar2", {208, 120, 30, 344}, "", true);
    row("Edit1", {752, 73, 40, 33}, "270", false);
    row("Edit2", {160, 432, 48, 33}, "150", false);
    row("zedit", {704, 456, 76, 33}, "0", true);
    row("trou1", {264, 200, 1, 1}, " ", true);
    row("trou2", {264, 200, 1, 1}, " ", true);
    row("Shape3", {264, 200, 0, 0}, "", true);
    row("Image1", {384, 0, 186, 120}, "", true);
    row("Memo2", {-2, 0, 1218, 632}, "", true);
    row("Panel1", {16, 16, 380, 345}, "", true);
    row("Button8", {112, 24, 75, 25}, "READY", true);
    row("Button6", {120, 56, 56, 70}, "\u2191", false);
    row("Button7", {120, 200, 56, 70}, "\u2193", false);
    row("Button5", {48, 136, 66, 54}, "\u2190", false);
    row("Button4", {184, 136, 66, 54}, "\u2192", false);
    row("ToggleBox2", {122, 136, 54, 56}, "O/I", false);
    row("Button2", {272, 56, 74, 94}, "\u2191", false);
    row("Button3", {272, 168, 74, 94}, "\u2193", false);
    row("CLEAR", {112, 280, 75, 25}, "CLEAR", true);
    row("Shape4", {432, 56, 540, 300}, "", true);
    row("positiononx", {435, 18, 80, 33}, "positiononx", true);
    row("positionony", {520, 18, 80, 33}, "positionony", true);
    row("positiononz", {608, 18, 80, 33}, "positiononz", true);
    row("ONOFF", {892, 18, 80, 33}, "ONOFF", true);
    row("Panel2", {4, 10, 399, 354}, "Waiting for task end", true);
    row("RadioGroup1", {5, 383, 396, 193}, "", true);
    row("Button9", {204, 384, 192, 112}, "START", false);
}

void FrameTest::layout()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    QFETCH(bool, enabled);
    Program p;
    auto *w = p.f.findChild<QWidget *>(name);
    QVERIFY2(w, qPrintable(name));
    QCOMPARE(w->geometry(), geometry);
    QCOMPARE(w->isEnabled(), enabled);
    if (auto *e = qobject_cast<QLineEdit *>(w))
        QCOMPARE(e->text(), text);
    else if (auto *b = qobject_cast<QAbstractButton *>(w))
        QCOMPARE(b->text(), text);
    else if (auto *l = qobject_cast<QLabel *>(w))
        QCOMPARE(l->text(), text);
}

void FrameTest::startState()
{
    Program p;
    TFrame2 &f = p.f;
    // No handler ran while the layout was set up: the chains would have moved
    // TrackBar1 to the left 230 that its formula gives.
    QCOMPARE(f.TrackBar1->x(), 232);
    QCOMPARE(f.TrackBar1->minimum(), 0);
    QCOMPARE(f.TrackBar1->maximum(), 270);
    QCOMPARE(f.TrackBar1->value(), 270);
    QCOMPARE(f.TrackBar2->maximum(), 150);
    QCOMPARE(f.TrackBar2->value(), 150);
    QCOMPARE(f.Memo1->toPlainText(), QString());
    QVERIFY(f.Memo1->isReadOnly());
    QVERIFY(f.trou1->isHidden());
    QVERIFY(f.trou2->isHidden());
    QVERIFY(!f.Shape3->isHidden());
    QVERIFY(f.Panel2->isHidden());
    QCOMPARE(f.Shape1->geometry(), f.Shape2->geometry());
    QVERIFY(f.RadioButton1->isChecked());
    QVERIFY(!f.Edit3->isEnabled());
    QCOMPARE(f.Edit3->placeholderText(), QStringLiteral("Enter text"));
    QVERIFY(f.ToggleBox1->isCheckable());
    QVERIFY(f.ToggleBox2->isCheckable());
    QCOMPARE(f.Image1->picture().size(), QSize(190, 114));
    QVERIFY(f.Image1->picture().hasAlphaChannel());
    QVERIFY(f.Image1->picture().allGray());
    const QList<std::pair<QWidget *, int>> tags{{f.Button8, 0}, {f.Button6, 1}, {f.Button7, 2},
                                                {f.Button5, 3}, {f.Button4, 4}, {f.Button2, 5},
                                                {f.Button3, 6}, {f.ToggleBox2, 0}, {f.CLEAR, 0}};
    for (const auto &[button, tag] : tags)
        QCOMPARE(button->property("Tag").toInt(), tag);
    QCOMPARE(f.Panel2->geometry().united(f.Panel1->geometry()), f.Panel2->geometry());
    QCOMPARE(f.OpenDialog1.filter, QStringLiteral("Fichiers slicer TVX (*.tavex)|*.tavex|Plates from the Windows edition (*.txt)|*.txt"));
}

// The logo is read when it is first drawn; the SLICER tab shows it.
void FrameTest::logoShowsOnTheSlicerTab()
{
    Program p;
    p.form.show();
    p.f.PageControl1->setCurrentWidget(p.f.TabSheet1);
    QVERIFY(QTest::qWaitForWindowExposed(&p.form));
    const QImage shown = p.f.Image1->grab().toImage();
    const QImage logo = p.f.Image1->picture().convertToFormat(QImage::Format_ARGB32);
    int opaque = 0;
    for (int y = 0; y < logo.height(); ++y)
        for (int x = 0; x < logo.width(); ++x)
            if (qAlpha(logo.pixel(x, y)) == 255 && x < shown.width() && y < shown.height()) {
                QCOMPARE(qGray(shown.pixel(x, y)), qGray(logo.pixel(x, y)));
                ++opaque;
            }
    QVERIFY(opaque > 100);
}

void FrameTest::verticalTrackBarHasItsMinimumAtTheTop()
{
    Program p;
    plate::TTrackBar *bar = p.f.TrackBar2;
    auto handleTop = [bar](int value) {
        bar->blockSignals(true);
        bar->setValue(value);
        bar->blockSignals(false);
        return bar->handleRect().top();
    };
    QVERIFY(handleTop(0) < handleTop(150));
}

// Every control that the layout puts in a group box shows whole, below the
// box's title and inside its frame (the TESTS group's text edit, the ORIGIN
// group's full width included).
void FrameTest::groupBoxesShowTheirControlsWhole()
{
    Program p;
    // Each tab shown once, so that the TESTS group lays its options out.
    for (int i = 0; i < p.f.PageControl1->count(); ++i) {
        p.f.PageControl1->setCurrentIndex(i);
        QCoreApplication::sendPostedEvents();
    }
    QCOMPARE(p.f.RadioButton6->geometry(), QRect(6, 120, p.f.RadioButton6->width(), 24));
    QCOMPARE(p.f.Edit3->y(), 144);
    QCOMPARE(p.f.findChildren<TGroupBox *>().size(), 5);
    QCOMPARE(cutByTheirGroupBoxes(p.f).join(u','), QString());
}

// The circle's ellipse is drawn over the work area and under the track bars:
// an ellipse around the plate's corner shows over the white work area, and
// the bars' grooves show over it.
void FrameTest::circleIsDrawnUnderTheTrackBars()
{
    Program p;
    TFrame2 &f = p.f;
    f.PageControl1->setCurrentWidget(f.TabSheet1);
    f.openCircle();
    f.xtrou2->setText(QStringLiteral("-20"));
    f.ytrou2->setText(QStringLiteral("-20"));
    f.xtroufin2->setText(QStringLiteral("40"));
    f.ytroufin2->setText(QStringLiteral("40"));
    QTest::mouseClick(f.ok, Qt::LeftButton);
    QCOMPARE(f.Shape3->geometry(), QRect(200, 112, 80, 80));

    QWidget *view = f.Shape3->parentWidget();
    const QImage image = view->grab().toImage();
    // The colour shown on a pixel of the view, whatever the scale factor.
    auto shown = [&](QPoint at) {
        const qreal scale = image.devicePixelRatio();
        return image.pixel((QPointF(at) * scale + QPointF(scale, scale) / 2).toPoint());
    };
    const QRgb green = QColor(Qt::green).rgb();
    QCOMPARE(shown(QPoint(250, 170)), green); // inside the work area
    for (plate::TTrackBar *bar : {f.TrackBar1, f.TrackBar2}) {
        const QRect groove = bar->grooveRect().translated(bar->pos());
        const QRect overlap = groove.intersected(f.Shape3->geometry());
        QVERIFY2(!overlap.isEmpty(), qPrintable(bar->objectName()));
        // A point of the groove well inside the ellipse.
        const QPoint centre(240, 152);
        QPoint inside = overlap.center();
        if (bar == f.TrackBar1)
            inside.setX(centre.x());
        else
            inside.setY(centre.y() - 2);
        QVERIFY(groove.contains(inside));
        QVERIFY2(shown(inside) != green, qPrintable(bar->objectName()));
        QCOMPARE(shown(inside), bar->palette().color(QPalette::Mid).rgb());
    }
}

void FrameTest::holeSlotStates()
{
    Program p;
    TFrame2 &f = p.f;
    auto tops = [&] {
        return QList<int>{f.new_->y(), f.ok->y(), f.del->y(), f.Button1->y()};
    };

    QTest::mouseClick(f.new_, Qt::LeftButton);
    for (QLineEdit *e : f.slotHole1().edits())
        QVERIFY(e->isEnabled());
    QVERIFY(!f.trou1->isHidden());
    QCOMPARE(f.trou1->geometry(), QRect(264, 200, 1, 1));
    QVERIFY(f.ok->isEnabled());
    QVERIFY(f.del->isEnabled());
    QVERIFY(f.new_->isEnabled());
    QCOMPARE(tops(), (QList<int>{80, 80, 80, 80}));
    QVERIFY(!f.xtrou1->isEnabled());

    QTest::mouseClick(f.new_, Qt::LeftButton);
    for (QLineEdit *e : f.slotHole2().edits()) {
        QVERIFY(e->isEnabled());
        QCOMPARE(e->y(), 70);
    }
    QVERIFY(!f.trou2->isHidden());
    QVERIFY(!f.new_->isEnabled());
    QCOMPARE(tops(), (QList<int>{110, 110, 110, 110}));
    QCOMPARE(f.xtrou2->y(), 40); // the circle row does not move

    f.xtrou1->setText(QStringLiteral("12"));
    f.ztrou->setText(QStringLiteral("4"));
    QTest::mouseClick(f.del, Qt::LeftButton);
    for (QLineEdit *e : f.slotHole2().edits()) {
        QVERIFY(!e->isEnabled());
        QCOMPARE(e->y(), 40);
        QCOMPARE(e->text(), QStringLiteral("0")); // also ytroufin1's " 0"
    }
    QVERIFY(f.trou2->isHidden());
    QVERIFY(f.new_->isEnabled());
    QVERIFY(f.del->isEnabled());
    QCOMPARE(tops(), (QList<int>{80, 80, 80, 80}));
    QCOMPARE(f.ztrou->text(), QStringLiteral("4")); // slot 1 untouched

    QTest::mouseClick(f.del, Qt::LeftButton);
    for (QLineEdit *e : f.slotHole1().edits()) {
        QVERIFY(!e->isEnabled());
        QCOMPARE(e->text(), QStringLiteral("0"));
    }
    QVERIFY(f.trou1->isHidden());
    QVERIFY(!f.del->isEnabled());
    QVERIFY(f.ok->isEnabled()); // never disabled in this edition
    QVERIFY(p.dialogs.errors.isEmpty());
}

// One open slot, work area 270 x 150 at the plate's corner.
// Typing as a user does: click into the edit, move the caret, Backspace,
// Delete, keys, a selection, a paste. The number edits drop every typed
// character that is not a digit, one keystroke at a time, take a paste only
// when it is all digits, and work in whatever text they hold (hole slot 2's
// Y2 starts as " 0"); other edits take any text.
void FrameTest::typing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("openSlots");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QTestEventList>("keys");
    QTest::addColumn<QString>("expected");

    auto keys = [](std::initializer_list<std::variant<Qt::Key, const char *, QKeySequence>> list) {
        QTestEventList events;
        for (const auto &k : list) {
            if (const auto *key = std::get_if<Qt::Key>(&k))
                events.addKeyClick(*key);
            else if (const auto *text = std::get_if<const char *>(&k))
                events.addKeyClicks(QString::fromUtf8(*text));
            else {
                const QKeyCombination combination = std::get<QKeySequence>(k)[0];
                events.addKeyClick(combination.key(), combination.keyboardModifiers());
            }
        }
        return events;
    };
    const QKeySequence paste(Qt::CTRL | Qt::Key_V);
    const QKeySequence shiftInsert(Qt::SHIFT | Qt::Key_Insert);
    const QKeySequence selectToStart(Qt::SHIFT | Qt::Key_Home);

    QTest::newRow("blank zero: End, Backspace twice, 45")
        << "ytroufin1" << 2 << "" << keys({Qt::Key_End, Qt::Key_Backspace, Qt::Key_Backspace, "45"})
        << "45";
    QTest::newRow("blank zero: End, Backspace, 45")
        << "ytroufin1" << 2 << "" << keys({Qt::Key_End, Qt::Key_Backspace, "45"}) << " 45";
    QTest::newRow("blank zero: Home, Delete, 9")
        << "ytroufin1" << 2 << "" << keys({Qt::Key_Home, Qt::Key_Delete, "9"}) << "90";
    QTest::newRow("blank zero: letters dropped")
        << "ytroufin1" << 2 << "" << keys({Qt::Key_End, "a7-b"}) << " 07";
    QTest::newRow("letters, signs, blanks and points dropped")
        << "xtrou" << 1 << "" << keys({Qt::Key_End, "1a-2 b.3+"}) << "0123";
    QTest::newRow("typing over a selection")
        << "xtroufin" << 1 << "" << keys({Qt::Key_End, selectToStart, "7x5"}) << "75";
    QTest::newRow("a letter over a selection changes nothing")
        << "xtroufin" << 1 << "" << keys({Qt::Key_End, selectToStart, "x"}) << "0";
    QTest::newRow("Ctrl+V of digits") << "zedit" << 0 << "45"
                                      << keys({Qt::Key_End, Qt::Key_Backspace, paste}) << "45";
    QTest::newRow("Shift+Insert of a sign and digits changes nothing")
        << "ytroufin1" << 2 << "-1 2" << keys({Qt::Key_Home, shiftInsert}) << " 0";
    QTest::newRow("pasting no digit changes nothing")
        << "zedit" << 0 << "abc" << keys({Qt::Key_End, paste}) << "0";
    // Emptied, the origin becomes "0" at once; the digits typed then count.
    QTest::newRow("origin: typed digits run the chain")
        << "xorigin" << 0 << "" << keys({Qt::Key_End, Qt::Key_Backspace, "1q2"}) << "012";
    QTest::newRow("any text where numbers are not asked for")
        << "positiononx" << 0 << "-1 a" << keys({Qt::Key_End, "x-1", paste}) << "positiononxx-1-1 a";
}

void FrameTest::typing()
{
    QFETCH(QString, name);
    QFETCH(int, openSlots);
    QFETCH(QString, clipboard);
    QFETCH(QTestEventList, keys);
    QFETCH(QString, expected);
    Program p;
    TFrame2 &f = p.f;
    auto *edit = f.findChild<QLineEdit *>(name);
    QVERIFY2(edit, qPrintable(name));
    for (QWidget *tab : {f.TabSheet1, f.TabSheet3})
        if (tab->isAncestorOf(edit))
            f.PageControl1->setCurrentWidget(tab);
    for (int i = 0; i < openSlots; ++i)
        QTest::mouseClick(f.new_, Qt::LeftButton);
    QGuiApplication::clipboard()->setText(clipboard);
    QVERIFY(edit->isVisible() && edit->isEnabled());

    QTest::mouseClick(edit, Qt::LeftButton);
    QVERIFY(edit->hasFocus());
    keys.simulate(edit);

    QCOMPARE(edit->text(), expected);
    if (edit == f.xorigin) {
        QCOMPARE(f.Shape1->x(), 240 + 2 * 12);
        QCOMPARE(f.Edit1->text(), QStringLiteral("258"));
    }
    QVERIFY(p.dialogs.errors.isEmpty());
}

// A text that comes whole (a paste by Ctrl+V, Shift+Insert or the edit's own
// menu, a drop, an input method's text) goes in whole or not at all: "5.5"
// never becomes "55" nor "-12" "12". The blanks around it and one line end
// after it (a copied cell) do not count. A refused text beeps and leaves the
// edit's text, caret and selection as they were. The edit holds "123" with
// "2" selected; a drop goes in where it lands, right of the text.
void FrameTest::pasteIsTakenOrRefusedWhole_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected"); // empty: refused
    for (const char *how : {"Ctrl+V", "Shift+Insert", "menu", "drop", "input method"}) {
        const QString h = QString::fromLatin1(how);
        QTest::newRow(qPrintable(h + ": 5.5")) << h << "5.5" << "";
        QTest::newRow(qPrintable(h + ": a copied cell"))
            << h << " 45\r\n" << (h == "drop" ? "12345" : "1453");
    }
    QTest::newRow("Ctrl+V: -12") << "Ctrl+V" << "-12" << "";
    QTest::newRow("Ctrl+V: 12 3") << "Ctrl+V" << "12 3" << "";
    QTest::newRow("Ctrl+V: two lines") << "Ctrl+V" << "1\n2" << "";
    QTest::newRow("Ctrl+V: two line ends") << "Ctrl+V" << "12\n\n" << "";
    QTest::newRow("input method: -12") << "input method" << "-12" << "";
}

void FrameTest::pasteIsTakenOrRefusedWhole()
{
    QFETCH(QString, how);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    Program p;
    TFrame2 &f = p.f;
    f.PageControl1->setCurrentWidget(f.TabSheet1);
    QTest::mouseClick(f.new_, Qt::LeftButton);
    auto *edit = qobject_cast<DigitsEdit *>(f.xtrou);
    QVERIFY(edit);
    typeInto(edit, QStringLiteral("123"));
    QTest::keyClick(edit, Qt::Key_Home);
    QTest::keyClick(edit, Qt::Key_Right);
    QTest::keyClick(edit, Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(edit->selectedText(), QStringLiteral("2"));
    QSignalSpy refusals(edit, &DigitsEdit::refused);
    QGuiApplication::clipboard()->setText(text);

    if (how == "Ctrl+V") {
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    } else if (how == "Shift+Insert") {
        QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
    } else if (how == "menu") {
        const QPoint at = edit->rect().center();
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, edit->mapToGlobal(at));
        QApplication::sendEvent(edit, &menuEvent);
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QAction *paste = nullptr;
        for (QAction *action : menu->actions())
            if (action->text().startsWith(QLineEdit::tr("&Paste")))
                paste = action;
        QVERIFY(paste && paste->isEnabled());
        paste->trigger();
        menu->close();
    } else if (how == "drop") {
        // What the window hands the edit as the text is dragged in and let go.
        QMimeData dragged;
        dragged.setText(text);
        const QPoint at(edit->width() - 4, edit->height() / 2);
        QDragEnterEvent enter(at, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(edit, &enter);
        QDragMoveEvent move(at, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(edit, &move);
        QVERIFY(move.isAccepted());
        QDropEvent drop(at, Qt::CopyAction, &dragged, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(edit, &drop);
        QCOMPARE(drop.isAccepted(), !expected.isEmpty());
    } else {
        QInputMethodEvent composed;
        composed.setCommitString(text);
        QApplication::sendEvent(edit, &composed);
    }

    if (expected.isEmpty()) {
        QCOMPARE(edit->text(), QStringLiteral("123"));
        QCOMPARE(edit->selectedText(), QStringLiteral("2"));
        QCOMPARE(edit->cursorPosition(), 2);
        QCOMPARE(refusals.size(), 1);
    } else {
        QCOMPARE(edit->text(), expected);
        QCOMPARE(refusals.size(), 0);
    }
    QVERIFY(p.dialogs.errors.isEmpty());
}

void FrameTest::fitting_data()
{
    QTest::addColumn<QStringList>("typed");    // X, Y, X2, Y2, Z
    QTest::addColumn<QStringList>("expected"); // X, Y, X2, Y2 after OK
    QTest::addColumn<QRect>("marker");

    QTest::newRow("fits") << QStringList{"10", "20", "30", "40", "5"}
                          << QStringList{"10", "20", "30", "40"} << QRect(260, 192, 60, 80);
    QTest::newRow("too wide") << QStringList{"100", "0", "200", "0", "1"}
                              << QStringList{"100", "0", "170", "0"} << QRect(440, 152, 340, 0);
    QTest::newRow("beyond far edge") << QStringList{"300", "0", "10", "0", "1"}
                                     << QStringList{"270", "0", "0", "0"} << QRect(780, 152, 0, 0);
    QTest::newRow("beyond, zero width") << QStringList{"300", "0", "0", "0", "1"}
                                        << QStringList{"270", "0", "-1", "0"} << QRect(780, 152, 0, 0);
    QTest::newRow("too high") << QStringList{"0", "100", "0", "100", "1"}
                              << QStringList{"0", "100", "0", "50"} << QRect(240, 352, 0, 100);
    QTest::newRow("below far edge") << QStringList{"0", "200", "0", "1", "1"}
                                    << QStringList{"0", "150", "0", "0"} << QRect(240, 452, 0, 0);
    QTest::newRow("leading zeros kept when it fits") << QStringList{"007", "0", "0", "0", "1"}
                                                     << QStringList{"007", "0", "0", "0"}
                                                     << QRect(254, 152, 0, 0);
    QTest::newRow("exact fit") << QStringList{"0", "0", "270", "150", "1"}
                               << QStringList{"0", "0", "270", "150"} << QRect(240, 152, 540, 300);
}

void FrameTest::fitting()
{
    QFETCH(QStringList, typed);
    QFETCH(QStringList, expected);
    QFETCH(QRect, marker);
    Program p;
    TFrame2 &f = p.f;
    QTest::mouseClick(f.new_, Qt::LeftButton);
    const QList<QLineEdit *> edits = f.slotHole1().edits();
    for (int i = 0; i < 5; ++i)
        typeInto(edits[i], typed[i]);
    QTest::mouseClick(f.ok, Qt::LeftButton);
    QCOMPARE((QStringList{f.xtrou->text(), f.ytrou->text(), f.xtroufin->text(), f.ytroufin->text()}),
             expected);
    QCOMPARE(f.trou1->geometry(), marker);
    QCOMPARE(f.trou1->text(), typed[4]);
    QVERIFY(p.dialogs.errors.isEmpty());
}

void FrameTest::fittingHugeValueIsImmediate()
{
    Program p;
    TFrame2 &f = p.f;
    QTest::mouseClick(f.new_, Qt::LeftButton);
    QTest::mouseClick(f.new_, Qt::LeftButton);
    f.xtroufin1->setText(QStringLiteral("2147483647"));
    f.ytrou1->setText(QStringLiteral("2147483647"));
    f.ztrou1->setText(QString()); // never converted, shown as it is
    QTest::mouseClick(f.ok, Qt::LeftButton);
    QCOMPARE(f.xtroufin1->text(), QStringLiteral("270"));
    QCOMPARE(f.ytrou1->text(), QStringLiteral("150"));
    QCOMPARE(f.ytroufin1->text(), QStringLiteral("-1")); // " 0" lowered once
    QCOMPARE(f.trou2->geometry(), QRect(240, 452, 540, 0));
    QCOMPARE(f.trou2->text(), QString());
    QVERIFY(p.dialogs.errors.isEmpty());
}

void FrameTest::circleIsFittedFirstAndClosedSlotsIgnored()
{
    Program p;
    TFrame2 &f = p.f;
    // Slot 2 is closed and holds values far beyond the work area.
    f.xtrou1->setText(QStringLiteral("900"));
    f.xtroufin1->setText(QStringLiteral("900"));
    // The circle open (its X edit enabled), hole slot 1 open with X2 emptied.
    for (QLineEdit *e : f.slotCircle().edits())
        e->setEnabled(true);
    f.xtrou2->setText(QStringLiteral("260"));
    f.xtroufin2->setText(QStringLiteral("20"));
    f.ytroufin2->setText(QStringLiteral("-10"));
    QTest::mouseClick(f.new_, Qt::LeftButton);
    f.xtroufin->clear();
    f.xtrou->setText(QStringLiteral("5"));

    QTest::mouseClick(f.ok, Qt::LeftButton);
    QCOMPARE(p.dialogs.errors,
             QStringList{"Hole 1, X2 (mm) is empty: a whole number of millimetres is wanted"});
    QCOMPARE(p.dialogs.errorTitles, QStringList{QCoreApplication::applicationName()});
    // The circle was fitted and drawn before the error; the ellipse spans
    // the normalised box of its negative height.
    QCOMPARE(f.xtroufin2->text(), QStringLiteral("10"));
    QCOMPARE(f.Shape3->geometry(), QRect(760, 132, 20, 20));
    QCOMPARE(f.xtrou1->text(), QStringLiteral("900"));
    QCOMPARE(f.trou1->geometry(), QRect(264, 200, 1, 1));
}

void FrameTest::conversionErrorKeepsPartialEffects()
{
    Program p;
    TFrame2 &f = p.f;
    QTest::mouseClick(f.new_, Qt::LeftButton);
    f.xtrou->setText(QStringLiteral("300"));
    f.xtroufin->setText(QStringLiteral("5"));
    f.ytrou->clear();
    QTest::mouseClick(f.ok, Qt::LeftButton);
    QCOMPARE(p.dialogs.errors,
             QStringList{"Hole 1, Y (mm) is empty: a whole number of millimetres is wanted"});
    QCOMPARE(p.aborts, 0);
    // Fitted along X, not along Y, marker not moved; the program goes on.
    QCOMPARE(f.xtrou->text(), QStringLiteral("270"));
    QCOMPARE(f.xtroufin->text(), QStringLiteral("0"));
    QCOMPARE(f.trou1->geometry(), QRect(264, 200, 1, 1));
    f.ytrou->setText(QStringLiteral("1"));
    QTest::mouseClick(f.ok, Qt::LeftButton);
    QCOMPARE(f.trou1->geometry(), QRect(780, 154, 0, 0));
    QCOMPARE(p.dialogs.errors.size(), 1);
}

void FrameTest::conversionErrorInNestedChainIsShownOnce()
{
    Program p;
    TFrame2 &f = p.f;
    QTest::mouseClick(f.new_, Qt::LeftButton);
    f.ytroufin->clear();
    // xorigin -> xoriginchange -> xbar -> Edit1 -> xchange -> validate: fails.
    typeInto(f.xorigin, QStringLiteral("5"));
    QCOMPARE(p.dialogs.errors,
             QStringList{"Hole 1, Y2 (mm) is empty: a whole number of millimetres is wanted"});
    // Everything before the failure stays.
    QCOMPARE(f.xorigin->text(), QStringLiteral("5"));
    QCOMPARE(f.TrackBar1->minimum(), 5);
    QCOMPARE(f.TrackBar1->geometry(), QRect(240, 104, 550, 47));
    QCOMPARE(f.Edit1->text(), QStringLiteral("265"));
    QCOMPARE(f.Shape1->geometry(), QRect(250, 152, 530, 300));
}

void FrameTest::abortEndsTheProgram()
{
    Program p;
    p.dialogs.errorAnswers.push_back(ErrorChoice::Abort);
    QTest::mouseClick(p.f.new_, Qt::LeftButton);
    p.f.xtrou->clear();
    QTest::mouseClick(p.f.ok, Qt::LeftButton);
    QCOMPARE(p.dialogs.errors.size(), 1);
    QCOMPARE(p.aborts, 1);
}

// OK says which holes it had to shorten to fit the work area (270 x 150 mm
// as the program starts), and to what; a hole that fits is only counted.
void FrameTest::okNamesEachHoleItShortened_data()
{
    QTest::addColumn<QStringList>("hole1"); // X, Y, X2, Y2 typed
    QTest::addColumn<QStringList>("hole2"); // none: the row left closed
    QTest::addColumn<QString>("said");
    const QStringList fits{"10", "20", "30", "40"};
    const QStringList tooWide{"100", "20", "200", "40"};
    const QStringList tooHigh{"0", "100", "10", "100"};
    QTest::newRow("fits") << fits << QStringList() << "1 hole fitted";
    QTest::newRow("too wide") << tooWide << QStringList()
                              << "1 hole fitted: Hole 1 shortened to 170 x 40 mm at 100, 20";
    QTest::newRow("beyond the far edge")
        << QStringList{"300", "20", "10", "40"} << QStringList()
        << "1 hole fitted: Hole 1 shortened to 0 x 40 mm at 270, 20";
    QTest::newRow("both fit") << fits << QStringList{"100", "90", "5", "5"}
                              << "2 holes fitted";
    QTest::newRow("second too high") << fits << tooHigh
                                     << "2 holes fitted: Hole 2 shortened to 10 x 50 mm at 0, 100";
    QTest::newRow("both shortened")
        << tooWide << tooHigh
        << "2 holes fitted: Hole 1 shortened to 170 x 40 mm at 100, 20; "
           "Hole 2 shortened to 10 x 50 mm at 0, 100";
}

void FrameTest::okNamesEachHoleItShortened()
{
    QFETCH(QStringList, hole1);
    QFETCH(QStringList, hole2);
    Program p;
    TFrame2 &f = p.f;
    f.PageControl1->setCurrentWidget(f.TabSheet1);
    QTest::mouseClick(f.new_, Qt::LeftButton);
    const QList<QLineEdit *> row1{f.xtrou, f.ytrou, f.xtroufin, f.ytroufin};
    for (int i = 0; i < row1.size(); ++i)
        typeInto(row1[i], hole1[i]);
    if (!hole2.isEmpty()) {
        QTest::mouseClick(f.new_, Qt::LeftButton);
        const QList<QLineEdit *> row2{f.xtrou1, f.ytrou1, f.xtroufin1, f.ytroufin1};
        for (int i = 0; i < row2.size(); ++i)
            typeInto(row2[i], hole2[i]);
    }
    QTest::mouseClick(f.ok, Qt::LeftButton);
    QTEST(statusHeard(f), "said");
    QVERIFY(p.dialogs.errors.isEmpty());
    // A second OK finds nothing more to shorten.
    QTest::mouseClick(f.ok, Qt::LeftButton);
    QCOMPARE(statusHeard(f), hole2.isEmpty() ? QStringLiteral("1 hole fitted")
                                             : QStringLiteral("2 holes fitted"));
}

// The status line says what the last action did, also when it failed, and
// after an action that says nothing it says nothing of an earlier one.
void FrameTest::statusLineTellsTheLastAction()
{
    Program p;
    TFrame2 &f = p.f;
    f.PageControl1->setCurrentWidget(f.TabSheet1);
    QTest::mouseClick(f.new_, Qt::LeftButton);
    QCOMPARE(statusHeard(f), QStringLiteral("Hole 1 opened"));
    typeInto(f.xtrou, QStringLiteral("10"));
    typeInto(f.xtroufin, QStringLiteral("30"));
    QTest::mouseClick(f.ok, Qt::LeftButton);
    QCOMPARE(statusHeard(f), QStringLiteral("1 hole fitted"));

    // X emptied with Backspace: OK stops, the line says where, the box too.
    typeInto(f.xtrou, QString());
    p.dialogs.onError = [&] {
        // Already while the box is up.
        QCOMPARE(statusHeard(f), QStringLiteral("OK stopped: Hole 1, X (mm) is empty"));
    };
    QTest::mouseClick(f.ok, Qt::LeftButton);
    p.dialogs.onError = nullptr;
    QCOMPARE(p.dialogs.errors,
             QStringList{"Hole 1, X (mm) is empty: a whole number of millimetres is wanted"});
    QCOMPARE(statusHeard(f), QStringLiteral("OK stopped: Hole 1, X (mm) is empty"));

    // Two rows fitted, then DEL: the line no longer counts two holes.
    typeInto(f.xtrou, QStringLiteral("10"));
    QTest::mouseClick(f.new_, Qt::LeftButton);
    QTest::mouseClick(f.ok, Qt::LeftButton);
    QCOMPARE(statusHeard(f), QStringLiteral("2 holes fitted"));
    QTest::mouseClick(f.del, Qt::LeftButton);
    QCOMPARE(statusHeard(f), QStringLiteral("Hole 2 closed"));
    QTest::mouseClick(f.ok, Qt::LeftButton);
    QTest::mouseClick(f.del, Qt::LeftButton);
    QCOMPARE(statusHeard(f), QStringLiteral("Hole 1 closed"));

    // A button whose action says nothing leaves nothing of the last word.
    f.PageControl1->setCurrentWidget(f.TabSheet3);
    QTest::mouseClick(f.CLEAR, Qt::LeftButton);
    QCOMPARE(statusHeard(f), QString());
}

// The error box names the edit as the window shows it, and what it wants.
void FrameTest::errorBoxNamesTheEdit_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("status");
    QTest::newRow("hole 1 X2") << "xtroufin"
                               << "Hole 1, X2 (mm) is empty: a whole number of millimetres is wanted"
                               << "OK stopped: Hole 1, X2 (mm) is empty";
    QTest::newRow("hole 2 Y") << "ytrou1"
                              << "Hole 2, Y (mm) is empty: a whole number of millimetres is wanted"
                              << "OK stopped: Hole 2, Y (mm) is empty";
    QTest::newRow("circle Y2") << "ytroufin2"
                               << "Circle, Y2 (mm) is empty: a whole number of millimetres is wanted"
                               << "OK stopped: Circle, Y2 (mm) is empty";
}

void FrameTest::errorBoxNamesTheEdit()
{
    QFETCH(QString, edit);
    QFETCH(QString, error);
    QFETCH(QString, status);
    Program p;
    TFrame2 &f = p.f;
    f.PageControl1->setCurrentWidget(f.TabSheet1);
    QTest::mouseClick(f.new_, Qt::LeftButton);
    QTest::mouseClick(f.new_, Qt::LeftButton);
    f.openCircle();
    typeInto(f.findChild<QLineEdit *>(edit), QString());
    QTest::mouseClick(f.ok, Qt::LeftButton);
    QCOMPARE(p.dialogs.errors, QStringList{error});
    QCOMPARE(statusHeard(f), status);
}

void FrameTest::pressOnMarkerReachesWorkArea()
{
    Program p;
    TFrame2 &f = p.f;
    QTest::mouseClick(f.new_, Qt::LeftButton);
    typeInto(f.xtroufin, QStringLiteral("50"));
    typeInto(f.ytroufin, QStringLiteral("50"));
    // The circle open over another part of the work area.
    f.openCircle();
    f.xtrou2->setText(QStringLiteral("100"));
    f.xtroufin2->setText(QStringLiteral("40"));
    f.ytroufin2->setText(QStringLiteral("40"));
    QTest::mouseClick(f.ok, Qt::LeftButton);
    for (QWidget *marker : {static_cast<QWidget *>(f.trou1), static_cast<QWidget *>(f.Shape3)}) {
        QVERIFY(marker->width() > 0 && marker->height() > 0);
        QVERIFY(f.Shape1->geometry().contains(marker->geometry()));
        QCOMPARE(marker->parentWidget()->childAt(marker->geometry().center()), f.Shape1);
    }
}

void FrameTest::styleLooksEachIconUpOnce()
{
    // A dialog finds the icons an earlier one had (where the icon theme
    // lacks them, Qt looks for them on the disk again at every call);
    // another icon theme has them looked up again.
    const NoIconTheme noTheme;
    KeptIconsStyle style;
    const QIcon folder = style.standardIcon(QStyle::SP_FileDialogNewFolder);
    QCOMPARE(style.standardIcon(QStyle::SP_FileDialogNewFolder).cacheKey(), folder.cacheKey());
    QVERIFY(style.standardIcon(QStyle::SP_DirIcon).cacheKey() != folder.cacheKey());
    QIcon::setThemeName(QStringLiteral("perciva-other"));
    QVERIFY(style.standardIcon(QStyle::SP_FileDialogNewFolder).cacheKey() != folder.cacheKey());
}

void FrameTest::standardIconsWithoutIconTheme_data()
{
    QTest::addColumn<QString>("theme");
    QTest::addColumn<bool>("themesPicture");
    // hicolor is what Qt uses where the desktop names no icon theme.
    QTest::newRow("no theme named") << QStringLiteral("hicolor") << false;
    QTest::newRow("a theme named") << QStringLiteral("perciva-test") << true;
}

void FrameTest::standardIconsWithoutIconTheme()
{
    // Where the desktop names no icon theme, the standard icons are Qt's
    // own: hicolor's folders are not searched for them (here its folders
    // hold a red "go-up", which a search would find). A named theme is
    // searched as before.
    QFETCH(QString, theme);
    QFETCH(bool, themesPicture);
    const IconThemeKept kept;
    QTemporaryDir themes;
    const QString folder = themes.filePath(theme);
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/16x16/actions")));
    QFile index(folder + QStringLiteral("/index.theme"));
    QVERIFY(index.open(QIODevice::WriteOnly));
    index.write("[Icon Theme]\nName=test\nDirectories=16x16/actions\n\n"
                "[16x16/actions]\nSize=16\nType=Fixed\n");
    index.close();
    QImage red(16, 16, QImage::Format_RGB32);
    red.fill(Qt::red);
    QVERIFY(red.save(folder + QStringLiteral("/16x16/actions/go-up.png")));
    QIcon::setThemeSearchPaths({themes.path()});
    QIcon::setThemeName(theme);

    lookIconsUpInQtOnlyWithoutTheme();
    KeptIconsStyle style;
    const QImage up =
        style.standardIcon(QStyle::SP_FileDialogToParent).pixmap(16).toImage();
    QVERIFY(!up.isNull());
    QCOMPARE(up.pixelColor(8, 8) == QColor(Qt::red), themesPicture);
}

void FrameTest::styleKeepsOfItsOwnIconsTheSizesDrawn()
{
    // Where the icon theme has none of its icons, the style keeps of its own
    // pictures the sizes up to the largest a dialog draws (a message box's
    // icon), as the style gives them, and not the larger ones (a folder's
    // icon: 16, 32 and 128 pixels).
    const NoIconTheme noTheme;
    KeptIconsStyle style;
    const int largest = style.pixelMetric(QStyle::PM_MessageBoxIconSize)
                        * qCeil(qApp->devicePixelRatio());
    const QIcon own = style.baseStyle()->standardIcon(QStyle::SP_DirIcon);
    int ownLargest = 0;
    for (const QSize size : own.availableSizes())
        ownLargest = qMax(ownLargest, size.width());
    QVERIFY2(ownLargest > largest, "the style has larger pictures");
    const QIcon folder = style.standardIcon(QStyle::SP_DirIcon);
    QVERIFY(!folder.availableSizes().isEmpty());
    for (const QSize size : folder.availableSizes()) {
        QVERIFY(size.width() <= largest && size.height() <= largest);
        QCOMPARE(folder.pixmap(size, 1.0).toImage(), own.pixmap(size, 1.0).toImage());
    }
    QCOMPARE(folder.availableSizes().size(), 2); // 16 and 32 of 16, 32 and 128
}

void FrameTest::stepsDoneAheadLetTheWindowWorkBetween()
{
    // A step never follows a slow paint in the same wait: what the paint
    // started (here a timer's work, due before the step's next turn would
    // be) comes first.
    struct SlowPaint : QWidget {
        QStringList *events = nullptr;
        void paintEvent(QPaintEvent *) override
        {
            QElapsedTimer busy;
            busy.start();
            while (busy.elapsed() < 3 * Ahead::kLateMs) {
            }
            *events << QStringLiteral("paint");
            QTimer::singleShot(1, this, [this] { *events << QStringLiteral("its timer"); });
        }
    };
    QStringList events;
    SlowPaint window;
    window.events = &events;
    window.resize(100, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(events.contains(QStringLiteral("its timer")));
    events.clear();

    Ahead ahead;
    ahead.add([&] {
        events << QStringLiteral("step");
        window.update();
    });
    ahead.add([&] { events << QStringLiteral("next step"); });
    QTRY_COMPARE(ahead.pending(), std::size_t(0));
    QTRY_COMPARE(events, QStringList({QStringLiteral("step"), QStringLiteral("paint"),
                                      QStringLiteral("its timer"), QStringLiteral("next step")}));
}

void FrameTest::aheadSaysWhenItHasCaughtUp()
{
    // Once its last step has run, and not before, the work done ahead says
    // it has caught up; steps added later run and say it again at their end.
    Ahead ahead;
    QSignalSpy caughtUp(&ahead, &Ahead::caughtUp);
    QStringList ran;
    ahead.add([&] {
        ran << QStringLiteral("first");
        QCOMPARE(caughtUp.count(), 0);
    });
    ahead.add([&] {
        ran << QStringLiteral("second");
        QCOMPARE(caughtUp.count(), 0);
    });
    QTRY_COMPARE(caughtUp.count(), 1);
    QCOMPARE(ran, QStringList({QStringLiteral("first"), QStringLiteral("second")}));
    QCOMPARE(ahead.pending(), std::size_t(0));
    ahead.add([&] { ran << QStringLiteral("later"); });
    QTRY_COMPARE(caughtUp.count(), 2);
    QCOMPARE(ran.last(), QStringLiteral("later"));
}

void FrameTest::hiddenTabsAreDrawnAhead()
{
    // The controls of the tabs the pupil has not opened yet are drawn once
    // off the screen (what their first show would learn: the fonts, the
    // style's pictures) while the window is idle; the window shows what it
    // showed.
    Program p;
    QWidget *focus = QApplication::focusWidget();
    struct Paints : QObject {
        QSet<QObject *> painted;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::Paint)
                painted.insert(watched);
            return false;
        }
    } paints;
    qApp->installEventFilter(&paints);
    p.f.prepareAhead();
    QTRY_COMPARE(p.f.ahead().pending(), std::size_t(0));
    qApp->removeEventFilter(&paints);
    for (QWidget *hidden : {p.f.TabSheet1, p.f.TabSheet2, p.f.TabSheet3})
        for (QWidget *control : hidden->findChildren<QWidget *>())
            QVERIFY2(!control->isVisibleTo(hidden) || control->rect().isEmpty()
                         || paints.painted.contains(control),
                     qPrintable(control->objectName() + QLatin1Char(' ')
                                + QLatin1String(control->metaObject()->className())));
    QCOMPARE(p.f.PageControl1->currentWidget(), p.f.TabSheet4);
    QVERIFY(!p.f.Button8->isVisible());
    QCOMPARE(QApplication::focusWidget(), focus);
}

QTEST_MAIN(FrameTest)
#include "tst_frame.moc"
