// The program in the pupils' language: on a French desktop every caption,
// status line, message and question is French, Qt's own dialogs included,
// and every French caption fits its control; on any other desktop every text
// is the program's own English.

#include "captions.h"
#include "fixture.h"
#include "languagekept.h"
#include "pickscript.h"
#include "translations.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTranslator>

using namespace perciva;
using namespace perciva::testing;

namespace {

// Runs the real form in English and in French and compares what its widgets and scripted dialogs
// say with tables of expected text. Each slot ending in _data fills a table, and Qt Test runs the
// slot of the same name once per row. A test first fixes the language, then constructs its
// Program, then clicks and reads texts back. The language guard is declared before the Program, so
// it is destroyed after it and the form never outlives its language. Dialog answers are queued
// before the click that needs them, and the questions asked are read from the same dialogs object.
QStringList buttonTexts(QWidget &dialog)
{
    QStringList texts;
    // findChildren searches the whole tree, so buttons nested inside a dialog's button box are
    // found too. Tests compare with what shown() makes of each text, not with the raw text.
    for (QAbstractButton *b : dialog.findChildren<QAbstractButton *>())
        texts << shown(b->text());
    return texts;
}

// The program's English, or French as on a French desktop; either way the
// next test meets the English again.
struct InLanguage : LanguageKept {
    // With french false nothing is installed, so tr() gives back the source text. The result of
    // the French install is not checked here: a failed install shows up as a wrong text in the
    // test that uses it.
    explicit InLanguage(bool french)
    {
        if (french)
            installTranslations(*qApp, QStringLiteral("fr"));
    }
};

} // namespace

class TranslationsTest : public QObject {
    Q_OBJECT
private slots:
    void chosenByTheDesktopsLanguage_data();
    void chosenByTheDesktopsLanguage();
    void captions_data();
    void captions();
    void statusLinesAndQuestions_data();
    void statusLinesAndQuestions();
    void shortenedHoleInThePupilsLanguage_data();
    void shortenedHoleInThePupilsLanguage();
    void errorBoxAndStatusLine_data();
    void errorBoxAndStatusLine();
    void pickMessageAndDepthQuestion_data();
    void pickMessageAndDepthQuestion();
    void qtsOwnDialogs_data();
    void qtsOwnDialogs();
    void everyCaptionFits_data();
    void everyCaptionFits();
};

// The desktop's language as Qt reads it (LANG, LANGUAGE), or the school's
// choice: French where perciva has it, nothing else anywhere else.
void TranslationsTest::chosenByTheDesktopsLanguage_data()
{
    // An empty "chosen" leaves the decision to the desktop's language. "installed" is the value
    // installTranslations must return, empty when it installs nothing.
    QTest::addColumn<QString>("desktop");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("installed");
    QTest::addColumn<QString>("caption");
    QTest::newRow("French desktop") << "fr_FR" << "" << "fr" << "SAUVER";
    // The region does not matter: fr_BE must give plain "fr", just as fr_FR does.
    QTest::newRow("Belgian French desktop") << "fr_BE" << "" << "fr" << "SAUVER";
    QTest::newRow("English desktop") << "en_GB" << "" << "" << "SAVE";
    QTest::newRow("C") << "C" << "" << "" << "SAVE";
    QTest::newRow("German desktop: no German") << "de_DE" << "" << "" << "SAVE";
    QTest::newRow("French chosen on an English desktop") << "en_US" << "fr" << "fr" << "SAUVER";
    // The choice wins over the desktop in both directions. Choosing English gives an empty result,
    // not "en", because English needs no translation installed.
    QTest::newRow("English chosen on a French desktop") << "fr_FR" << "en" << "" << "SAVE";
}

void TranslationsTest::chosenByTheDesktopsLanguage()
{
    QFETCH(QString, desktop);
    QFETCH(QString, chosen);
    QFETCH(QString, installed);
    QFETCH(QString, caption);
    // Declared before the locale and the translators are touched, and destroyed after the form and
    // the button box below.
    LanguageKept kept;
    // The default locale plays the desktop's part. It has to be set before installTranslations,
    // which has nothing else to go by in the rows where "chosen" is empty.
    QLocale::setDefault(QLocale(desktop));
    QCOMPARE(installTranslations(*qApp, chosen), installed);
    Program p;
    QCOMPARE(p.f.SpeedButton2->text(), caption);
    // Qt's own buttons in the same language, never in another.
    QDialogButtonBox buttons(QDialogButtonBox::Cancel);
    // Two truth values are compared, so this checks both ways: "Annuler" must appear when French
    // was installed and must not appear otherwise.
    QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text() == QLatin1String("Annuler"),
             installed == QLatin1String("fr"));
}

