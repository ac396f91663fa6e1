#include "portlist.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QSerialPortInfo>
#include <QStringList>

#include <algorithm>

namespace perciva::machine {

namespace {

// Paths compared as a person reads them: a run of digits by its value.
bool pathBefore(const QString &a, const QString &b)
{
    qsizetype i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i].isDigit() && b[j].isDigit()) {
            qsizetype endA = i, endB = j;
            while (endA < a.size() && a[endA].isDigit())
                ++endA;
            while (endB < b.size() && b[endB].isDigit())
                ++endB;
            // Without leading zeros, the longer run is the larger number.
            QStringView runA = QStringView(a).mid(i, endA - i);
            QStringView runB = QStringView(b).mid(j, endB - j);
            while (runA.size() > 1 && runA.front() == u'0')
                runA = runA.mid(1);
            while (runB.size() > 1 && runB.front() == u'0')
                runB = runB.mid(1);
            if (runA.size() != runB.size())
                return runA.size() < runB.size();
            if (const int c = runA.compare(runB); c != 0)
                return c < 0;
            i = endA;
            j = endB;
            continue;
        }
        if (a[i] != b[j])
            return a[i] < b[j];
        ++i;
        ++j;
    }
    return a.size() - i < b.size() - j || (a.size() - i == b.size() - j && a < b);
}

QString hex4(quint16 id)
{
    return QStringLiteral("%1").arg(id, 4, 16, QLatin1Char('0'));
}

} // namespace

std::vector<PortDescription> systemPorts()
{
    // What the system knows of each device takes a while to read (some
    // 20 ms of udev queries on a slow machine), too long for every half
    // second on the GUI thread. The names of the terminal devices are read
    // in a fraction of that and change whenever a device comes or goes: the
    // rest is read again only then, and for a few seconds after, while the
    // system is still finding out what the new device is.
    static QStringList knownNames;
    static std::vector<PortDescription> known;
    static QDeadlineTimer settled;
    const QStringList names = QDir(QStringLiteral("/sys/class/tty"))
                                  .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    if (names != knownNames) {
        if (!knownNames.isEmpty())
            settled.setRemainingTime(3000);
    } else if (!names.isEmpty() && settled.hasExpired()) {
        return known;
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
    knownNames = names;
    known = ports;
    return ports;
}

std::vector<PortDescription> machineOrder(std::vector<PortDescription> ports)
{
    std::stable_sort(ports.begin(), ports.end(), [](const PortDescription &a, const PortDescription &b) {
        if (a.vendorId.has_value() != b.vendorId.has_value())
            return a.vendorId.has_value();
        return pathBefore(a.path, b.path);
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
