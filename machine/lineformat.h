/*
 * Flattens the chosen port settings into the numbers and flags that openLine hands to
 * openSerialDevice.
 */
#pragma once
// The port settings as the terminal interface takes them.

#include "serialdevice.h"
#include "serialsettings.h"

namespace perciva::machine {

inline LineFormat lineFormat(const SerialSettings &settings)
{
    using Parity = SerialSettings::Parity;
    LineFormat format;
    format.baudRate = settings.baudRate;
    format.dataBits = settings.dataBits;
    format.parity = settings.parity != Parity::None;
    // With stick parity, odd picks the constant bit: Mark sets all three parity flags, Space all
    // but this one.
    format.oddParity = settings.parity == Parity::Odd || settings.parity == Parity::Mark;
    format.stickParity = settings.parity == Parity::Mark || settings.parity == Parity::Space;
    // Whatever is not One becomes two stop bits.
    format.twoStopBits = settings.stopBits != SerialSettings::StopBits::One;
    format.rtsCts = settings.flowControl == SerialSettings::FlowControl::Hardware;
    // At most one handshake flag is set, as both test the same value.
    format.xonXoff = settings.flowControl == SerialSettings::FlowControl::Software;
    return format;
}

} // namespace perciva::machine
