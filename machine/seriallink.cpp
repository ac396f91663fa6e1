// Connecting and disconnecting, the receive path and the log, EXIT.

#include "unit2.h"

#include "errors.h"
#include "lazserial.h"
#include "machinelink.h"
#include "portdialogs.h"
#include "record.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

namespace perciva {

namespace machine {

SendOutcome send(TLazSerial &port, const Tokens &tokens)
{
    if (tokens.empty())
        return port.Active() ? SendOutcome::NothingToSend : SendOutcome::NothingToSendNotConnected;
    if (!port.Active())
        return SendOutcome::NotConnected;
    port.WriteData(frameTokens(tokens));
    raiseFault(port);
    return SendOutcome::Sent;
}

void raiseFault(TLazSerial &port)
{
    if (std::optional<std::string> fault = port.takeFault())
        throw SerialError(*fault);
}

void enableJogControls(TFrame2 &f, bool enabled)
{
    for (QWidget *control :
         {f.Button2, f.Button3, f.Button4, f.Button5, f.ToggleBox2, f.Button6, f.Button7})
        control->setEnabled(enabled);
}

void enterWaiting(TFrame2 &f)
{
    showWhatWasSent(f, SendOutcome::Sent);
    // The panel covers the jog pad and START is greyed: the keyboard must
    // not go on pressing the button under the panel, nor pass from START to
    // the next control (a position edit, which would take the keys typed
    // while waiting). "Stop waiting" takes the focus instead.
    QWidget *focus = QApplication::focusWidget();
    const bool covered = focus && (f.Panel1->isAncestorOf(focus) || focus == f.Button9);
    f.Panel2->show();
    if (covered)
        f.stopwaiting->setFocus();
    f.Button9->setEnabled(false);
}

void showWhatWasSent(TFrame2 &f, SendOutcome outcome)
{
    // The words are the line's, each of them in the translation.
    [[maybe_unused]] static const char *const reasons[] = {
        QT_TRANSLATE_NOOP("perciva::TFrame2", "Not connected: nothing was sent"),
        QT_TRANSLATE_NOOP("perciva::TFrame2", "At the edge of the plate: nothing was sent"),
        QT_TRANSLATE_NOOP("perciva::TFrame2", "At the edge of the plate and not connected: nothing was sent")};
    const std::string reason = nothingSentReason(outcome);
    f.Panel2->setText(reason.empty() ? TFrame2::tr("Waiting for task end")
                                     : TFrame2::tr("Waiting for task end") + QLatin1Char('\n')
                                           + TFrame2::tr(reason.c_str()));
}

void leaveWaiting(TFrame2 &f)
{
    f.Button9->setEnabled(true);
    f.Panel2->hide();
}

void appendAtEnd(QPlainTextEdit &log, const QString &text, const std::function<int()> &dropOldest)
{
    if (text.isEmpty())
        return;
    QScrollBar *vertical = log.verticalScrollBar();
    QScrollBar *horizontal = log.horizontalScrollBar();
    const bool followEnd = vertical->value() == vertical->maximum();
    const int top = vertical->value();
    const int left = horizontal->value();
    const QTextCursor user = log.textCursor();
    const int anchor = user.anchor();
    const int position = user.position();

    QTextCursor end(log.document());
    end.movePosition(QTextCursor::End);
    end.insertText(text);

    // A caret or selection touching the end would have moved with the text.
    const QTextCursor moved = log.textCursor();
    if (moved.anchor() != anchor || moved.position() != position) {
        QTextCursor kept(log.document());
        kept.setPosition(anchor);
        kept.setPosition(position, QTextCursor::KeepAnchor);
        log.setTextCursor(kept);
    }
    const int fewer = dropOldest ? dropOldest() : 0;
    horizontal->setValue(left);
    vertical->setValue(followEnd ? vertical->maximum() : std::max(0, top - fewer));
}

namespace {

QRect onScreen(const QWidget *w)
{
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

} // namespace

SimulatorStart simulatorStart(const TFrame2 &f)
{
    SimulatorStart start;
    start.on = f.ToggleBox2->isChecked();
    start.x = f.xhere;
    start.y = f.yhere;
    start.z = f.zhere;
    start.window = f.window()->frameGeometry();
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        start.windowId = f.window()->winId();
    // The CONTROL tab's controls and the tabs above them.
    QRect shown;
    const QWidget *box = f.Panel1->parentWidget();
    for (const QObject *child : box->children()) {
        const auto *control = qobject_cast<const QWidget *>(child);
        if (control && control->isVisibleTo(box))
            shown |= onScreen(control);
    }
    start.controls = QRect(start.window.topLeft(), shown.bottomRight());
    start.pad = onScreen(f.Panel1);
    return start;
}

void showStarting(TFrame2 &f, bool starting)
{
    const QCursor *pointer = QApplication::overrideCursor();
    const bool busy = pointer && pointer->shape() == Qt::BusyCursor;
    if (starting) {
        f.announce(TFrame2::tr("Starting the virtual machine\u2026"));
        if (!busy)
            QApplication::setOverrideCursor(Qt::BusyCursor);
    } else if (busy) {
        QApplication::restoreOverrideCursor();
    }
}

QString readyText(const SimulatorStart &start)
{
    return TFrame2::tr("Virtual machine ready: %1, tool at X %2, Y %3, Z %4 mm")
        .arg(start.on ? TFrame2::tr("on") : TFrame2::tr("off"))
        .arg(start.x)
        .arg(start.y)
        .arg(start.z);
}

namespace {

// The record's line of a connect that failed: the device and why, then the
// error goes on to the error box.
[[noreturn]] void recordFailedConnect(const QString &device, const SerialError &error)
{
    record("connect " + device.toStdString() + ": not opened: " + error.message, RecordLevel::Warning);
    throw;
}

} // namespace

} // namespace machine

void TFrame2::Test(QObject *)
{
    if (Button8->text() == tr("READY")) {
        Button9->setEnabled(true);
        machine::wipeTrace(*Shape4);
        machine::enableJogControls(*this, true);
        Button8->setText(tr("DISCONNECT"));
        xhere = 0;
        yhere = 0;
        zhere = 40;
        modal([&] {
            if (PortDialogs *port = portDialogs())
                LazCom->ShowSetupDialog(*port);
        });
        // OK closes an open port first, which may find the line stalled.
        machine::raiseFault(*LazCom);
        // Opens with whatever the component holds now, OK or Cancel. A
        // virtual machine starts as the panel shows the machine, beside the
        // window, in the background: LazComStartEnded follows.
        LazCom->setSimulatorStart(machine::simulatorStart(*this));
        const QString device = LazCom->settings().device;
        try {
            LazCom->SetActive(true);
            LazCom->Open();
        } catch (const SerialError &error) {
            machine::recordFailedConnect(device, error);
        }
        if (LazCom->Starting())
            machine::showStarting(*this, true);
        else if (LazCom->Active())
            machine::record("connect " + device.toStdString() + ": opened");
    } else {
        machine::wipeTrace(*Shape4);
        machine::enableJogControls(*this, false);
        Button8->setText(tr("READY"));
        xhere = 0;
        yhere = 0;
        zhere = 40;
        const bool connected = LazCom->Active() || LazCom->Starting();
        machine::record("disconnect " + LazCom->settings().device.toStdString()
                        + (connected ? "" : ": was not connected"));
        LazCom->Close();
        LazCom->SetActive(false);
        machine::raiseFault(*LazCom);
    }
}

void TFrame2::LazComStartEnded(QObject *)
{
    if (LazCom->Starting())
        return; // a newer start is under way
    machine::showStarting(*this, false);
    try {
        machine::raiseFault(*LazCom);
    } catch (const SerialError &error) {
        if (LazCom->settings().virtualMachine())
            machine::recordFailedConnect(LazCom->settings().device, error);
        throw;
    }
    if (!LazCom->settings().virtualMachine()) {
        announce(tr("Virtual machine not started: another device was chosen"));
        return;
    }
    if (!LazCom->Active()) {
        announce(tr("Not connected: the virtual machine was stopped before it started"));
        return;
    }
    machine::record("connect " + LazCom->settings().device.toStdString() + ": opened");
    // It started as the panel showed the machine then; O/I pressed meanwhile
    // went nowhere.
    const machine::SimulatorStart &started = LazCom->simulatorStart();
    QString text = machine::readyText(started);
    if (started.on != ToggleBox2->isChecked())
        text += tr("; O/I was pressed while it started: press O/I twice to send what it shows");
    announce(text);
}

void TFrame2::LazComRxData(QObject *)
{
    if (LazCom->DataAvailable()) {
        machine::leaveWaiting(*this);
        appendToLog(LazCom->ReadData());
    }
    // The component closed a line that broke; say what happened.
    try {
        machine::raiseFault(*LazCom);
    } catch (const SerialError &error) {
        machine::record("connection lost on " + LazCom->settings().device.toStdString() + ": " + error.message,
                        machine::RecordLevel::Warning);
        throw;
    }
}

void TFrame2::stopwaitingClick(QObject *)
{
    machine::leaveWaiting(*this);
}

void TFrame2::close(QObject *)
{
    // The event loop ends; the window, the frame and LazCom go with it. The
    // port is closed here, so that a line that stalls with output left to
    // send is told of before the window goes.
    QCoreApplication::quit();
    if (LazCom->Active() || LazCom->Starting())
        machine::record("disconnect " + LazCom->settings().device.toStdString() + " at EXIT");
    LazCom->Close();
    machine::raiseFault(*LazCom);
}

void TFrame2::TabSheet3Show(QObject *) {}

void TFrame2::Panel1Click(QObject *) {}

void TFrame2::appendToLog(const QByteArray &bytes)
{
    replyLog.received(*Memo2, bytes);
}

void TFrame2::addLogLine(const QString &line)
{
    replyLog.addLine(*Memo2, line);
}

} // namespace perciva
