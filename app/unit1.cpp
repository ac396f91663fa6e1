#include "unit1.h"

#include "unit2.h"

#include <QCloseEvent>

namespace perciva {

TForm1::TForm1(Dialogs &dialogs)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Form1"));
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    setFont(font);
    setGeometry(9, 114, 1437, 723);

    Frame21 = new TFrame2(dialogs, this);
    // The window's own size for the frame takes the place of its designed one.
    Frame21->setGeometry(8, 8, 1401, 657);
}

void TForm1::closeEvent(QCloseEvent *event)
{
    // A pick waiting for presses gives up; the program then ends as usual.
    Frame21->abandonWaits();
    event->accept();
}

} // namespace perciva
