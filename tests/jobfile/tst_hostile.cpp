// What a hostile user or a broken USB stick brings: files that are no job
// file chosen in LOAD and EXECUTE, a file gone before EXECUTE, values at the
// edges of 32 bits saved and loaded back, folders that refuse a save. Every
// case ends with a clear error box or the normal result, the window still
// answering and no file lost or half-written.

#include "filebytes.h"
#include "fixture.h"
#include "hostile.h"
#include "jobio.h"
#include "machinefixture.h"
#include "ordinaryuser.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace perciva;
using namespace perciva::testing;

namespace {

QString shortForm(const QString &message)
{
    return message.size() <= 300 ? message : message.left(150) + " ... " + message.right(150);
}

void load(Program &p, const QString &path)
{
    p.dialogs.fileAnswers.push_back(path);
    QTest::mouseClick(p.f.SpeedButton3, Qt::LeftButton);
}

void save(Program &p, const QString &folder, const QString &name)
{
    p.dialogs.folderAnswers.push_back(folder);
    p.dialogs.inputAnswers.push_back(name);
    QTest::mouseClick(p.f.SpeedButton2, Qt::LeftButton);
}

// A job with all three slots open. Values by edit name; the track bars at
// the far edges of the plate.
using Job = QMap<QString, qint64>;
const Job kJob{{"xorigin", 10}, {"yorigin", 20}, {"zedit", 5},
               {"xtrou", 30},   {"ytrou", 40},   {"xtroufin", 50},  {"ytroufin", 20},  {"ztrou", 3},
               {"xtrou1", 60},  {"ytrou1", 70},  {"xtroufin1", 40}, {"ytroufin1", 30}, {"ztrou1", 4},
               {"xtrou2", 100}, {"ytrou2", 60},  {"xtroufin2", 40}, {"ytroufin2", 40}, {"ztrou2", 2}};
const char *const kSuffixes[] = {"", "1", "2"};

// The job file of such a job, as this test reads the format.
QByteArray jobFile(const Job &job)
{
    QStringList lines;
    for (int slot = 0; slot < 3; ++slot) {
        const QString s = QString::fromLatin1(kSuffixes[slot]);
        auto v = [&](const char *name) { return job[QString::fromLatin1(name) + s]; };
        const qint64 x = v("xtrou"), y = v("ytrou");
        QList<qint64> record{job["xorigin"], job["yorigin"], job["zedit"], 270, 150, x, y,
                             job["zedit"] + v("ztrou")};
        if (slot == 2)
            record << x << y;
        record << x + v("xtroufin") << y + v("ytroufin") << x << y << 0;
        lines << (slot == 0 ? QString() : slot == 1 ? QStringLiteral("---") : QStringLiteral("+++"));
        for (qint64 value : record)
            lines << QString::number(value);
    }
    lines.removeFirst();
    return lf(lines << QStringLiteral("..."));
}

// Every edit of the job and the track bars, as they stand.
QStringList screen(const TFrame2 &f)
{
    QStringList texts;
    for (const QString &name : kJob.keys())
        texts << name + "=" + f.findChild<QLineEdit *>(name)->text();
    return texts << QString::number(f.TrackBar1->value()) << QString::number(f.TrackBar2->value())
                 << (f.xtrou2->isEnabled() ? QStringLiteral("circle open") : QStringLiteral("closed"));
}

// The job typed in: "NEW" twice, the circle opened, every edit typed.
void typeJob(Program &p)
{
    TFrame2 &f = p.f;
    QTest::mouseClick(f.new_, Qt::LeftButton);
    QTest::mouseClick(f.new_, Qt::LeftButton);
    f.openCircle(); // what DRAW A CIRCLE does before its pick
    for (auto it = kJob.cbegin(); it != kJob.cend(); ++it)
        typeInto(f.findChild<QLineEdit *>(it.key()), QString::number(it.value()));
}

} // namespace

class HostileTest : public QObject {
    Q_OBJECT
private slots:
    void hostileFiles_data();
    void hostileFiles();
    void fileRemovedBetweenLoadAndExecute();
    void thirtyTwoBitEdgesSaveAndLoadBack_data();
    void thirtyTwoBitEdgesSaveAndLoadBack();
    void hostileFolders_data();
    void hostileFolders();
    void saveOverAFileTheUserMayWrite_data();
    void saveOverAFileTheUserMayWrite();
};

