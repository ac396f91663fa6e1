// The control panel: jog pad and its trace, Z up and down, O/I, CLEAR.

#include "unit2.h"

#include "lazserial.h"
#include "machinelink.h"
#include "record.h"

#include <QPainter>

namespace perciva {

namespace machine {

namespace {

// The trace's picture: a white bitmap of the control's size, made at its
// first use, kept between drawings.
QImage &picture(TImage &trace)
{
    QImage &image = trace.picture();
    // A resized control gets a fresh white bitmap, so the moves drawn until then are gone.
    if (image.size() != trace.size()) {
        image = QImage(trace.size(), QImage::Format_RGB32);
        image.fill(Qt::white);
    }
    return image;
}

} // namespace

void wipeTrace(TImage &trace)
{
    QImage &image = picture(trace);
    {
        QPainter painter(&image);
        painter.setPen(QPen(Qt::white, 5));
        painter.setBrush(Qt::white);
        painter.drawRect(0, 0, trace.width(), trace.height());
    }
    trace.update();
}

void clearTrace(TImage &trace)
{
    picture(trace).fill(Qt::white);
    // Filling the bitmap does not redraw the control; wipeTrace requests that.
    wipeTrace(trace);
}

void drawMove(TImage &trace, int xhere, int yhere, JogStep step)
{
    QImage &image = picture(trace);
    {
        QPainter painter(&image);
        painter.setPen(QPen(Qt::black, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // Both ends use the same scale, so moves join up: a step of 5 from xhere 10 ends at 15
        // times the scale, where the next one starts.
        const QPoint from(kTracePixelsPerMm * xhere, kTracePixelsPerMm * yhere);
        painter.drawLine(from, from + kTracePixelsPerMm * QPoint(step.dx, step.dy));
    }
    trace.update();
}

} // namespace machine

void TFrame2::ButtonClick(QObject *sender)
{
    machine::enterWaiting(*this);
    const machine::JogStep step = machine::jogStep(sender->property("Tag").toInt(), xhere, yhere);
    // A SerialError thrown here leaves the trace and the position as they were.
    machine::showWhatWasSent(*this, machine::send(*LazCom, machine::jogTokens(step)));
    // Drawn before the counters advance, because drawMove takes the starting point of the move.
    machine::drawMove(*Shape4, xhere, yhere, step);
    xhere += step.dx;
    yhere += step.dy;
    writeInt(positiononx, xhere);
    writeInt(positionony, yhere);
    writeInt(positiononz, zhere);
}

void TFrame2::Button2Click(QObject *)
{
    machine::send(*LazCom, {"z", "5"});
}

void TFrame2::Button3Click(QObject *)
{
    machine::send(*LazCom, {"z", "-5"});
}

void TFrame2::ToggleBox2Change(QObject *)
{
    if (ToggleBox2->isChecked()) {
        // The text changes before the send, so it shows the new state even when the send throws.
        writeText(ONOFF, QStringLiteral("True"));
        machine::send(*LazCom, {"i"});
    } else {
        writeText(ONOFF, QStringLiteral("False"));
        machine::send(*LazCom, {"o"});
    }
}

void TFrame2::clearcanva(QObject *)
{
    machine::clearTrace(*Shape4);
    machine::enableJogControls(*this, true);
    Button8->setText(tr("READY"));
    // With both counters at 0 the next move is drawn from the top left corner again.
    xhere = 0;
    yhere = 0;
    zhere = 40;
    // Recorded before the send, so the entry exists even if the send throws.
    machine::record(LazCom->Active() ? "CLEAR" : "CLEAR: not connected, nothing sent");
    machine::send(*LazCom, {"r"});
}

} // namespace perciva
