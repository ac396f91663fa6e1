#pragma once
// An edit that takes digits only, judged keystroke by keystroke: a typed,
// pasted, dropped or composed character that is not a digit is dropped, the
// digits go in where the caret or selection is. Whatever the edit already
// holds (" 0", or "-40" written by a handler) is never checked as a whole, so
// Backspace, Delete, the caret and selections work in any text.

#include <QLineEdit>

namespace perciva {

class DigitsEdit : public QLineEdit {
    Q_OBJECT
public:
    DigitsEdit(const QString &text, QWidget *parent);

    // The characters '0' to '9' of `text`, in order.
    static QString digitsOf(const QString &text);

    // Insert the digits of `text` at the caret, over the selection; no
    // digits, no change.
    void insertDigits(const QString &text);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
};

} // namespace perciva
