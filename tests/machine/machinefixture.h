#pragma once
// The machine's side of the serial line for end-to-end tests: a real
// pseudo-terminal whose master end the test reads and writes, and the
// program connected to its slave end through the (scripted) port-settings
// dialog.

#include "fixture.h"
#include "lazserial.h"
#include "testpty.h"

#include <QAbstractButton>
#include <QByteArray>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QCoreApplication>
#include <QTest>
#include <optional>

namespace perciva::testing {

inline SerialSettings settingsFor(const QString &device)
{
    SerialSettings s;
    s.device = device;
    return s;
}

// A user click on a button, or on a radio button's label.
inline void click(QAbstractButton *button)
{
    if (qobject_cast<QRadioButton *>(button))
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
    else
        QTest::mouseClick(button, Qt::LeftButton);
}

// READY, with OK in the port-settings dialog naming the device.
inline void connectTo(Program &p, const QString &device)
{
    p.dialogs.portAnswers.push_back(settingsFor(device));
    click(p.f.Button8);
}

// EXECUTE on the SLICER tab, `path` chosen in the Open dialog (nothing: the
// dialog cancelled); a file that is no job is sent all the same ("Send it"),
// or not (`sendAnyway` false).
inline void execute(Program &p, const std::optional<QString> &path, bool sendAnyway = true)
{
    p.f.PageControl1->setCurrentWidget(p.f.TabSheet1);
    p.dialogs.fileAnswers.push_back(path);
    p.dialogs.questionAnswers = {sendAnyway};
    click(p.f.ToggleBox1);
    p.dialogs.questionAnswers.clear();
}

// EXIT on the SLICER tab, pressed from inside the event loop as a person
// presses it: true when it ended the loop within `boundMs` (otherwise the
// loop is ended as failed).
inline bool exitEndsTheEventLoop(Program &p, int boundMs)
{
    p.f.PageControl1->setCurrentWidget(p.f.TabSheet1);
    QTimer::singleShot(0, p.f.SpeedButton4, [&p] { click(p.f.SpeedButton4); });
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, qApp, [] { QCoreApplication::exit(1); });
    guard.start(boundMs);
    return QCoreApplication::exec() == 0;
}

// The program on the CONTROL tab, connected to a fresh pseudo-terminal.
struct Connected : Program {
    Pty pty;
    Connected()
    {
        f.PageControl1->setCurrentWidget(f.TabSheet3);
        connectTo(*this, pty.path);
    }
};

} // namespace perciva::testing
