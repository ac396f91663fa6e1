// "NEW FILE" and the logo link, through their real controls.

#include "fixture.h"
#include "plateactions.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QFileInfo>
#include <QSlider>
#include <QToolButton>

using namespace perciva;
using namespace perciva::testing;

namespace {

// The eighteen edits NEW FILE writes, in its order.
QList<QLineEdit *> resetOrder(TFrame2 &f)
{
    return {f.xorigin, f.yorigin, f.zedit, f.xtrou, f.ytrou, f.ztrou,
            f.xtrou1, f.ytrou1, f.ztrou1, f.xtrou2, f.ytrou2, f.ztrou2,
            f.xtroufin1, f.ytroufin1, f.xtroufin, f.ytroufin, f.xtroufin2, f.ytroufin2};
}

// Records the name of each of those edits whose text changes.
struct ChangeLog {
    QStringList names;
    explicit ChangeLog(TFrame2 &f)
    {
        for (QLineEdit *e : resetOrder(f))
            QObject::connect(e, &QLineEdit::textChanged, e, [this, e] { names << e->objectName(); });
    }
};

QStringList names(const QList<QLineEdit *> &edits)
{
    QStringList list;
    for (QLineEdit *e : edits)
        list << e->objectName();
    return list;
}

} // namespace

class NewFileTest : public QObject {
    Q_OBJECT
private slots:
    void withEverySlotOpen();
    void onTheInitialWindow();
    void conversionError_data();
    void conversionError();
    void logoOpensTheGuide();
    void logoWithoutABrowserSaysWhereTheGuideLies();
};

void NewFileTest::withEverySlotOpen()
{
    Program p;
    TFrame2 &f = p.f;
    showSlicer(p);
    QTest::mouseClick(f.new_, Qt::LeftButton);
    QTest::mouseClick(f.new_, Qt::LeftButton);
    f.openCircle();
    typeInto(f.xorigin, QStringLiteral("10"));
    typeInto(f.yorigin, QStringLiteral("20"));
    dragTo(f.TrackBar1, 200);
    dragTo(f.TrackBar2, 100);
    int value = 1;
    for (const SlotControls &slot : {f.slotHole1(), f.slotHole2(), f.slotCircle()})
        for (QLineEdit *e : slot.edits())
            typeInto(e, QString::number(value++));
    typeInto(f.zedit, QStringLiteral("4"));
    QTest::mouseClick(f.ok, Qt::LeftButton);
    QCOMPARE(f.Edit1->text(), QStringLiteral("190"));
    QCOMPARE(f.trou2->geometry(), QRect(260 + 12, 192 + 14, 16, 18));

    ChangeLog log(f);
    // The work area when zedit is written: the origin chains have run, the
    // track bars not yet.
    QRect areaAfterOrigins;
    connect(f.zedit, &QLineEdit::textChanged, f.zedit, [&] { areaAfterOrigins = f.Shape1->geometry(); });

    QTest::mouseClick(f.SpeedButton1, Qt::LeftButton);

    QCOMPARE(log.names, names(resetOrder(f)));
    QCOMPARE(areaAfterOrigins, QRect(240, 152, 400, 200));
    for (QLineEdit *e : resetOrder(f))
        QCOMPARE(e->text(), QStringLiteral("0"));
    QCOMPARE(f.Edit1->text(), QStringLiteral("270"));
    QCOMPARE(f.Edit2->text(), QStringLiteral("150"));
    QCOMPARE(f.Shape1->geometry(), QRect(240, 152, 540, 300));
    QCOMPARE(f.TrackBar1->geometry(), QRect(230, 104, 560, 47));
    QCOMPARE(f.TrackBar2->geometry(), QRect(208, 120, 30, 344));
    QCOMPARE(f.TrackBar1->value(), 270);
    QCOMPARE(f.TrackBar2->value(), 150);
    // Every slot stays open, drawn with no size.
    for (const SlotControls &slot : {f.slotHole1(), f.slotHole2(), f.slotCircle()}) {
        for (QLineEdit *e : slot.edits())
            QVERIFY(e->isEnabled());
        QVERIFY(slot.marker->isVisible());
        QCOMPARE(slot.marker->geometry(), QRect(240, 152, 0, 0));
    }
    QCOMPARE(f.trou1->text(), QStringLiteral("0"));
    QCOMPARE(f.trou2->text(), QStringLiteral("0"));
    QVERIFY(!f.new_->isEnabled());
    QVERIFY(f.delcircle->isEnabled());
    QVERIFY(p.dialogs.errors.isEmpty());
    QVERIFY(p.dialogs.messages.isEmpty());
}

