// SAVE and LOAD as a user meets them: the job on screen written to a chosen
// folder and name, and a job file read back into the edits, track bars and
// circle, with the chains a user's typing would run.

#include "filebytes.h"
#include "fixture.h"
#include "jobio.h"
#include "pupilplate.h"

#include <QApplication>
#include <QComboBox>
#include <QListView>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QElapsedTimer>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <csignal>
#include <sys/resource.h>

using namespace perciva;
using namespace perciva::testing;

Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

QStringList zeros(int count)
{
    return QStringList(count, QStringLiteral("0"));
}

// The job file of the worked example: hole slot 1 and the circle open.
const QStringList kWorkedExample =
    QString::fromLatin1(workedExample()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);

// Press SAVE with the folder and name answers given (nothing: Cancel).
void save(Program &p, const std::optional<QString> &folder, const std::optional<QString> &name)
{
    p.dialogs.folderAnswers.push_back(folder);
    p.dialogs.inputAnswers.push_back(name);
    QTest::mouseClick(p.f.SpeedButton2, Qt::LeftButton);
}

void load(Program &p, const QString &path)
{
    p.dialogs.fileAnswers.push_back(path);
    QTest::mouseClick(p.f.SpeedButton3, Qt::LeftButton);
}

// The worked example typed in: origin 10, 20, plate Z 5, track bars at their
// ends, hole slot 1 and the circle open.
void typeWorkedExample(Program &p)
{
    TFrame2 &f = p.f;
    typeInto(f.xorigin, QStringLiteral("10"));
    typeInto(f.yorigin, QStringLiteral("20"));
    typeInto(f.zedit, QStringLiteral("5"));
    QTest::mouseClick(f.new_, Qt::LeftButton);
    const QStringList hole{"30", "40", "50", "20", "3"};
    const QStringList circle{"100", "60", "40", "40", "2"};
    for (int i = 0; i < 5; ++i)
        typeInto(f.slotHole1().edits()[i], hole[i]);
    f.openCircle(); // what DRAW A CIRCLE does before its pick
    for (int i = 0; i < 5; ++i)
        typeInto(f.slotCircle().edits()[i], circle[i]);
}

QStringList texts(const SlotControls &slot)
{
    QStringList t;
    for (QLineEdit *e : slot.edits())
        t << e->text();
    return t;
}

// Until the guard goes, writes beyond `bytes` fail as on a full disk.
struct FileSizeLimit {
    rlimit saved{};
    void (*savedHandler)(int);
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved);
        savedHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, savedHandler);
    }
};

// Run `act` on the first visible top-level dialog of type D once it shows.
template <class D>
void whenShown(std::function<void(D *)> act, int triesLeft = 250)
{
    QTimer::singleShot(20, [act, triesLeft] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<D *>(w); d && d->isVisible())
                return act(d);
        if (triesLeft > 0)
            whenShown<D>(act, triesLeft - 1);
    });
}

void clickAccept(QDialog *d)
{
    auto *box = d->findChild<QDialogButtonBox *>();
    QVERIFY(box);
    for (QAbstractButton *b : box->buttons())
        if (box->buttonRole(b) == QDialogButtonBox::AcceptRole) {
            QVERIFY(b->isEnabled());
            QTest::mouseClick(b, Qt::LeftButton);
            return;
        }
    QFAIL("no accept button");
}

// In a non-native file dialog, go to `folder` and type `name` into its name
// field once the dialog has the keyboard, over the name it shows selected,
// then accept. The dialog lists a folder in the background and selects what
// matches the typed text as it goes, so the folder is entered first and only
// a name is typed.
void answerFileDialog(const QString &folder, const QString &name, std::function<void()> then = {})
{
    whenShown<QFileDialog>([folder, name, then](QFileDialog *d) {
        if (QFileInfo(d->directory().path()) != QFileInfo(folder))
            d->setDirectory(folder);
        auto *edit = d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(edit);
        // Keys go where the focus is: typed before the field has it, they
        // would not be a person's typing.
        QVERIFY(QTest::qWaitFor([edit] { return edit->hasFocus(); }, 5000));
        if (edit->selectedText() != edit->text())
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, name);
        QCOMPARE(edit->text(), name);
        if (QWidget *list = QApplication::activePopupWidget())
            QTest::keyClick(list, Qt::Key_Escape); // the completion list put away
        clickAccept(d);
        if (d->isVisible())
            d->reject(); // not accepted: let the test fail instead of waiting
        if (then)
            then();
    });
}

// Saving in Qt's own dialogs: `folder` chosen in `parent`, then `name`
// typed as the file's name.
void answerSaveDialogs(const QDir &parent, const QString &folder, const QString &name)
{
    answerFileDialog(parent.path(), folder, [name] {
        whenShown<QInputDialog>([name](QInputDialog *d) {
            auto *edit = d->findChild<QLineEdit *>();
            QVERIFY(edit);
            QTest::keyClicks(edit, name);
            clickAccept(d);
        });
    });
}

// The window with Qt's own (not the desktop's) dialogs, shown; "Abort" in an
// error box counted instead of ending the program.
struct QtDialogsWindow {
    QtDialogs dialogs;
    TForm1 form{dialogs};
    TFrame2 &f = *form.Frame21;
    int aborts = 0;

    QtDialogsWindow()
    {
        dialogs.setNativeFileDialogs(false);
        dialogs.setParent(&form);
        f.setAbortAction([this] { ++aborts; });
        form.show();
    }
};

} // namespace

class JobFileTest : public QObject {
    Q_OBJECT
private slots:
    void saveWorkedExampleByteForByte();
    void loadWorkedExample();
    void saveWithNothingOpen();
    void spacesAreRemovedFirstAndRunTheOriginChains();
    void leadingZerosStayInTextLinesOnly();
    void fileName_data();
    void fileName();
    void cancelledFolderWritesNothing();
    void secondSaveReplacesTheFirst();
    void refusedValueStopsSaveBeforeAnyDialog_data();
    void refusedValueStopsSaveBeforeAnyDialog();
    void failedSaveKeepsWhatWasThere_data();
    void failedSaveKeepsWhatWasThere();
    void closedCircleIsNotSavedAndLoadLeavesItOpen();
    void saveSaysWhatItDid();
    void executeAsksInQtsBoxBeforeSendingAFileThatIsNoJob();
    void saveRefusesAnOriginLoadCannotReadBack();
    void loadSaysWhatItDid();
    void loadWithoutEndMarker();
    void longLoadTextShowsItsBeginning_data();
    void longLoadTextShowsItsBeginning();
    void loadStopsAtARefusedLine();
    void plateValuesComeFromTheFirstOpenRecord_data();
    void plateValuesComeFromTheFirstOpenRecord();
    void farNegativeOriginKeepsTheTrackBarsInView_data();
    void farNegativeOriginKeepsTheTrackBarsInView();
    void cancelledLoadChangesNothing();
    void badFiles_data();
    void badFiles();
    void realFileDialogs();
    void nameTypedWithTheExtensionKeepsIt();
    void openDialogStartsAfresh();
    void pressOnTheBarGivesOneErrorBox();
    void loadTakesInAPlateFromTheWindowsEdition_data();
    void loadTakesInAPlateFromTheWindowsEdition();
    void loadSaysWhenAFileIsNoJob();
    void loadOfAWindowsPlateWithNoHole();
    void realOpenDialogOffersThePlatesOfTheWindowsEdition();
};

