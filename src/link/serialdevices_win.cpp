/*
 * Walks the present devices of the ports class and copies each one's port name and texts into
 * plain strings. The port name comes from the device's registry key and decides whether the device
 * is listed at all; the description and maker are device properties and may stay empty. The
 * strings own their text, so the result outlives the device set.
 */
#include "serialdevices.h"

#include <windows.h>

#include <setupapi.h>

namespace {
// GUID_DEVCLASS_PORTS, spelled out: devguid.h defines it only where INITGUID is.
constexpr GUID PortsClass = {
    0x4d36e978, 0xe325, 0x11ce, {0xbf, 0xc1, 0x08, 0x00, 0x2b, 0xe1, 0x03, 0x18}};

std::wstring TextUpToNul(std::wstring text) {
    // Without a NUL, find gives npos and substr keeps the whole text.
    return text.substr(0, text.find(L'\0'));
}

std::wstring TextProperty(HDEVINFO set, SP_DEVINFO_DATA& device, DWORD property) {
    DWORD type = 0, needed = 0;
    // Called without a buffer only to learn the size in bytes; its failure is expected, and a size
    // still at zero means there is nothing to read.
    SetupDiGetDeviceRegistryPropertyW(set, &device, property, &type, nullptr, 0, &needed);
    if (needed == 0)
        return {};
    std::wstring text(needed / sizeof(wchar_t) + 1, L'\0');
    if (!SetupDiGetDeviceRegistryPropertyW(set, &device, property, &type,
                                           reinterpret_cast<BYTE*>(text.data()),
                                           DWORD(text.size() * sizeof(wchar_t)), nullptr) ||
        (type != REG_SZ && type != REG_EXPAND_SZ))
        return {};
    return TextUpToNul(text);
}

std::wstring PortNameOf(HDEVINFO set, SP_DEVINFO_DATA& device) {
    const HKEY key = SetupDiOpenDevRegKey(set, &device, DICS_FLAG_GLOBAL, 0, DIREG_DEV, KEY_READ);
    if (key == INVALID_HANDLE_VALUE)
        return {};
    std::wstring name(256, L'\0');
    DWORD type = 0;
    // Holds back one character, as registry strings may lack their terminator. The size is in
    // bytes: COM3 with its NUL comes back as 10, is resized to 5 characters and cut to 4.
    DWORD size = DWORD((name.size() - 1) * sizeof(wchar_t));
    const LSTATUS status = RegQueryValueExW(key, L"PortName", nullptr, &type,
                                            reinterpret_cast<BYTE*>(name.data()), &size);
    RegCloseKey(key);
    if (status != ERROR_SUCCESS || type != REG_SZ)
        return {};
    name.resize(size / sizeof(wchar_t));
    return TextUpToNul(name);
}
} // namespace

std::vector<TSerialDevice> ReadSerialDevices() {
    std::vector<TSerialDevice> devices;
    const HDEVINFO set = SetupDiGetClassDevsW(&PortsClass, nullptr, nullptr, DIGCF_PRESENT);
    if (set == INVALID_HANDLE_VALUE)
        return devices;
    SP_DEVINFO_DATA device{};
    // SetupAPI rejects the structure unless cbSize is set before the first call.
    device.cbSize = sizeof(device);
    for (DWORD index = 0; SetupDiEnumDeviceInfo(set, index, &device); ++index) {
        TSerialDevice entry;
        entry.PortName = PortNameOf(set, device);
        if (entry.PortName.empty())
            continue;
        // The device's own description as QSerialPortInfo gives it ("USB Serial Port"); the
        // friendly name repeats the port ("USB Serial Port (COM3)") and stands in without it.
        entry.Description = TextProperty(set, device, SPDRP_DEVICEDESC);
        if (entry.Description.empty())
            entry.Description = TextProperty(set, device, SPDRP_FRIENDLYNAME);
        entry.Manufacturer = TextProperty(set, device, SPDRP_MFG);
        devices.push_back(std::move(entry));
    }
    SetupDiDestroyDeviceInfoList(set);
    return devices;
}
