#include "lazserial.h"

#include "deviceholder.h"
#include "errors.h"
#include "jobwriter.h"
#include "lineformat.h"
#include "portdialogs.h"
#include "serialdevice.h"

#include <QFile>
#include <QScopeGuard>
#include <unistd.h>

namespace perciva {

TLazSerial::TLazSerial(QObject *parent)
    : QObject(parent),
      announcement_(
          this, [this] { return state_ == Line::Sending || state_ == Line::BrokeWhileSending; },
          [this] { emit OnRxData(); })
{
    // Its end of the line closes with it, which the line usually tells
    // first; whichever comes first breaks the line.
    connect(&virtualMachine_, &machine::VirtualMachine::ended, this,
            [this] { lineBroke(machine::LineFault::DeviceGone); });
    connect(&virtualMachine_, &machine::VirtualMachine::named, this, &TLazSerial::openNamedLine);
    connect(&virtualMachine_, &machine::VirtualMachine::failed, this, [this](const std::string &message) {
        fault_ = message;
        state_ = Line::Closed;
        startEnded();
    });
}

TLazSerial::~TLazSerial()
{
    Close();
    closeLine();
}

void TLazSerial::SetActive(bool active)
{
    if (active == Active())
        return;
    if (!active) {
        Close();
        return;
    }
    // The virtual machine's serial line is the one its simulator names: it
    // starts in the background, and the line opens once it has named it.
    if (settings_.virtualMachine() && !virtualMachine_.ready()) {
        if (state_ == Line::Starting)
            return;
        // A start that fails at once says so through failed(), which closes.
        state_ = Line::Starting;
        try {
            virtualMachine_.start(simulatorStart_);
        } catch (...) {
            state_ = Line::Closed;
            throw;
        }
        return;
    }
    fault_.reset();
    input_.clear();
    line_ = openLine();
    state_ = Line::Open;
    reader_ = std::make_unique<QSocketNotifier>(line_, QSocketNotifier::Read);
    connect(reader_.get(), &QSocketNotifier::activated, this, [this] {
        takeInput(kReadChunk);
        // A piece not read yet (the handler stopped before reading it) is
        // announced again: the log never stops taking input.
        if (!input_.isEmpty())
            announcement_.post();
    });
}

int TLazSerial::openLine()
{
    const bool simulator = settings_.virtualMachine();
    const QString device = simulator ? virtualMachine_.device() : settings_.device;
    const machine::DeviceOpen opened =
        machine::openSerialDevice(QFile::encodeName(device).constData(), machine::lineFormat(settings_));
    if (opened.error == 0)
        return opened.line;
    const std::string refusal = machine::refusalMessage(device.toStdString(), opened.error);
    if (!simulator)
        throw SerialError(refusal);
    virtualMachine_.stop();
    state_ = Line::Closed;
    throw SerialError(machine::virtualLineFailure(device, refusal));
}

void TLazSerial::Close()
{
    if (state_ == Line::Starting) {
        virtualMachine_.stop();
        state_ = Line::Closed;
        startEnded();
    }
    if (!Active())
        return;
    if (state_ != Line::Broken && state_ != Line::BrokeWhileSending && !machine::drain(line_, waits_)) {
        giveUp(machine::StallDuring::Closing);
        return;
    }
    // A break not told yet goes with the port the user closes.
    fault_.reset();
    // Output has drained, so only input is left to discard. (Discarding
    // output too would, on a pseudo-terminal, throw away what the other side
    // has not read yet.)
    machine::releaseSerialDevice(line_, false);
    closeLine();
}

qint64 TLazSerial::WriteData(std::string_view bytes)
{
    if (state_ != Line::Open || bytes.empty())
        return 0;
    std::string received;
    const machine::WriteOutcome pumped = machine::pump(line_, bytes, received, waits_);
    return settle(pumped, qint64(bytes.size()), received);
}

qint64 TLazSerial::WriteWhileDrawing(const std::function<std::optional<std::string_view>()> &next)
{
    if (state_ != Line::Open)
        return 0;
    // The reader rests and no reply is announced while the other thread
    // has the line: what comes in meanwhile is the writer's to read.
    state_ = Line::Sending;
    reader_->setEnabled(false);
    machine::JobWriter::Written written;
    {
        const auto letGo = qScopeGuard([this] { endSending(); });
        written = machine::JobWriter(line_, waits_).write(next);
    }
    const qint64 out = written.before + settle(written.last, written.lastSize, written.received);
    if (written.failure)
        std::rethrow_exception(written.failure);
    return out;
}

void TLazSerial::endSending()
{
    if (state_ == Line::Sending) {
        state_ = Line::Open;
        reader_->setEnabled(true);
    } else if (state_ == Line::BrokeWhileSending) {
        state_ = Line::Broken; // the virtual machine ended meanwhile: close now
        QMetaObject::invokeMethod(this, &TLazSerial::closeBrokenLine, Qt::QueuedConnection);
    }
    announcement_.released();
}

qint64 TLazSerial::settle(const machine::WriteOutcome &pumped, qint64 size, const std::string &received)
{
    // Input taken meanwhile is only announced: its event runs once the
    // handler is done.
    if (!received.empty()) {
        input_.append(received.data(), qsizetype(received.size()));
        announcement_.post();
    }
    if (pumped.stalled) {
        const qint64 out = pumped.taken - systemQueue(); // before giving up flushes the queue
        // A line that broke meanwhile closes as broken, with its message.
        if (state_ != Line::Broken)
            giveUp(machine::StallDuring::Sending);
        return out;
    }
    if (pumped.fault)
        lineBroke(*pumped.fault);
    if (pumped.taken == size)
        return size;
    // The line broke: bytes the system took but has not sent do not count.
    return pumped.taken - systemQueue();
}

void TLazSerial::takeInput(qsizetype upTo)
{
    if ((state_ != Line::Open && state_ != Line::Sending) || input_.size() >= upTo)
        return;
    std::string taken;
    const std::optional<machine::LineFault> fault = machine::readInto(line_, taken, std::size_t(upTo - input_.size()));
    // What came before the break is read before the port closes.
    if (!taken.empty()) {
        input_.append(taken.data(), qsizetype(taken.size()));
        announcement_.post();
    }
    if (fault)
        lineBroke(*fault);
}

qint64 TLazSerial::systemQueue() const
{
    return Active() ? waits_.queued(line_) : 0;
}

void TLazSerial::giveUp(machine::StallDuring during)
{
    // Discard what is left to send: what the driver still holds (a serial
    // adapter waiting for CTS) is flushed, so that closing does not wait for
    // it either. Nothing is flushed when the driver holds nothing: on a
    // pseudo-terminal that would throw away what the other side has not
    // read yet, which has gone out already.
    machine::releaseSerialDevice(line_, systemQueue() > 0);
    closeLine();
    fault_ = machine::stalledLineMessage(lineName(), during);
}

void TLazSerial::closeLine()
{
    if (Active()) {
        reader_.reset(); // before its descriptor goes
        ::close(line_);
        line_ = -1;
    }
    state_ = Line::Closed;
    input_.clear();
    virtualMachine_.stop();
}

bool TLazSerial::DataAvailable() const
{
    return Active() && (!input_.isEmpty() || machine::bytesWaiting(line_) > 0);
}

QByteArray TLazSerial::ReadData()
{
    takeInput(kReadChunk);
    if (!Active())
        return {};
    // A line that broke closes at the next turn: all it took is read now.
    if (input_.size() <= kReadChunk || state_ == Line::Broken || state_ == Line::BrokeWhileSending)
        return std::exchange(input_, QByteArray());
    const QByteArray piece = input_.first(kReadChunk);
    input_.remove(0, kReadChunk);
    announcement_.post();
    return piece;
}

bool TLazSerial::ShowSetupDialog(PortDialogs &dialogs)
{
    const std::optional<SerialSettings> chosen = dialogs.portSettings(settings_);
    if (!chosen)
        return false;
    Close();
    settings_ = *chosen;
    return true;
}

void TLazSerial::lineBroke(machine::LineFault fault)
{
    // Take the first report, and close the port at the next turn of the
    // event loop, once the handler or write that met it is done. The reader
    // rests meanwhile (a hung-up device stays readable).
    if (state_ == Line::Open)
        state_ = Line::Broken;
    else if (state_ == Line::Sending)
        state_ = Line::BrokeWhileSending;
    else
        return;
    reader_->setEnabled(false);
    fault_ = machine::lostLineMessage(lineName(), fault);
    QMetaObject::invokeMethod(this, &TLazSerial::closeBrokenLine, Qt::QueuedConnection);
}

void TLazSerial::closeBrokenLine()
{
    // Closed (and perhaps reopened) meanwhile, or the writer still has the
    // descriptor: it closes once the writer lets go.
    if (state_ != Line::Broken)
        return;
    closeLine();
    emit OnRxData();
}

void TLazSerial::openNamedLine()
{
    try {
        SetActive(true);
    } catch (const SerialError &e) {
        fault_ = e.message;
    }
    startEnded();
}

void TLazSerial::startEnded()
{
    QMetaObject::invokeMethod(this, &TLazSerial::StartEnded, Qt::QueuedConnection);
}

std::string TLazSerial::lineName() const
{
    if (settings_.virtualMachine())
        return tr("the virtual machine (%1)").arg(virtualMachine_.device()).toStdString();
    return settings_.device.toStdString();
}

} // namespace perciva