void HostileTest::hostileFiles_data()
{
    QTest::addColumn<QString>("source"); // "" a file of `bytes`, "folder", "fifo", or a device
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("loadError");    // pattern, %1 the path; "" none
    QTest::addColumn<QString>("executeError"); // likewise

    // Line 1 goes into the origin edit, which reads it and is named.
    const QString invalid = QStringLiteral("Origin X \\(mm\\): \".*\"( \\(\\d+ characters\\))? is not a whole number of millimetres");
    auto notRegular = [](const char *kind) {
        return QStringLiteral("Unable to open file \"%1\": it is ") + QString::fromLatin1(kind)
               + QStringLiteral(", not a regular file");
    };
    const QString tooLarge =
        QStringLiteral("Unable to read file \"%1\": larger than 4194304 bytes, not a job file");

    QTest::newRow("empty") << "" << QByteArray() << "" << "";
    QByteArray binary(64 * 1024, '\0');
    quint32 seed = 2024;
    for (char &c : binary) {
        seed = seed * 1103515245 + 12345;
        c = char(seed >> 24);
    }
    QTest::newRow("binary") << "" << binary << invalid << "";
    QTest::newRow("/dev/zero") << "/dev/zero" << QByteArray()
                               << notRegular("a character device") << notRegular("a character device");
    QTest::newRow("/dev/urandom") << "/dev/urandom" << QByteArray()
                                  << notRegular("a character device") << notRegular("a character device");
    QTest::newRow("folder") << "folder" << QByteArray() << notRegular("a folder")
                            << notRegular("a folder");
    QTest::newRow("named pipe") << "fifo" << QByteArray()
                                << notRegular("a named pipe \\(FIFO\\)")
                                << notRegular("a named pipe \\(FIFO\\)");
    QTest::newRow("over the size guard")
        << "" << QByteArray(int(jobfile::kMaxJobFileBytes) / 2 + 1, '0').replace('0', "0\n")
        << tooLarge << tooLarge;
    QTest::newRow("10 MB line") << "" << QByteArray(10 << 20, '7') << tooLarge << tooLarge;
    QTest::newRow("NUL bytes") << "" << QByteArray("1\0" "2\n3\n\0\n", 8) << "Origin X \\(mm\\): \"1\\x{0}2\" is not a whole number of millimetres"
                               << "";
    // One line of 40 kB: the error box shows its beginning and its length.
    QByteArray crOnly;
    while (crOnly.size() < 40000)
        crOnly += "10\r20\r5\r270\r150\r30\r40\r8\r80\r60\r30\r40\r0\r---\r";
    QTest::newRow("CR-only line ends")
        << "" << crOnly
        << "Origin X \\(mm\\): \"10.20.5.270.150.30..{61}\\.\\.\\.\" \\(32767 characters\\) is not a whole number of millimetres"
        << "";
    QTest::newRow("40-digit numbers")
        << "" << lf(QStringList(44, QStringLiteral("1234567890123456789012345678901234567890")))
        << "Origin X \\(mm\\): \"1234567890123456789012345678901234567890\" is not a whole number of millimetres" << "";
    QTest::newRow("+++ on every line") << "" << lf(QStringList(44, QStringLiteral("+++")))
                                       << "Origin X \\(mm\\): \"\\+\\+\\+\" is not a whole number of millimetres" << "";
}

