// The reduced edition as its user meets it: one frame without tabs, two hole
// slots, SAVE and LOAD of "./test.txt" in the working directory.

#include "fixture.h"
#include "pupilplate.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>

using namespace perciva;
using namespace perciva::testing;

namespace {

// A file that can't be opened reads as "<missing>", so a failed comparison tells an absent file
// from an empty one.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// WriteOnly truncates what was there, and the bytes reach the disk when the QFile closes at the
// end of this function. A failed QVERIFY marks the test as failed but returns only from this
// helper, so the calling test runs on.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Hole slot 1 open with the job of the example: origin 10, 20, plate Z 5,
// X 30, Y 40, X2 50, Y2 20, Z 3.
void layOutExample(TFrame2 &f)
{
    // The hole edits are disabled until a slot is open, so the click on new_ has to come before
    // any typing into them.
    QTest::mouseClick(f.new_, Qt::LeftButton);
    typeInto(f.xorigin, QStringLiteral("10"));
    typeInto(f.yorigin, QStringLiteral("20"));
    typeInto(f.zedit, QStringLiteral("5"));
    // These follow the order of edits(): X, Y, X2, Y2, Z. The job file has another order, with Z
    // ahead of X2 and Y2.
    const QStringList values{"30", "40", "50", "20", "3"};
    const QList<QLineEdit *> edits = f.slotHole1().edits();
    for (int i = 0; i < 5; ++i)
        typeInto(edits[i], values[i]);
}

// What SAVE writes for layOutExample: the origin and plate Z (10, 20, 5), then X and Y as typed
// (30, 40), then sums: Z 3 + 5 = 8, X2 50 + 10 = 60, Y2 20 + 20 = 40. The origin again, a 0 and
// the end marker close the file. Line ends are CR LF.
const QByteArray kExample = "10\r\n20\r\n5\r\n30\r\n40\r\n8\r\n60\r\n40\r\n10\r\n20\r\n0\r\n...\r\n";

} // namespace

// Qt Test runs the private slots as tests, with init() and cleanup() around each one and around
// each row of a _data function. Every test builds its own Program, so no text, open slot or
// collected error carries over to the next.
class ReducedTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void layout_data();
    void layout();
    void nothingOfTheFullEdition();
    void everyEditHasTheNameMessagesGiveIt();
    void delKeepsTexts();
    void anyTextInTheOrigin();
    void groupBoxesShowTheirControlsWhole();
    void handlesStandLevelWithTheFarEdges_data();
    void handlesStandLevelWithTheFarEdges();
    void saveAndLoadTheExample();
    void bothSlotsOpen();
    void noSlotOpenSavesAndLoadsQuietly();
    void loadWithoutEndMarkerValidates();
    void loadOfAMissingFile();
    void saveRefusesABadNumber();
    void failedSaveKeepsWhatWasThere();
    void pupilPlateOfTheClassroom();

private:
    // The working directory while a test runs. Deleting the object removes the folder and all that
    // the test saved in it.
    std::unique_ptr<QTemporaryDir> dir_;
    QString savedCwd_;
};

// SAVE and LOAD use a path relative to the working directory, so each test gets an empty folder of
// its own. A test that wants a file there must write it first.
void ReducedTest::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    savedCwd_ = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir_->path()));
}

void ReducedTest::cleanup()
{
    // Leave the folder before deleting it: some systems refuse to remove a directory that is a
    // process's current one.
    QDir::setCurrent(savedCwd_);
    dir_.reset();
}

