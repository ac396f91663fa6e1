// The reduced edition's "./test.txt" as a hostile user or a broken USB stick
// leaves it: no job file at all, values at the edges of 32 bits saved and
// loaded back, a working folder that refuses the save. Every case ends with
// a clear error box or the normal result, the window still answering and no
// file lost or half-written.

#include "filebytes.h"
#include "fixture.h"
#include "hostile.h"
#include "jobio.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace perciva;
using namespace perciva::testing;

namespace {

const QString kFile = QStringLiteral("test.txt");

// Both hole slots open. Values by edit name.
const QMap<QString, qint64> kJob{
    {"xorigin", 10}, {"yorigin", 20}, {"zedit", 5},
    {"xtrou", 30},   {"ytrou", 40},   {"xtroufin", 50},  {"ytroufin", 20},  {"ztrou", 3},
    {"xtrou1", 60},  {"ytrou1", 70},  {"xtroufin1", 40}, {"ytroufin1", 30}, {"ztrou1", 4}};

// The origin edits check every change at once, so a whole value is pasted
// in, as a user copies it from elsewhere; the other edits are typed.
void enter(QLineEdit *edit, const QString &text)
{
    if (edit->objectName().endsWith(QLatin1String("origin"))) {
        QApplication::clipboard()->setText(text);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    } else {
        typeInto(edit, text);
    }
}

void enterJob(Program &p)
{
    QTest::mouseClick(p.f.new_, Qt::LeftButton);
    QTest::mouseClick(p.f.new_, Qt::LeftButton);
    for (auto it = kJob.cbegin(); it != kJob.cend(); ++it)
        enter(p.f.findChild<QLineEdit *>(it.key()), QString::number(it.value()));
}

QStringList screen(const TFrame2 &f)
{
    QStringList texts;
    for (const QString &name : kJob.keys())
        texts << name + "=" + f.findChild<QLineEdit *>(name)->text();
    return texts;
}

} // namespace

class ReducedHostileTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void hostileFiles_data();
    void hostileFiles();
    void thirtyTwoBitEdgesSaveAndLoadBack_data();
    void thirtyTwoBitEdgesSaveAndLoadBack();
    void hostileFolders_data();
    void hostileFolders();

private:
    std::unique_ptr<QTemporaryDir> dir_;
    QString savedCwd_;
};

void ReducedHostileTest::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    savedCwd_ = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir_->path()));
}

void ReducedHostileTest::cleanup()
{
    QDir::setCurrent(savedCwd_);
    dir_.reset();
}

void ReducedHostileTest::hostileFiles_data()
{
    QTest::addColumn<QString>("source"); // "" a file of `bytes`, "folder", "fifo", or a device
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error"); // pattern; "" none

    auto notRegular = [](const char *kind) {
        return QStringLiteral("Unable to open file \"\\./test\\.txt\": it is ") + QString::fromLatin1(kind)
               + QStringLiteral(", not a regular file");
    };
    QTest::newRow("empty") << "" << QByteArray() << "";
    QTest::newRow("/dev/zero") << "/dev/zero" << QByteArray() << notRegular("a character device");
    QTest::newRow("/dev/urandom") << "/dev/urandom" << QByteArray() << notRegular("a character device");
    QTest::newRow("folder") << "folder" << QByteArray() << notRegular("a folder");
    QTest::newRow("named pipe") << "fifo" << QByteArray() << notRegular("a named pipe \\(FIFO\\)");
    QTest::newRow("10 MB line")
        << "" << QByteArray(10 << 20, '7')
        << "Unable to read file \"\\./test\\.txt\": larger than 4194304 bytes, not a job file";
    // One line of 40 kB: the origin edit takes it and the error box shows its
    // beginning and its length.
    QByteArray crOnly;
    while (crOnly.size() < 40000)
        crOnly += "10\r20\r5\r30\r40\r8\r60\r40\r10\r20\r0\r...\r";
    QTest::newRow("CR-only line ends")
        << "" << crOnly << "Origin X \\(mm\\): \"10.20.5.30.40.8.60.40.10.20.0.\\.\\.\\..{47}\\.\\.\\.\" \\(32767 characters\\) is not a whole number of millimetres";
    QTest::newRow("+++ on every line") << "" << QByteArray("+++\r\n").repeated(24)
                                       << "Origin X \\(mm\\): \"\\+\\+\\+\" is not a whole number of millimetres";
}

