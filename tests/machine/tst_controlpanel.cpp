// The control panel on a real serial line: the bytes of every command, the
// jog limits and trace, O/I and CLEAR.

#include "machinefixture.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

using namespace perciva;
using namespace perciva::testing;

namespace {

// What a user does on the panel: click the named control; when the click
// put up the waiting panel, the machine answers if it was sent a command,
// and otherwise the user stops waiting.
void press(Connected &p, const QString &name)
{
    auto *button = p.f.findChild<QAbstractButton *>(name);
    QVERIFY2(button, qPrintable(name));
    QVERIFY2(button->isEnabled(), qPrintable(name));
    const QByteArray before = p.pty.received();
    click(button);
    if (!p.f.Panel2->isVisible())
        return;
    if (p.pty.received() != before)
        p.pty.reply("ok\r\n");
    else
        click(p.f.stopwaiting);
    QTRY_VERIFY(!p.f.Panel2->isVisible());
}

// "Button4*3" clicks Button4 three times.
void pressAll(Connected &p, const QStringList &clicks)
{
    for (const QString &c : clicks) {
        const QStringList parts = c.split(QLatin1Char('*'));
        const int times = parts.size() > 1 ? parts[1].toInt() : 1;
        for (int i = 0; i < times; ++i) {
            press(p, parts[0]);
            if (QTest::currentTestFailed())
                return;
        }
    }
}

QImage whiteTrace()
{
    QImage white(540, 300, QImage::Format_RGB32);
    white.fill(Qt::white);
    return white;
}

bool isBlack(const QImage &image, int x, int y)
{
    return image.pixelColor(x, y) == QColor(Qt::black);
}

bool isWhite(const QImage &image, int x, int y)
{
    return image.pixelColor(x, y) == QColor(Qt::white);
}

} // namespace

class ControlPanelTest : public QObject {
    Q_OBJECT
private slots:
    void commands_data();
    void commands();
    void jogLimits_data();
    void jogLimits();
    void jogAtALimitStillWaits_data();
    void jogAtALimitStillWaits();
    void nothingSentSaysWhy_data();
    void nothingSentSaysWhy();
    void keyboardWaitsOnStopWaiting_data();
    void keyboardWaitsOnStopWaiting();
    void jogTraceDrawsEachMoveAtTwoPixelsPerMillimetre();
    void connectDisconnectAndClearWipeTheTrace();
    void positionEditsChangeOnlyOnJog();
    void onOffShowsTheToggleStateWhichNothingResets();
    void zButtonsNeitherWaitNorMove();
    void clearResetsThePanelAndKeepsThePortOpen();
    void clearWithoutConnectionEnablesTheControls();
};

// Every row of the command table, on the wire. Each row ends with a Z up
// click, so that its "z,5," proves nothing else was sent before it.
void ControlPanelTest::commands_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QByteArray>("wire");

    QTest::newRow("connect alone") << QStringList{} << QByteArray("");
    QTest::newRow("CLEAR") << QStringList{"CLEAR"} << QByteArray("r,");
    QTest::newRow("down arrow") << QStringList{"Button7"} << QByteArray("y,5,");
    QTest::newRow("up arrow") << QStringList{"Button7", "Button6"} << QByteArray("y,5,y,-5,");
    QTest::newRow("right arrow") << QStringList{"Button4"} << QByteArray("x,5,");
    QTest::newRow("left arrow") << QStringList{"Button4", "Button5"} << QByteArray("x,5,x,-5,");
    QTest::newRow("Z down") << QStringList{"Button3"} << QByteArray("z,-5,");
    QTest::newRow("Z up, twice") << QStringList{"Button2*2"} << QByteArray("z,5,z,5,");
    QTest::newRow("O/I pressed") << QStringList{"ToggleBox2"} << QByteArray("i,");
    QTest::newRow("O/I released") << QStringList{"ToggleBox2*2"} << QByteArray("i,o,");
    QTest::newRow("START FILL") << QStringList{"Button9"} << QByteArray("t1,");
    QTest::newRow("START ALL AREA") << QStringList{"RadioButton2", "Button9"} << QByteArray("t2,");
    QTest::newRow("START SIMPLE") << QStringList{"RadioButton3", "Button9"} << QByteArray("t3,");
    QTest::newRow("START CALLIBRAGE") << QStringList{"RadioButton4", "Button9"} << QByteArray("t4,");
    QTest::newRow("START CALLIBRAGE POINTE")
        << QStringList{"RadioButton5", "Button9"} << QByteArray("t5,");
    QTest::newRow("START TEXT, empty") << QStringList{"RadioButton6", "Button9"} << QByteArray("t,");
    QTest::newRow("START FILL again after another option")
        << QStringList{"RadioButton3", "RadioButton1", "Button9"} << QByteArray("t1,");
}

