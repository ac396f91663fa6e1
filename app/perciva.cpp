// perciva: lays out plate jobs for the workshop CNC machine and drives it.

#include "edition.h"
#include "unit1.h"

#include <QApplication>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    // perciva keeps nothing in the user's home folder. Qt's file dialogs
    // keep their history (the folders last visited) in the user's settings
    // (~/.config/QtProject.conf): here they go to a folder of this run in
    // the temporary folder, removed when the program ends.
    QTemporaryDir qtSettings;
    if (qtSettings.isValid()) {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, qtSettings.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, qtSettings.path());
    }
    perciva::EditionDialogs dialogs;
    perciva::TForm1 Form1(dialogs);
    dialogs.setParent(&Form1);
    // On a screen too small for the window, the window fits the screen and
    // the frame scrolls inside it.
    QScreen *screen = QGuiApplication::screenAt(perciva::TForm1::kDesigned.topLeft());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen)
        Form1.fitInto(screen->availableGeometry());
    Form1.show();
    // The window takes the keyboard as it opens, as a window manager gives
    // it; without one (a bare X server) nothing else would.
    Form1.activateWindow();
    application.exec();
    return 0;
}
