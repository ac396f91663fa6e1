// Connecting and disconnecting, the receive path and the log, EXIT.

#include "unit2.h"

#include "errors.h"
#include "lazserial.h"
#include "machinelink.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

namespace perciva {

namespace machine {

SendOutcome send(TLazSerial &port, const Tokens &tokens)
{
    if (tokens.empty())
        return SendOutcome::NothingToSend;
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
    f.Panel2->setText(QString::fromStdString(waitingText(outcome)));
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

} // namespace machine

void TFrame2::Test(QObject *)
{
    if (Button8->text() == QLatin1String("READY")) {
        Button9->setEnabled(true);
        machine::wipeTrace(*Shape4);
        machine::enableJogControls(*this, true);
        Button8->setText(QStringLiteral("DISCONNECT"));
        xhere = 0;
        yhere = 0;
        zhere = 40;
        modal([&] { LazCom->ShowSetupDialog(dialogs()); });
        // OK closes an open port first, which may find the line stalled.
        machine::raiseFault(*LazCom);
        // Opens with whatever the component holds now, OK or Cancel.
        LazCom->SetActive(true);
        LazCom->Open();
    } else {
        machine::wipeTrace(*Shape4);
        machine::enableJogControls(*this, false);
        Button8->setText(QStringLiteral("READY"));
        xhere = 0;
        yhere = 0;
        zhere = 40;
        LazCom->Close();
        LazCom->SetActive(false);
        machine::raiseFault(*LazCom);
    }
}

void TFrame2::LazComRxData(QObject *)
{
    if (LazCom->DataAvailable()) {
        machine::leaveWaiting(*this);
        appendToLog(LazCom->ReadData());
    }
    // The component closed a line that broke; say what happened.
    machine::raiseFault(*LazCom);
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