void TranslationsTest::captions_data()
{
    QTest::addColumn<bool>("french");
    // Either a widget's object name or "tab N", N being the zero-based index of a page of
    // PageControl1.
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("text");
    const struct {
        const char *control, *english, *french;
    } table[] = {
        {"SpeedButton1", "NEW FILE", "NOUVEAU"},
        {"SpeedButton2", "SAVE", "SAUVER"},
        {"SpeedButton3", "LOAD", "OUVRIR"},
        {"SpeedButton4", "EXIT", "QUITTER"},
        {"ToggleBox1", "EXECUTE", "EXÉCUTER"},
        {"GroupBox1", "TROU", "TROU"},
        {"new", "NEW", "AJOUTER"},
        {"del", "DEL", "SUPPR."},
        {"Button1", "PICK", "POINTER"},
        {"circle", "DRAW A CIRCLE", "TRACER UN CERCLE"},
        {"delcircle", "DELETE CIRCLE", "EFFACER LE CERCLE"},
        {"GroupBox3", "ORIGIN", "ORIGINE"},
        {"center", "center", "centrer"},
        {"Label3", "X2 (mm)", "X2 (mm)"},
        {"GroupBox4", "Control interface", "Commande de la machine"},
        {"Button8", "READY", "PRÊT"},
        {"CLEAR", "CLEAR", "EFFACER"},
        {"Panel2", "Waiting for task end", "Attente de la fin du travail"},
        {"stopwaiting", "Stop waiting", "Ne plus attendre"},
        {"RadioButton2", "ALL AREA", "TOUTE LA ZONE"},
        {"RadioButton4", "CALLIBRAGE", "CALIBRAGE"},
        {"RadioButton6", "TEXT", "TEXTE"},
        {"Edit3", "Enter text", "Tapez le texte"},
        {"Button9", "START", "DÉMARRER"},
        {"tab 1", "SLICER", "DÉCOUPE"},
        {"tab 2", "LOG", "JOURNAL"},
    };
    // Each table entry becomes two rows. Both are named after the English caption, as in "English
    // SAVE" and "French SAVE", so a failure names the language and the control. The texts are read
    // as UTF-8 because the French ones hold accented capitals.
    for (bool french : {false, true})
        for (const auto &row : table)
            QTest::addRow("%s %s", french ? "French" : "English", row.english)
                << french << QString::fromLatin1(row.control)
                << QString::fromUtf8(french ? row.french : row.english);
}

void TranslationsTest::captions()
{
    QFETCH(bool, french);
    QFETCH(QString, control);
    QFETCH(QString, text);
    LanguageKept kept;
    // Checked here so that a translation that fails to install is reported as such, not as a wrong
    // caption.
    if (french)
        QCOMPARE(installTranslations(*qApp, QStringLiteral("fr")), QStringLiteral("fr"));
    Program p;
    QString seen;
    // "tab 1" gives index 1, the second tab. Any other name is looked up by class as well as by
    // name, so it falls through to the branch whose class fits. For a line edit the placeholder is
    // read, not the content. A name that matches nothing fails the row, so a renamed control
    // cannot go unnoticed.
    if (control.startsWith(QLatin1String("tab ")))
        seen = p.f.PageControl1->tabText(control.mid(4).toInt());
    else if (auto *b = p.f.findChild<QAbstractButton *>(control))
        seen = b->text();
    else if (auto *g = p.f.findChild<QGroupBox *>(control))
        seen = g->title();
    else if (auto *e = p.f.findChild<QLineEdit *>(control))
        seen = e->placeholderText();
    else if (auto *l = p.f.findChild<QLabel *>(control))
        seen = l->text();
    else
        QFAIL(qPrintable(control + QStringLiteral(" not found")));
    QCOMPARE(seen, text);
}

// What the status line says after an action, and the question SAVE asks.
void TranslationsTest::statusLinesAndQuestions_data()
{
    QTest::addColumn<bool>("french");
    QTest::addColumn<QString>("opened");
    QTest::addColumn<QString>("fitted");
    QTest::addColumn<QString>("noFolder");
    QTest::addColumn<QString>("nameCaption");
    QTest::addColumn<QString>("namePrompt");
    // Holds %1 where the path goes, since the temporary folder is known only once the test runs.
    QTest::addColumn<QString>("saved");
    QTest::newRow("English") << false << "Hole 1 opened" << "1 hole fitted"
                             << "Nothing saved: no folder chosen" << "Filename"
                             << "Chose a filename for the file :" << "Saved %1";
    QTest::newRow("French") << true << "Trou 1 ouvert" << "1 trou placé"
                            << "Rien n'est enregistré : aucun dossier choisi" << "Nom du fichier"
                            << "Choisissez un nom pour le fichier :" << "Enregistré dans %1";
}

