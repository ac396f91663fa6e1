// perciva: lays out plate jobs for the workshop CNC machine and drives it.

#include "edition.h"
#include "unit1.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <utility>

namespace {

// Runs `work` once, at the turn of the event loop after the shown window
// was first exposed on the screen (and so drawn).
class AfterFirstExpose : public QObject {
public:
    AfterFirstExpose(QWindow &window, std::function<void()> work) : work_(std::move(work))
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && work_) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, std::exchange(work_, nullptr));
        }
        return false;
    }

private:
    std::function<void()> work_;
};

} // namespace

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
    // The Open dialog is made while the pupil first looks at the window,
    // once it is drawn, rather than at the first LOAD or EXECUTE.
    AfterFirstExpose prepare(*Form1.windowHandle(), [&dialogs] { dialogs.prepareOpenDialog(); });
    application.exec();
    return 0;
}
