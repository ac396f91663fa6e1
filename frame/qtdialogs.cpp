#include "dialogs.h"

#include "popupclicks.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace perciva {

QString qtNameFilter(const QString &filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    if (parts.size() < 2)
        return filter;
    // Qt reads the patterns from the parentheses of the description.
    if (parts[0].contains(QLatin1Char('(')))
        return parts[0];
    return parts[0] + QStringLiteral(" (") + parts[1] + QLatin1Char(')');
}

namespace {

// A dialog takes the keyboard as it shows, so that what the user types at
// once lands in its field: without a window manager (or before one gets to
// it) the keys would go to the blocked window and be lost, and a file dialog
// whose name field has no focus writes over it the names it selects while it
// reads the folder.
int run(QDialog &dialog)
{
    QTimer::singleShot(0, &dialog, [&dialog] { dialog.activateWindow(); });
    return dialog.exec();
}

} // namespace

void QtDialogs::showMessage(const QString &text)
{
    QMessageBox box(QMessageBox::Information, QCoreApplication::applicationName(), text,
                    QMessageBox::Ok, parent_);
    run(box);
}

QString QtDialogs::inputBox(const QString &caption, const QString &prompt, const QString &defaultText)
{
    QInputDialog dialog(parent_);
    dialog.setWindowTitle(caption);
    dialog.setLabelText(prompt);
    dialog.setTextValue(defaultText);
    return run(dialog) == QDialog::Accepted ? dialog.textValue() : defaultText;
}

// A file dialog made for this one use, as Qt means them to be used: it opens
// in the folder the last one left (Qt remembers it) and is gone when closed.
std::optional<QString> QtDialogs::runFileDialog(QFileDialog &dialog)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog, !native_);
    new PopupClicks(dialog);
    if (run(dialog) != QDialog::Accepted)
        return std::nullopt;
    const QStringList files = dialog.selectedFiles();
    return files.isEmpty() ? QString() : files.constFirst();
}

std::optional<QString> QtDialogs::openFile(const QString &filter, const QString &lastFileName)
{
    QFileDialog dialog(parent_);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setNameFilter(qtNameFilter(filter));
    if (!lastFileName.isEmpty())
        dialog.selectFile(lastFileName);
    const std::optional<QString> chosen = runFileDialog(dialog);
    return chosen && !chosen->isEmpty() ? chosen : std::nullopt;
}

// The folder dialog shows the job files of the folder too, greyed and not
// to be chosen, so that the names already taken there can be seen.
std::optional<QString> QtDialogs::selectDirectory(const QString &filter)
{
    QFileDialog dialog(parent_);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (!filter.isEmpty())
        dialog.setNameFilter(qtNameFilter(filter));
    return runFileDialog(dialog);
}

std::optional<SerialSettings> QtDialogs::portSettings(const SerialSettings &)
{
    return std::nullopt;
}

ErrorChoice QtDialogs::errorBox(const QString &title, const QString &message)
{
    QMessageBox box(QMessageBox::Critical, title, message, QMessageBox::NoButton, parent_);
    QPushButton *cont = box.addButton(QStringLiteral("Continue"), QMessageBox::AcceptRole);
    box.addButton(QStringLiteral("Abort"), QMessageBox::DestructiveRole);
    box.setDefaultButton(cont);
    box.setEscapeButton(cont);
    run(box);
    return box.clickedButton() == cont ? ErrorChoice::Continue : ErrorChoice::Abort;
}

} // namespace perciva
