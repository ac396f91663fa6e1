#pragma once
// Opening a serial device for the machine link, free of Qt: the terminal
// interface's settings (raw bytes both ways), the modem lines and the lock
// that keeps a second program off the device.

namespace perciva::machine {

// How the line runs, as the terminal interface sets it.
struct LineFormat {
    int baudRate = 115200; // a rate outside the system's table is set on its own
    int dataBits = 8;      // 5 to 8
    bool parity = false;   // a parity bit at all
    bool oddParity = false;
    bool stickParity = false; // mark (odd) or space (even)
    bool twoStopBits = false;
    bool rtsCts = true;    // hardware handshake
    bool xonXoff = false;  // software handshake
};

// The device's descriptor, or the system's reason (an errno value) why it
// could not be had; EBUSY when another program holds its lock.
struct DeviceOpen {
    int line = -1;
    int error = 0;

    friend bool operator==(const DeviceOpen &, const DeviceOpen &) = default;
};

// Opens `path` for reading and writing without waiting (every wait on the
// line is the caller's own, bounded one), takes an advisory lock on the open
// device (flock, let go of with the descriptor however the program ends),
// applies `format` in raw mode with the line dropped on close (HUPCL), raises
// DTR and RTS and discards whatever was pending both ways.
DeviceOpen openSerialDevice(const char *path, const LineFormat &format);

// Before the device closes: discards what waits to be read (and, with
// `output`, what waits to be sent) and lowers RTS and DTR.
void releaseSerialDevice(int line, bool output);

} // namespace perciva::machine
