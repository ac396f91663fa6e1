// The Windows program in the pupils' language: on a French desktop its
// captions and status lines are French and fit their controls; anywhere
// else they are the program's own English.

#include "captions.h"
#include "fixture.h"
#include "languagekept.h"
#include "translations.h"

#include <QDir>
#include <QTemporaryDir>

using namespace perciva;
using namespace perciva::testing;

// Runs the window once per desktop language, in a fresh temporary folder that is the working
// folder for the length of the row. Each row gives the captions and status lines expected; the
// test sets the locale, installs the translations, builds the window, then compares its texts
// before and after NEW and SAVE.
class ReducedTranslationsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void captionsAndStatusLines_data();
    void captionsAndStatusLines();

private:
    std::unique_ptr<QTemporaryDir> dir_;
    QString savedCwd_;
};

void ReducedTranslationsTest::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    // Read before the change of folder, since cleanup() goes back to it.
    savedCwd_ = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir_->path()));
}

void ReducedTranslationsTest::cleanup()
{
    // Leave the folder before dir_ deletes it: Windows refuses to remove a process's current
    // folder.
    QDir::setCurrent(savedCwd_);
    dir_.reset();
}

void ReducedTranslationsTest::captionsAndStatusLines_data()
{
    QTest::addColumn<QString>("desktop");
    QTest::addColumn<QStringList>("captions"); // SAVE, LOAD, NEW, DEL, ORIGIN, the plate view's box
    QTest::addColumn<QString>("opened");
    // Keeps its %1, as the path is known only once init() has made the row's folder.
    QTest::addColumn<QString>("saved");
    QTest::newRow("English") << "en_GB"
                             << QStringList{"SAVE", "LOAD", "NEW", "DEL", "ORIGIN", "SLICER"}
                             << "Hole 1 opened" << "Saved %1";
    QTest::newRow("French") << "fr_FR"
                            << QStringList{"SAUVER", "OUVRIR", "AJOUTER", "SUPPR.", "ORIGINE",
                                           QString::fromUtf8("DÉCOUPE")}
                            << "Trou 1 ouvert" << QString::fromUtf8("Enregistré dans %1");
}

void ReducedTranslationsTest::captionsAndStatusLines()
{
    QFETCH(QString, desktop);
    QFETCH(QStringList, captions);
    LanguageKept kept;
    // Locale first, then translations, then the window, so that captions set while it is built are
    // already translated.
    QLocale::setDefault(QLocale(desktop));
    installTranslations(*qApp);
    Program p;
    TFrame2 &f = p.f;
    QCOMPARE((QStringList{f.save->text(), f.loadfile->text(), f.new_->text(), f.del->text(),
                          f.GroupBox3->title(), f.GroupBox2->title()}),
             captions);
    const QStringList clipped = clippedCaptions(f);
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1Char('\n'))));

    QTest::mouseClick(f.new_, Qt::LeftButton);
    // Compares with the row's "opened" column, "Trou 1 ouvert" for fr_FR.
    QTEST(f.statusLine()->text(), "opened");
    QTest::mouseClick(f.save, Qt::LeftButton);
    QFETCH(QString, saved);
    QCOMPARE(f.statusLine()->text(),
             saved.arg(QDir::toNativeSeparators(QDir::current().absoluteFilePath(QStringLiteral("test.txt")))));
}

QTEST_MAIN(ReducedTranslationsTest)
#include "tst_reducedtranslations.moc"