void HostileTest::hostileFiles()
{
    QFETCH(QString, source);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, loadError);
    QFETCH(QString, executeError);
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("hostile.tavex"));
    if (source.isEmpty())
        QVERIFY(writeBytes(path, bytes));
    else if (source == "folder")
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("hostile.tavex")));
    else if (source == "fifo")
        QVERIFY(makeFifo(path));
    else
        path = source;

    Program p;
    TFrame2 &f = p.f;
    f.PageControl1->setCurrentWidget(f.TabSheet1); // where LOAD and EXECUTE are
    {
        Watchdog watchdog(QStringLiteral("LOAD of %1").arg(QTest::currentDataTag()));
        load(p, path);
        QVERIFY(windowAnswers());
    }
    if (loadError.isEmpty()) {
        QCOMPARE(p.dialogs.errors, QStringList());
    } else {
        QCOMPARE(p.dialogs.errors.size(), 1);
        QVERIFY2(matches(loadError, path, p.dialogs.errors[0]), qPrintable(shortForm(p.dialogs.errors[0])));
    }

    p.dialogs.errors.clear();
    const QString log = f.Memo2->toPlainText();
    {
        Watchdog watchdog(QStringLiteral("EXECUTE of %1").arg(QTest::currentDataTag()));
        execute(p, path);
        QVERIFY(windowAnswers());
    }
    if (executeError.isEmpty()) {
        QCOMPARE(p.dialogs.errors, QStringList());
    } else {
        QCOMPARE(p.dialogs.errors.size(), 1);
        QVERIFY2(matches(executeError, path, p.dialogs.errors[0]), qPrintable(shortForm(p.dialogs.errors[0])));
        QCOMPARE(f.Memo2->toPlainText(), log); // nothing was sent, nothing logged
    }
    QCOMPARE(p.aborts, 0);

    // The window goes on: a good job file loads.
    const QString good = dir.filePath(QStringLiteral("good.tavex"));
    QVERIFY(writeBytes(good, jobFile(kJob)));
    load(p, good);
    QCOMPARE(f.ztrou2->text(), QStringLiteral("2"));
}

// The open dialog offers the file loaded last; it went away meanwhile.
void HostileTest::fileRemovedBetweenLoadAndExecute()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("job.tavex"));
    QVERIFY(writeBytes(path, jobFile(kJob)));
    Program p;
    TFrame2 &f = p.f;
    f.PageControl1->setCurrentWidget(f.TabSheet1);
    load(p, path);
    QCOMPARE(p.dialogs.errors, QStringList());
    QVERIFY(QFile::remove(path));

    const QString log = f.Memo2->toPlainText();
    {
        Watchdog watchdog(QStringLiteral("EXECUTE of a removed file"));
        execute(p, f.OpenDialog1.fileName);
        QVERIFY(windowAnswers());
    }
    QCOMPARE(p.dialogs.fileDefaults.last(), path);
    QCOMPARE(p.dialogs.errors,
             QStringList{QStringLiteral("Unable to open file \"%1\": No such file or directory").arg(path)});
    QCOMPARE(f.Memo2->toPlainText(), log);
    QCOMPARE(p.aborts, 0);
}

// The largest value typed into each field in turn, and the smallest (which
// only a loaded file can put into these digits-only edits). SAVE either
// writes a file that LOAD reads back to the same edits, or refuses before any
// dialog, naming the slot, the line and the values, and writes nothing.
void HostileTest::thirtyTwoBitEdgesSaveAndLoadBack_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<qint64>("value");
    QTest::addColumn<QString>("refusal"); // how the error box starts; "" saved

    constexpr qint64 max = 2147483647, min = -2147483648LL;
    const QString refused = QStringLiteral("Cannot save %1: %2 = %3 + %4 = %5 is beyond");
    auto both = [&](const QString &edit, const QString &atMax, qint64 smallest) {
        QTest::addRow("%s largest", qPrintable(edit)) << edit << max << atMax;
        QTest::addRow("%s smallest", qPrintable(edit)) << edit << smallest << QString();
    };
    auto sum = [&](const QString &slot, const char *what, qint64 a, qint64 b) {
        return refused.arg(slot, QString::fromLatin1(what)).arg(a).arg(b).arg(a + b);
    };
    // The origin goes no lower than its work area allows: the width, far
    // edge (270, 150) - origin, is itself a whole number the chains read.
    both(QStringLiteral("xorigin"), {}, 270 - max);
    both(QStringLiteral("yorigin"), {}, 150 - max);
    both(QStringLiteral("zedit"), sum(QStringLiteral("hole 1"), "plate Z + Z", max, 3), min);
    const char *const slotNames[] = {"hole 1", "hole 2", "the circle"};
    for (int slot = 0; slot < 3; ++slot) {
        const QString s = QString::fromLatin1(kSuffixes[slot]);
        auto v = [&](const char *name) { return kJob[QString::fromLatin1(name) + s]; };
        auto edit = [&](const char *name) { return QString::fromLatin1(name) + s; };
        const QString name = QString::fromLatin1(slotNames[slot]);
        both(edit("xtrou"), sum(name, "X + X2", max, v("xtroufin")), min);
        both(edit("ytrou"), sum(name, "Y + Y2", max, v("ytroufin")), min);
        both(edit("xtroufin"), sum(name, "X + X2", v("xtrou"), max), min);
        both(edit("ytroufin"), sum(name, "Y + Y2", v("ytrou"), max), min);
        both(edit("ztrou"), sum(name, "plate Z + Z", 5, max), min);
    }
}

