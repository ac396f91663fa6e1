#pragma once
// TLazSerial, the serial component LazCom: one serial line on QSerialPort,
// with the operations the machine link relies on and nothing more.
//
// - Raw bytes both ways: what WriteData is given goes out unchanged, and
//   ReadData returns every byte waiting.
// - Writes block until the system has taken the bytes; a write to a closed
//   port is dropped silently.
// - OnRxData comes on the GUI thread from the event loop, never from inside
//   a handler that is writing: each burst of input gives one event.
// - When the line breaks (the device went away) the port is closed at the
//   first error and OnRxData comes once more, so that the receive handler can
//   raise takeFault()'s message.

#include "serialsettings.h"

#include <QByteArray>
#include <QObject>
#include <QSerialPort>
#include <optional>
#include <string>
#include <utility>

namespace perciva {

class Dialogs;

class TLazSerial : public QObject {
    Q_OBJECT
public:
    explicit TLazSerial(QObject *parent);
    ~TLazSerial() override; // closes the port

    // The settings the next open uses: "/dev/ttyUSB0", 115200 baud, 8 data
    // bits, no parity, 1 stop bit, RTS/CTS until the dialog stores others.
    const SerialSettings &settings() const { return settings_; }
    void setSettings(const SerialSettings &settings) { settings_ = settings; }

    bool Active() const { return port_.isOpen(); }
    // Opening raises perciva::SerialError "Could not open device <path>"
    // when the device cannot be opened; the component then stays inactive.
    void SetActive(bool active);
    void Open() { SetActive(true); }
    // Waits for the output to drain, discards what is pending, lowers DTR
    // and closes the device. Nothing when the port is closed.
    void Close();

    qint64 WriteData(const QByteArray &bytes);
    qint64 WriteData(const std::string &bytes);
    bool DataAvailable() const;
    QByteArray ReadData();

    // The port-settings dialog, filled in from the component. OK closes the
    // port, then stores the chosen settings; Cancel changes nothing. The
    // dialog never opens the port. True on OK.
    bool ShowSetupDialog(Dialogs &dialogs);

    // Why the line broke, once: the message for the error box.
    std::optional<std::string> takeFault() { return std::exchange(fault_, std::nullopt); }

signals:
    void OnRxData();

private:
    void announceData();
    void portError(QSerialPort::SerialPortError error);
    void closeBrokenLine();

    SerialSettings settings_;
    QSerialPort port_;
    bool announced_ = false; // an OnRxData is on its way
    bool broken_ = false;    // the line failed; the port closes at the next turn of the loop
    std::optional<std::string> fault_;
};

} // namespace perciva