void JobFileTest::saveWorkedExampleByteForByte()
{
    QTemporaryDir dir;
    Program p;
    typeWorkedExample(p);
    save(p, dir.path(), QStringLiteral("example"));

    QCOMPARE(readBytes(dir.filePath("example.tavex")), lf(kWorkedExample));
    QCOMPARE(p.dialogs.folderDialogs, 1);
    QCOMPARE(p.dialogs.inputs.size(), 1);
    QCOMPARE(p.dialogs.inputs[0].caption, QStringLiteral("Filename"));
    QCOMPARE(p.dialogs.inputs[0].prompt, QStringLiteral("Chose a filename for the file :"));
    QCOMPARE(p.dialogs.inputs[0].defaultText, QString());
    QCOMPARE(p.f.input, QStringLiteral("example"));
    QVERIFY(p.dialogs.errors.isEmpty());
}

void JobFileTest::loadWorkedExample()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("example.tavex");
    QVERIFY(writeBytes(path, lf(kWorkedExample)));
    Program p;
    TFrame2 &f = p.f;
    load(p, path);

    QVERIFY(p.dialogs.errors.isEmpty());
    QCOMPARE(p.dialogs.fileFilters, QStringList{"Fichiers slicer TVX (*.tavex)|*.tavex|Plates from the Windows edition (*.txt)|*.txt"});
    QCOMPARE(f.OpenDialog1.fileName, path);
    QCOMPARE(texts(f.slotHole1()), (QStringList{"30", "40", "50", "20", "3"}));
    QCOMPARE(texts(f.slotHole2()), (QStringList{"0", "0", "0", "0", "0"}));
    QCOMPARE(texts(f.slotCircle()), (QStringList{"100", "60", "40", "40", "2"}));
    // The plate values ran their chains.
    QCOMPARE(f.xorigin->text(), QStringLiteral("10"));
    QCOMPARE(f.yorigin->text(), QStringLiteral("20"));
    QCOMPARE(f.zedit->text(), QStringLiteral("5"));
    QCOMPARE(f.TrackBar1->value(), 270);
    QCOMPARE(f.TrackBar2->value(), 150);
    QCOMPARE(f.Edit1->text(), QStringLiteral("260"));
    QCOMPARE(f.Edit2->text(), QStringLiteral("130"));
    QCOMPARE(f.Shape1->geometry(), QRect(260, 192, 520, 260));
    // The circle is open, hole slot 1 stays closed; the memo gets nothing.
    for (QLineEdit *e : f.slotCircle().edits()) {
        QVERIFY(e->isEnabled());
        QCOMPARE(e->y(), f.circle->y() - 30);
    }
    QVERIFY(!f.circle->isEnabled());
    QVERIFY(f.delcircle->isEnabled());
    QVERIFY(!f.xtrou->isEnabled());
    QVERIFY(f.trou1->isHidden());
    QCOMPARE(f.Memo1->toPlainText(), QString());

    // What was loaded saves to the same bytes (with hole slot 1 opened).
    QTest::mouseClick(f.new_, Qt::LeftButton);
    save(p, dir.path(), QStringLiteral("again"));
    QCOMPARE(readBytes(dir.filePath("again.tavex")), lf(kWorkedExample));
    // The open dialog offers the file chosen last time.
    load(p, path);
    QCOMPARE(p.dialogs.fileDefaults, (QStringList{QString(), path}));
}

void JobFileTest::saveWithNothingOpen()
{
    QTemporaryDir dir;
    Program p;
    QCOMPARE(p.f.ytroufin1->text(), QStringLiteral(" 0"));
    save(p, dir.path(), QStringLiteral("empty"));
    const QByteArray bytes = readBytes(dir.filePath("empty.tavex"));
    QCOMPARE(bytes, lf(zeros(13) + QStringList{"---"} + zeros(13) + QStringList{"---"} + zeros(13)
                       + QStringList{"..."}));
    QCOMPARE(bytes.count('\n'), 42);
    QVERIFY(!bytes.contains('\r'));
    // " 0" lost its space.
    QCOMPARE(p.f.ytroufin1->text(), QStringLiteral("0"));
    QCOMPARE(p.f.ytroufin2->text(), QStringLiteral("0"));
}

void JobFileTest::spacesAreRemovedFirstAndRunTheOriginChains()
{
    QTemporaryDir dir;
    Program p;
    TFrame2 &f = p.f;
    QTest::mouseClick(f.new_, Qt::LeftButton);
    QTest::mouseClick(f.new_, Qt::LeftButton);
    // Pasted texts with spaces; "2 0" is no number, so its chain refuses it.
    f.xorigin->setText(QStringLiteral("2 0"));
    QCOMPARE(p.dialogs.errors.size(), 1);
    f.ytroufin1->setText(QStringLiteral(" 1 5 "));
    f.ztrou->setText(QStringLiteral("4 "));
    save(p, dir.path(), QStringLiteral("spaces"));

    QCOMPARE(p.dialogs.errors.size(), 1);
    QCOMPARE(f.xorigin->text(), QStringLiteral("20"));
    QCOMPARE(f.Edit1->text(), QStringLiteral("250")); // the origin chain ran
    QCOMPARE(f.Shape1->geometry(), QRect(280, 152, 500, 300));
    QCOMPARE(f.ytroufin1->text(), QStringLiteral("15"));
    QCOMPARE(f.ztrou->text(), QStringLiteral("4"));
    const QList<QByteArray> lines = readBytes(dir.filePath("spaces.tavex")).split('\n');
    QCOMPARE(lines[0], "20");
    QCOMPARE(lines[7], "4");   // plate Z 0 + Z 4
    QCOMPARE(lines[14], "20"); // hole slot 2's record carries the plate values too
    QCOMPARE(lines[23], "15"); // Y 0 + Y2 15
}

void JobFileTest::leadingZerosStayInTextLinesOnly()
{
    QTemporaryDir dir;
    Program p;
    QTest::mouseClick(p.f.new_, Qt::LeftButton);
    typeInto(p.f.xtrou, QStringLiteral("007"));
    typeInto(p.f.xtroufin, QStringLiteral("3"));
    save(p, dir.path(), QStringLiteral("zeros"));
    const QList<QByteArray> lines = readBytes(dir.filePath("zeros.tavex")).split('\n');
    QCOMPARE(lines[5], "007"); // line 6
    QCOMPARE(lines[8], "10");  // line 9: X + X2
    QCOMPARE(lines[10], "7");  // line 11
    QCOMPARE(p.f.xtrou->text(), QStringLiteral("007"));
}

