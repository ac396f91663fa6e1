#include "dialogs.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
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

void QtDialogs::showMessage(const QString &text)
{
    QMessageBox::information(parent_, QCoreApplication::applicationName(), text);
}

QString QtDialogs::inputBox(const QString &caption, const QString &prompt, const QString &defaultText)
{
    bool ok = false;
    const QString text =
        QInputDialog::getText(parent_, caption, prompt, QLineEdit::Normal, defaultText, &ok);
    return ok ? text : defaultText;
}

namespace {
QLineEdit *nameField(QFileDialog &dialog)
{
    return dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
}

// Shows a kept file dialog. Its name field offers matching names in a popup
// list as one types; where Return accepts the dialog while the list shows,
// the list would stay open after the dialog is hidden and keep the mouse and
// the keyboard from the window. A new dialog took the list with it; a kept
// one closes it.
int execKept(QFileDialog &dialog)
{
    const int result = dialog.exec();
    while (QWidget *popup = QApplication::activePopupWidget()) {
        if (!popup->close())
            break;
    }
    return result;
}
} // namespace

QFileDialog &QtDialogs::fileDialog(QPointer<QFileDialog> &kept)
{
    const bool native = kept && !kept->testOption(QFileDialog::DontUseNativeDialog);
    if (kept && (kept->parentWidget() != parent_ || native != native_))
        delete kept.data();
    if (!kept) {
        kept = new QFileDialog(parent_);
        kept->setOption(QFileDialog::DontUseNativeDialog, !native_);
    }
    return *kept;
}

void QtDialogs::prepareOpenDialog()
{
    // Made now, drawn at the next turn of the event loop: two shorter waits.
    QPointer<QFileDialog> dialog = &fileDialog(openDialog_);
    QTimer::singleShot(0, dialog, [dialog] {
        if (dialog && !dialog->isVisible())
            dialog->grab();
    });
}

std::optional<QString> QtDialogs::openFile(const QString &filter, const QString &lastFileName)
{
    QFileDialog &dialog = fileDialog(openDialog_);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setNameFilter(qtNameFilter(filter));
    // As a new dialog would: the name chosen last, or none in the folder
    // visited last (selectFile ignores an empty name: the field is emptied
    // by hand).
    if (!lastFileName.isEmpty())
        dialog.selectFile(lastFileName);
    else if (QLineEdit *name = nameField(dialog))
        name->clear();
    if (execKept(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

std::optional<QString> QtDialogs::selectDirectory()
{
    QFileDialog &dialog = fileDialog(folderDialog_);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    if (execKept(dialog) != QDialog::Accepted)
        return std::nullopt;
    const QStringList files = dialog.selectedFiles();
    return files.isEmpty() ? QString() : files.constFirst();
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
    box.exec();
    return box.clickedButton() == cont ? ErrorChoice::Continue : ErrorChoice::Abort;
}

bool QtDialogs::question(const QString &text, const QString &yes, const QString &no)
{
    QMessageBox box(QMessageBox::Question, QCoreApplication::applicationName(), text,
                    QMessageBox::NoButton, parent_);
    QPushButton *accept = box.addButton(yes, QMessageBox::AcceptRole);
    QPushButton *refuse = box.addButton(no, QMessageBox::RejectRole);
    box.setDefaultButton(refuse);
    box.setEscapeButton(refuse);
    box.exec();
    return box.clickedButton() == accept;
}

} // namespace perciva
