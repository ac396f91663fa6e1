#pragma once
// An edit that takes digits only. Typing is judged keystroke by keystroke: a
// typed character that is not a digit is dropped, the digits go in where the
// caret or selection is. A pasted, dropped or composed text is judged whole:
// with the blanks around it and one line end after it trimmed, it goes in
// when it is all digits and is otherwise refused with a beep, the edit's
// text and caret kept (a pasted "5.5" never becomes "55", nor "-12" "12").
// Whatever the edit already holds (" 0", or "-40" written by a handler) is
// never checked as a whole, so Backspace, Delete, the caret and selections
// work in any text.

#include <QLineEdit>
#include <optional>

namespace perciva {

class DigitsEdit : public QLineEdit {
    Q_OBJECT
public:
    DigitsEdit(const QString &text, QWidget *parent);

    // The characters '0' to '9' of `text`, in order.
    static QString digitsOf(const QString &text);

    // A pasted, dropped or composed text as the edit takes it: its digits,
    // once the blanks around it and one line end (LF, CR LF or CR) after it
    // are trimmed; nothing when anything else is left in it.
    static std::optional<QString> pastedDigits(const QString &text);

    // Insert the digits of typed `text` at the caret, over the selection; no
    // digits, no change.
    void insertDigits(const QString &text);

    // Insert a pasted text at the caret, over the selection, when
    // pastedDigits() takes it; otherwise beep, signal refused() and change
    // nothing.
    void pasteWhole(const QString &text);

signals:
    // A pasted, dropped or composed text was refused (the edit beeped).
    void refused(const QString &text);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void refuse(const QString &text);

    // The caret and selection before a drag came in: the drag moves the
    // caret to where the text would land, and a refused drop puts it back.
    struct Caret {
        int position = 0;
        int selectionStart = -1;
        int selectionLength = 0;
    };
    Caret beforeDrag_;
};

} // namespace perciva
