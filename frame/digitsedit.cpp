/*
 * Reduces what the user types, pastes, drops or composes to the digits 0 to 9 before Qt's own code
 * inserts it. Typed keys lose their other characters in insertDigits(); longer texts are judged
 * whole by pastedDigits(), and refuse() beeps and signals when that yields nothing. For drops and
 * compositions that need trimming, a filtered copy of the event goes to the base class and its
 * outcome is copied back. A drag entering the edit saves the caret for a refused drop to restore.
 */
#include "digitsedit.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <algorithm>

namespace perciva {

namespace {

// ASCII digits only; QChar::isDigit() would also take those of other scripts.
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }
// True for an empty text, so a paste of blanks alone is not refused; it just inserts nothing.
bool allDigits(QStringView text) { return std::all_of(text.begin(), text.end(), isDigit); }
bool isLineEnd(QChar c) { return c == u'\n' || c == u'\r'; }
// A blank around a pasted text: a space, a tab, a no-break space.
bool isBlank(QChar c) { return c.isSpace() && !isLineEnd(c); }

QStringView trimBlanks(QStringView text)
{
    while (!text.isEmpty() && isBlank(text.front()))
        text = text.mid(1);
    while (!text.isEmpty() && isBlank(text.back()))
        text.chop(1);
    return text;
}

// Text that a key press would insert as it is (not Backspace, Enter or a
// Ctrl combination, whose texts are control characters).
bool isTyped(const QString &text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isPrint(); });
}

} // namespace

DigitsEdit::DigitsEdit(const QString &text, QWidget *parent) : QLineEdit(text, parent)
{
    // Only a hint to on-screen keyboards; the filtering is done in the event handlers.
    setInputMethodHints(Qt::ImhDigitsOnly);
}

QString DigitsEdit::digitsOf(const QString &text)
{
    QString digits;
    std::copy_if(text.begin(), text.end(), std::back_inserter(digits), isDigit);
    return digits;
}

std::optional<QString> DigitsEdit::pastedDigits(const QString &text)
{
    QStringView rest = trimBlanks(text);
    // CR LF is tested first: taking off the LF alone would leave a CR and refuse the text.
    if (rest.endsWith(u"\r\n"))
        rest.chop(2);
    else if (!rest.isEmpty() && isLineEnd(rest.back()))
        rest.chop(1);
    // Blanks may also stand before the line end: "12 " with CR LF becomes "12". A second line end
    // stays and makes the text refused.
    rest = trimBlanks(rest);
    if (!allDigits(rest))
        return std::nullopt;
    return rest.toString();
}

void DigitsEdit::pasteWhole(const QString &text)
{
    if (isReadOnly())
        return;
    const std::optional<QString> digits = pastedDigits(text);
    // Digits that come out empty are not inserted, since insert() would still delete the
    // selection.
    if (!digits)
        refuse(text);
    else if (!digits->isEmpty())
        insert(*digits);
}

void DigitsEdit::refuse(const QString &text)
{
    QApplication::beep();
    emit refused(text);
}

void DigitsEdit::insertDigits(const QString &text)
{
    const QString digits = digitsOf(text);
    if (!isReadOnly() && !digits.isEmpty())
        insert(digits);
}

void DigitsEdit::keyPressEvent(QKeyEvent *event)
{
    // Caught before the base class, which would insert the clipboard unchecked.
    if (event->matches(QKeySequence::Paste)) {
        pasteWhole(QGuiApplication::clipboard()->text());
        event->accept();
        return;
    }
    const QString text = event->text();
    // Keys that type digits, editing keys and shortcuts go on to Qt. An "a" ends here, and the
    // selection it would have replaced stays.
    if (isTyped(text) && !allDigits(text)) {
        insertDigits(text);
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

// What an input method commits is taken whole or refused whole, as a paste;
// its preview (preedit) is shown as it comes and never becomes text.
void DigitsEdit::inputMethodEvent(QInputMethodEvent *event)
{
    const QString committed = event->commitString();
    const std::optional<QString> digits = pastedDigits(committed);
    // Equal only when accepted and unchanged by trimming; an empty commit, as when just the
    // preview changes, passes here too.
    if (digits == committed) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    // Without a commit string set, the copy carries on the preview but inserts nothing and
    // replaces nothing.
    QInputMethodEvent filtered(event->preeditString(), event->attributes());
    if (digits)
        filtered.setCommitString(*digits, event->replacementStart(), event->replacementLength());
    else
        refuse(committed);
    QLineEdit::inputMethodEvent(&filtered);
    event->setAccepted(filtered.isAccepted());
}

void DigitsEdit::dragEnterEvent(QDragEnterEvent *event)
{
    beforeDrag_ = {cursorPosition(), selectionStart(), selectionLength()};
    QLineEdit::dragEnterEvent(event);
}

void DigitsEdit::dropEvent(QDropEvent *event)
{
    const QMimeData *dropped = event->mimeData();
    if (!dropped->hasText()) {
        QLineEdit::dropEvent(event);
        return;
    }
    const std::optional<QString> digits = pastedDigits(dropped->text());
    if (digits == dropped->text()) {
        QLineEdit::dropEvent(event);
        return;
    }
    // A text of blanks alone is turned away like a refused one, but without the beep.
    if (!digits || digits->isEmpty() || isReadOnly()) {
        if (!digits)
            refuse(dropped->text());
        const Caret &kept = beforeDrag_;
        // A caret at the selection's start means it was made backwards. With start 2 and length 3,
        // setSelection(5, -3) selects the same characters and leaves the caret at 2.
        if (kept.selectionLength > 0 && kept.position == kept.selectionStart)
            setSelection(kept.selectionStart + kept.selectionLength, -kept.selectionLength);
        else if (kept.selectionLength > 0)
            setSelection(kept.selectionStart, kept.selectionLength);
        else
            setCursorPosition(kept.position);
        event->ignore();
        return;
    }
    // The filtered event only points to this data, so it must outlive the base class's call below.
    QMimeData kept;
    kept.setText(*digits);
    QDropEvent filtered(event->position(), event->possibleActions(), &kept, event->buttons(),
                        event->modifiers());
    // The chosen action is carried over and the outcome back, so that the drag's source learns
    // whether it was a copy or a move.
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
        // A release outside the edit pastes nothing, yet is still kept from the base class.
        if (rect().contains(event->position().toPoint()))
            pasteWhole(clipboard->text(QClipboard::Selection));
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

// The edit's own menu, whose Paste takes the text whole or refuses it. Qt
// names its actions by their (translated) texts only; the shortcut may follow
// a tab.
void DigitsEdit::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createStandardContextMenu();
    if (!menu)
        return;
    // popup() returns at once, so the menu has to delete itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const QString pasteText = QLineEdit::tr("&Paste");
    for (QAction *action : menu->actions()) {
        if (action->text() != pasteText && !action->text().startsWith(pasteText + u'\t'))
            continue;
        // Must come before the connect below, whose context is also this edit and which would be
        // cut as well.
        action->disconnect(this); // Qt's own paste
        connect(action, &QAction::triggered, this,
                [this] { pasteWhole(QGuiApplication::clipboard()->text()); });
    }
    menu->popup(event->globalPos());
}

} // namespace perciva
