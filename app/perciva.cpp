// perciva: lays out plate jobs for the workshop CNC machine and drives it.

#include "edition.h"
#include "unit1.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    perciva::EditionDialogs dialogs;
    perciva::TForm1 Form1(dialogs);
    dialogs.setParent(&Form1);
    Form1.show();
    application.exec();
    return 0;
}
