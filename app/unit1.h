#pragma once
// TForm1, the main window: nothing but the frame Frame21.

#include <QWidget>

namespace perciva {

class Dialogs;
class TFrame2;

class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(Dialogs &dialogs);

    TFrame2 *Frame21;

protected:
    void closeEvent(QCloseEvent *event) override;
};

} // namespace perciva