void ReducedTest::layout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<bool>("enabled");
    // The name serves twice, as the label of the row and as the object name that layout() looks
    // up. Positions are relative to the control's parent, not to the window.
    auto row = [](const char *name, QRect r, bool enabled) {
        QTest::newRow(name) << QString::fromLatin1(name) << r << enabled;
    };
    row("GroupBox1", {24, 8, 361, 633}, true);
    row("GroupBox2", {384, 8, 1001, 633}, true);
    // With no slot open at start, ok, del and the hole edits are disabled, while new, save and
    // loadfile can be used.
    row("ok", {16, 80, 80, 25}, false);
    row("new", {136, 80, 75, 25}, true);
    row("del", {254, 80, 75, 25}, false);
    row("save", {8, 528, 152, 80}, true);
    row("loadfile", {192, 528, 160, 80}, true);
    row("GroupBox3", {0, 303, 359, 169}, true);
    row("xorigin", {43, 51, 77, 33}, true);
    row("yorigin", {208, 51, 80, 33}, true);
    row("center", {98, 104, 134, 42}, true);
    row("xtrou", {16, 40, 57, 33}, false);
    row("ytroufin1", {208, 40, 57, 33}, false);
    row("TrackBar1", {230, 112, 560, 40}, true);
    row("TrackBar2", {216, 120, 24, 344}, true);
    row("Image1", {384, -8, 186, 120}, true);
    row("Shape1", {240, 152, 540, 300}, true);
    row("trou1", {264, 200, 1, 1}, true);
    row("Edit2", {160, 432, 48, 33}, false);
}

void ReducedTest::layout()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(bool, enabled);
    Program p;
    // The lookup goes by object name through all levels of children. The null check must stay
    // ahead of the geometry, as it ends the test before w is used.
    auto *w = p.f.findChild<QWidget *>(name);
    QVERIFY2(w, qPrintable(name));
    QCOMPARE(w->geometry(), geometry);
    QCOMPARE(w->isEnabled(), enabled);
}

void ReducedTest::nothingOfTheFullEdition()
{
    Program p;
    QCOMPARE(p.form.geometry(), QRect(9, 114, 1437, 723));
    QCOMPARE(p.f.geometry(), QRect(8, 8, 1401, 657));
    QVERIFY(!p.f.findChild<QTabWidget *>());
    QVERIFY(!p.f.findChild<QPlainTextEdit *>());
    for (const char *absent : {"Shape3", "Button1", "circle", "xtrou2", "SpeedButton1", "ToggleBox1", "Memo1"})
        QVERIFY2(!p.f.findChild<QWidget *>(QString::fromLatin1(absent)), absent);
    // The edit starts with a space in front of its 0. delKeepsTexts relies on the same text.
    QCOMPARE(p.f.ytroufin1->text(), QStringLiteral(" 0"));
    // Any text can be typed into the edits.
    QTest::mouseClick(p.f.new_, Qt::LeftButton);
    for (QLineEdit *e : {p.f.zedit, p.f.xtrou}) {
        QTest::mouseClick(e, Qt::LeftButton);
        // The click gives focus but may put the cursor anywhere in the text. End makes the typed
        // characters land behind the 0, which gives "0a-1".
        QTest::keyClick(e, Qt::Key_End);
        QTest::keyClicks(e, QStringLiteral("a-1"));
        QCOMPARE(e->text(), QStringLiteral("0a-1"));
    }
}

// The table that names the controls for a screen reader gives the names the
// messages use too, every edit of this frame included.
void ReducedTest::everyEditHasTheNameMessagesGiveIt()
{
    Program p;
    // unnamedEdits() lists the edits that the name table leaves out, so a new edit without an
    // entry shows up here by name.
    QCOMPARE(p.f.names().unnamedEdits(&p.f), QStringList());
    QCOMPARE(p.f.fieldName(p.f.xtroufin1), QStringLiteral("Hole 2, X2 (mm)"));
    QCOMPARE(p.f.fieldName(p.f.Edit2), QStringLiteral("Work area height (mm)"));
}