void ControlPanelTest::commands()
{
    QFETCH(QStringList, clicks);
    QFETCH(QByteArray, wire);
    Connected p;
    QVERIFY(p.f.LazCom->Active());
    pressAll(p, clicks << QStringLiteral("Button2"));
    QTRY_COMPARE(p.pty.received(), wire + "z,5,");
}

void ControlPanelTest::jogLimits_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QByteArray>("wire");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");

    QTest::newRow("left at 0") << QStringList{"Button5"} << QByteArray() << 0 << 0;
    QTest::newRow("up at 0") << QStringList{"Button6"} << QByteArray() << 0 << 0;
    QTest::newRow("right to 270, then once more")
        << QStringList{"Button4*55"} << QByteArray("x,5,").repeated(54) << 270 << 0;
    QTest::newRow("down to 150, then once more")
        << QStringList{"Button7*31"} << QByteArray("y,5,").repeated(30) << 0 << 150;
    QTest::newRow("back from the far corner")
        << QStringList{"Button4*55", "Button7*31", "Button5", "Button6"}
        << QByteArray("x,5,").repeated(54) + QByteArray("y,5,").repeated(30) + "x,-5,y,-5,"
        << 265 << 145;
}

void ControlPanelTest::jogLimits()
{
    QFETCH(QStringList, clicks);
    QFETCH(QByteArray, wire);
    QFETCH(int, x);
    QFETCH(int, y);
    Connected p;
    pressAll(p, clicks << QStringLiteral("Button2"));
    QTRY_COMPARE(p.pty.received(), wire + "z,5,");
    QCOMPARE(p.f.xhere, x);
    QCOMPARE(p.f.yhere, y);
    QCOMPARE(p.f.positiononx->text(), QString::number(x));
    QCOMPARE(p.f.positionony->text(), QString::number(y));
    QCOMPARE(p.f.positiononz->text(), QStringLiteral("40"));
}

// An arrow at the edge it would leave sends nothing and keeps the position,
// but shows the position and waits for the machine like any jog.
void ControlPanelTest::jogAtALimitStillWaits_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("arrow");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::newRow("left at 0") << QStringList{} << "Button5" << 0 << 0;
    QTest::newRow("up at 0") << QStringList{} << "Button6" << 0 << 0;
    QTest::newRow("right at 270") << QStringList{"Button4*54"} << "Button4" << 270 << 0;
    QTest::newRow("down at 150") << QStringList{"Button7*30"} << "Button7" << 0 << 150;
}

void ControlPanelTest::jogAtALimitStillWaits()
{
    QFETCH(QStringList, before);
    QFETCH(QString, arrow);
    QFETCH(int, x);
    QFETCH(int, y);
    Connected p;
    pressAll(p, before);
    p.f.positiononx->setText(QStringLiteral("shown"));
    p.f.positionony->setText(QStringLiteral("shown"));
    p.f.positiononz->setText(QStringLiteral("shown"));
    const QByteArray sent = p.pty.received();

    click(p.f.findChild<QAbstractButton *>(arrow));
    QVERIFY(p.f.Panel2->isVisible());
    QVERIFY(!p.f.Button9->isEnabled());
    QCOMPARE(p.f.xhere, x);
    QCOMPARE(p.f.yhere, y);
    QCOMPARE(p.f.positiononx->text(), QString::number(x));
    QCOMPARE(p.f.positionony->text(), QString::number(y));
    QCOMPARE(p.f.positiononz->text(), QStringLiteral("40"));

    // Only bytes from the machine end the wait.
    click(p.f.Button2);
    QTRY_COMPARE(p.pty.received(), sent + "z,5,");
    QVERIFY(p.f.Panel2->isVisible());
    p.pty.reply("ok\r\n");
    QTRY_VERIFY(!p.f.Panel2->isVisible());
    QVERIFY(p.f.Button9->isEnabled());
}

