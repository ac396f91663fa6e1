#include "digitsedit.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <algorithm>

namespace perciva {

namespace {

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }
bool allDigits(const QString &text) { return std::all_of(text.begin(), text.end(), isDigit); }

// Text that a key press would insert as it is (not Backspace, Enter or a
// Ctrl combination, whose texts are control characters).
bool isTyped(const QString &text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isPrint(); });
}

} // namespace

DigitsEdit::DigitsEdit(const QString &text, QWidget *parent) : QLineEdit(text, parent)
{
    setInputMethodHints(Qt::ImhDigitsOnly);
}

QString DigitsEdit::digitsOf(const QString &text)
{
    QString digits;
    std::copy_if(text.begin(), text.end(), std::back_inserter(digits), isDigit);
    return digits;
}

void DigitsEdit::insertDigits(const QString &text)
{
    const QString digits = digitsOf(text);
    if (!isReadOnly() && !digits.isEmpty())
        insert(digits);
}

void DigitsEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Paste)) {
        insertDigits(QGuiApplication::clipboard()->text());
        event->accept();
        return;
    }
    const QString text = event->text();
    if (isTyped(text) && !allDigits(text)) {
        insertDigits(text);
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

// What an input method commits goes through the same rule; its preview
// (preedit) is shown as it comes and never becomes text.
void DigitsEdit::inputMethodEvent(QInputMethodEvent *event)
{
    if (allDigits(event->commitString())) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent filtered(event->preeditString(), event->attributes());
    filtered.setCommitString(digitsOf(event->commitString()), event->replacementStart(),
                             event->replacementLength());
    QLineEdit::inputMethodEvent(&filtered);
    event->setAccepted(filtered.isAccepted());
}

void DigitsEdit::dropEvent(QDropEvent *event)
{
    const QMimeData *dropped = event->mimeData();
    if (!dropped->hasText() || allDigits(dropped->text())) {
        QLineEdit::dropEvent(event);
        return;
    }
    const QString digits = digitsOf(dropped->text());
    if (digits.isEmpty()) {
        event->ignore();
        return;
    }
    QMimeData kept;
    kept.setText(digits);
    QDropEvent filtered(event->position(), event->possibleActions(), &kept, event->buttons(),
                        event->modifiers());
    filtered.setDropAction(event->dropAction());
    QLineEdit::dropEvent(&filtered);
    event->setDropAction(filtered.dropAction());
    event->setAccepted(filtered.isAccepted());
}

// The middle button pastes the X11 selection.
void DigitsEdit::mouseReleaseEvent(QMouseEvent *event)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (event->button() == Qt::MiddleButton && clipboard->supportsSelection()) {
        if (rect().contains(event->position().toPoint()))
            insertDigits(clipboard->text(QClipboard::Selection));
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

// The edit's own menu, whose Paste keeps the digits only. Qt names its
// actions by their (translated) texts only; the shortcut may follow a tab.
void DigitsEdit::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createStandardContextMenu();
    if (!menu)
        return;
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const QString pasteText = QLineEdit::tr("&Paste");
    for (QAction *action : menu->actions()) {
        if (action->text() != pasteText && !action->text().startsWith(pasteText + u'\t'))
            continue;
        action->disconnect(this); // Qt's own paste
        connect(action, &QAction::triggered, this,
                [this] { insertDigits(QGuiApplication::clipboard()->text()); });
    }
    menu->popup(event->globalPos());
}

} // namespace perciva