void TranslationsTest::statusLinesAndQuestions()
{
    QFETCH(bool, french);
    const InLanguage language(french);
    Program p;
    QTemporaryDir folder;
    QVERIFY(folder.isValid());

    QTest::mouseClick(p.f.new_, Qt::LeftButton);
    // The status line keeps only the latest text here, so it is read after each click and before
    // the next one.
    QTEST(p.f.statusLine()->text(), "opened");
    QTest::mouseClick(p.f.ok, Qt::LeftButton);
    QTEST(p.f.statusLine()->text(), "fitted");

    // No value stands for a folder dialog that was cancelled.
    p.dialogs.folderAnswers = {std::nullopt};
    QTest::mouseClick(p.f.SpeedButton2, Qt::LeftButton);
    QTEST(p.f.statusLine()->text(), "noFolder");

    p.dialogs.folderAnswers = {folder.path()};
    p.dialogs.inputAnswers = {QStringLiteral("job")};
    QTest::mouseClick(p.f.SpeedButton2, Qt::LeftButton);
    // Nothing empties this list between the two SAVE clicks, so a size of 1 also proves that the
    // cancelled SAVE stopped before asking for a name.
    QCOMPARE(p.dialogs.inputs.size(), 1);
    QTEST(p.dialogs.inputs.back().caption, "nameCaption");
    QTEST(p.dialogs.inputs.back().prompt, "namePrompt");
    QFETCH(QString, saved);
    // The answer was "job": SAVE adds the extension itself, and the status line gives the full
    // path.
    QCOMPARE(p.f.statusLine()->text(), saved.arg(folder.filePath(QStringLiteral("job.tavex"))));
}

// What OK says of a hole it had to shorten, in the pupil's language.
void TranslationsTest::shortenedHoleInThePupilsLanguage_data()
{
    QTest::addColumn<bool>("french");
    QTest::addColumn<QString>("said");
    // The hole is typed as 200 x 40 at 100, 20. Its width must come back as 170, which moves its
    // far side from 300 to 270; the height and the position stay as typed.
    QTest::newRow("English") << false << "1 hole fitted: Hole 1 shortened to 170 x 40 mm at 100, 20";
    QTest::newRow("French") << true
                            << QString::fromUtf8("1 trou placé : Trou 1 raccourci à 170 x 40 mm en 100, 20");
}

void TranslationsTest::shortenedHoleInThePupilsLanguage()
{
    QFETCH(bool, french);
    const InLanguage language(french);
    Program p;
    QTest::mouseClick(p.f.new_, Qt::LeftButton);
    typeInto(p.f.xtrou, QStringLiteral("100"));
    typeInto(p.f.ytrou, QStringLiteral("20"));
    typeInto(p.f.xtroufin, QStringLiteral("200"));
    typeInto(p.f.ytroufin, QStringLiteral("40"));
    QTest::mouseClick(p.f.ok, Qt::LeftButton);
    QTEST(p.f.statusLine()->text(), "said");
}

// An edit left empty: the error box names it, the status line says what
// stopped, a screen reader names the edit, all in the pupil's language.
void TranslationsTest::errorBoxAndStatusLine_data()
{
    QTest::addColumn<bool>("french");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("status");
    // The accessible name puts no comma between the hole and the edit, unlike the message and the
    // status line.
    QTest::addColumn<QString>("heard");
    QTest::newRow("English") << false << "Hole 1, X (mm) is empty: a whole number of millimetres is wanted"
                             << "OK stopped: Hole 1, X (mm) is empty" << "Hole 1 X (mm)";
    QTest::newRow("French") << true
                            << QString::fromUtf8("Trou 1, X (mm) est vide : il faut un nombre entier de millimètres")
                            << QString::fromUtf8("OK arrêté : Trou 1, X (mm) est vide") << "Trou 1 X (mm)";
}

void TranslationsTest::errorBoxAndStatusLine()
{
    QFETCH(bool, french);
    const InLanguage language(french);
    Program p;
    QTest::mouseClick(p.f.new_, Qt::LeftButton);
    // An empty text replaces whatever the newly opened hole put in the edit.
    typeInto(p.f.xtrou, QString());
    // Queued before the click, because OK asks for this answer while it is handling the click.
    p.dialogs.errorAnswers = {ErrorChoice::Continue};
    QTest::mouseClick(p.f.ok, Qt::LeftButton);
    QCOMPARE(p.dialogs.errors.size(), 1);
    QTEST(p.dialogs.errors.front(), "message");
    QTEST(p.f.statusLine()->text(), "status");
    QTEST(p.f.xtrou->accessibleName(), "heard");
}