void HostileTest::thirtyTwoBitEdgesSaveAndLoadBack()
{
    QFETCH(QString, edit);
    QFETCH(qint64, value);
    QFETCH(QString, refusal);
    QTemporaryDir dir;
    Program p;
    TFrame2 &f = p.f;
    QLineEdit *field = f.findChild<QLineEdit *>(edit);
    QVERIFY(field);
    typeJob(p);
    if (value >= 0) {
        typeInto(field, QString::number(value));
    } else {
        Job job = kJob;
        job[edit] = value;
        const QString loaded = dir.filePath(QStringLiteral("loaded.tavex"));
        QVERIFY(writeBytes(loaded, jobFile(job)));
        load(p, loaded);
        QVERIFY(QFile::remove(loaded));
        QCOMPARE(p.dialogs.errors, QStringList());
        QCOMPARE(field->text(), QString::number(value));
    }
    const QStringList before = screen(f);

    save(p, dir.path(), QStringLiteral("job"));
    if (!refusal.isEmpty()) {
        QCOMPARE(p.dialogs.errors.size(), 1);
        QVERIFY2(p.dialogs.errors[0].startsWith(refusal), qPrintable(p.dialogs.errors[0]));
        QCOMPARE(p.dialogs.folderDialogs, 0);
        QVERIFY(QDir(dir.path()).isEmpty());
        QCOMPARE(screen(f), before);
        return;
    }
    QCOMPARE(p.dialogs.errors, QStringList());
    QTest::mouseClick(f.SpeedButton1, Qt::LeftButton); // NEW FILE: everything back to 0
    QVERIFY(screen(f) != before);
    load(p, dir.filePath(QStringLiteral("job.tavex")));
    QCOMPARE(p.dialogs.errors, QStringList());
    QCOMPARE(screen(f), before);
}

void HostileTest::hostileFolders_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("error"); // pattern, %1 the file's path
    QTest::newRow("read-only") << "read-only" << "Unable to create file \"%1\": .+";
    QTest::newRow("full") << "full" << "Unable to (create|write) file \"%1\": .+";
    // The stick is pulled while the name is typed.
    QTest::newRow("gone") << "gone" << "Unable to create file \"%1\": .+";
}

void HostileTest::hostileFolders()
{
    QFETCH(QString, kind);
    QFETCH(QString, error);
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("stick"));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("stick")));
    const QString path = folder + QStringLiteral("/job.tavex");
    const QByteArray old = "the old job\n";
    const RefusingFolder refusing(kind, folder, path, old);
    if (!refusing.skipReason().isEmpty())
        QSKIP(qPrintable(refusing.skipReason()));
    QVERIFY(refusing.ready());
    const QStringList before = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden);

    Program p;
    typeJob(p);
    if (kind == "gone")
        p.dialogs.onInput = [&](const ScriptedDialogs::Input &) { QDir(folder).removeRecursively(); };
    {
        Watchdog watchdog(QStringLiteral("SAVE into a %1 folder").arg(kind));
        save(p, folder, QStringLiteral("job"));
        QVERIFY(windowAnswers());
    }
    p.dialogs.onInput = nullptr;
    QCOMPARE(p.dialogs.errors.size(), 1);
    QVERIFY2(matches(error, path, p.dialogs.errors[0]), qPrintable(p.dialogs.errors[0]));
    if (kind == "gone") {
        QVERIFY(!QDir(folder).exists());
    } else {
        QCOMPARE(readBytes(path), old);
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden), before);
    }
    QCOMPARE(p.aborts, 0);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // The window goes on: a save into a good folder works.
    save(p, dir.path(), QStringLiteral("job"));
    QCOMPARE(readBytes(dir.filePath(QStringLiteral("job.tavex"))), jobFile(kJob));
}

