// The reduced edition for a pupil without a mouse or with a screen reader:
// Tab in reading order, Enter presses buttons, every control named, the
// markers told in words.

#include "fixture.h"

#include <QAccessible>
#include <QApplication>

using namespace perciva;
using namespace perciva::testing;

namespace {

QString focusName()
{
    QWidget *w = QApplication::focusWidget();
    return w ? w->objectName() : QStringLiteral("(none)");
}

QStringList tabCycle()
{
    QStringList names{focusName()};
    for (int i = 0; i < 60; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (focusName() == names.front())
            return names;
        names << focusName();
    }
    return names;
}

QString text(QWidget *w, QAccessible::Text kind)
{
    return QAccessible::queryAccessibleInterface(w)->text(kind);
}

} // namespace

class ReducedKeyboardTest : public QObject {
    Q_OBJECT
private slots:
    void tabOrderAndEnter();
    void everyControlTabReachesHasAName();
    void closedRowsAreNotRead();
};

// From the first hole edit, Tab goes through both rows, the buttons, ORIGIN,
// SAVE and LOAD, then the plate view; Enter on OK draws the hole and its
// marker tells it.
void ReducedKeyboardTest::tabOrderAndEnter()
{
    Program p;
    TFrame2 &f = p.f;
    QTest::mouseClick(f.new_, Qt::LeftButton);
    QTest::mouseClick(f.new_, Qt::LeftButton);
    QTest::mouseClick(f.xtrou, Qt::LeftButton);
    QCOMPARE(tabCycle(),
             (QStringList{"xtrou", "ytrou", "xtroufin", "ytroufin", "ztrou", "xtrou1", "ytrou1",
                          "xtroufin1", "ytroufin1", "ztrou1", "ok", "del", "xorigin", "yorigin",
                          "center", "save", "loadfile", "Image1", "Shape1", "TrackBar1",
                          "TrackBar2", "zedit"}));

    for (const char *value : {"5", "6", "30", "20", "4"}) {
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(value)); // Tab selected all
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    for (int i = 0; i < 20 && focusName() != QStringLiteral("ok"); ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(text(f.trou1, QAccessible::Description), QStringLiteral("Hole 1: 30 x 20 mm at 5, 6, depth 4"));
    QCOMPARE(text(f.statusLine(), QAccessible::Name), QStringLiteral("2 holes fitted"));
}

void ReducedKeyboardTest::everyControlTabReachesHasAName()
{
    Program p;
    QStringList unnamed;
    for (QWidget *w : p.form.findChildren<QWidget *>())
        if ((w->focusPolicy() & Qt::TabFocus) && !w->focusProxy()
            && text(w, QAccessible::Name).trimmed().isEmpty())
            unnamed << w->objectName();
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(", ")));
    QCOMPARE(text(p.f.ztrou1, QAccessible::Name), QStringLiteral("Hole 2 depth Z (mm)"));
    QCOMPARE(text(p.f.Edit1, QAccessible::Name), QStringLiteral("Work area width (mm)"));
}

// The rows lie stacked where they are closed: a screen reader finds only the
// open ones, and DEL takes a row away again (its values kept for NEW).
void ReducedKeyboardTest::closedRowsAreNotRead()
{
    Program p;
    TFrame2 &f = p.f;
    QCOMPARE(rowEditsRead(f), QStringList());
    QTest::mouseClick(f.new_, Qt::LeftButton);
    const QStringList hole1{"Hole 1 X (mm)", "Hole 1 Y (mm)", "Hole 1 width X2 (mm)",
                            "Hole 1 height Y2 (mm)", "Hole 1 depth Z (mm)"};
    QCOMPARE(rowEditsRead(f), hole1);
    QTest::mouseClick(f.new_, Qt::LeftButton);
    QCOMPARE(rowEditsRead(f).size(), 10);
    QVERIFY(rowEditsRead(f).contains(QStringLiteral("Hole 2 depth Z (mm)")));
    QTest::mouseClick(f.del, Qt::LeftButton);
    QCOMPARE(rowEditsRead(f), hole1);
    QTest::mouseClick(f.del, Qt::LeftButton);
    QCOMPARE(rowEditsRead(f), QStringList());
}

QTEST_MAIN(ReducedKeyboardTest)
#include "tst_reducedkeyboard.moc"
