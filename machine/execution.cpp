// The built-in test programs (START) and EXECUTE of a job file.

#include "unit2.h"

#include "errors.h"
#include "jobcheck.h"
#include "jobio.h"
#include "jobwords.h"
#include "lazserial.h"
#include "machinelink.h"
#include "record.h"
#include "reducedplate.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

namespace perciva {

void TFrame2::Button9Click(QObject *)
{
    machine::enterWaiting(*this);
    machine::Tokens tokens;
    if (RadioButton1->isChecked())
        tokens = {"t1"};
    else if (RadioButton2->isChecked())
        tokens = {"t2"};
    else if (RadioButton3->isChecked())
        tokens = {"t3"};
    else if (RadioButton4->isChecked())
        tokens = {"t4"};
    else if (RadioButton5->isChecked())
        tokens = {"t5"};
    else if (RadioButton6->isChecked())
        tokens = machine::textTokens(Edit3->text().toUtf8().toStdString());
    // The record names the test by its caption and its command.
    std::string test;
    for (const QRadioButton *option : {RadioButton1, RadioButton2, RadioButton3, RadioButton4, RadioButton5})
        if (option->isChecked())
            test = option->text().toStdString() + " (" + tokens.front() + ")";
    if (RadioButton6->isChecked())
        test = "TEXT \"" + Edit3->text().toStdString() + "\"";
    const bool connected = LazCom->Active();
    try {
        machine::showWhatWasSent(*this, machine::send(*LazCom, tokens));
    } catch (const SerialError &error) {
        machine::record("START " + test + ": stopped: " + error.message, machine::RecordLevel::Warning);
        throw;
    }
    machine::record("START " + test + (connected ? std::string() : ": not connected, nothing sent"));
}

void TFrame2::RadioButton6Change(QObject *)
{
    Edit3->setEnabled(RadioButton6->isChecked());
}

void TFrame2::ToggleBox1Click(QObject *)
{
    const std::optional<QString> chosen =
        modal([&] { return dialogs().openFile(OpenDialog1.filter, OpenDialog1.fileName); });
    if (!chosen) {
        announce(tr("Nothing sent: no file chosen"));
        return;
    }
    OpenDialog1.fileName = *chosen;

    // The file's bytes as they are (the reading LOAD uses): a line goes out
    // exactly as it is stored.
    const QByteArray file = jobfile::readJobBytes(*chosen);
    const std::string_view lines(file.constData(), std::size_t(file.size()));

    // A pupil's plate from the Windows edition is no job: it never goes out,
    // and the teacher is told how to make the job from it.
    const std::string path = QFileInfo(*chosen).absoluteFilePath().toStdString();
    if (jobfile::readReducedPlate(lines)) {
        machine::record(machine::executeRecord(path, 0, machine::jobLineCount(lines), machine::ExecuteEnd::WindowsPlate));
        refuseWindowsPlate(*chosen);
        return;
    }

    // The machine takes every line as a command: a file SAVE could not have
    // written goes out only when the user says so.
    const jobfile::JobCheck check = jobfile::checkJob(lines);
    if (!check.isJob && !sendAnyway(*chosen, check)) {
        machine::record(machine::executeRecord(path, 0, machine::jobLineCount(lines), machine::ExecuteEnd::Cancelled));
        announce(tr("Nothing sent: %1 is not a job file").arg(*chosen));
        return;
    }
    const QString notAJob = check.isJob ? QString() : tr(" (not a job file)");

    // Without an open port nothing goes out, and the log says so.
    if (!LazCom->Active()) {
        machine::record(
            machine::executeRecord(path, 0, machine::jobLineCount(lines), machine::ExecuteEnd::NotConnected));
        addLogLine(QString::fromStdString(machine::unsentJobLogText(lines)));
        announce(tr("Nothing sent: not connected"));
        return;
    }

    // The job goes out in pieces of whole lines, each framed into the same
    // buffer and written at once: as fast as the line takes the bytes, with
    // each wait bounded by the line's progress. The window goes on drawing
    // meanwhile; what the user does waits until the last byte.
    std::string piece;
    std::size_t at = 0;
    const qint64 out = holdingActions([&] {
        return LazCom->WriteWhileDrawing([&]() -> std::optional<std::string_view> {
            if (at >= lines.size())
                return std::nullopt;
            const std::size_t end = machine::jobPieceEnd(lines, at);
            piece.resize(end - at + 1);
            piece.resize(machine::frameJobFile(lines.substr(at, end - at), piece.data()));
            at = end;
            return std::string_view(piece);
        });
    });
    // The lines that went out; when the line stalled or broke part way, the
    // log says how many did not.
    std::optional<std::string> fault = LazCom->takeFault();
    const std::size_t sent =
        fault ? machine::linesOut(lines, std::size_t(std::max<qint64>(out, 0))) : machine::jobLineCount(lines);
    addLogLine(QString::fromStdString(machine::jobLogText(lines, sent)));
    const std::size_t total = machine::jobLineCount(lines);
    if (fault)
        machine::record(machine::executeRecord(path, sent, total, machine::ExecuteEnd::Stopped, *fault),
                        machine::RecordLevel::Warning);
    else
        machine::record(machine::executeRecord(path, sent, total, machine::ExecuteEnd::Whole));
    if (fault) {
        // The error box tells why; the status line what went out before.
        SerialError error(*fault, tr("Stopped: %1 of %2 lines of %3 sent%4")
                                      .arg(sent)
                                      .arg(total)
                                      .arg(*chosen, notAJob)
                                      .toStdString());
        error.statusIsWhole = true;
        throw error;
    }
    announce(tr("Sent %1 lines of %2%3").arg(total).arg(*chosen, notAJob));
}

bool TFrame2::sendAnyway(const QString &chosen, const jobfile::JobCheck &check)
{
    const QString text =
        QCoreApplication::translate("Execution",
                                    "\"%1\" is not a job file saved by SAVE: %2.\n\n"
                                    "The machine takes every line it is sent as a command. Send it all the same?")
            .arg(chosen, jobfile::notAJobWords(check));
    return modal([&] {
        return dialogs().question(text, tr("Send it"), tr("Cancel"));
    });
}

// EXECUTE's outcome for a plate from the Windows edition: nothing sent.
void TFrame2::refuseWindowsPlate(const QString &chosen)
{
    modal([&] {
        dialogs().showMessage(
            QCoreApplication::translate(
                "Execution",
                "\"%1\" is a plate from the Windows edition, not a job: nothing was sent.\n\n"
                "The machine needs a job. To make one, LOAD this file, then SAVE: "
                "EXECUTE the file that SAVE writes.")
                .arg(chosen));
        return true;
    });
    announce(QCoreApplication::translate("Execution",
                                         "Nothing sent: %1 is a plate from the Windows edition. "
                                         "LOAD it, then SAVE, and EXECUTE the saved job")
                 .arg(chosen));
}

void TFrame2::ToggleBox1Change(QObject *) {}

} // namespace perciva
