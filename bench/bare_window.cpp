// The yardstick for perciva's start-up time and resident memory: the smallest
// window that shows what perciva shows at start. A main window of the same
// size (1437 x 723 pixels) whose central widget is a tab widget with the four
// tabs "INIT", "SLICER", "LOG" and "CONTROL", each an empty page, in the font
// perciva's window sets; built with the same Qt and the same flags.

#include <QApplication>
#include <QFont>
#include <QMainWindow>
#include <QTabWidget>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("bare"));
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    window.setFont(font);
    window.setGeometry(9, 114, 1437, 723);
    auto *tabs = new QTabWidget;
    for (const char *caption : {"INIT", "SLICER", "LOG", "CONTROL"})
        tabs->addTab(new QWidget, QString::fromLatin1(caption));
    window.setCentralWidget(tabs);
    window.show();
    return application.exec();
}