// A jog or START that sends nothing still waits, with "Stop waiting" as the
// way out, but the panel says why no answer will come: the port is closed
// (never connected, the open failed, after DISCONNECT) or the jog is at the
// edge of the plate. With a command sent it reads exactly its caption.
void ControlPanelTest::nothingSentSaysWhy_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QByteArray>("wire");
    const QString waiting = QStringLiteral("Waiting for task end");
    const QString notConnected = waiting + QStringLiteral("\nNot connected: nothing was sent");
    const QString atEdge = waiting + QStringLiteral("\nAt the edge of the plate: nothing was sent");
    // Both reasons hold: the panel names both.
    const QString atEdgeNotConnected =
        waiting + QStringLiteral("\nAt the edge of the plate and not connected: nothing was sent");
    QTest::newRow("connected, jog") << "connected" << "Button7" << waiting << QByteArray("y,5,");
    QTest::newRow("connected, START") << "connected" << "Button9" << waiting << QByteArray("t1,");
    QTest::newRow("connected, up at 0") << "connected" << "Button6" << atEdge << QByteArray();
    QTest::newRow("never connected, jog") << "never" << "Button7" << notConnected << QByteArray();
    QTest::newRow("never connected, left at 0") << "never" << "Button5" << atEdgeNotConnected << QByteArray();
    QTest::newRow("open failed, up at 0") << "failed" << "Button6" << atEdgeNotConnected << QByteArray();
    QTest::newRow("open failed, jog") << "failed" << "Button4" << notConnected << QByteArray();
    QTest::newRow("open failed, START") << "failed" << "Button9" << notConnected << QByteArray();
    QTest::newRow("after DISCONNECT, START") << "disconnected" << "Button9" << notConnected << QByteArray();
}

void ControlPanelTest::nothingSentSaysWhy()
{
    QFETCH(QString, link);
    QFETCH(QString, button);
    QFETCH(QString, panel);
    QFETCH(QByteArray, wire);
    Program p;
    Pty pty;
    p.f.PageControl1->setCurrentWidget(p.f.TabSheet3);
    if (link == "never") {
        click(p.f.CLEAR); // enables the jog pad without a connection
    } else if (link == "failed") {
        connectTo(p, QStringLiteral("/dev/perciva-no-such-device"));
        QCOMPARE(p.dialogs.errors.size(), 1);
    } else {
        connectTo(p, pty.path);
        if (link == "disconnected")
            click(p.f.Button8);
    }
    QCOMPARE(p.f.LazCom->Active(), link == "connected");

    click(p.f.findChild<QAbstractButton *>(button));
    QVERIFY(p.f.Panel2->isVisible());
    QVERIFY(!p.f.Button9->isEnabled());
    QCOMPARE(p.f.Panel2->text(), panel);
    QCOMPARE(pty.received(), wire);
    QVERIFY(p.dialogs.errors.size() == (link == "failed" ? 1 : 0));

    // "Stop waiting" is the way out; connected, the next jog waits plainly.
    QVERIFY(p.f.stopwaiting->isVisible());
    click(p.f.stopwaiting);
    QVERIFY(!p.f.Panel2->isVisible());
    if (p.f.Button8->text() != QLatin1String("READY"))
        click(p.f.Button8);
    connectTo(p, pty.path);
    click(p.f.Button4);
    QCOMPARE(p.f.Panel2->text(), QStringLiteral("Waiting for task end"));
    QCOMPARE(pty.received(), wire + "x,5,");
}

// A keyboard user presses an arrow or START with Space. The waiting panel
// then covers the pad and START greys itself: the keyboard goes to "Stop
// waiting", so the next Space stops waiting rather than pressing the button
// under the panel, and keys typed meanwhile go to no position edit.
void ControlPanelTest::keyboardWaitsOnStopWaiting_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QByteArray>("sent");
    QTest::addColumn<int>("yAfter");
    QTest::newRow("an arrow") << QStringLiteral("Button7") << QByteArray("y,5,") << 5;
    QTest::newRow("START") << QStringLiteral("Button9") << QByteArray("t1,") << 0;
}