// SAVE by an ordinary user over a job file that user may write. Where the
// user may write the folder too, the new file takes the old one's place once
// it is complete; in a folder the user may not write (a class folder the
// teacher owns), the file itself is rewritten. A rewrite that fails part way
// says that the file may now be incomplete.
void HostileTest::saveOverAFileTheUserMayWrite_data()
{
    QTest::addColumn<bool>("folderWritable");
    QTest::addColumn<int>("sizeLimit"); // bytes a file may grow to; 0: no limit
    QTest::newRow("folder writable: replaced") << true << 0;
    QTest::newRow("folder not writable: rewritten in place") << false << 0;
    QTest::newRow("folder not writable, the rewrite fails part way") << false << 100;
}

void HostileTest::saveOverAFileTheUserMayWrite()
{
    QFETCH(bool, folderWritable);
    QFETCH(int, sizeLimit);
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("class"));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("class")));
    const QString path = folder + QStringLiteral("/job.tavex");
    QVERIFY(writeBytes(path, "the old job\n"));
    // The file is the user's; the folder is the user's only where writable.
    const auto name = [](const QString &p) { return QFile::encodeName(p); };
    if (OrdinaryUser::runsAsRoot()) {
        QVERIFY(::chmod(name(dir.path()).constData(), 0755) == 0);
        QVERIFY(::chown(name(path).constData(), OrdinaryUser::kNobody, OrdinaryUser::kNogroup) == 0);
        if (folderWritable)
            QVERIFY(::chown(name(folder).constData(), OrdinaryUser::kNobody, OrdinaryUser::kNogroup) == 0);
    }
    QVERIFY(::chmod(name(folder).constData(), folderWritable ? 0755 : 0555) == 0);
    struct stat before {};
    QVERIFY(::stat(name(path).constData(), &before) == 0);

    Program p;
    typeJob(p);
    {
        OrdinaryUser user;
        rlimit unlimited {};
        QVERIFY(::getrlimit(RLIMIT_FSIZE, &unlimited) == 0);
        const auto keptSignal = std::signal(SIGXFSZ, SIG_IGN);
        if (sizeLimit > 0) {
            rlimit limited = unlimited;
            limited.rlim_cur = rlim_t(sizeLimit);
            QVERIFY(::setrlimit(RLIMIT_FSIZE, &limited) == 0);
        }
        save(p, folder, QStringLiteral("job"));
        QVERIFY(::setrlimit(RLIMIT_FSIZE, &unlimited) == 0);
        std::signal(SIGXFSZ, keptSignal);
    }
    struct stat after {};
    QVERIFY(::stat(name(path).constData(), &after) == 0);
    QCOMPARE(after.st_ino == before.st_ino, !folderWritable);
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"job.tavex"});
    if (sizeLimit == 0) {
        QCOMPARE(p.dialogs.errors, QStringList());
        QCOMPARE(readBytes(path), jobFile(kJob));
        QCOMPARE(statusHeard(p.f), "Saved " + path + " (replaced the file that was there)");
    } else {
        QCOMPARE(statusHeard(p.f), "SAVE failed part way: \"" + path + "\" may now be incomplete");
        QCOMPARE(p.dialogs.errors.size(), 1);
        QVERIFY2(matches(QStringLiteral("Unable to write file \"%1\": .+ \\(its folder may not be written to, "
                                        "so the file was rewritten in place and may now be incomplete\\)"),
                         path, p.dialogs.errors[0]),
                 qPrintable(p.dialogs.errors[0]));
        QCOMPARE(readBytes(path), jobFile(kJob).left(sizeLimit));
    }
    QCOMPARE(p.aborts, 0);
}

QTEST_MAIN(HostileTest)
#include "tst_hostile.moc"