void ReducedTest::delKeepsTexts()
{
    Program p;
    TFrame2 &f = p.f;
    QTest::mouseClick(f.new_, Qt::LeftButton);
    QVERIFY(f.ok->isEnabled());
    typeInto(f.xtrou, QStringLiteral("12"));
    QTest::mouseClick(f.new_, Qt::LeftButton);
    // Opening slot 2 moves the button row down by 30, from 80 to 110, and the slot's edits stand
    // at 40 + 30 = 70. The extra parentheses keep the commas inside the braces from splitting the
    // macro's arguments.
    QCOMPARE((QList<int>{f.new_->y(), f.ok->y(), f.del->y()}), (QList<int>{110, 110, 110}));
    QCOMPARE(f.xtrou1->y(), 70);
    typeInto(f.ytrou1, QStringLiteral("34"));

    // The first del closes slot 2: its edits are disabled and go back to y 40, yet keep their
    // text. ok stays enabled because slot 1 is still open.
    QTest::mouseClick(f.del, Qt::LeftButton);
    QCOMPARE(f.ytrou1->text(), QStringLiteral("34"));
    QCOMPARE(f.ytroufin1->text(), QStringLiteral(" 0"));
    QVERIFY(!f.ytrou1->isEnabled());
    QCOMPARE(f.xtrou1->y(), 40);
    QCOMPARE((QList<int>{f.new_->y(), f.ok->y(), f.del->y()}), (QList<int>{80, 80, 80}));
    QVERIFY(f.ok->isEnabled());

    // Closing the last open slot also disables ok and del and hides the marker.
    QTest::mouseClick(f.del, Qt::LeftButton);
    QCOMPARE(f.xtrou->text(), QStringLiteral("12"));
    QVERIFY(!f.xtrou->isEnabled());
    QVERIFY(!f.ok->isEnabled());
    QVERIFY(!f.del->isEnabled());
    QVERIFY(f.trou1->isHidden());

    // Reopening the slot brings back the 12 typed before, not a fresh 0.
    QTest::mouseClick(f.new_, Qt::LeftButton);
    QCOMPARE(f.xtrou->text(), QStringLiteral("12"));
    QVERIFY(f.xtrou->isEnabled());
    QVERIFY(p.dialogs.errors.isEmpty());
}

// A lone "-" is no number, so a negative origin is typed as its digits first,
// then the sign in front.
static void typeNegative(QLineEdit *edit, const QString &digits)
{
    typeInto(edit, digits);
    // Home puts the cursor in front of the digits, so the text goes from "5" straight to "-5" and
    // is a number at each step.
    QTest::keyClick(edit, Qt::Key_Home);
    QTest::keyClick(edit, '-');
}

void ReducedTest::anyTextInTheOrigin()
{
    Program p;
    TFrame2 &f = p.f;
    typeNegative(f.xorigin, QStringLiteral("5"));
    QCOMPARE(f.xorigin->text(), QStringLiteral("-5"));
    QCOMPARE(f.TrackBar1->minimum(), -5);
    // One millimetre is two pixels, so an origin of -5 moves the work area 10 pixels left, from
    // 240 to 230. The bar starts 10 further left and grows by 10, which leaves its right end at
    // 790.
    QCOMPARE(f.Shape1->x(), 230);
    QCOMPARE(f.TrackBar1->x(), 220);
    QCOMPARE(f.TrackBar1->width(), 570);
    typeNegative(f.yorigin, QStringLiteral("5"));
    QCOMPARE(f.yorigin->text(), QStringLiteral("-5"));
    QCOMPARE(f.TrackBar2->minimum(), -5);
    // The same in height: the top goes from 120 to 110 and the height from 344 to 354, so the
    // bottom stays at 464.
    QCOMPARE(f.TrackBar2->geometry(), QRect(216, 110, 24, 354));
    QVERIFY(p.dialogs.errors.isEmpty());

    // Backspacing "-5" away passes through "-", which is no number either.
    typeInto(f.yorigin, QStringLiteral("a"));
    // The list is exact: the empty text between "-" and "a" reports nothing.
    QCOMPARE(p.dialogs.errors,
             (QStringList{"Origin Y (mm): \"-\" is not a whole number of millimetres",
                          "Origin Y (mm): \"a\" is not a whole number of millimetres"}));
    QCOMPARE(f.yorigin->text(), QStringLiteral("a"));
}