void ControlPanelTest::keyboardWaitsOnStopWaiting()
{
    QFETCH(QString, button);
    QFETCH(QByteArray, sent);
    QFETCH(int, yAfter);
    Connected p;
    p.form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&p.form));
    auto *pressed = p.f.findChild<QWidget *>(button);
    QVERIFY(pressed);
    pressed->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), pressed);

    // The keys go to the window, as a keyboard's do: to whatever has the focus.
    QWindow *keyboard = p.form.windowHandle();
    QTest::keyClick(keyboard, Qt::Key_Space);
    QTRY_COMPARE(p.pty.received(), sent);
    QVERIFY(p.f.Panel2->isVisible());
    QVERIFY(!p.f.Button9->isEnabled());
    QCOMPARE(QApplication::focusWidget(), p.f.stopwaiting);

    const QString x = p.f.positiononx->text();
    QTest::keyClick(keyboard, Qt::Key_8);
    QCOMPARE(p.f.positiononx->text(), x);
    QTest::keyClick(keyboard, Qt::Key_Space);
    QVERIFY(!p.f.Panel2->isVisible());
    QVERIFY(p.f.Button9->isEnabled());
    QCOMPARE(p.f.yhere, yAfter);
    click(p.f.Button2); // a later command shows nothing else went out before it
    QTRY_COMPARE(p.pty.received(), sent + "z,5,");
}

void ControlPanelTest::jogTraceDrawsEachMoveAtTwoPixelsPerMillimetre()
{
    Connected p;
    const QImage &trace = p.f.Shape4->picture();
    QCOMPARE(trace.size(), QSize(540, 300));

    // The first move starts at the top-left corner: (0, 0) to (0, 10).
    press(p, QStringLiteral("Button7"));
    QVERIFY(isBlack(trace, 0, 0));
    QVERIFY(isBlack(trace, 1, 5));
    QVERIFY(isBlack(trace, 0, 10));
    QVERIFY(isWhite(trace, 7, 5));  // beyond the 5-pixel pen
    QVERIFY(isWhite(trace, 0, 16)); // beyond the end
    // Then (0, 10) to (10, 10).
    press(p, QStringLiteral("Button4"));
    QVERIFY(isBlack(trace, 5, 10));
    QVERIFY(isBlack(trace, 10, 11));
    QVERIFY(isWhite(trace, 5, 16));
    QVERIFY(isWhite(trace, 16, 10));
    // Elsewhere the picture is untouched.
    QVERIFY(isWhite(trace, 270, 150));
    QVERIFY(isWhite(trace, 539, 299));
}

void ControlPanelTest::connectDisconnectAndClearWipeTheTrace()
{
    Connected p;
    const QImage &trace = p.f.Shape4->picture();
    QCOMPARE(trace, whiteTrace());
    const auto drawSomething = [&] {
        press(p, QStringLiteral("Button7"));
        press(p, QStringLiteral("Button4"));
        QVERIFY(trace != whiteTrace());
    };
    drawSomething();
    press(p, QStringLiteral("CLEAR"));
    QCOMPARE(trace, whiteTrace());

    drawSomething();
    click(p.f.Button8); // CLEAR left the caption at READY: connect again
    QCOMPARE(p.f.Button8->text(), QStringLiteral("DISCONNECT"));
    QCOMPARE(trace, whiteTrace());

    drawSomething();
    click(p.f.Button8); // disconnect
    QCOMPARE(p.f.Button8->text(), QStringLiteral("READY"));
    QCOMPARE(trace, whiteTrace());
}

void ControlPanelTest::positionEditsChangeOnlyOnJog()
{
    Connected p;
    auto shown = [&] {
        return QStringList{p.f.positiononx->text(), p.f.positionony->text(),
                           p.f.positiononz->text()};
    };
    const QStringList initial{"positiononx", "positionony", "positiononz"};
    QCOMPARE(shown(), initial);
    press(p, QStringLiteral("Button2"));
    press(p, QStringLiteral("Button9"));
    QCOMPARE(shown(), initial);

    press(p, QStringLiteral("Button7"));
    press(p, QStringLiteral("Button7"));
    QCOMPARE(shown(), (QStringList{"0", "10", "40"}));

    click(p.f.Button8); // disconnect: tracked position 0, 0, 40, edits as they were
    QCOMPARE(shown(), (QStringList{"0", "10", "40"}));
    QCOMPARE(p.f.yhere, 0);
    QCOMPARE(p.f.zhere, 40);

    connectTo(p, p.pty.path);
    QCOMPARE(shown(), (QStringList{"0", "10", "40"}));
    press(p, QStringLiteral("Button4"));
    QCOMPARE(shown(), (QStringList{"5", "0", "40"}));
}