void JobFileTest::fileName_data()
{
    QTest::addColumn<std::optional<QString>>("folder"); // relative to the temporary folder
    QTest::addColumn<std::optional<QString>>("answer");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("input");

    QTest::newRow("typed") << std::optional<QString>("") << std::optional<QString>("job")
                           << "job.tavex" << "job";
    // A name typed with the extension is not given a second one.
    QTest::newRow("with extension")
        << std::optional<QString>("") << std::optional<QString>("job.tavex") << "job.tavex"
        << "job.tavex";
    QTest::newRow("the extension only")
        << std::optional<QString>("") << std::optional<QString>(".tavex") << ".tavex.tavex"
        << ".tavex";
    QTest::newRow("another extension")
        << std::optional<QString>("") << std::optional<QString>("job.txt") << "job.txt.tavex"
        << "job.txt";
    QTest::newRow("empty") << std::optional<QString>("") << std::optional<QString>("")
                           << "data.tavex" << "data";
    QTest::newRow("cancelled") << std::optional<QString>("") << std::optional<QString>()
                               << "data.tavex" << "data";
    QTest::newRow("in a sub-folder")
        << std::optional<QString>("/sub") << std::optional<QString>("a b") << "sub/a b.tavex"
        << "a b";
    // An empty folder name is the working directory.
    QTest::newRow("no folder name") << std::optional<QString>() << std::optional<QString>("here")
                                    << "here.tavex" << "here";
}

void JobFileTest::fileName()
{
    QFETCH(std::optional<QString>, folder);
    QFETCH(std::optional<QString>, answer);
    QFETCH(QString, written);
    QFETCH(QString, input);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir("sub"));
    const QString workingDirectory = QDir::currentPath();
    QDir::setCurrent(dir.path());
    Program p;
    save(p, folder ? dir.path() + *folder : QString(), answer);
    QDir::setCurrent(workingDirectory);

    QCOMPARE(p.f.input, input);
    QCOMPARE(readBytes(dir.filePath(written)).count('\n'), 42);
    QStringList files = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    files += QDir(dir.filePath("sub")).entryList(QDir::Files | QDir::Hidden);
    QCOMPARE(files.size(), 1);
    QVERIFY(p.dialogs.errors.isEmpty());
}

void JobFileTest::cancelledFolderWritesNothing()
{
    QTemporaryDir dir;
    Program p;
    p.dialogs.folderAnswers.push_back(std::nullopt);
    QTest::mouseClick(p.f.SpeedButton2, Qt::LeftButton);
    QCOMPARE(p.dialogs.folderDialogs, 1);
    QVERIFY(p.dialogs.inputs.isEmpty());
    QVERIFY(p.dialogs.errors.isEmpty());
    QCOMPARE(p.f.ytroufin1->text(), QStringLiteral("0")); // spaces went first all the same
    QVERIFY(QDir(dir.path()).isEmpty());
}

void JobFileTest::secondSaveReplacesTheFirst()
{
    QTemporaryDir dir;
    Program p;
    typeWorkedExample(p);
    save(p, dir.path(), QStringLiteral("job"));
    QCOMPARE(readBytes(dir.filePath("job.tavex")).count('\n'), 44);
    typeInto(p.f.xtrou, QStringLiteral("31"));
    save(p, dir.path(), QStringLiteral("job"));
    QStringList second = kWorkedExample;
    second[5] = "31";  // X
    second[8] = "81";  // X + X2
    second[10] = "31"; // the return corner
    QCOMPARE(readBytes(dir.filePath("job.tavex")), lf(second));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"job.tavex"});
    QVERIFY(p.dialogs.errors.isEmpty());
    QVERIFY(p.dialogs.messages.isEmpty()); // no question before replacing
}

// The status line after each SAVE says what it did: nothing, a new file, a
// file replaced, a job that runs past the work area on screen. A SAVE that
// fails leaves no word of the one before.
void JobFileTest::saveSaysWhatItDid()
{
    QTemporaryDir dir;
    Program p;
    TFrame2 &f = p.f;
    f.PageControl1->setCurrentWidget(f.TabSheet1);
    p.dialogs.folderAnswers.push_back(std::nullopt);
    QTest::mouseClick(f.SpeedButton2, Qt::LeftButton);
    QCOMPARE(statusHeard(f), QStringLiteral("Nothing saved: no folder chosen"));

    typeWorkedExample(p);
    const QString job = dir.filePath("job.tavex");
    save(p, dir.path(), QStringLiteral("job"));
    QCOMPARE(statusHeard(f), "Saved " + job);
    // The folder dialog shows the job files already there, so that the names
    // taken can be seen.
    QCOMPARE(p.dialogs.folderFilters.constLast(), QStringLiteral("Fichiers slicer TVX (*.tavex)|*.tavex|Plates from the Windows edition (*.txt)|*.txt"));
    save(p, dir.path(), QStringLiteral("job"));
    QCOMPARE(statusHeard(f), "Saved " + job + " (replaced the file that was there)");

    const QString nowhere = dir.filePath("no-such-folder");
    save(p, nowhere, QStringLiteral("job"));
    QCOMPARE(p.dialogs.errors.size(), 1);
    QVERIFY2(statusHeard(f).startsWith("Nothing saved: Unable to create file \"" + nowhere + "/job.tavex\": "),
             qPrintable(statusHeard(f)));

    // Hole 1 (X 30) typed 1000 mm wide, OK not pressed: saved as typed, and
    // the status line tells that it runs past the 260 mm of the work area
    // (origin X 10).
    typeInto(f.xtroufin, QStringLiteral("1000"));
    const QString wide = dir.filePath("wide.tavex");
    save(p, dir.path(), QStringLiteral("wide"));
    QCOMPARE(statusHeard(f), "Saved " + wide
                                 + " \u2014 hole 1 runs 770 mm past the work area: press OK to fit it");
    QCOMPARE(readBytes(wide).split('\n')[8], QByteArray("1030"));
    // The circle too (X 100).
    typeInto(f.xtroufin2, QStringLiteral("200"));
    save(p, dir.path(), QStringLiteral("wide"));
    QCOMPARE(statusHeard(f), "Saved " + wide
                                 + " (replaced the file that was there) \u2014 hole 1 runs 770 mm past the "
                                   "work area, the circle runs 40 mm past the work area: press OK to fit them");
    QTest::mouseClick(f.ok, Qt::LeftButton);
    save(p, dir.path(), QStringLiteral("wide"));
    QCOMPARE(statusHeard(f), "Saved " + wide + " (replaced the file that was there)");
    QCOMPARE(p.dialogs.errors.size(), 1);
}