void ReducedHostileTest::hostileFiles()
{
    QFETCH(QString, source);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    if (source.isEmpty())
        QVERIFY(writeBytes(kFile, bytes));
    else if (source == "folder")
        QVERIFY(QDir().mkdir(kFile));
    else if (source == "fifo")
        QVERIFY(makeFifo(kFile));
    else
        QVERIFY(QFile::link(source, kFile));

    Program p;
    {
        Watchdog watchdog(QStringLiteral("LOAD of %1").arg(QTest::currentDataTag()));
        QTest::mouseClick(p.f.loadfile, Qt::LeftButton);
        QVERIFY(windowAnswers());
    }
    if (error.isEmpty()) {
        QCOMPARE(p.dialogs.errors, QStringList());
    } else {
        QCOMPARE(p.dialogs.errors.size(), 1);
        QVERIFY2(matches(error, kFile, p.dialogs.errors[0]), qPrintable(p.dialogs.errors[0].left(300)));
    }
    QCOMPARE(p.aborts, 0);

    // The window goes on: a job saved now loads back.
    QVERIFY(QFile::remove(kFile) || QDir().rmdir(kFile));
    p.dialogs.errors.clear();
    enterJob(p);
    QTest::mouseClick(p.f.save, Qt::LeftButton);
    typeInto(p.f.ztrou1, QStringLiteral("9"));
    QTest::mouseClick(p.f.loadfile, Qt::LeftButton);
    QCOMPARE(p.f.ztrou1->text(), QStringLiteral("4"));
    QCOMPARE(p.dialogs.errors, QStringList());
}

// The largest and the smallest value entered into each field in turn. SAVE
// either writes a file that LOAD, in a window opened afterwards, reads back
// to the same edits, or refuses, naming the slot, the line and the values,
// and leaves the old file as it was.
void ReducedHostileTest::thirtyTwoBitEdgesSaveAndLoadBack_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<qint64>("value");
    QTest::addColumn<QString>("refusal"); // how the error box starts; "" saved

    constexpr qint64 max = 2147483647, min = -2147483648LL;
    auto row = [](const QString &edit, qint64 value, const QString &refusal) {
        QTest::addRow("%s %s", qPrintable(edit), value > 0 ? "largest" : "smallest")
            << edit << value << refusal;
    };
    auto sum = [](const char *slot, const char *what, qint64 a, qint64 b) {
        return QStringLiteral("Cannot save %1: %2 = %3 + %4 = %5 is beyond")
            .arg(QString::fromLatin1(slot), QString::fromLatin1(what))
            .arg(a).arg(b).arg(a + b);
    };
    // The origin clamps at 250 and 130 as it is entered, and goes no lower
    // than its work area allows (far edge 270, 150 - origin is a whole number).
    row(QStringLiteral("xorigin"), max, {});
    row(QStringLiteral("xorigin"), 270 - max, {});
    row(QStringLiteral("yorigin"), max, {});
    row(QStringLiteral("yorigin"), 150 - max, {});
    row(QStringLiteral("zedit"), max, sum("hole 1", "plate Z + Z", max, 3));
    row(QStringLiteral("zedit"), min, {});
    const char *const slotNames[] = {"hole 1", "hole 2"};
    for (int slot = 0; slot < 2; ++slot) {
        const QString s = slot == 0 ? QString() : QStringLiteral("1");
        for (const char *copied : {"xtrou", "ytrou"}) {
            row(QString::fromLatin1(copied) + s, max, {});
            row(QString::fromLatin1(copied) + s, min, {});
        }
        row("xtroufin" + s, max, sum(slotNames[slot], "origin X + X2", 10, max));
        row("xtroufin" + s, min, {});
        row("ytroufin" + s, max, sum(slotNames[slot], "origin Y + Y2", 20, max));
        row("ytroufin" + s, min, {});
        row("ztrou" + s, max, sum(slotNames[slot], "plate Z + Z", 5, max));
        row("ztrou" + s, min, {});
    }
}

