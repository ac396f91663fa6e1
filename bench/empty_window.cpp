// A second, reported-only yardstick for perciva's start-up time and resident
// memory: a Qt Widgets window of the main window's size (1437 x 723 pixels)
// with nothing in it and no text drawn, so no font is ever loaded. Against it
// the ratios show what Qt's text stack adds along with perciva itself.

#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("empty"));
    window.setGeometry(9, 114, 1437, 723);
    window.show();
    return application.exec();
}
