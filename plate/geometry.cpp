// The work area: origin edits, track bars and the width and height edits.
// Each write below that changes a value runs that control's change handler at
// once, nested inside the write; every value is read from its control again
// at each step.

#include "unit2.h"

#include "accessibility.h"
#include "platemath.h"
#include "trackbar.h"

#include <QLineEdit>
#include <QSlider>

namespace perciva {

using namespace layout;
using namespace plate;

void TFrame2::xoriginchange(QObject *sender)
{
    if (xorigin->text().isEmpty())
        writeText(xorigin, QStringLiteral("0"));
    if (readInt(xorigin) > kMaxOriginX)
        writeInt(xorigin, kMaxOriginX);
    writeMinimum(TrackBar1, readInt(xorigin));
    setLeft(Shape1, workAreaLeft(readInt(xorigin)));
    setLeft(TrackBar1, trackBarXLeft(readInt(xorigin)));
    setWidth(TrackBar1, trackBarXWidth(readInt(xorigin)));
    xbar(sender);
}

void TFrame2::yoriginchange(QObject *sender)
{
    if (yorigin->text().isEmpty())
        writeText(yorigin, QStringLiteral("0"));
    if (readInt(yorigin) > kMaxOriginY)
        writeInt(yorigin, kMaxOriginY);
    writeMinimum(TrackBar2, readInt(yorigin));
    setTop(Shape1, workAreaTop(readInt(yorigin)));
    setTop(TrackBar2, trackBarYTop(readInt(yorigin)));
    setHeight(TrackBar2, trackBarYHeight(readInt(yorigin)));
    ybar(sender);
}

void TFrame2::xbar(QObject *)
{
    writeInt(Edit1, std::int64_t{TrackBar1->value()} - readInt(xorigin));
}

void TFrame2::ybar(QObject *)
{
    writeInt(Edit2, std::int64_t{TrackBar2->value()} - readInt(yorigin));
}

void TFrame2::xchange(QObject *sender)
{
    if (Edit1->text().isEmpty())
        writeText(Edit1, QStringLiteral("0"));
    if (readInt(Edit1) > kPlateWidthMm)
        writeInt(Edit1, kPlateWidthMm);
    setWidth(Shape1, std::int64_t{kPixelsPerMm} * readInt(Edit1));
    validate(sender);
}

void TFrame2::ychange(QObject *sender)
{
    if (Edit2->text().isEmpty())
        writeText(Edit2, QStringLiteral("0"));
    if (readInt(Edit2) > kPlateHeightMm)
        writeInt(Edit2, kPlateHeightMm);
    setHeight(Shape1, std::int64_t{kPixelsPerMm} * readInt(Edit2));
    validate(sender);
}

void TFrame2::centerClick(QObject *)
{
    writeText(xorigin, QStringLiteral("67"));
    writeText(yorigin, QStringLiteral("37"));
    writePosition(TrackBar1, 202);
    writePosition(TrackBar2, 112);
    announce(accessibility::workAreaText(Shape1));
}

} // namespace perciva
