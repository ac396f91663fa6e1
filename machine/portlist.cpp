/*
 * Reads the system's serial devices, and orders and captions them for display. A reading runs on a
 * thread-pool thread and leaves its result in a block that callers share with it under one mutex.
 * Callers compare the terminal names first and start another reading only when the names changed,
 * the settling time still runs or nothing has been read yet. Ordering and captioning work on plain
 * descriptions and take no lock.
 */
#include "portlist.h"

#include <QCollator>
#include <QDir>
#include <QSerialPortInfo>
#include <QStringList>
#include <QThreadPool>

#include <algorithm>
#include <condition_variable>
#include <mutex>

namespace perciva::machine {

namespace {

QString hex4(quint16 id)
{
    return QStringLiteral("%1").arg(id, 4, 16, QLatin1Char('0'));
}

} // namespace

// The worker holds its own shared_ptr to this block, so a reading can still end after the last
// SystemPorts is gone. The mutex guards the names, the ports, the deadline and both flags.
struct SystemPorts::Readings {
    std::mutex mutex;
    std::condition_variable ended;
    QStringList names;                  // the terminal devices at the last reading's start
    std::vector<PortDescription> ports; // what the last reading found
    QDeadlineTimer settled;             // a few seconds after the names last changed
    bool read = false;                  // a reading has ended
    bool reading = false;               // a reading is under way
};

namespace {

QStringList terminalNames()
{
    return QDir(QStringLiteral("/sys/class/tty"))
        .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
}

std::vector<PortDescription> readPorts()
{
    std::vector<PortDescription> ports;
    for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts()) {
        PortDescription port;
        port.path = info.systemLocation();
        port.description = info.description().trimmed();
        port.manufacturer = info.manufacturer().trimmed();
        if (info.hasVendorIdentifier())
            port.vendorId = info.vendorIdentifier();
        if (info.hasProductIdentifier())
            port.productId = info.productIdentifier();
        ports.push_back(port);
    }
    return ports;
}

} // namespace

SystemPorts::SystemPorts() : readings_(std::make_shared<Readings>()) {}

void SystemPorts::startReading(const QStringList &names)
{
    // Returning before the names are stored matters: a change that comes during a reading still
    // differs from the stored names at the next call, which can then start another reading.
    if (readings_->reading)
        return;
    readings_->reading = true;
    readings_->names = names;
    QThreadPool::globalInstance()->start([readings = readings_] {
        // Queried before the lock is taken, so that callers get the previous list meanwhile
        // instead of blocking on the queries.
        std::vector<PortDescription> ports = readPorts();
        const std::lock_guard<std::mutex> lock(readings->mutex);
        readings->ports = std::move(ports);
        readings->read = true;
        readings->reading = false;
        readings->ended.notify_all();
    });
}

void SystemPorts::prepare()
{
    const QStringList names = terminalNames();
    const std::lock_guard<std::mutex> lock(readings_->mutex);
    if (!readings_->read)
        startReading(names);
}

std::vector<PortDescription> SystemPorts::operator()()
{
    const QStringList names = terminalNames();
    std::unique_lock<std::mutex> lock(readings_->mutex);
    Readings &r = *readings_;
    if (names != r.names) {
        if (r.read)
            r.settled.setRemainingTime(3000);
        startReading(names);
    } else if (!r.read || !r.settled.hasExpired()) {
        startReading(names);
    }
    // Passes at once after the first reading, even with a newer one under way. Until then the wait
    // releases the mutex, which the worker needs to store its result.
    r.ended.wait(lock, [&r] { return r.read; });
    return r.ports;
}

std::vector<PortDescription> machineOrder(std::vector<PortDescription> ports)
{
    // Paths as a person reads them: a run of digits by its value.
    // (The C locale would compare plain code points, numbers digit by digit.)
    QCollator paths{QLocale(QLocale::English)};
    paths.setNumericMode(true);
    paths.setCaseSensitivity(Qt::CaseSensitive);
    std::stable_sort(ports.begin(), ports.end(), [&](const PortDescription &a, const PortDescription &b) {
        if (a.vendorId.has_value() != b.vendorId.has_value())
            return a.vendorId.has_value();
        return paths.compare(a.path, b.path) < 0;
    });
    return ports;
}

QString portCaption(const PortDescription &port)
{
    QStringList known;
    if (!port.description.isEmpty())
        known << port.description;
    if (!port.manufacturer.isEmpty() && port.manufacturer != port.description)
        known << port.manufacturer;
    // Vendor 0x0403 alone gives "USB 0403", with product 0x6001 "USB 0403:6001"; a product id
    // without a vendor id is not shown.
    if (port.vendorId)
        known << QStringLiteral("USB ") + hex4(*port.vendorId) +
                     (port.productId ? QLatin1Char(':') + hex4(*port.productId) : QString());
    return known.isEmpty() ? port.path : port.path + QStringLiteral(" - ") + known.join(QStringLiteral(", "));
}

} // namespace perciva::machine
