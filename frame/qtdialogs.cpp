#include "dialogs.h"

#include "ahead.h"
#include "popupclicks.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <memory>
#include <utility>

namespace perciva {

QString qtNameFilter(const QString &filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    if (parts.size() < 2)
        return filter;
    // Each description and its patterns make one of Qt's filters; Qt reads
    // the patterns from the parentheses of the description.
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters << (parts[i].contains(QLatin1Char('('))
                        ? parts[i]
                        : parts[i] + QStringLiteral(" (") + parts[i + 1] + QLatin1Char(')'));
    return filters.join(QStringLiteral(";;"));
}

namespace {

// A dialog made for one use, let go once the action that showed it has
// ended and the event loop has its turn again (not inside a later dialog or
// wait of the same action): taking it apart (a file dialog's folder
// watcher, model and window) would otherwise lengthen what the action does
// next in the same turn (reading the chosen file and asking about it,
// sending the job).
struct LetGoLater {
    void operator()(QObject *object) const { object->deleteLater(); }
};
template <class D>
using OneUse = std::unique_ptr<D, LetGoLater>;

template <class D, class... Args>
OneUse<D> oneUse(Args &&...args)
{
    return OneUse<D>(new D(std::forward<Args>(args)...));
}

// A dialog takes the keyboard as it shows: keys typed at once would go to the
// blocked window where no window manager gives it, and a file dialog writes
// the names it selects while it reads the folder into a field without focus.
//
// A list the dialog left open (a file name's completions, still up when Enter
// accepted the name) closes with it: while a popup is open, the window the
// dialog belonged to does not take the keyboard back.
int run(QDialog &dialog)
{
    QTimer::singleShot(0, &dialog, [&dialog] { dialog.activateWindow(); });
    const int result = dialog.exec();
    for (QWidget *popup = QApplication::activePopupWidget(), *closed = nullptr; popup && popup != closed;
         popup = QApplication::activePopupWidget()) {
        closed = popup;
        popup->close();
    }
    return result;
}

// The files among the folders, greyed: seen, not chosen. Only the flags
// differ from the folder's own model: an identity proxy keeps no mapping of
// its own, which a sorting proxy does and, in Qt 6.4, gets wrong when a file
// goes from the folder while the dialog is open (a crash in its parent()).
class FilesGreyed : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
        const Qt::ItemFlags flags = QIdentityProxyModel::flags(index);
        return !files || files->isDir(mapToSource(index)) ? flags : flags & ~Qt::ItemIsEnabled;
    }
};

} // namespace

void QtDialogs::showMessage(const QString &text)
{
    const auto box = oneUse<QMessageBox>(QMessageBox::Information,
                                         QCoreApplication::applicationName(), text,
                                         QMessageBox::Ok, parent_);
    run(*box);
}

QString QtDialogs::inputBox(const QString &caption, const QString &prompt, const QString &defaultText)
{
    const auto dialog = oneUse<QInputDialog>(parent_);
    dialog->setWindowTitle(caption);
    dialog->setLabelText(prompt);
    dialog->setTextValue(defaultText);
    return run(*dialog) == QDialog::Accepted ? dialog->textValue() : defaultText;
}

// Made for one use, a file dialog opens in the folder the last one left; the
// first in the school's folder, where it has one.
void QtDialogs::startIn(QFileDialog &dialog)
{
    if (const QString start = std::exchange(startFolder_, QString()); !start.isEmpty())
        dialog.setDirectory(start);
}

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
    const auto dialog = oneUse<QFileDialog>(parent_);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setNameFilter(qtNameFilter(filter));
    startIn(*dialog);
    if (!lastFileName.isEmpty())
        dialog->selectFile(lastFileName);
    const std::optional<QString> chosen = runFileDialog(*dialog);
    return chosen && !chosen->isEmpty() ? chosen : std::nullopt;
}

// The job files show too, so that the names taken in a folder can be seen.
std::optional<QString> QtDialogs::selectDirectory(const QString &filter)
{
    const auto dialog = oneUse<QFileDialog>(parent_);
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::DontUseNativeDialog, !native_);
    dialog->setProxyModel(new FilesGreyed(dialog.get()));
    dialog->setNameFilter(qtNameFilter(filter));
    startIn(*dialog);
    return runFileDialog(*dialog);
}

std::optional<QString> QtDialogs::saveFile(const QString &filter, const QString &suggestedName)
{
    const auto dialog = oneUse<QFileDialog>(parent_);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setNameFilter(qtNameFilter(filter));
    const QStringList parts = filter.split(QLatin1Char('|'));
    if (parts.size() > 1 && parts[1].startsWith(QLatin1String("*.")))
        dialog->setDefaultSuffix(parts[1].mid(2));
    startIn(*dialog);
    dialog->selectFile(suggestedName);
    const std::optional<QString> chosen = runFileDialog(*dialog);
    return chosen && !chosen->isEmpty() ? chosen : std::nullopt;
}

void drawDialogAhead(Ahead &ahead, std::function<QWidget *()> make)
{
    auto made = std::make_shared<QPointer<QWidget>>();
    ahead.add([made, make = std::move(make)] { *made = make(); });
    ahead.add([made] {
        if (*made)
            (*made)->grab();
    });
    ahead.add([made] { delete made->data(); });
}

void QtDialogs::prepareDialogs(Ahead &ahead)
{
    drawDialogAhead(ahead, [this] {
        // The words EXECUTE's question has, so that it is drawn as it will be.
        auto *box = new QMessageBox(QMessageBox::Question, QCoreApplication::applicationName(),
                                    QCoreApplication::translate("perciva::TFrame2", "Send it?"),
                                    QMessageBox::NoButton, parent_);
        box->addButton(QCoreApplication::translate("perciva::TFrame2", "Send it"),
                       QMessageBox::AcceptRole);
        box->addButton(QCoreApplication::translate("perciva::TFrame2", "Cancel"),
                       QMessageBox::RejectRole);
        return box;
    });
}

void QtDialogs::prepareFileDialogs(Ahead &ahead)
{
    drawDialogAhead(ahead, [this] {
        auto *dialog = new QFileDialog(parent_);
        dialog->setOption(QFileDialog::DontUseNativeDialog, !native_);
        dialog->setFileMode(QFileDialog::ExistingFile);
        return dialog;
    });
}

ErrorChoice QtDialogs::errorBox(const QString &title, const QString &message)
{
    const auto box =
        oneUse<QMessageBox>(QMessageBox::Critical, title, message, QMessageBox::NoButton, parent_);
    QPushButton *cont = box->addButton(QCoreApplication::translate("perciva::QtDialogs", "Continue"),
                                       QMessageBox::AcceptRole);
    box->addButton(QCoreApplication::translate("perciva::QtDialogs", "Abort"),
                   QMessageBox::DestructiveRole);
    box->setDefaultButton(cont);
    box->setEscapeButton(cont);
    run(*box);
    return box->clickedButton() == cont ? ErrorChoice::Continue : ErrorChoice::Abort;
}

bool QtDialogs::question(const QString &text, const QString &yes, const QString &no)
{
    const auto box = oneUse<QMessageBox>(QMessageBox::Question, QCoreApplication::applicationName(),
                                         text, QMessageBox::NoButton, parent_);
    QPushButton *accept = box->addButton(yes, QMessageBox::AcceptRole);
    QPushButton *refuse = box->addButton(no, QMessageBox::RejectRole);
    box->setDefaultButton(refuse);
    box->setEscapeButton(refuse);
    run(*box);
    return box->clickedButton() == accept;
}

} // namespace perciva
