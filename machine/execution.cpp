// The built-in test programs (START) and EXECUTE of a job file.

#include "unit2.h"

#include "errors.h"
#include "jobio.h"
#include "lazserial.h"
#include "machinelink.h"

#include <QLineEdit>
#include <QRadioButton>

namespace perciva {

void TFrame2::Button9Click(QObject *)
{
    machine::enterWaiting(*this);
    if (RadioButton1->isChecked())
        machine::send(*LazCom, {"t1"});
    else if (RadioButton2->isChecked())
        machine::send(*LazCom, {"t2"});
    else if (RadioButton3->isChecked())
        machine::send(*LazCom, {"t3"});
    else if (RadioButton4->isChecked())
        machine::send(*LazCom, {"t4"});
    else if (RadioButton5->isChecked())
        machine::send(*LazCom, {"t5"});
    else if (RadioButton6->isChecked())
        machine::send(*LazCom, machine::textTokens(Edit3->text().toUtf8().toStdString()));
}

void TFrame2::RadioButton6Change(QObject *)
{
    Edit3->setEnabled(RadioButton6->isChecked());
}

void TFrame2::ToggleBox1Click(QObject *)
{
    const std::optional<QString> chosen =
        modal([&] { return dialogs().openFile(OpenDialog1.filter, OpenDialog1.fileName); });
    if (!chosen)
        return;
    OpenDialog1.fileName = *chosen;

    // The file's bytes as they are (the reading LOAD uses): a line goes out
    // exactly as it is stored.
    const std::string bytes = jobfile::readJobFile(*chosen);

    // One write of the whole job: the bytes go out as fast as the line takes
    // them, with one wait bounded by the line's progress.
    const machine::FramedJob job = machine::frameJobFile(bytes);
    const qint64 out = LazCom->WriteData(job.bytes);
    // The lines that went out; when the line stalled or broke part way, the
    // log says how many did not.
    std::optional<std::string> fault = LazCom->takeFault();
    const std::size_t sent = fault ? machine::linesOut(job, std::size_t(out)) : job.lineEnds.size();
    addLogLine(QString::fromStdString(machine::jobLogText(job, sent)));
    if (fault)
        throw SerialError(*fault);
}

void TFrame2::ToggleBox1Change(QObject *) {}

} // namespace perciva
