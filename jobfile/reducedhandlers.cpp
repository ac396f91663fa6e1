// SAVE and LOAD of the reduced edition: always the file "./test.txt" in the
// working directory, no dialog.

#include "unit2.h"

#include "jobio.h"
#include "jobrecords.h"
#include "reducedjob.h"
#include "textlines.h"
#include "wholenumber.h"

#include <QLineEdit>

namespace perciva {

using namespace jobfile;

namespace {

std::string text(const QLineEdit *edit)
{
    return edit->text().toStdString();
}

ReducedHole holeTexts(const SlotControls &slot)
{
    return {text(slot.x), text(slot.y), text(slot.x2), text(slot.y2), text(slot.z)};
}

QString fileName()
{
    return QString::fromLatin1(kReducedJobFile);
}

} // namespace

void TFrame2::savefile(QObject *)
{
    for (QLineEdit *e : {xtrou, ytrou, xtroufin, ytroufin, ztrou, xtrou1, ytrou1, xtroufin1,
                         ytroufin1, ztrou1, xorigin, yorigin, zedit})
        writeText(e, e->text().remove(QLatin1Char(' ')));

    const ReducedPlate plate{text(xorigin), text(yorigin), text(zedit)};
    std::vector<ReducedHole> open;
    if (xtrou->isEnabled())
        open.push_back(holeTexts(slotHole1()));
    if (xtrou1->isEnabled())
        open.push_back(holeTexts(slotHole2()));
    writeJobFile(fileName(), reducedJobText(plate, open));
}

void TFrame2::readfile(QObject *sender)
{
    const std::vector<std::string> lines = splitLines(readJobFile(fileName()));

    const SlotControls holes[] = {slotHole1(), slotHole2()};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string &line = lines[i];
        // The end marker is recognised before the line is applied, so that
        // the one-line file of a job with no open slot loads as nothing.
        if (line == kEndMarker)
            return;
        const ReducedAction action = reducedLoadAction(int(i) + 1);
        const SlotControls &slot = holes[action.slot];
        const QString value = QString::fromUtf8(line.data(), qsizetype(line.size()));
        switch (action.field) {
        case ReducedField::None:
            break;
        case ReducedField::OriginX:
            writeText(xorigin, value);
            break;
        case ReducedField::OriginY:
            writeText(yorigin, value);
            break;
        case ReducedField::PlateZ:
            writeText(zedit, value);
            break;
        case ReducedField::X:
            writeText(slot.x, value);
            break;
        case ReducedField::Y:
            writeText(slot.y, value);
            break;
        case ReducedField::Depth:
            writeInt(slot.z, std::int64_t{strToInt(line)} - strToInt(lines[action.plateZLine - 1]));
            break;
        case ReducedField::Width:
            writeInt(slot.x2, std::int64_t{strToInt(line)} - readInt(xorigin));
            break;
        case ReducedField::Height:
            writeInt(slot.y2, std::int64_t{strToInt(line)} - readInt(yorigin));
            break;
        }
    }
    validate(sender);
}

} // namespace perciva