// EXECUTE of a text file, with Qt's own dialogs: the box asks, Return gives
// its default, Cancel; "Send it" goes on (here to a closed port).
void JobFileTest::executeAsksInQtsBoxBeforeSendingAFileThatIsNoJob()
{
    QTemporaryDir dir;
    QVERIFY(writeBytes(dir.filePath("notes.tavex"), "Dear class,\nbring your plates.\n"));
    const QString notes = dir.filePath("notes.tavex");
    QtDialogsWindow w;
    TFrame2 &f = w.f;
    f.PageControl1->setCurrentWidget(f.TabSheet1);
    QVERIFY(QTest::qWaitForWindowExposed(&w.form));

    QStringList asked;
    auto answer = [&](const QString &button) {
        answerFileDialog(dir.path(), QStringLiteral("notes.tavex"), [&asked, button] {
            whenShown<QMessageBox>([&asked, button](QMessageBox *box) {
                QStringList captions;
                for (QAbstractButton *b : box->buttons())
                    captions << b->text();
                captions.sort();
                asked << box->text() + " [" + captions.join(", ") + "]";
                if (button.isEmpty())
                    QTest::keyClick(box, Qt::Key_Return);
                else
                    for (QAbstractButton *b : box->buttons())
                        if (b->text() == button)
                            QTest::mouseClick(b, Qt::LeftButton);
            });
        });
    };
    answer(QString()); // Return
    QTest::mouseClick(f.ToggleBox1, Qt::LeftButton);
    QCOMPARE(asked.size(), 1);
    QVERIFY2(asked[0].startsWith("\"" + notes + "\" is not a job file saved by SAVE: it has 2 lines"),
             qPrintable(asked[0]));
    QVERIFY2(asked[0].endsWith("[Cancel, Send it]"), qPrintable(asked[0]));
    QCOMPARE(statusHeard(f), "Nothing sent: " + notes + " is not a job file");
    QCOMPARE(f.Memo2->toPlainText(), QString());

    answer(QStringLiteral("Send it"));
    QTest::mouseClick(f.ToggleBox1, Qt::LeftButton);
    QCOMPARE(asked.size(), 2);
    QCOMPARE(statusHeard(f), QStringLiteral("Nothing sent: not connected"));
    QCOMPARE(f.Memo2->toPlainText(),
             QStringLiteral("Dear class,bring your plates. <<< NOT SENT: no connection >>>\n"));
    QCOMPARE(w.aborts, 0);
}

// A LOAD of a file whose origin line is no whole number stops there and
// leaves that text in the origin edit; SAVE refuses to copy it into a job
// that LOAD could not read back, before any dialog.
void JobFileTest::saveRefusesAnOriginLoadCannotReadBack()
{
    QTemporaryDir dir;
    Program p;
    TFrame2 &f = p.f;
    f.PageControl1->setCurrentWidget(f.TabSheet1);
    QTest::mouseClick(f.new_, Qt::LeftButton);
    const QString bad = dir.filePath("bad.tavex");
    QVERIFY(writeBytes(bad, lf(QStringList{"2147483648"} + kWorkedExample.mid(1))));
    load(p, bad);
    QCOMPARE(p.dialogs.errors,
             QStringList{"Origin X (mm): \"2147483648\" is not a whole number of millimetres"});
    QCOMPARE(statusHeard(f), "LOAD stopped: Origin X (mm) \"2147483648\" is not a whole number");
    QCOMPARE(f.xorigin->text(), QStringLiteral("2147483648"));

    save(p, dir.path(), QStringLiteral("copy"));
    QCOMPARE(p.dialogs.errors.size(), 2);
    QCOMPARE(p.dialogs.errors[1],
             QStringLiteral("Origin X (mm): \"2147483648\" is not a whole number of millimetres"));
    QCOMPARE(statusHeard(f), "Nothing saved: Origin X (mm) \"2147483648\" is not a whole number");
    QCOMPARE(p.dialogs.folderDialogs, 0);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"bad.tavex"});
}

void JobFileTest::loadSaysWhatItDid()
{
    QTemporaryDir dir;
    Program p;
    TFrame2 &f = p.f;
    f.PageControl1->setCurrentWidget(f.TabSheet1);
    p.dialogs.fileAnswers.push_back(std::nullopt);
    QTest::mouseClick(f.SpeedButton3, Qt::LeftButton);
    QCOMPARE(statusHeard(f), QStringLiteral("Nothing loaded: no file chosen"));
    const QString path = dir.filePath("bad.tavex");
    QStringList lines = kWorkedExample;
    lines[8] = QStringLiteral("x");
    QVERIFY(writeBytes(path, lf(lines)));
    load(p, path);
    QCOMPARE(statusHeard(f), "LOAD stopped: line 9 of " + path + ": \"x\" is not a whole number");

    const QString job = dir.filePath("job.tavex");
    QVERIFY(writeBytes(job, lf(kWorkedExample)));
    load(p, job);
    QCOMPARE(statusHeard(f), "Loaded " + job);
    // A job cut short, without the end marker: its text goes to the loaded
    // lines.
    const QString cut = dir.filePath("cut.tavex");
    QVERIFY(writeBytes(cut, lf(kWorkedExample.mid(0, 20))));
    load(p, cut);
    QCOMPARE(statusHeard(f), "Loaded " + cut + ": not a whole job file, its text is in the loaded lines");
}

void JobFileTest::refusedValueStopsSaveBeforeAnyDialog_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("error");
    QTest::newRow("hole Z empty") << "ztrou" << "" << "Hole 1, Z (mm) is empty: a whole number of millimetres is wanted";
    QTest::newRow("circle Z empty") << "ztrou2" << "" << "Circle, Z (mm) is empty: a whole number of millimetres is wanted";
    QTest::newRow("plate Z empty") << "zedit" << "" << "Plate Z (mm) is empty: a whole number of millimetres is wanted";
    QTest::newRow("hole X2 beyond 32 bits")
        << "xtroufin" << "2147483648"
        << "Hole 1, X2 (mm): \"2147483648\" is not a whole number of millimetres";
    QTest::newRow("circle Y empty") << "ytrou2" << "" << "Circle, Y (mm) is empty: a whole number of millimetres is wanted";
}

void JobFileTest::refusedValueStopsSaveBeforeAnyDialog()
{
    QFETCH(QString, edit);
    QFETCH(QString, text);
    QFETCH(QString, error);
    QTemporaryDir dir;
    Program p;
    typeWorkedExample(p);
    typeInto(p.f.findChild<QLineEdit *>(edit), text);
    save(p, dir.path(), QStringLiteral("job"));
    QCOMPARE(p.dialogs.errors, QStringList{error});
    QCOMPARE(p.dialogs.folderDialogs, 0);
    QVERIFY(p.dialogs.inputs.isEmpty());
    QVERIFY(QDir(dir.path()).isEmpty());
    QCOMPARE(p.f.ytroufin1->text(), QStringLiteral("0")); // the spaces are gone all the same
}

void JobFileTest::failedSaveKeepsWhatWasThere_data()
{
    QTest::addColumn<QString>("folder"); // inside the temporary folder
    QTest::addColumn<QString>("inTheWay");
    QTest::addColumn<bool>("fullDisk");
    QTest::addColumn<QString>("error");

    // The old job file stays whole when the new one cannot be written out.
    QTest::newRow("disk full") << "" << "job.tavex" << true
                               << "Unable to write file \"%1/job.tavex\": .+";
    QTest::newRow("folder in the way") << "" << "job.tavex/keep" << false
                                       << "Unable to create file \"%1/job.tavex\": .+";
    QTest::newRow("folder is a file") << "/plain" << "plain" << false
                                      << "Unable to create file \"%1/plain/job.tavex\": .+";
}

