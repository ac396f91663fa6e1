// The yardstick for perciva's start-up time and resident memory: a bare Qt
// Widgets window of the same size (the main window's 1437 x 723 pixels),
// built with the same Qt and the same flags, and nothing in it.

#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare"));
    window.setGeometry(9, 114, 1437, 723);
    window.show();
    return application.exec();
}
