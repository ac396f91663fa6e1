// perciva: lays out plate jobs for the workshop CNC machine and drives it.

#include "edition.h"
#include "keptstyle.h"
#include "translations.h"
#include "unit1.h"

#include <QApplication>
#include <QScreen>
#include <QSettings>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    // French on a French desktop, the program's own English everywhere else.
    // (A school's choice of language, once it has one, is the second
    // argument: "fr", "en", or empty for the desktop's.)
    perciva::installTranslations(application);
    perciva::keepStandardIcons();
    // perciva writes no settings anywhere, so that however it ends (EXIT,
    // Abort, a signal, a crash) nothing of it is left behind. Qt's file
    // dialogs keep their history (the folders last visited) in the user's
    // settings (~/.config/QtProject.conf): here the user's settings are in a
    // folder that cannot exist, below the null device, so Qt reads none and
    // writes none; the folder a dialog last visited is remembered while
    // the program runs. (On
    // Windows the native settings are the registry, which has no path.)
#ifndef Q_OS_WIN
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, QStringLiteral("/dev/null"));
#endif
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
    // Once it is drawn, while the pupil looks at it, the dialogs and tabs get
    // ready a step at a time: the icons, the serial devices, the dialogs and
    // tabs drawn once.
    Form1.prepareAheadOnceDrawn();
    application.exec();
    return 0;
}