void JobFileTest::failedSaveKeepsWhatWasThere()
{
    QFETCH(QString, folder);
    QFETCH(QString, inTheWay);
    QFETCH(bool, fullDisk);
    QFETCH(QString, error);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(QFileInfo(dir.filePath(inTheWay)).path()));
    const QByteArray old = "the old job\n";
    QVERIFY(writeBytes(dir.filePath(inTheWay), old));
    const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden);

    Program p;
    typeWorkedExample(p);
    {
        std::optional<FileSizeLimit> limit;
        if (fullDisk)
            limit.emplace(old.size());
        save(p, dir.path() + folder, QStringLiteral("job"));
    }
    QCOMPARE(p.dialogs.errors.size(), 1);
    QVERIFY2(matches(error, dir.path(), p.dialogs.errors[0]), qPrintable(p.dialogs.errors[0]));
    QCOMPARE(readBytes(dir.filePath(inTheWay)), old);
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden), before);
    QCOMPARE(p.aborts, 0);
}

// DELETE CIRCLE takes the circle out of the job though its edits keep their
// texts; a file without "+++" fills the edits of the circle on screen and
// leaves it open.
void JobFileTest::closedCircleIsNotSavedAndLoadLeavesItOpen()
{
    QTemporaryDir dir;
    Program p;
    TFrame2 &f = p.f;
    typeWorkedExample(p);
    QTest::mouseClick(f.delcircle, Qt::LeftButton);
    save(p, dir.path(), QStringLiteral("closed"));
    const QStringList closed = kWorkedExample.mid(0, 27) + QStringList{"---"} + zeros(13)
                               + QStringList{"..."};
    QCOMPARE(readBytes(dir.filePath("closed.tavex")), lf(closed));
    QCOMPARE(texts(f.slotCircle()), (QStringList{"100", "60", "40", "40", "2"}));

    f.openCircle(); // what DRAW A CIRCLE does before its pick
    load(p, dir.filePath("closed.tavex"));
    QVERIFY(p.dialogs.errors.isEmpty());
    for (QLineEdit *e : f.slotCircle().edits())
        QVERIFY(e->isEnabled());
    QVERIFY(!f.circle->isEnabled());
    QVERIFY(f.delcircle->isEnabled());
    QCOMPARE(texts(f.slotCircle()), zeros(5));
}

void JobFileTest::loadWithoutEndMarker()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("cut.tavex");
    // Hole slot 1's record only, CR LF line ends; X beyond the work area.
    const QStringList lines{"0", "0", "7", "270", "150", "300", "1", "9", "310", "6", "0"};
    QVERIFY(writeBytes(path, lines.join("\r\n").toUtf8() + "\r\n"));
    Program p;
    TFrame2 &f = p.f;
    QTest::mouseClick(f.new_, Qt::LeftButton);
    f.Memo1->setPlainText(QStringLiteral("earlier"));
    load(p, path);

    QVERIFY(p.dialogs.errors.isEmpty());
    QCOMPARE(f.Memo1->toPlainText(), QStringLiteral("earlier\n0072701503001931060"));
    // Loaded (Z 9 - 7, X2 310 - 300, Y2 6 - 1), then fitted by validate.
    QCOMPARE(texts(f.slotHole1()), (QStringList{"270", "1", "0", "5", "2"}));
    QCOMPARE(f.trou1->geometry(), QRect(780, 154, 0, 10));
    QCOMPARE(f.trou1->text(), QStringLiteral("2"));
}

// The memo shows a long load text by its beginning and says how much was left
// out; the file stays as it was. Lines 1 to 10 of these files are the "0"
// and far edges below, line 11 (no action) holds the rest.
void JobFileTest::longLoadTextShowsItsBeginning_data()
{
    QTest::addColumn<QByteArray>("rest");
    QTest::addColumn<QString>("memo");

    const QString firstTen = QStringLiteral("00027015000000");
    const int room = 4000 - int(firstTen.size());
    QTest::newRow("4000 characters: whole")
        << QByteArray(room, 'x') << firstTen + QString(room, 'x');
    QTest::newRow("4001 characters")
        << QByteArray(room + 1, 'x') << firstTen + QString(room, 'x') + "\u2026 (1 character left out)";
    QTest::newRow("accented")
        << QString(room + 5, QChar(0xe9)).toUtf8()
        << firstTen + QString(room, QChar(0xe9)) + "\u2026 (5 characters left out)";
    const int fourMegabytes = 4000000;
    QTest::newRow("a line of 4 MB")
        << QByteArray(fourMegabytes, 'x')
        << firstTen + QString(room, 'x')
               + QStringLiteral("\u2026 (%1 characters left out)").arg(fourMegabytes - room);
}

void JobFileTest::longLoadTextShowsItsBeginning()
{
    QFETCH(QByteArray, rest);
    QFETCH(QString, memo);
    QTemporaryDir dir;
    const QString path = dir.filePath("long.tavex");
    const QByteArray bytes =
        lf({"0", "0", "0", "270", "150", "0", "0", "0", "0", "0"}) + rest + '\n';
    QVERIFY(writeBytes(path, bytes));
    Program p;
    TFrame2 &f = p.f;
    f.PageControl1->setCurrentWidget(f.TabSheet1); // where LOAD is
    load(p, path);
    QCoreApplication::processEvents(); // the memo shows what it got

    QVERIFY(p.dialogs.errors.isEmpty());
    QCOMPARE(f.Memo1->toPlainText(), memo);
    QCOMPARE(readBytes(path), bytes);
}

void JobFileTest::loadStopsAtARefusedLine()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("bad.tavex");
    QStringList lines = kWorkedExample;
    lines[8] = QStringLiteral("x");
    QVERIFY(writeBytes(path, lf(lines)));
    Program p;
    TFrame2 &f = p.f;
    load(p, path);
    QCOMPARE(p.dialogs.errors, QStringList{"\"x\" is not a whole number"});
    // Lines 1 to 8 took effect, nothing after line 9.
    QCOMPARE(texts(f.slotHole1()), (QStringList{"30", "40", "0", "0", "3"}));
    QCOMPARE(f.Edit1->text(), QStringLiteral("260"));
    QVERIFY(!f.xtrou2->isEnabled());
    QVERIFY(f.circle->isEnabled());
    QCOMPARE(f.Memo1->toPlainText(), QString());
}

void JobFileTest::plateValuesComeFromTheFirstOpenRecord_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("plate"); // xorigin, yorigin, zedit, the two bars

    const QStringList hole2{"12", "8", "6", "200", "100", "4", "5", "9", "14", "16", "4", "5", "0"};
    QTest::newRow("only hole slot 2")
        << zeros(13) + QStringList{"---"} + hole2 + QStringList{"---"} + zeros(13)
               + QStringList{"..."}
        << QStringList{"12", "8", "6", "200", "100"};
    const QStringList circle{"7", "9", "1", "90", "80", "1", "1", "3", "1", "1", "3", "3", "1", "1", "0"};
    QTest::newRow("only the circle")
        << zeros(13) + QStringList{"---"} + zeros(13) + QStringList{"+++"} + circle
               + QStringList{"..."}
        << QStringList{"7", "9", "1", "90", "80"};
    QTest::newRow("nothing open")
        << zeros(13) + QStringList{"---"} + zeros(13) + QStringList{"---"} + zeros(13)
               + QStringList{"..."}
        << QStringList{"67", "37", "3", "202", "112"};
}

