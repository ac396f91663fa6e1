#include "portlist.h"

#include <QCollator>
#include <QDir>
#include <QSerialPortInfo>
#include <QStringList>

#include <algorithm>

namespace perciva::machine {

namespace {

QString hex4(quint16 id)
{
    return QStringLiteral("%1").arg(id, 4, 16, QLatin1Char('0'));
}

} // namespace

std::vector<PortDescription> SystemPorts::operator()()
{
    const QStringList names = QDir(QStringLiteral("/sys/class/tty"))
                                  .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    if (names != names_) {
        if (!names_.isEmpty())
            settled_.setRemainingTime(3000);
    } else if (!names.isEmpty() && settled_.hasExpired()) {
        return ports_;
    }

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
    names_ = names;
    ports_ = ports;
    return ports;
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
    if (port.vendorId)
        known << QStringLiteral("USB ") + hex4(*port.vendorId) +
                     (port.productId ? QLatin1Char(':') + hex4(*port.productId) : QString());
    return known.isEmpty() ? port.path : port.path + QStringLiteral(" - ") + known.join(QStringLiteral(", "));
}

} // namespace perciva::machine
