#pragma once
// The port-settings dialog of the serial line, and the full edition's dialogs
// that show it.

#include "dialogs.h"
#include "portdialogs.h"
#include "portlist.h"
#include "serialsettings.h"

#include <QDialog>
#include <QHash>
#include <QTimer>

class QComboBox;
class QDialogButtonBox;

namespace perciva {

// Device, baud rate, data bits, stop bits, parity and flow control, filled in
// from the settings it is given; each field tied to its label, named and
// described for a screen reader. OK is offered only for a device name and a
// baud rate that is a positive whole number.
//
// The device is free text, with a list below it: the serial devices the
// system knows, each with its path and what the system knows of it (USB
// adapters first), then the virtual machine. The list is read again every
// kRereadMs while the dialog is open, so that a device plugged in or pulled
// out shows; what the user typed or chose stays as it is.
class PortSettingsDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kRereadMs = 500;

    PortSettingsDialog(const SerialSettings &current, QWidget *parent,
                       machine::PortLister ports = machine::SystemPorts());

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
    // Reads the devices again and brings the list in line with them.
    void rereadDevices();
    // The device a text of the device field names: the path of a listed
    // device's caption (also of one listed earlier while the dialog was
    // open), or else the text itself.
    QString deviceNamed(const QString &text) const;

    machine::PortLister ports_;
    std::vector<machine::PortDescription> listed_;
    QHash<QString, QString> captionPaths_; // every caption shown, and its device
    QTimer reread_;
};

// Qt's dialogs with the port settings.
class MachineDialogs : public QtDialogs, public PortDialogs {
public:
    std::optional<SerialSettings> portSettings(const SerialSettings &current) override;
    // The system's serial devices are read, on a worker thread; a message
    // box is drawn ahead.
    void prepareDialogs(Ahead &ahead) override;
    // The port settings dialog is drawn ahead.
    void preparePortSettings(Ahead &ahead) override;

    // Where the dialog's device list comes from (the system, unless a test
    // gives its own).
    machine::PortLister ports = machine::SystemPorts();
};

} // namespace perciva