void JobFileTest::plateValuesComeFromTheFirstOpenRecord()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, plate);
    QTemporaryDir dir;
    const QString path = dir.filePath("plate.tavex");
    QVERIFY(writeBytes(path, lf(lines)));
    Program p;
    TFrame2 &f = p.f;
    QTest::mouseClick(f.center, Qt::LeftButton);
    typeInto(f.zedit, QStringLiteral("3"));
    load(p, path);

    QVERIFY(p.dialogs.errors.isEmpty());
    QCOMPARE((QStringList{f.xorigin->text(), f.yorigin->text(), f.zedit->text(),
                          QString::number(f.TrackBar1->value()),
                          QString::number(f.TrackBar2->value())}),
             plate);
    // The work area follows them through the chains.
    const int ox = plate[0].toInt(), oy = plate[1].toInt();
    QCOMPARE(f.Edit1->text(), QString::number(plate[3].toInt() - ox));
    QCOMPARE(f.Shape1->geometry(), QRect(240 + 2 * ox, 152 + 2 * oy, 2 * (plate[3].toInt() - ox),
                                         2 * (plate[4].toInt() - oy)));
}

// A loaded origin far below 0 stretches the track bars towards it, their far
// ends staying put, but never beyond what can be drawn: a bar millions of
// pixels long would take seconds at each repaint, or vanish from view.
void JobFileTest::farNegativeOriginKeepsTheTrackBarsInView_data()
{
    QTest::addColumn<QString>("origin");
    QTest::newRow("-4000000") << QStringLiteral("-4000000");
    QTest::newRow("-2000000000") << QStringLiteral("-2000000000");
}

void JobFileTest::farNegativeOriginKeepsTheTrackBarsInView()
{
    QFETCH(QString, origin);
    QTemporaryDir dir;
    const QString path = dir.filePath("far.tavex");
    QStringList lines = kWorkedExample;
    lines[0] = lines[1] = origin;
    lines[3] = lines[4] = QStringLiteral("0");
    QVERIFY(writeBytes(path, lf(lines)));
    Program p;
    TFrame2 &f = p.f;
    f.PageControl1->setCurrentWidget(f.TabSheet1); // where LOAD is
    load(p, path);
    QCoreApplication::processEvents();

    QVERIFY(p.dialogs.errors.isEmpty());
    QCOMPARE(f.TrackBar1->minimum(), origin.toInt());
    QCOMPARE(f.TrackBar2->minimum(), origin.toInt());
    QCOMPARE(f.TrackBar1->geometry().right() + 1, 790);
    QCOMPARE(f.TrackBar2->geometry().bottom() + 1, 464);
    QVERIFY(f.TrackBar1->width() <= 32767);
    QVERIFY(f.TrackBar2->height() <= 32767);
    // Tick marks stay apart on the bar, rather than one per 10 mm of its travel.
    for (QSlider *bar : {f.TrackBar1, f.TrackBar2}) {
        const qint64 ticks = (qint64(bar->maximum()) - bar->minimum()) / bar->tickInterval();
        QVERIFY2(ticks <= qMax(bar->width(), bar->height()) / 2, qPrintable(QString::number(ticks)));
    }
}

void JobFileTest::cancelledLoadChangesNothing()
{
    Program p;
    p.dialogs.fileAnswers.push_back(std::nullopt);
    QTest::mouseClick(p.f.SpeedButton3, Qt::LeftButton);
    QCOMPARE(p.dialogs.fileFilters.size(), 1);
    QVERIFY(p.dialogs.errors.isEmpty());
    QCOMPARE(p.f.ytroufin1->text(), QStringLiteral(" 0"));
    QCOMPARE(p.f.OpenDialog1.fileName, QString());
    QCOMPARE(p.f.Memo1->toPlainText(), QString());
}

void JobFileTest::badFiles_data()
{
    QTest::addColumn<QByteArray>("bytes"); // nothing: no such file
    QTest::addColumn<QString>("error");    // pattern, %1 the file's path
    QTest::addColumn<QString>("xorigin");  // after the load
    QTest::addColumn<int>("memoLength");

    // A line LOAD writes into an origin edit is read there, and named by it.
    const QString invalid = QStringLiteral("Origin X \\(mm\\): \".*\" is not a whole number of millimetres");
    QTest::newRow("missing") << QByteArray() << "Unable to open file \"%1\": .+" << "0" << 0;
    QByteArray binary(64 * 1024, '\0');
    quint32 seed = 12345;
    for (char &c : binary) {
        seed = seed * 1103515245 + 12345;
        c = char(seed >> 24);
    }
    // A line that fails is left in the edit it went to, as far as the edit holds it.
    // The message names the line; what the error box shows of it ends at its
    // first NUL byte.
    QTest::newRow("binary") << binary << QStringLiteral("Origin X \\(mm\\): \".*")
                            << QString::fromUtf8(binary.left(binary.indexOf('\n'))).left(32767)
                            << 0;
    // The edit holds the line's first 32767 characters; the error box quotes
    // their beginning and says how many there are.
    QTest::newRow("megabyte first line")
        << QByteArray(1 << 20, '7') + '\n'
        << QStringLiteral("Origin X \\(mm\\): \"7{80}\\.\\.\\.\" \\(32767 characters\\) is not a whole "
                          "number of millimetres")
        << QString(32767, '7') << 0;
    // Line 11 has no action, so a file without end marker shows it in the
    // memo: one unbroken line as long as a job file may be, of which the memo
    // shows the beginning.
    const QByteArray firstTen = lf({"0", "0", "0", "270", "150", "0", "0", "0", "0", "0"});
    const int longLine = int(jobfile::kMaxJobFileBytes) - int(firstTen.size()) - 1;
    const QString leftOut =
        QStringLiteral("\u2026 (%1 characters left out)").arg(14 + longLine - 4000);
    QTest::newRow("longest line shown") << firstTen + QByteArray(longLine, 'x') + '\n' << QString()
                                        << "0" << 4000 + int(leftOut.size());
    QTest::newRow("not UTF-8") << QByteArray("\xff\xfe" "1\n2\n") << invalid
                               << QStringLiteral("\ufffd\ufffd" "1") << 0;
    QTest::newRow("beyond 32 bits") << lf({"5", "6", "7", "4294967296", "9"})
                                    << "\"4294967296\" is not a whole number" << "5" << 0;
    QTest::newRow("only separators") << lf(QStringList(50, "---"))
                                     << "Origin X \\(mm\\): \"---\" is not a whole number of millimetres"
                                     << "---" << 0;
    QTest::newRow("too large") << QByteArray(5 << 20, '\n') << "Unable to read file \"%1\": .+"
                               << "0" << 0;
}

