#pragma once
// The serial devices the port-settings dialog offers, as plain descriptions:
// what the system knows of each device, in the order a pupil looks for the
// machine (USB serial adapters first, then the built-in ports).

#include <QDeadlineTimer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace perciva::machine {

struct PortDescription {
    QString path;         // "/dev/ttyUSB0"
    QString description;  // "FT232R USB UART", empty when the system knows none
    QString manufacturer; // "FTDI"
    std::optional<quint16> vendorId;  // USB ids: only USB adapters have them
    std::optional<quint16> productId;

    friend bool operator==(const PortDescription &, const PortDescription &) = default;
};

// Where the dialog takes its devices from: the system, or a test.
using PortLister = std::function<std::vector<PortDescription>()>;

// The serial devices of this system, as QSerialPortInfo finds them. What
// the system knows of each device takes a while to read (some 20 ms of udev
// queries, four times that on a slow PC), too long for the GUI thread; the
// names of the terminal devices are read in a fraction of that and change
// whenever a device comes or goes. So the devices are read on a worker
// thread, and again only when those names change, and for a few seconds
// after, while the system is still finding out what the new device is;
// meanwhile the last reading is given. Copies share what they read.
class SystemPorts {
public:
    SystemPorts();

    // The devices as last read; waits only for the first reading.
    std::vector<PortDescription> operator()();
    // Starts the first reading, so that the first call finds it done.
    void prepare();

private:
    struct Readings;
    // Starts a reading unless one is under way; with the lock held.
    void startReading(const QStringList &names);

    std::shared_ptr<Readings> readings_;
};

// USB adapters (those with a vendor id) before the other ports; within each
// group by path, numbers by their value (ttyUSB2 before ttyUSB10).
std::vector<PortDescription> machineOrder(std::vector<PortDescription> ports);

// The device as the list shows it: its path and what the system knows of it,
// "/dev/ttyUSB0 - FT232R USB UART, FTDI, USB 0403:6001"; the bare path when
// it knows nothing.
QString portCaption(const PortDescription &port);

} // namespace perciva::machine