void ReducedTest::saveAndLoadTheExample()
{
    Program p;
    TFrame2 &f = p.f;
    layOutExample(f);
    QTest::mouseClick(f.save, Qt::LeftButton);
    QCOMPARE(readAll(QStringLiteral("test.txt")), kExample);
    const QString file = QDir::current().absoluteFilePath(QStringLiteral("test.txt"));
    QCOMPARE(f.statusLine()->text(), QStringLiteral("Saved ") + file);

    // Overwrite the fields that LOAD has to work out by subtraction, so that the checks below
    // can't pass on leftover text.
    for (QLineEdit *e : {f.ztrou, f.xtroufin, f.ytroufin})
        typeInto(e, QStringLiteral("0"));
    // With the origin at 0 on screen, X2 comes back as 50 only if LOAD subtracts the origin in the
    // file: 60 - 10. The 0 on screen would give 60.
    typeInto(f.xorigin, QStringLiteral("0"));
    QTest::mouseClick(f.loadfile, Qt::LeftButton);
    QCOMPARE(f.xorigin->text(), QStringLiteral("10"));
    QCOMPARE(f.ztrou->text(), QStringLiteral("3"));
    QCOMPARE(f.xtroufin->text(), QStringLiteral("50"));
    QCOMPARE(f.ytroufin->text(), QStringLiteral("20"));
    QVERIFY(p.dialogs.errors.isEmpty());
    QCOMPARE(f.statusLine()->text(), QStringLiteral("Loaded ") + file);
}

void ReducedTest::bothSlotsOpen()
{
    Program p;
    TFrame2 &f = p.f;
    layOutExample(f);
    QTest::mouseClick(f.new_, Qt::LeftButton);
    typeInto(f.ytroufin1, QStringLiteral(" 7")); // spaces go before saving
    QTest::mouseClick(f.save, Qt::LeftButton);
    QCOMPARE(f.ytroufin1->text(), QStringLiteral("7"));
    const QByteArray saved = readAll(QStringLiteral("test.txt"));
    // Eleven lines for each hole, the "---" between them and the end marker make 24.
    QCOMPARE(saved.count("\r\n"), 24);
    // Slot 2 has only Y2 filled in, so its sums are Z 0 + 5 = 5, X2 0 + 10 = 10 and Y2 7 + 20 =
    // 27.
    QVERIFY(saved.endsWith("---\r\n10\r\n20\r\n5\r\n0\r\n0\r\n5\r\n10\r\n27\r\n10\r\n20\r\n0\r\n...\r\n"));

    // LOAD fills slot 2's edits from lines 13 to 20.
    writeFile(QStringLiteral("test.txt"),
              QByteArray(kExample).replace("...\r\n", "---\r\n10\r\n20\r\n5\r\n1\r\n2\r\n9\r\n14\r\n26\r\n"));
    // LOAD takes the offsets off again: Z 9 - 5 = 4, X2 14 - 10 = 4, Y2 26 - 20 = 6. X and Y are
    // read as they stand.
    QTest::mouseClick(f.loadfile, Qt::LeftButton);
    QCOMPARE((QStringList{f.xtrou1->text(), f.ytrou1->text(), f.ztrou1->text(), f.xtroufin1->text(),
                          f.ytroufin1->text()}),
             (QStringList{"1", "2", "4", "4", "6"}));
}