void JobFileTest::badFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    QFETCH(QString, xorigin);
    QFETCH(int, memoLength);
    QTemporaryDir dir;
    const QString path = dir.filePath("bad.tavex");
    if (!bytes.isEmpty())
        QVERIFY(writeBytes(path, bytes));
    Program p;
    p.f.PageControl1->setCurrentWidget(p.f.TabSheet1); // where LOAD is
    load(p, path);
    QCoreApplication::processEvents(); // the memo shows what it got
    if (error.isEmpty()) {
        QVERIFY(p.dialogs.errors.isEmpty());
    } else {
        QCOMPARE(p.dialogs.errors.size(), 1);
        QVERIFY2(matches(error, path, p.dialogs.errors[0]),
                 qPrintable(p.dialogs.errors[0].left(100) + " ... " + p.dialogs.errors[0].right(100)));
    }
    QCOMPARE(p.f.xorigin->text(), xorigin);
    QCOMPARE(p.f.Memo1->toPlainText().size(), memoLength);
    QCOMPARE(p.aborts, 0);
    // The program goes on: a good file loads afterwards.
    QVERIFY(writeBytes(path, lf(kWorkedExample)));
    load(p, path);
    QCOMPARE(p.f.ztrou2->text(), QStringLiteral("2"));
}

// Qt's own (non-native) dialogs, driven as a user would: a folder and a name
// typed for SAVE, the file typed for LOAD.
void JobFileTest::realFileDialogs()
{
    QTemporaryDir dir;
    QtDialogsWindow w;
    TFrame2 &f = w.f;
    QVERIFY(QTest::qWaitForWindowExposed(&w.form));

    QTest::mouseClick(f.new_, Qt::LeftButton);
    typeInto(f.xtrou, QStringLiteral("12"));
    typeInto(f.ztrou, QStringLiteral("4"));
    QDir parent(dir.path());
    QVERIFY(parent.cdUp());
    answerSaveDialogs(parent, QFileInfo(dir.path()).fileName(), QStringLiteral("real"));
    QTest::mouseClick(f.SpeedButton2, Qt::LeftButton);
    const QString path = dir.filePath("real.tavex");
    const QList<QByteArray> lines = readBytes(path).split('\n');
    QCOMPARE(lines.size(), 43);
    QCOMPARE(lines[5], "12");
    QCOMPARE(lines[7], "4");
    QCOMPARE(f.input, QStringLiteral("real"));

    typeInto(f.xtrou, QStringLiteral("99"));
    typeInto(f.ztrou, QStringLiteral("1"));
    answerFileDialog(dir.path(), QStringLiteral("real.tavex"));
    QTest::mouseClick(f.SpeedButton3, Qt::LeftButton);
    QCOMPARE(f.OpenDialog1.fileName, path);
    QCOMPARE(f.xtrou->text(), QStringLiteral("12"));
    QCOMPARE(f.ztrou->text(), QStringLiteral("4"));
    QCOMPARE(w.aborts, 0);
}

// In Qt's own dialogs a pupil types the name with the extension the Open
// dialog showed: the file gets it once, and the status line says so.
void JobFileTest::nameTypedWithTheExtensionKeepsIt()
{
    QTemporaryDir dir;
    QtDialogsWindow w;
    TFrame2 &f = w.f;
    QVERIFY(QTest::qWaitForWindowExposed(&w.form));

    QDir parent(dir.path());
    QVERIFY(parent.cdUp());
    answerSaveDialogs(parent, QFileInfo(dir.path()).fileName(), QStringLiteral("keyholder.tavex"));
    QTest::mouseClick(f.SpeedButton2, Qt::LeftButton);
    const QString path = dir.filePath("keyholder.tavex");
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"keyholder.tavex"});
    QCOMPARE(readBytes(path).count('\n'), 42);
    QCOMPARE(f.statusLine()->text(), QStringLiteral("Saved %1").arg(path));
    QCOMPARE(w.aborts, 0);
}

// Each LOAD shows a new Open dialog: a name typed and cancelled is gone, and
// after a LOAD it shows the name loaded (EXECUTE shares that name).
void JobFileTest::openDialogStartsAfresh()
{
    const QFileInfo example(QStringLiteral(PERCIVA_WORKED_EXAMPLE));
    QtDialogsWindow w;
    TFrame2 &f = w.f;
    QVERIFY(QTest::qWaitForWindowExposed(&w.form));

    QString shown;
    auto typeThenCancel = [&shown](const QString &typed) {
        shown = QStringLiteral("(no dialog)");
        whenShown<QFileDialog>([&shown, typed](QFileDialog *d) {
            auto *name = d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            shown = name->text();
            QTest::keyClicks(name, typed);
            d->reject();
        });
    };
    typeThenCancel(QStringLiteral("abc"));
    QTest::mouseClick(f.SpeedButton3, Qt::LeftButton);
    typeThenCancel(QString());
    QTest::mouseClick(f.SpeedButton3, Qt::LeftButton);
    QCOMPARE(shown, QString());

    answerFileDialog(example.path(), example.fileName());
    QTest::mouseClick(f.SpeedButton3, Qt::LeftButton);
    QCOMPARE(f.OpenDialog1.fileName, example.absoluteFilePath());
    typeThenCancel(QString());
    QTest::mouseClick(f.ToggleBox1, Qt::LeftButton);
    QCOMPARE(shown, example.fileName());
    // The dialogs, let go once each action has ended, are gone once the
    // window has turned: none is kept.
    QTRY_COMPARE(w.form.findChildren<QFileDialog *>(), QList<QFileDialog *>());
}

// A file that is no job puts its first line into xorigin and the conversion
// error shows. Then a press on TrackBar1's groove, left of its handle, held
// while the error box of the step it gives is up, the release lost to the
// box: one step, one box; once Continue closes it the bar pages no further
// and its handle stands at its position, and Edit1 and the work area are as
// the abandoned chain left them.
void JobFileTest::pressOnTheBarGivesOneErrorBox()
{
    QTemporaryDir dir;
    writeBytes(dir.filePath("hello.tavex"), "hello\nworld\n");
    QtDialogsWindow w;
    TFrame2 &f = w.f;
    QVERIFY(QTest::qWaitForWindowExposed(&w.form));

    // Every error box counted as it shows; each answered with Continue once
    // it has been up for a while (long past the bar's repeat delay), the
    // first after the held button has been released over the blocked bar.
    QStringList boxes;
    QTimer answer;
    QElapsedTimer up;
    QPointer<QMessageBox> shown;
    QPoint pressAt;
    bool released = true;
    connect(&answer, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        if (box != shown) {
            shown = box;
            boxes << box->text();
            up.start();
        }
        if (!released && up.elapsed() > 800) {
            QTest::mouseRelease(f.TrackBar1, Qt::LeftButton, Qt::NoModifier, pressAt);
            released = true;
        }
        if (up.elapsed() > 1500)
            for (QAbstractButton *b : box->buttons())
                if (b->text() == QStringLiteral("Continue"))
                    QTest::mouseClick(b, Qt::LeftButton);
    });
    answer.start(20);

    answerFileDialog(dir.path(), QStringLiteral("hello.tavex"));
    QTest::mouseClick(f.SpeedButton3, Qt::LeftButton);
    QCOMPARE(f.xorigin->text(), QStringLiteral("hello"));
    QCOMPARE(boxes.size(), 1);

    plate::TTrackBar *bar = f.TrackBar1;
    const int before = bar->value();
    const QRect workArea = f.Shape1->geometry();
    const QString width = f.Edit1->text();
    pressAt = bar->handleRect().center() - QPoint(40, 0);
    QVERIFY(bar->grooveRect().contains(pressAt.x(), bar->grooveRect().center().y()));
    released = false;
    QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, pressAt);
    QVERIFY(released);
    QTest::qWait(1500); // what a bar still paging would fill with boxes

    QCOMPARE(boxes.size(), 2);
    QCOMPARE(boxes[1], boxes[0]); // the conversion error, once more
    QCOMPARE(bar->value(), before - bar->pageStep());
    QCOMPARE(bar->sliderPosition(), bar->value());
    QVERIFY(!bar->isSliderDown());
    QCOMPARE(f.Edit1->text(), width);
    QCOMPARE(f.Shape1->geometry(), workArea);
    QCOMPARE(f.xorigin->text(), QStringLiteral("hello"));
}

