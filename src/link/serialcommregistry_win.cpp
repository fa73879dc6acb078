/*
 * Opens the key for reading, asks how many values it holds and how long the longest name and data
 * are, then enumerates them into two buffers of that size. A failed open or query gives an empty
 * list and a value that cannot be read is skipped, so the caller is told of no error.
 */
#include "serialcommregistry.h"

#include <windows.h>

#include <algorithm>

namespace {
class TKey {
public:
    explicit TKey(const wchar_t* path) {
        if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, path, 0, KEY_READ, &Handle) != ERROR_SUCCESS)
            Handle = nullptr;
    }
    ~TKey() {
        if (Handle)
            RegCloseKey(Handle);
    }
    // Not copyable: a second owner would close the same handle again.
    TKey(const TKey&) = delete;
    TKey& operator=(const TKey&) = delete;
    HKEY Handle = nullptr;
};

// A string value's text up to its first NUL; the stored size counts bytes and may or may not
// include the terminator.
std::wstring TextOf(const std::vector<BYTE>& data, DWORD size) {
    // The division drops an odd last byte. Ten bytes holding COM3 and its NUL make five
    // characters, cut to four below.
    std::wstring text(size / sizeof(wchar_t), L'\0');
    std::copy_n(data.data(), text.size() * sizeof(wchar_t), reinterpret_cast<BYTE*>(text.data()));
    return text.substr(0, text.find(L'\0'));
}
} // namespace

std::vector<TSerialCommEntry> ReadSerialCommRegistry() {
    std::vector<TSerialCommEntry> entries;
    const TKey key(L"Hardware\\DeviceMap\\SerialComm");
    if (!key.Handle)
        return entries;
    DWORD values = 0, longestName = 0, longestData = 0;
    if (RegQueryInfoKeyW(key.Handle, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values,
                         &longestName, &longestData, nullptr, nullptr) != ERROR_SUCCESS)
        return entries;
    std::vector<wchar_t> name(longestName + 1);
    std::vector<BYTE> data(longestData + sizeof(wchar_t));
    for (DWORD index = 0; index < values; ++index) {
        // The call overwrites both sizes with the lengths it stored, so they are reset to the full
        // capacity for each value.
        DWORD nameSize = DWORD(name.size());
        DWORD dataSize = DWORD(data.size());
        DWORD type = 0;
        if (RegEnumValueW(key.Handle, index, name.data(), &nameSize, nullptr, &type, data.data(),
                          &dataSize) != ERROR_SUCCESS)
            continue;
        TSerialCommEntry entry;
        entry.Name.assign(name.data(), nameSize);
        entry.IsText = type == REG_SZ || type == REG_EXPAND_SZ;
        if (entry.IsText)
            entry.Text = TextOf(data, dataSize);
        entries.push_back(std::move(entry));
    }
    return entries;
}
