#pragma once
// The settings of the serial line, as the port-settings dialog hands them back.

#include <QString>

namespace perciva {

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

    friend bool operator==(const SerialSettings &, const SerialSettings &) = default;
};

} // namespace perciva