// A pupil's test.txt from the Windows edition (written by that edition's
// SAVE, pupilplate.h), copied to the workshop, with either line end: LOAD
// lays out the pupil's plate, whatever was on screen before, with the holes
// at the pixels the Windows edition drew them; SAVE then writes its job.
// PERCIVA_WINDOWS_PLATE names another copy of that plate's file to load:
// the one the Windows program itself saved under wine (tests/windows).
void JobFileTest::loadTakesInAPlateFromTheWindowsEdition_data()
{
    QTest::addColumn<QByteArray>("lineEnd");
    QTest::newRow("CR LF, as saved") << QByteArray("\r\n");
    QTest::newRow("LF, as a copy may leave it") << QByteArray("\n");
}

void JobFileTest::loadTakesInAPlateFromTheWindowsEdition()
{
    QFETCH(QByteArray, lineEnd);
    QTemporaryDir dir;
    const QString path = dir.filePath("test.txt");
    const QString saved = qEnvironmentVariable("PERCIVA_WINDOWS_PLATE", QStringLiteral(PERCIVA_PUPIL_PLATE));
    QVERIFY(writeBytes(path, readBytes(saved).replace("\r\n", lineEnd)));
    Program p;
    TFrame2 &f = p.f;
    typeWorkedExample(p); // hole 1 and the circle open, far edges moved
    QTest::mouseClick(f.new_, Qt::LeftButton);
    f.TrackBar1->setValue(100);
    load(p, path);

    QVERIFY(p.dialogs.errors.isEmpty());
    QCOMPARE(statusHeard(f), QStringLiteral("Imported test.txt from the Windows edition: 2 holes. "
                                            "SAVE makes the job for the machine"));
    QCOMPARE(f.xorigin->text(), kPupilPlate[0]);
    QCOMPARE(f.yorigin->text(), kPupilPlate[1]);
    QCOMPARE(f.zedit->text(), kPupilPlate[2]);
    QCOMPARE(texts(f.slotHole1()), kPupilHoles[0]);
    QCOMPARE(texts(f.slotHole2()), kPupilHoles[1]);
    // Both holes open and drawn as after NEW and OK; no circle; the whole
    // plate the work area.
    for (QLineEdit *e : f.slotHole1().edits() + f.slotHole2().edits())
        QVERIFY(e->isEnabled());
    QVERIFY(!f.new_->isEnabled());
    QVERIFY(!f.xtrou2->isEnabled());
    QVERIFY(f.circle->isEnabled());
    QCOMPARE(f.TrackBar1->value(), f.TrackBar1->maximum());
    QCOMPARE(f.TrackBar2->value(), f.TrackBar2->maximum());
    QVERIFY(!f.trou1->isHidden() && !f.trou2->isHidden());
    QCOMPARE(f.trou1->geometry(), kPupilMarkers[0]);
    QCOMPARE(f.trou2->geometry(), kPupilMarkers[1]);

    save(p, dir.path(), QStringLiteral("pupil"));
    QCOMPARE(readBytes(dir.filePath("pupil.tavex")), pupilJob());
}

// A file LOAD reads line by line but that is no job SAVE writes: the status
// line says so in plain words, after the load.
void JobFileTest::loadSaysWhenAFileIsNoJob()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("changed.tavex");
    QVERIFY(writeBytes(path, workedExample().replace("\n30\n40\n0\n---", "\n31\n40\n0\n---")));
    Program p;
    load(p, path);
    QCOMPARE(statusHeard(p.f), "Loaded " + path + ", but it is not a job saved by SAVE: line 11 holds \"31\", "
                               "which does not agree with the lines SAVE wrote before it: the file was "
                               "changed after it was saved");
    QCOMPARE(p.f.xtrou->text(), QStringLiteral("30")); // read as a job is read
    QCOMPARE(p.f.xtroufin2->text(), QStringLiteral("40"));
}

// The Windows edition saves the single line "..." when no hole is open: an
// empty plate, taken in as such (its origin is not "...").
void JobFileTest::loadOfAWindowsPlateWithNoHole()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("test.txt");
    QVERIFY(writeBytes(path, "...\r\n"));
    Program p;
    TFrame2 &f = p.f;
    typeWorkedExample(p);
    load(p, path);
    QVERIFY(p.dialogs.errors.isEmpty());
    QCOMPARE(statusHeard(f), QStringLiteral("Imported test.txt from the Windows edition: no hole was open in it"));
    QCOMPARE(f.xorigin->text(), QStringLiteral("0"));
    QCOMPARE(texts(f.slotCircle()), (QStringList{"0", "0", "0", "0", "0"}));
    QVERIFY(!f.xtrou->isEnabled() && !f.xtrou2->isEnabled());
}

// In Qt's own Open dialog the teacher switches the file type to the Windows
// edition's plates, sees the pupil's test.txt, and opens it.
void JobFileTest::realOpenDialogOffersThePlatesOfTheWindowsEdition()
{
    QTemporaryDir dir;
    QVERIFY(QFile::copy(QStringLiteral(PERCIVA_PUPIL_PLATE), dir.filePath("test.txt")));
    QtDialogsWindow w;
    TFrame2 &f = w.f;
    QVERIFY(QTest::qWaitForWindowExposed(&w.form));
    QStringList filters;
    QString listed;
    whenShown<QFileDialog>([&](QFileDialog *d) {
        filters = d->nameFilters();
        auto *types = d->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
        QVERIFY(types);
        d->setDirectory(dir.path());
        QTest::keyClick(types, Qt::Key_Down);
        auto *view = d->findChild<QListView *>(QStringLiteral("listView"));
        QVERIFY(view);
        QVERIFY(QTest::qWaitFor([&] { return view->model()->rowCount(view->rootIndex()) == 1; }, 5000));
        listed = view->model()->index(0, 0, view->rootIndex()).data().toString();
        answerFileDialog(dir.path(), QStringLiteral("test.txt"));
    });
    QTest::mouseClick(f.SpeedButton3, Qt::LeftButton);
    QCOMPARE(filters, (QStringList{"Fichiers slicer TVX (*.tavex)", "Plates from the Windows edition (*.txt)"}));
    QCOMPARE(listed, QStringLiteral("test.txt"));
    QCOMPARE(statusHeard(f), QStringLiteral("Imported test.txt from the Windows edition: 2 holes. "
                                            "SAVE makes the job for the machine"));
    QCOMPARE(w.aborts, 0);
}

QTEST_MAIN(JobFileTest)
#include "tst_jobfile.moc"