void ReducedTest::noSlotOpenSavesAndLoadsQuietly()
{
    Program p;
    TFrame2 &f = p.f;
    typeInto(f.xorigin, QStringLiteral("10"));
    QTest::mouseClick(f.save, Qt::LeftButton);
    // Without an open slot the file holds the end marker alone; the origin isn't saved, and
    // loading such a file leaves the typed 10 in place.
    QCOMPARE(readAll(QStringLiteral("test.txt")), QByteArray("...\r\n"));
    QTest::mouseClick(f.loadfile, Qt::LeftButton);
    QCOMPARE(f.xorigin->text(), QStringLiteral("10"));
    QVERIFY(p.dialogs.errors.isEmpty());
}

void ReducedTest::loadWithoutEndMarkerValidates()
{
    Program p;
    TFrame2 &f = p.f;
    QTest::mouseClick(f.new_, Qt::LeftButton);
    // replace() changes its object in place, so it works on a copy of the constant.
    writeFile(QStringLiteral("test.txt"), QByteArray(kExample).replace("...\r\n", ""));
    QTest::mouseClick(f.loadfile, Qt::LeftButton);
    // The origin moved the work area to (260, 192); validate drew the hole.
    QCOMPARE(f.trou1->geometry(), QRect(260 + 60, 192 + 80, 100, 40));
    QCOMPARE(f.trou1->text(), QStringLiteral("3"));
    QCOMPARE(f.statusLine()->text(), QStringLiteral("Loaded ")
                 + QDir::current().absoluteFilePath(QStringLiteral("test.txt"))
                 + QStringLiteral(": not a whole job file"));
}

void ReducedTest::loadOfAMissingFile()
{
    Program p;
    QTest::mouseClick(p.f.loadfile, Qt::LeftButton);
    QCOMPARE(p.dialogs.errors.size(), 1);
    // Only the start is compared, since the reason that follows depends on the system.
    QVERIFY2(p.dialogs.errors[0].startsWith("Unable to open file \"./test.txt\""), qPrintable(p.dialogs.errors[0]));
    QCOMPARE(p.f.xorigin->text(), QStringLiteral("0"));
    // The status line says that LOAD stopped, and why.
    QVERIFY2(p.f.statusLine()->text().startsWith("LOAD stopped: Unable to open file \"./test.txt\""),
             qPrintable(p.f.statusLine()->text()));
}

void ReducedTest::saveRefusesABadNumber()
{
    Program p;
    TFrame2 &f = p.f;
    writeFile(QStringLiteral("test.txt"), "old");
    layOutExample(f);
    // The space goes before the number is checked, so both the message and the edit show "50x".
    typeInto(f.xtroufin, QStringLiteral("5 0x"));
    QTest::mouseClick(f.save, Qt::LeftButton);
    QCOMPARE(p.dialogs.errors, QStringList{"Hole 1, X2 (mm): \"50x\" is not a whole number of millimetres"});
    QCOMPARE(f.xtroufin->text(), QStringLiteral("50x"));
    QCOMPARE(readAll(QStringLiteral("test.txt")), QByteArray("old"));
    // Hidden files are listed too, so a temporary file left behind by the refused SAVE would show
    // up.
    QCOMPARE(QDir().entryList(QDir::Files | QDir::Hidden), QStringList{"test.txt"});
}

void ReducedTest::failedSaveKeepsWhatWasThere()
{
    Program p;
    // A folder with content stands where the file would go.
    QVERIFY(QDir().mkpath(QStringLiteral("test.txt/keep")));
    layOutExample(p.f);
    QTest::mouseClick(p.f.save, Qt::LeftButton);
    QCOMPARE(p.dialogs.errors.size(), 1);
    QVERIFY2(p.dialogs.errors[0].startsWith("Unable to") && p.dialogs.errors[0].contains("\"./test.txt\""),
             qPrintable(p.dialogs.errors[0]));
    QVERIFY(QDir(QStringLiteral("test.txt/keep")).exists());
    QCOMPARE(QDir().entryList(QDir::Files | QDir::Hidden), QStringList());
}