// Nothing has a new value but the two " 0" texts, so no chain runs: the
// track bar keeps its designed place rather than the one its formula gives.
void NewFileTest::onTheInitialWindow()
{
    Program p;
    TFrame2 &f = p.f;
    showSlicer(p);
    ChangeLog log(f);
    QTest::mouseClick(f.SpeedButton1, Qt::LeftButton);
    QCOMPARE(log.names, (QStringList{"ytroufin1", "ytroufin2"}));
    QCOMPARE(f.TrackBar1->geometry(), QRect(232, 104, 560, 47));
    QCOMPARE(f.Shape1->geometry(), QRect(240, 152, 540, 300));
    QCOMPARE(f.Edit1->text(), QStringLiteral("270"));
    QVERIFY(f.trou1->isHidden());
    QCOMPARE(f.Shape3->geometry(), QRect(264, 200, 0, 0));
    QVERIFY(p.dialogs.errors.isEmpty());
}

// An open slot with an emptied edit: the origin's chain validates before the
// slots are reset, and NEW FILE stops there; with the origin already at 0 no
// chain runs first and NEW FILE goes through.
void NewFileTest::conversionError_data()
{
    QTest::addColumn<QString>("origin");
    QTest::addColumn<QStringList>("errors");
    QTest::addColumn<QStringList>("after"); // xorigin, yorigin, zedit, xtrou, ytroufin
    QTest::newRow("origin moved") << QStringLiteral("10") << QStringList{"Hole 1, Y2 (mm) is empty: a whole number of millimetres is wanted"}
                                  << QStringList{"0", "5", "4", "7", ""};
    QTest::newRow("origin at 0") << QStringLiteral("0") << QStringList{}
                                 << QStringList{"0", "0", "0", "0", "0"};
}

void NewFileTest::conversionError()
{
    QFETCH(QString, origin);
    QFETCH(QStringList, errors);
    QFETCH(QStringList, after);
    Program p;
    TFrame2 &f = p.f;
    showSlicer(p);
    QTest::mouseClick(f.new_, Qt::LeftButton);
    if (origin != QLatin1String("0")) {
        typeInto(f.xorigin, origin);
        typeInto(f.yorigin, QStringLiteral("5"));
    }
    typeInto(f.zedit, QStringLiteral("4"));
    typeInto(f.xtrou, QStringLiteral("7"));
    typeInto(f.ytroufin, QString());
    QVERIFY(p.dialogs.errors.isEmpty());

    QTest::mouseClick(f.SpeedButton1, Qt::LeftButton);

    QCOMPARE(p.dialogs.errors, errors);
    QCOMPARE((QStringList{f.xorigin->text(), f.yorigin->text(), f.zedit->text(), f.xtrou->text(),
                          f.ytroufin->text()}),
             after);
}

void NewFileTest::logoOpensTheGuide()
{
    UrlRecorder recorder;
    Program p;
    showSlicer(p);
    QTest::mouseClick(p.f.Image1, Qt::LeftButton);

    // This test runs in the build tree: the logo opens the tree's own guide.
    QCOMPARE(recorder.opened.size(), 1);
    const QUrl opened = recorder.opened.constFirst();
    QVERIFY2(opened.isLocalFile(), qPrintable(opened.toString()));
    const QFileInfo page(opened.toLocalFile());
    QVERIFY2(page.isFile(), qPrintable(page.filePath()));
    QCOMPARE(page.fileName(), QStringLiteral("index.html"));
    QCOMPARE(page.dir().dirName(), QStringLiteral("guide"));
    QVERIFY(page.dir().exists(QStringLiteral("../CMakeCache.txt")));
    QVERIFY(p.dialogs.messages.isEmpty());
    QVERIFY(p.dialogs.errors.isEmpty());
    QCOMPARE(statusHeard(p.f), "Opening the user guide: " + page.filePath());
}

// A PC without a web browser (nothing on the PATH opens a page): the status
// line says so, and where the guide lies.
void NewFileTest::logoWithoutABrowserSaysWhereTheGuideLies()
{
    QTemporaryDir empty;
    const QByteArray path = qgetenv("PATH");
    const QByteArray browser = qgetenv("BROWSER");
    const QByteArray defaultBrowser = qgetenv("DEFAULT_BROWSER");
    qputenv("PATH", QFile::encodeName(empty.path()));
    qunsetenv("BROWSER");
    qunsetenv("DEFAULT_BROWSER");
    const auto restore = qScopeGuard([&] {
        qputenv("PATH", path);
        if (!browser.isEmpty())
            qputenv("BROWSER", browser);
        if (!defaultBrowser.isEmpty())
            qputenv("DEFAULT_BROWSER", defaultBrowser);
    });
    Program p;
    showSlicer(p);
    QTest::mouseClick(p.f.Image1, Qt::LeftButton);
    const QString heard = statusHeard(p.f);
    const QString prefix = QStringLiteral("No web browser opened the user guide: it lies at ");
    QVERIFY2(heard.startsWith(prefix), qPrintable(heard));
    const QFileInfo page(heard.mid(prefix.size()));
    QVERIFY2(page.isFile(), qPrintable(page.filePath()));
    QCOMPARE(page.fileName(), QStringLiteral("index.html"));
    QVERIFY(p.dialogs.errors.isEmpty());
}

QTEST_MAIN(NewFileTest)
#include "tst_newfile.moc"
