// "Save log as…" in the LOG's context menu: the log's exact text to the file
// chosen, as UTF-8 with LF line ends, and the status line says what was
// saved, or that nothing was and why.

#include "filebytes.h"
#include "machinefixture.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTimer>

using namespace perciva;
using namespace perciva::testing;

namespace {

// The log's lines as the window shows them, joined by LF.
QByteArray shownText(const Program &p)
{
    QStringList lines;
    for (QTextBlock b = p.f.Memo2->document()->firstBlock(); b.isValid(); b = b.next())
        lines << b.text();
    return lines.join(QLatin1Char('\n')).toUtf8();
}

// A right click on the log, through the window as the window system
// delivers it (the window turns it into the context menu's event).
void rightClickOnTheLog(Program &p)
{
    const QPoint at = p.f.Memo2->viewport()->mapTo(&p.form, QPoint(20, 20));
    QTest::mouseClick(p.form.windowHandle(), Qt::RightButton, {}, at);
}

// A right click on the log, then a click on "Save log as…" in its menu when
// it is enabled; false when it is greyed (the menu is then closed).
bool saveLogFromTheMenu(Program &p)
{
    p.f.PageControl1->setCurrentWidget(p.f.TabSheet2);
    bool enabled = false;
    bool shown = false;
    QTimer::singleShot(50, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction *action : menu->actions())
            if (action->text() == QStringLiteral("Save log as\u2026")) {
                shown = true;
                enabled = action->isEnabled();
                if (enabled)
                    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
            }
        if (!enabled)
            menu->close();
    });
    rightClickOnTheLog(p);
    if (!shown)
        qWarning("no \"Save log as\u2026\" in the log's menu");
    return shown && enabled;
}

// Connected, with the machine's replies in the log: text beyond ASCII, a
// no-break space, lines of their own.
struct Talked : Connected {
    Talked()
    {
        pty.reply("ok\r\n");
        pty.reply("temp\xc3\xa9rature 20\xc2\xa0\xc2\xb0" "C\r\nok\r\n");
        if (!QTest::qWaitFor([this] { return f.Memo2->toPlainText().count(QStringLiteral("ok")) == 2; }, 5000))
            qWarning("the replies did not reach the log");
    }
};

} // namespace

class SaveLogTest : public QObject {
    Q_OBJECT
private slots:
    void savesTheLogsExactText();
    void replacesAFileAndSaysSo();
    void cancelledSavesNothing();
    void failedSaveSaysNothingWasSaved();
    void emptyLogOffersNothingToSave();
    void qtsDialogAddsTheTextExtension();
};

void SaveLogTest::savesTheLogsExactText()
{
    Talked p;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lesson.txt"));
    p.dialogs.saveAnswers = {path};
    QVERIFY(saveLogFromTheMenu(p));
    QCOMPARE(p.dialogs.saveFilters, QStringList{QStringLiteral("Text files (*.txt)|*.txt")});
    QVERIFY(p.dialogs.saveSuggestions[0].startsWith(QStringLiteral("perciva-log-")));
    const QByteArray saved = readBytes(path);
    QCOMPARE(saved, shownText(p));
    QVERIFY(saved.contains("temp\xc3\xa9rature 20\xc2\xa0\xc2\xb0" "C"));
    QCOMPARE(statusHeard(p.f), "Saved " + path);
}

void SaveLogTest::replacesAFileAndSaysSo()
{
    Talked p;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lesson.txt"));
    QVERIFY(writeBytes(path, QByteArray(100000, 'x')));
    p.dialogs.saveAnswers = {path};
    QVERIFY(saveLogFromTheMenu(p));
    QCOMPARE(readBytes(path), shownText(p));
    QCOMPARE(statusHeard(p.f), "Saved " + path + " (replaced the file that was there)");
}

void SaveLogTest::cancelledSavesNothing()
{
    Talked p;
    p.dialogs.saveAnswers = {std::nullopt};
    QVERIFY(saveLogFromTheMenu(p));
    QCOMPARE(p.dialogs.saveFilters.size(), 1);
    QCOMPARE(statusHeard(p.f), QStringLiteral("Nothing saved: no file chosen"));
}

void SaveLogTest::failedSaveSaysNothingWasSaved()
{
    Talked p;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("gone/lesson.txt"));
    p.dialogs.saveAnswers = {path};
    QVERIFY(saveLogFromTheMenu(p));
    QCOMPARE(p.dialogs.errors.size(), 1);
    QVERIFY2(p.dialogs.errors[0].contains(path), qPrintable(p.dialogs.errors[0]));
    QVERIFY2(statusHeard(p.f).startsWith(QStringLiteral("Nothing saved: ")), qPrintable(statusHeard(p.f)));
    QVERIFY(!QFile::exists(path));
}

void SaveLogTest::emptyLogOffersNothingToSave()
{
    Program p;
    QVERIFY(p.f.Memo2->document()->isEmpty());
    p.f.PageControl1->setCurrentWidget(p.f.TabSheet2);
    bool greyed = false;
    QTimer::singleShot(50, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        for (QAction *action : menu->actions())
            if (action->text() == QStringLiteral("Save log as\u2026"))
                greyed = !action->isEnabled();
        menu->close();
    });
    rightClickOnTheLog(p);
    QVERIFY(greyed);
    QCOMPARE(p.dialogs.saveFilters, QStringList());
}

// Qt's own save dialog: it opens in the school's folder, shows the name
// suggested, and a name typed without an extension gets ".txt".
void SaveLogTest::qtsDialogAddsTheTextExtension()
{
    QTemporaryDir classFolder;
    QtDialogs dialogs;
    dialogs.setNativeFileDialogs(false);
    dialogs.startFileDialogsIn(classFolder.path());
    QString opened, suggested;
    QTimer::singleShot(50, [&] {
        auto *d = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        QVERIFY(d);
        opened = QFileInfo(d->directory().path()).canonicalFilePath();
        auto *name = d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        suggested = name->text();
        name->setText(QStringLiteral("lesson"));
        QMetaObject::invokeMethod(d, "accept");
    });
    const std::optional<QString> chosen =
        dialogs.saveFile(QStringLiteral("Text files (*.txt)|*.txt"), QStringLiteral("perciva-log.txt"));
    QCOMPARE(opened, QFileInfo(classFolder.path()).canonicalFilePath());
    QCOMPARE(suggested, QStringLiteral("perciva-log.txt"));
    QVERIFY(chosen);
    QCOMPARE(QFileInfo(QFileInfo(*chosen).path()).canonicalFilePath(), QFileInfo(classFolder.path()).canonicalFilePath());
    QCOMPARE(QFileInfo(*chosen).fileName(), QStringLiteral("lesson.txt"));
}

QTEST_MAIN(SaveLogTest)
#include "tst_savelog.moc"