void ReducedHostileTest::thirtyTwoBitEdgesSaveAndLoadBack()
{
    QFETCH(QString, edit);
    QFETCH(qint64, value);
    QFETCH(QString, refusal);
    const QByteArray old = "the old job\r\n";
    QVERIFY(writeBytes(kFile, old));
    QStringList before;
    {
        Program p;
        enterJob(p);
        enter(p.f.findChild<QLineEdit *>(edit), QString::number(value));
        QCOMPARE(p.dialogs.errors, QStringList());
        before = screen(p.f);
        QTest::mouseClick(p.f.save, Qt::LeftButton);
        if (!refusal.isEmpty()) {
            QCOMPARE(p.dialogs.errors.size(), 1);
            QVERIFY2(p.dialogs.errors[0].startsWith(refusal), qPrintable(p.dialogs.errors[0]));
            QCOMPARE(readBytes(kFile), old);
            QCOMPARE(QDir().entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                     QStringList{kFile});
            QCOMPARE(screen(p.f), before);
            return;
        }
        QCOMPARE(p.dialogs.errors, QStringList());
    }
    Program next;
    QTest::mouseClick(next.f.loadfile, Qt::LeftButton);
    QCOMPARE(next.dialogs.errors, QStringList());
    QCOMPARE(screen(next.f), before);
}

void ReducedHostileTest::hostileFolders_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("error");
    QTest::newRow("read-only") << "read-only" << "Unable to create file \"\\./test\\.txt\": .+";
    QTest::newRow("full") << "full" << "Unable to (create|write) file \"\\./test\\.txt\": .+";
    QTest::newRow("gone") << "gone" << "Unable to create file \"\\./test\\.txt\": .+";
}

void ReducedHostileTest::hostileFolders()
{
    QFETCH(QString, kind);
    QFETCH(QString, error);
    const QString folder = QDir::current().filePath(QStringLiteral("stick"));
    QVERIFY(QDir().mkdir(QStringLiteral("stick")));
    const QByteArray old = "the old job\r\n";
    const RefusingFolder refusing(kind, folder, folder + "/test.txt", old);
    if (!refusing.skipReason().isEmpty())
        QSKIP(qPrintable(refusing.skipReason()));
    QVERIFY(refusing.ready());
    QVERIFY(QDir::setCurrent(folder));
    const QStringList before = QDir().entryList(QDir::AllEntries | QDir::Hidden);
    if (kind == "gone")
        QVERIFY(QDir(folder).removeRecursively()); // the program's working folder went away

    Program p;
    enterJob(p);
    {
        Watchdog watchdog(QStringLiteral("SAVE into a %1 folder").arg(kind));
        QTest::mouseClick(p.f.save, Qt::LeftButton);
        QVERIFY(windowAnswers());
    }
    QCOMPARE(p.dialogs.errors.size(), 1);
    QVERIFY2(matches(error, kFile, p.dialogs.errors[0]), qPrintable(p.dialogs.errors[0]));
    if (kind != "gone") {
        QCOMPARE(readBytes(QStringLiteral("test.txt")), old);
        QCOMPARE(QDir().entryList(QDir::AllEntries | QDir::Hidden), before);
    }
    QCOMPARE(p.aborts, 0);
    QVERIFY(QDir::setCurrent(dir_->path()));
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // The window goes on: a save into a good folder works.
    p.dialogs.errors.clear();
    QTest::mouseClick(p.f.save, Qt::LeftButton);
    QCOMPARE(p.dialogs.errors, QStringList());
    QCOMPARE(readBytes(kFile).count("\r\n"), 24);
}

QTEST_MAIN(ReducedHostileTest)
#include "tst_reducedhostile.moc"