// Every control the layout puts in a group box shows whole, except the logo,
// which the layout puts 8 pixels above the SLICER box's client area.
// The plate a pupil lays out for the workshop: both holes, OK, SAVE. The
// full edition's tests take this very test.txt in (pupilplate.h).
void ReducedTest::pupilPlateOfTheClassroom()
{
    Program p;
    TFrame2 &f = p.f;
    typeInto(f.xorigin, kPupilPlate[0]);
    typeInto(f.yorigin, kPupilPlate[1]);
    typeInto(f.zedit, kPupilPlate[2]);
    // Index 0 is hole 1 and index 1 is hole 2. Each new_ click in the loop opens the next slot,
    // which must happen before its edits can take text.
    const SlotControls holeSlots[] = {f.slotHole1(), f.slotHole2()};
    for (int slot = 0; slot < 2; ++slot) {
        QTest::mouseClick(f.new_, Qt::LeftButton);
        for (int i = 0; i < 5; ++i)
            typeInto(holeSlots[slot].edits()[i], kPupilHoles[slot][i]);
    }
    // OK places the markers, so it has to come before their geometry is compared.
    QTest::mouseClick(f.ok, Qt::LeftButton);
    QCOMPARE(f.trou1->geometry(), kPupilMarkers[0]);
    QCOMPARE(f.trou2->geometry(), kPupilMarkers[1]);
    QTest::mouseClick(f.save, Qt::LeftButton);
    // The comparison is byte for byte, line ends included. The working directory is the temporary
    // folder, so a relative path in PERCIVA_PUPIL_PLATE would be looked up there.
    QCOMPARE(readAll(QStringLiteral("test.txt")), readAll(QStringLiteral(PERCIVA_PUPIL_PLATE)));
    QVERIFY(p.dialogs.errors.isEmpty());
}

void ReducedTest::groupBoxesShowTheirControlsWhole()
{
    Program p;
    QCOMPARE(p.f.findChildren<TGroupBox *>().size(), 3);
    // Joining the names makes a failure print which controls are cut. The logo is expected in the
    // list because its top lies at y -8.
    QCOMPARE(cutByTheirGroupBoxes(p.f).join(u','), QStringLiteral("Image1"));
    QCOMPARE(p.f.Image1->y(), -8);
}

// The handles over the whole travel at start and with negative origins,
// which this edition's edits take; an origin far below 0 stretches a bar no
// further than its longest, and the handle then stops at the bar's end.
void ReducedTest::handlesStandLevelWithTheFarEdges_data()
{
    QTest::addColumn<QString>("origin"); // typed into both origin edits
    // An empty origin makes the test skip the typing and check the handles as the program starts.
    QTest::newRow("at start") << QString();
    QTest::newRow("origin -5") << "5";
    QTest::newRow("origin -20000") << "20000";
}

void ReducedTest::handlesStandLevelWithTheFarEdges()
{
    QFETCH(QString, origin);
    Program p;
    // "-" in front of the first digit, then the others behind it: no step
    // is above the clamps or no number at all.
    for (QLineEdit *edit : {p.f.xorigin, p.f.yorigin})
        if (!origin.isEmpty()) {
            typeNegative(edit, origin.left(1));
            // After typeNegative the cursor stands right behind the "-". Without End, the rest of
            // "20000" would go in front of the 2 and give "-00002". With it the text runs -2, -20,
            // -200, -2000, -20000.
            QTest::keyClick(edit, Qt::Key_End);
            QTest::keyClicks(edit, origin.mid(1));
            QCOMPARE(edit->text(), QStringLiteral("-") + origin);
        }
    // Each handle out of line adds an entry, so an empty string means that all are level, and a
    // failure prints the ones that aren't.
    QCOMPARE(handlesAwayFromTheFarEdges(p.f).join(u'\n'), QString());
    QVERIFY(p.dialogs.errors.isEmpty());
}

// The class with Q_OBJECT is defined in a .cpp file, so the moc output has to be included after
// it.
QTEST_MAIN(ReducedTest)
#include "tst_reduced.moc"