void ControlPanelTest::onOffShowsTheToggleStateWhichNothingResets()
{
    Connected p;
    QCOMPARE(p.f.ONOFF->text(), QStringLiteral("ONOFF"));
    press(p, QStringLiteral("ToggleBox2"));
    QVERIFY(p.f.ToggleBox2->isChecked());
    QCOMPARE(p.f.ONOFF->text(), QStringLiteral("True"));
    press(p, QStringLiteral("ToggleBox2"));
    QCOMPARE(p.f.ONOFF->text(), QStringLiteral("False"));

    press(p, QStringLiteral("ToggleBox2"));
    click(p.f.Button8); // disconnect
    QVERIFY(p.f.ToggleBox2->isChecked());
    click(p.f.CLEAR);
    QVERIFY(p.f.ToggleBox2->isChecked());
    QCOMPARE(p.f.ONOFF->text(), QStringLiteral("True"));
    QTRY_COMPARE(p.pty.received(), QByteArray("i,o,i,"));
}

void ControlPanelTest::zButtonsNeitherWaitNorMove()
{
    Connected p;
    press(p, QStringLiteral("Button7"));
    const QImage before = p.f.Shape4->picture();
    for (int i = 0; i < 3; ++i) {
        click(p.f.Button2);
        click(p.f.Button3);
    }
    QVERIFY(!p.f.Panel2->isVisible());
    QVERIFY(p.f.Button9->isEnabled());
    QCOMPARE(p.f.yhere, 5);
    QCOMPARE(p.f.zhere, 40);
    QCOMPARE(p.f.positiononz->text(), QStringLiteral("40"));
    QCOMPARE(p.f.Shape4->picture(), before);
    QTRY_COMPARE(p.pty.received(), "y,5," + QByteArray("z,5,z,-5,").repeated(3));
}

void ControlPanelTest::clearResetsThePanelAndKeepsThePortOpen()
{
    Connected p;
    press(p, QStringLiteral("Button7"));
    click(p.f.Button9); // waiting for the machine
    p.f.Button4->setEnabled(false); // as after a disconnect
    click(p.f.CLEAR);
    // Waiting, START and the position edits stay as they were.
    QVERIFY(p.f.Panel2->isVisible());
    QVERIFY(!p.f.Button9->isEnabled());
    QCOMPARE(p.f.positionony->text(), QStringLiteral("5"));
    QCOMPARE(p.f.Button8->text(), QStringLiteral("READY"));
    QVERIFY(p.f.Button4->isEnabled());
    QCOMPARE(p.f.yhere, 0);
    QCOMPARE(p.f.zhere, 40);
    QCOMPARE(p.f.Shape4->picture(), whiteTrace());
    p.pty.reply("done\r\n");
    QTRY_VERIFY(!p.f.Panel2->isVisible());

    // The port stays open, also through READY cancelled.
    click(p.f.Button2);
    click(p.f.Button8);
    QCOMPARE(p.f.Button8->text(), QStringLiteral("DISCONNECT"));
    QVERIFY(p.dialogs.errors.isEmpty());
    click(p.f.Button3);
    QTRY_COMPARE(p.pty.received(), QByteArray("y,5,t1,r,z,5,z,-5,"));

    // From CLEAR, READY with OK moves to the chosen device.
    Pty other;
    click(p.f.CLEAR);
    connectTo(p, other.path);
    click(p.f.Button2);
    QTRY_COMPARE(other.received(), QByteArray("z,5,"));
    QCOMPARE(p.pty.received(), QByteArray("y,5,t1,r,z,5,z,-5,r,"));
}

void ControlPanelTest::clearWithoutConnectionEnablesTheControls()
{
    Program p;
    p.f.PageControl1->setCurrentWidget(p.f.TabSheet3);
    click(p.f.CLEAR);
    for (QWidget *w : {p.f.Button2, p.f.Button3, p.f.Button4, p.f.Button5, p.f.ToggleBox2,
                       p.f.Button6, p.f.Button7})
        QVERIFY2(w->isEnabled(), qPrintable(w->objectName()));
    QCOMPARE(p.f.Button8->text(), QStringLiteral("READY"));
    // What they send is dropped without a word.
    click(p.f.Button2);
    click(p.f.Button7);
    click(p.f.ToggleBox2);
    QCOMPARE(p.f.yhere, 5);
    QVERIFY(p.f.Panel2->isVisible());
    QVERIFY(p.dialogs.errors.isEmpty());
    QVERIFY(!p.f.LazCom->Active());
}

QTEST_MAIN(ControlPanelTest)
#include "tst_controlpanel.moc"