// PICK's message and the depth it asks for.
void TranslationsTest::pickMessageAndDepthQuestion_data()
{
    QTest::addColumn<bool>("french");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("prompt");
    // Compared letter for letter, line break included, so a change to the form's wording has to be
    // made here as well.
    QTest::newRow("English") << false
                             << "Now you can pick 2 points on the area\n"
                                "Note: This pick will works only for the first hole"
                             << "Depth" << "Depth of the hole :";
    QTest::newRow("French") << true
                            << QString::fromUtf8("Vous pouvez maintenant cliquer 2 points sur la zone\n"
                                                 "Remarque : ce pointage ne vaut que pour le premier trou")
                            << "Profondeur" << "Profondeur du trou :";
}

void TranslationsTest::pickMessageAndDepthQuestion()
{
    QFETCH(bool, french);
    const InLanguage language(french);
    Program p;
    QTest::mouseClick(p.f.new_, Qt::LeftButton);
    PickScript script(p);
    // The two presses are scripted before PICK is clicked. They are the two points the message
    // asks for, and the depth question follows them.
    script.pressAt(10, 10).pressAt(60, 40);
    p.dialogs.inputAnswers = {QStringLiteral("5")};
    QTest::mouseClick(p.f.Button1, Qt::LeftButton);
    // The question may come after the click has returned, so this runs the event loop until it is
    // asked or the wait times out. The plain comparisons below rely on that wait.
    QTRY_COMPARE(p.dialogs.inputs.size(), 1);
    QCOMPARE(p.dialogs.messages.size(), 1);
    QTEST(p.dialogs.messages.front(), "message");
    QTEST(p.dialogs.inputs.front().caption, "caption");
    QTEST(p.dialogs.inputs.front().prompt, "prompt");
}

// The input box and the file dialog perciva shows are Qt's: their buttons
// speak perciva's language.
void TranslationsTest::qtsOwnDialogs_data()
{
    QTest::addColumn<bool>("french");
    QTest::addColumn<QString>("cancel");
    QTest::addColumn<QString>("open");
    QTest::newRow("English") << false << "Cancel" << "Open";
    QTest::newRow("French") << true << "Annuler" << "Ouvrir";
}

void TranslationsTest::qtsOwnDialogs()
{
    QFETCH(bool, french);
    QFETCH(QString, cancel);
    QFETCH(QString, open);
    // Without Qt's French file the Annuler and Ouvrir buttons cannot be expected. The check comes
    // before the language is chosen, so the English row is skipped too.
    if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_fr.qm")))
        QSKIP("Qt's own translations (qt6-translations-l10n) are not installed");
    const InLanguage language(french);
    QInputDialog box;
    box.setLabelText(QStringLiteral("x"));
    // QInputDialog creates its widgets lazily, so the buttons are searched for only after it is
    // shown.
    box.show();
    QVERIFY(buttonTexts(box).contains(cancel));
    QFileDialog files;
    // A native file dialog is not built from Qt widgets, so findChildren would find no buttons in
    // it. The option has to be set before the dialog is shown.
    files.setOption(QFileDialog::DontUseNativeDialog);
    files.setFileMode(QFileDialog::ExistingFile);
    files.show();
    const QStringList texts = buttonTexts(files);
    // On failure the message lists every button text found, separated by bars.
    QVERIFY2(texts.contains(cancel) && texts.contains(open), qPrintable(texts.join(QLatin1Char('|'))));
}

// A caption that would not fit is translated shorter, never clipped; the
// English ones fit as well.
void TranslationsTest::everyCaptionFits_data()
{
    QTest::addColumn<bool>("french");
    QTest::newRow("English") << false;
    QTest::newRow("French") << true;
}

void TranslationsTest::everyCaptionFits()
{
    QFETCH(bool, french);
    const InLanguage language(french);
    Program p;
    // The TESTS box lays its options out as it is first shown.
    p.f.PageControl1->setCurrentWidget(p.f.TabSheet3);
    // Lets the pending layout and show events run, so that the sizes measured next are the final
    // ones.
    QCoreApplication::processEvents();
    const QStringList clipped = clippedCaptions(p.f);
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1Char('\n'))));
    // The READY button's other caption.
    p.f.Button8->setText(TFrame2::tr("DISCONNECT"));
    const QStringList connected = clippedCaptions(p.f);
    QVERIFY2(connected.isEmpty(), qPrintable(connected.join(QLatin1Char('\n'))));
}

// Creates the QApplication that qApp refers to above and runs the slots. The moc include after it
// is needed because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TranslationsTest)
#include "tst_translations.moc"
