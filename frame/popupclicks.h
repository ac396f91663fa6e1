#pragma once
// On X11 a press outside a popup list only closes the list (elsewhere it
// goes on to what it pressed): in a file dialog, the first click on Choose
// after typing a path would close the name field's completion list and no
// more. While a PopupClicks lives (a child of the dialog, it goes with it), a
// left click that closes a popup over the dialog is given again to the
// control of the dialog under the pointer, as a second click would be.

#include <QObject>

class QDialog;

namespace perciva {

class PopupClicks : public QObject {
public:
    explicit PopupClicks(QDialog &dialog);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QDialog &dialog_;
};

} // namespace perciva
