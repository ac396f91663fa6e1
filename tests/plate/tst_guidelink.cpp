// Where the logo leads: the guide beside an installed program, the guide of
// the build tree a program runs from, or else the program's web page.

#include "weblink.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace perciva;

namespace {

// Makes an empty file, with its parent folders. A failed open marks the running test as failed but
// returns only from this helper, not from the test that called it.
void touch(const QString &path)
{
    // Opening a file for writing creates the file but not its folders, so these come first.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
}

} // namespace

// Qt Test runs each private slot as a test, except the one ending in _data, which supplies the
// rows for the slot of the same name.
class GuideLinkTest : public QObject {
    Q_OBJECT
private slots:
    void addressForALayout_data();
    void addressForALayout();
    void guideBesideTheProgram();
};

void GuideLinkTest::addressForALayout_data()
{
    // An entry ending in a slash becomes a folder, any other an empty file.
    QTest::addColumn<QStringList>("files");     // made in an empty folder
    QTest::addColumn<QString>("programDir");    // relative to that folder
    QTest::addColumn<QString>("webPage");
    // The "file:" prefix is this table's own mark for a path relative to the temporary folder; an
    // empty text stands for an empty address.
    QTest::addColumn<QString>("expected");      // a file there, a web page, or nothing

    const QString page = QStringLiteral("https://school.example.net/perciva/");
    const QString installed = QStringLiteral("usr/share/doc/perciva/index.html");
    QTest::newRow("installed") << QStringList{"usr/bin/", installed} << "usr/bin" << ""
                               << "file:" + installed;
    QTest::newRow("installed, web page set") << QStringList{"usr/bin/", installed} << "usr/bin"
                                             << page << "file:" + installed;
    QTest::newRow("build tree") << QStringList{"b/CMakeCache.txt", "b/guide/index.html"} << "b"
                                << "" << "file:b/guide/index.html";
    // The program sits two folders below CMakeCache.txt, so the search has to climb.
    QTest::newRow("below a build tree")
        << QStringList{"b/CMakeCache.txt", "b/guide/index.html", "b/tests/plate/"}
        << "b/tests/plate" << "" << "file:b/guide/index.html";
    // Both guides exist here; the installed one must win over that of the enclosing tree.
    QTest::newRow("installed inside a build tree")
        << QStringList{"b/CMakeCache.txt", "b/guide/index.html", "b/stage/usr/bin/",
                       "b/stage/" + installed}
        << "b/stage/usr/bin" << "" << "file:b/stage/" + installed;
    // The climb ends at the first CMakeCache.txt: b/inner has no guide, and the one in b must not
    // be taken instead.
    QTest::newRow("nearest build tree has no guide")
        << QStringList{"b/CMakeCache.txt", "b/guide/index.html", "b/inner/CMakeCache.txt"}
        << "b/inner" << "" << "";
    QTest::newRow("beside the Windows program")
        << QStringList{"perciva/perciva.exe", "perciva/guide/reduced.html", "perciva/guide/index.html"}
        << "perciva" << page << "file:perciva/guide/reduced.html";
    QTest::newRow("a build tree's guide holds the Windows page too")
        << QStringList{"b/CMakeCache.txt", "b/guide/index.html", "b/guide/reduced.html"} << "b" << ""
        << "file:b/guide/index.html";
    QTest::newRow("Windows program staged in a build tree")
        << QStringList{"w/CMakeCache.txt", "w/stage/perciva.exe", "w/stage/guide/reduced.html"}
        << "w/stage" << "" << "file:w/stage/guide/reduced.html";
    QTest::newRow("no guide, no web page") << QStringList{"usr/bin/"} << "usr/bin" << "" << "";
    QTest::newRow("no guide, web page set") << QStringList{"usr/bin/"} << "usr/bin" << page << page;
    // The trailing slash makes index.html a folder, so a check for mere existence would wrongly
    // accept it.
    QTest::newRow("a folder named like the guide")
        << QStringList{"usr/bin/", "usr/share/doc/perciva/index.html/"} << "usr/bin" << "" << "";
}

void GuideLinkTest::addressForALayout()
{
    QFETCH(QStringList, files);
    QFETCH(QString, programDir);
    QFETCH(QString, webPage);
    QFETCH(QString, expected);

    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QDir base(root.path());
    for (const QString &file : files) {
        if (file.endsWith(QLatin1Char('/')))
            QVERIFY(base.mkpath(file));
        else
            touch(base.filePath(file));
    }

    const QUrl address = plate::logoAddress(webPage, base.filePath(programDir));

    // Dropping the five characters of "file:" turns "file:b/guide/index.html" into a path below
    // the temporary folder. Its canonical form is compared, so the address must have symbolic
    // links resolved too.
    if (expected.startsWith(QLatin1String("file:"))) {
        const QString file = QFileInfo(base.filePath(expected.mid(5))).canonicalFilePath();
        QCOMPARE(address, QUrl::fromLocalFile(file));
    } else {
        QCOMPARE(address, expected.isEmpty() ? QUrl() : QUrl(expected));
    }
}

// PERCIVA_PROGRAM_DIR names the folder of a built or installed perciva: the
// address its logo opens is a guide page that exists there, with every
// picture and page it refers to.
void GuideLinkTest::guideBesideTheProgram()
{
    const QString programDir = qEnvironmentVariable("PERCIVA_PROGRAM_DIR");
    QVERIFY2(!programDir.isEmpty(), "PERCIVA_PROGRAM_DIR is not set");
    QVERIFY2(QFileInfo(programDir + QStringLiteral("/perciva")).isExecutable(),
             qPrintable(programDir + " holds no program perciva"));

    // The web page is passed as the fallback, so a local address shows that a guide was really
    // found.
    const QUrl address =
        plate::logoAddress(QString::fromLatin1(plate::kProgramWebPage), programDir);
    QVERIFY2(address.isLocalFile(), qPrintable(address.toString()));
    const QFileInfo page(address.toLocalFile());
    QVERIFY2(page.isFile(), qPrintable(page.filePath()));
    // The guide may lie beside the program's folder: for usr/bin the tree is usr, which also holds
    // share/doc.
    const QString tree = QFileInfo(programDir + QStringLiteral("/..")).canonicalFilePath();
    // The added slash keeps a sibling such as usr2 from passing as part of usr.
    QVERIFY2(page.canonicalFilePath().startsWith(tree + QLatin1Char('/')),
             qPrintable(page.filePath() + " lies outside " + tree));

    QFile file(page.filePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(file.readAll());
    QVERIFY(html.contains(QLatin1String("<title>perciva")));
    // Excluding # and : skips web addresses and links with a fragment, leaving plain relative
    // targets.
    static const QRegularExpression reference(QStringLiteral("(?:src|href)=\"([^\"#:]+)\""));
    QStringList missing;
    int pictures = 0;
    for (const QRegularExpressionMatch &m : reference.globalMatch(html)) {
        const QString target = m.captured(1);
        pictures += target.endsWith(QLatin1String(".png"));
        // Targets are resolved against the page's own folder, not the working directory.
        if (!page.dir().exists(target))
            missing << target;
    }
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1String(", "))));
    // Without this, a page with no references at all would pass the check above.
    QVERIFY2(pictures > 0, "the guide shows no screenshot");
}

// The test class is defined in this source file, so its moc output has to be included after it.
QTEST_MAIN(GuideLinkTest)
#include "tst_guidelink.moc"
