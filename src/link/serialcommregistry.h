#pragma once

// The registry's serial-port map, read with the native registry calls: value names there hold
// backslashes (\Device\Serial0), which a settings layer that treats "\" as a key separator
// cannot read. Plain C++ so that it builds and is tested without Qt.

#include <string>
#include <vector>

struct TSerialCommEntry {
    std::wstring Name;   // \Device\Serial0
    bool IsText = false; // a string value; any other kind carries no port name
    std::wstring Text;   // COM3
};

// HKEY_LOCAL_MACHINE\Hardware\DeviceMap\SerialComm in the registry's order; empty when the
// key is missing.
std::vector<TSerialCommEntry> ReadSerialCommRegistry();
