#pragma once
// The settings of the serial line, as the port-settings dialog hands them back.

#include <QString>

namespace perciva {

// The device that is not a device: the machine simulator with its window,
// which perciva starts when it connects and whose serial line it opens.
inline const QString kVirtualMachineDevice = QStringLiteral("Virtual machine (simulator window)");

struct SerialSettings {
    enum class Parity { None, Even, Odd, Mark, Space };
    enum class StopBits { One, OneAndHalf, Two };
    enum class FlowControl { None, Hardware, Software };

    QString device = QStringLiteral("/dev/ttyUSB0");
    qint32 baudRate = 115200;
    int dataBits = 8;
    Parity parity = Parity::None;
    StopBits stopBits = StopBits::One;
    FlowControl flowControl = FlowControl::Hardware;

    bool virtualMachine() const { return device == kVirtualMachineDevice; }

    friend bool operator==(const SerialSettings &, const SerialSettings &) = default;
};

} // namespace perciva
