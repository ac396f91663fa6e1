// perciva: lays out plate jobs for the workshop CNC machine and drives it.

#include "edition.h"
#include "keptstyle.h"
#include "schoolsettings.h"
#include "translations.h"
#include "unit1.h"

#include <QApplication>
#include <QScreen>
#include <QSettings>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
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
    // The pupils' language, before any window is made (the window takes its
    // words as it is built): the school's choice ("en", "fr"), or where it
    // makes none the desktop's. French on a French desktop, the program's
    // own English everywhere else.
    perciva::installTranslations(application, perciva::SchoolSettings::fromSystem().language());
    // The school's settings: the system's file, which pupils cannot change,
    // read now in the pupils' language, so that what it says of a setting it
    // cannot use is said in their words.
    const perciva::SchoolSettings school = perciva::SchoolSettings::fromSystem();
    perciva::EditionDialogs dialogs;
    perciva::TForm1 Form1(dialogs, school);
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
