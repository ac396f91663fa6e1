// SAVE and LOAD of the reduced edition: always the file "./test.txt" in the
// working directory, no dialog.

#include "unit2.h"

#include "jobio.h"
#include "reducedjob.h"
#include "textlines.h"

#include <QDir>
#include <QFileInfo>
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
    // Filled by position, so the order x, y, x2, y2, z must match the members of ReducedHole.
    return {text(slot.x), text(slot.y), text(slot.x2), text(slot.y2), text(slot.z)};
}

QString fileName()
{
    return QString::fromLatin1(kReducedJobFile);
}

// The file as the status line names it: its whole path, written as the
// system writes paths (C:\Users\anna\test.txt on Windows).
QString filePath()
{
    // The relative name is resolved against the working directory at the moment of the call.
    return QDir::toNativeSeparators(QFileInfo(fileName()).absoluteFilePath());
}

} // namespace

// Spaces are removed in the edits themselves before any text is collected, so the window and the
// file agree. The edits stay changed even if the save is then refused.
void TFrame2::savefile(QObject *)
{
    for (QLineEdit *e : {xtrou, ytrou, xtroufin, ytroufin, ztrou, xtrou1, ytrou1, xtroufin1,
                         ytroufin1, ztrou1, xorigin, yorigin, zedit})
        writeText(e, e->text().remove(QLatin1Char(' ')));

    const ReducedPlate plate{text(xorigin), text(yorigin), text(zedit)};
    // Holds only enabled holes; with hole 2 alone enabled, it is the first entry.
    std::vector<ReducedHole> open;
    if (xtrou->isEnabled())
        open.push_back(holeTexts(slotHole1()));
    if (xtrou1->isEnabled())
        open.push_back(holeTexts(slotHole2()));
    // The job text is built before writeJobFile runs, so a refusal there leaves the file
    // untouched, and an exception from either call skips the "Saved" message.
    writeJobFile(fileName(), reducedJobText(plate, open));
    announce(tr("Saved %1").arg(filePath()));
}

void TFrame2::readfile(QObject *sender)
{
    // The file is read whole and closed before its first line is applied.
    ReducedJobReader reader(splitLines(readJobFile(fileName())));
    const SlotControls holes[] = {slotHole1(), slotHole2()};
    while (const std::optional<ReducedLoadStep> step = reader.next()) {
        // Looked up for every step, even one that sets an origin, so the slot must always be 0 or
        // 1.
        const SlotControls &slot = holes[step->slot];
        const QString text = QString::fromUtf8(step->text.data(), qsizetype(step->text.size()));
        switch (step->field) {
        case ReducedField::None:
            break;
        case ReducedField::OriginX:
            writeText(xorigin, text);
            break;
        case ReducedField::OriginY:
            writeText(yorigin, text);
            break;
        case ReducedField::PlateZ:
            writeText(zedit, text);
            break;
        case ReducedField::X:
            writeText(slot.x, text);
            break;
        case ReducedField::Y:
            writeText(slot.y, text);
            break;
        case ReducedField::Depth:
            writeText(slot.z, text);
            break;
        case ReducedField::Width:
            // The step holds the far edge, not the width: with 350 read and 100 in the origin
            // edit, 250 is written. The origin step must therefore have been applied already. The
            // subtraction is done in 64 bits.
            writeInt(slot.x2, std::int64_t{step->value} - readInt(xorigin));
            break;
        case ReducedField::Height:
            writeInt(slot.y2, std::int64_t{step->value} - readInt(yorigin));
            break;
        }
    }
    // Asked once the steps have run out. Without the end marker, the values already written stay
    // in the edits; validate runs and the message says the job is not whole.
    const bool whole = reader.endMarkerMet();
    if (!whole)
        validate(sender);
    announce((whole ? tr("Loaded %1") : tr("Loaded %1: not a whole job file")).arg(filePath()));
}

} // namespace perciva
