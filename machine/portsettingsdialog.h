#pragma once
// The port-settings dialog of the serial line, and the full edition's dialogs
// that show it.

#include "dialogs.h"
#include "serialsettings.h"

#include <QDialog>

class QComboBox;
class QDialogButtonBox;

namespace perciva {

// Device (the serial devices found on the system, in an editable list), baud
// rate, data bits, stop bits, parity and flow control, filled in from the
// settings it is given. OK is offered only for a device name and a baud rate
// that is a positive whole number.
class PortSettingsDialog : public QDialog {
    Q_OBJECT
public:
    PortSettingsDialog(const SerialSettings &current, QWidget *parent);

    SerialSettings settings() const;

    QComboBox *device;
    QComboBox *baudRate;
    QComboBox *dataBits;
    QComboBox *stopBits;
    QComboBox *parity;
    QComboBox *flowControl;
    QDialogButtonBox *buttons;

private:
    void updateOk();
};

// Qt's dialogs with the port settings.
class MachineDialogs : public QtDialogs {
public:
    std::optional<SerialSettings> portSettings(const SerialSettings &current) override;
};

} // namespace perciva
