// SAVE and LOAD of the full edition's job file. The lines themselves are
// built and read by fulljob.h; here the edits are read and written, the
// dialogs shown and the file written or read.

#include "unit2.h"

#include "errors.h"
#include "fulljob.h"
#include "jobio.h"
#include "jobrecords.h"
#include "jobcheck.h"
#include "jobwords.h"
#include "memoline.h"
#include "reducedplate.h"
#include "textlines.h"
#include "trackbar.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSlider>
#include <QStringList>

namespace perciva {

using namespace jobfile;

namespace {

std::string text(const QLineEdit *edit)
{
    return edit->text().toStdString();
}

QString qText(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Spaces go first, each edit written back only where its text changes, so
// that the origin edits run their chains as typing would.
void removeSpacesFromEdits(TFrame2 &f)
{
    for (QLineEdit *e : {f.xtrou, f.ytrou, f.xtroufin, f.ytroufin, f.ztrou, f.xtrou1, f.ytrou1,
                         f.xtroufin1, f.ytroufin1, f.ztrou1, f.xtrou2, f.ytrou2, f.xtroufin2,
                         f.ytroufin2, f.ztrou2, f.xorigin, f.yorigin, f.zedit}) {
        const QString spaceless = qText(removeSpaces(text(e)));
        if (spaceless != e->text())
            f.writeText(e, spaceless);
    }
}

std::optional<SlotValues> openSlotValues(const SlotControls &slot)
{
    if (!slot.x->isEnabled())
        return std::nullopt;
    return SlotValues{text(slot.x), text(slot.y), text(slot.x2), text(slot.y2), text(slot.z)};
}

FullJob jobOnScreen(const TFrame2 &f)
{
    const PlateValues plate{text(f.xorigin), text(f.yorigin), text(f.zedit),
                            f.TrackBar1->value(), f.TrackBar2->value()};
    return {plate, openSlotValues(f.slotHole1()), openSlotValues(f.slotHole2()),
            openSlotValues(f.slotCircle())};
}

// The folder, then the name (kept in `input`, "data" when none is given).
// Nothing when the folder dialog is cancelled.
std::optional<QString> askSavePath(TFrame2 &f)
{
    const std::optional<QString> folder =
        f.modal([&] { return f.dialogs().selectDirectory(f.OpenDialog1.filter); });
    if (!folder)
        return std::nullopt;
    const QString directory = folder->isEmpty() ? QStringLiteral(".") : *folder;
    f.input = f.modal([&] {
        return f.dialogs().inputBox(TFrame2::tr("Filename"), TFrame2::tr("Chose a filename for the file :"),
                                    QString());
    });
    if (f.input.isEmpty())
        f.input = QStringLiteral("data");
    // A name typed with the extension already has it: "job.tavex" is
    // written as job.tavex, not job.tavex.tavex.
    const QString extension = qText(kFullExtension);
    const bool hasExtension = f.input.size() > extension.size() && f.input.endsWith(extension);
    return directory + QLatin1Char('/') + f.input + (hasExtension ? QString() : extension);
}

QLineEdit *slotEdit(const TFrame2 &f, int slotIndex, Target target)
{
    const SlotControls slot =
        slotIndex == 0 ? f.slotHole1() : slotIndex == 1 ? f.slotHole2() : f.slotCircle();
    switch (target) {
    case Target::X:
        return slot.x;
    case Target::Y:
        return slot.y;
    case Target::Z:
        return slot.z;
    case Target::Width:
        return slot.x2;
    default:
        return slot.y2;
    }
}

void applyLoadStep(TFrame2 &f, const LoadStep &step)
{
    switch (step.target) {
    case Target::OriginX:
        return f.writeText(f.xorigin, qText(step.text));
    case Target::OriginY:
        return f.writeText(f.yorigin, qText(step.text));
    case Target::PlateZ:
        return f.writeText(f.zedit, qText(step.text));
    case Target::FarX:
        return f.writePosition(f.TrackBar1, step.position);
    case Target::FarY:
        return f.writePosition(f.TrackBar2, step.position);
    default:
        return f.writeText(slotEdit(f, step.slot, step.target), qText(step.text));
    }
}

// What the status line adds to "Saved <path>" of a job that does not fit
// the work area on screen: SAVE writes the edits as they stand.
QString overrunWords(const TFrame2 &f, const FullJob &job)
{
    const std::vector<std::string> overruns =
        workAreaOverruns(job, f.Shape1->width() / 2, f.Shape1->height() / 2);
    if (overruns.empty())
        return {};
    QStringList parts;
    for (const std::string &overrun : overruns)
        parts << qText(overrun);
    return QStringLiteral(" \u2014 ") + parts.join(QStringLiteral(", "))
         + (overruns.size() == 1 ? TFrame2::tr(": press OK to fit it")
                                 : TFrame2::tr(": press OK to fit them"));
}

// A pupil's plate from the Windows edition, laid out here as the pupil left
// it: the plate as NEW FILE leaves it (the file holds no far edges, so the
// work area is the whole plate), the circle and both hole slots closed, then
// the origin and plate Z, and each hole in its own slot, opened by NEW and
// fitted and drawn by OK, as the Windows edition drew it.
void importWindowsPlate(TFrame2 &f, const ReducedPlateFile &plate, QObject *sender)
{
    if (f.delcircle->isEnabled())
        f.delecircle(sender);
    while (f.xtrou->isEnabled())
        f.delClick(sender);
    f.newfile(sender);
    if (!plate.holes.empty()) {
        f.writeText(f.xorigin, qText(plate.originX));
        f.writeText(f.yorigin, qText(plate.originY));
        f.writeText(f.zedit, qText(plate.plateZ));
    }
    const SlotControls holeSlots[] = {f.slotHole1(), f.slotHole2()};
    for (std::size_t i = 0; i < plate.holes.size(); ++i) {
        const ReducedPlateHole &hole = plate.holes[i];
        f.trou(sender);
        f.writeText(holeSlots[i].x, qText(hole.x));
        f.writeText(holeSlots[i].y, qText(hole.y));
        f.writeInt(holeSlots[i].x2, hole.x2);
        f.writeInt(holeSlots[i].y2, hole.y2);
        f.writeInt(holeSlots[i].z, hole.z);
    }
    f.validate(sender);
}

QString importedWords(const QString &chosen, std::size_t holes)
{
    const QString name = QFileInfo(chosen).fileName();
    if (holes == 0)
        return QCoreApplication::translate("JobFiles", "Imported %1 from the Windows edition: no hole was open in it")
            .arg(name);
    return (holes == 1 ? QCoreApplication::translate("JobFiles", "Imported %1 from the Windows edition: 1 hole. "
                                                                 "SAVE makes the job for the machine")
                       : QCoreApplication::translate("JobFiles", "Imported %1 from the Windows edition: 2 holes. "
                                                                 "SAVE makes the job for the machine"))
        .arg(name);
}

} // namespace

void TFrame2::savefile(QObject *)
{
    removeSpacesFromEdits(*this);
    // Every conversion happens here, before any dialog: a refused value
    // stops SAVE with nothing asked and nothing written.
    const FullJob job = jobOnScreen(*this);
    const std::string bytes = joinLines(fullJobLines(job), kFullLineEnd);
    const std::optional<QString> path = askSavePath(*this);
    if (!path) {
        announce(tr("Nothing saved: no folder chosen"));
        return;
    }
    const bool replaced = writeJobFile(*path, bytes);
    announce((replaced ? tr("Saved %1 (replaced the file that was there)") : tr("Saved %1")).arg(*path)
             + overrunWords(*this, job));
}

void TFrame2::readfile(QObject *sender)
{
    const std::optional<QString> chosen =
        modal([&] { return dialogs().openFile(OpenDialog1.filter, OpenDialog1.fileName); });
    if (!chosen) {
        announce(tr("Nothing loaded: no file chosen"));
        return;
    }
    OpenDialog1.fileName = *chosen;

    // The file is read whole and closed before its first line is applied.
    const std::string bytes = readJobFile(*chosen);
    // A pupil's plate from the Windows edition is taken in as that plate,
    // never read line by line as if it were a job.
    if (const std::optional<ReducedPlateFile> plate = readReducedPlate(bytes)) {
        importWindowsPlate(*this, *plate, sender);
        announce(importedWords(*chosen, plate->holes.size()));
        return;
    }
    FullJobReader reader(jobfile::splitLines(bytes));
    // A line that is no number stops LOAD there; the status line says which.
    const auto stoppedAt = [&](Error &e) {
        if (e.status.empty())
            e.status = tr("line %1 of %2: ").arg(reader.lineNumber()).arg(*chosen).toStdString()
                     + e.message;
    };
    bool ended = false;
    try {
        ended = applyJob(reader, sender, *chosen);
    } catch (ConversionError &e) {
        stoppedAt(e);
        throw;
    }
    // What was loaded is no job SAVE writes: the status line says so, for
    // whoever would SAVE or EXECUTE it next.
    // (A file without end marker has said so already.)
    const JobCheck check = checkJob(bytes);
    if (ended && !check.isJob)
        announce(QCoreApplication::translate("JobFiles", "Loaded %1, but it is not a job saved by SAVE: %2")
                     .arg(*chosen, notAJobWords(check)));
}

bool TFrame2::applyJob(FullJobReader &reader, QObject *sender, const QString &chosen)
{
    while (const std::optional<LoadStep> step = reader.next()) {
        switch (step->kind) {
        case LoadStep::Kind::EndMarker:
            announce(tr("Loaded %1").arg(chosen));
            return true;
        case LoadStep::Kind::OpenCircle:
            openCircle();
            break;
        case LoadStep::Kind::Set:
            applyLoadStep(*this, *step);
            break;
        }
    }
    // No end marker: the text read goes to the memo (its beginning, when it is
    // long) and the slots are fitted.
    Memo1->appendPlainText(qText(memoLine(reader.loadText())));
    validate(sender);
    announce(tr("Loaded %1: not a whole job file, its text is in the loaded lines").arg(chosen));
    return false;
}

} // namespace perciva
