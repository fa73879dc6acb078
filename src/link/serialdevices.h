#pragma once

// The machine's COM port devices as the Windows device manager knows them (SetupAPI, the
// "Ports (COM & LPT)" class): the port each one is, and its description and maker. Plain C++
// so that it builds and is tested without Qt.

#include <string>
#include <vector>

struct TSerialDevice {
    std::wstring PortName;     // COM3, from the device's own PortName value
    std::wstring Description;  // USB Serial Port
    std::wstring Manufacturer; // FTDI
};

// The devices present now, in the device manager's order; empty when none can be read.
// Windows only.
std::vector<TSerialDevice> ReadSerialDevices();
