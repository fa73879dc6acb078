// Reads the serial-port map that tests/wine/run.sh wrote into Wine's registry and checks that
// every entry comes back with its backslashed name, its kind and its text, in registry order.
#include "serialcommregistry.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {
struct TExpected {
    const wchar_t* Name;
    bool IsText;
    const wchar_t* Text;
};

// Wine keeps a key's values sorted by name and enumerates them so; Windows enumerates them in
// the order they were written. Either way the reader must hand them on in that order.
const TExpected Expected[] = {
    {L"\\Device\\BthModem0", true, L"COM7"}, {L"\\Device\\com0com10", true, L"CNCA0"},
    {L"\\Device\\Number", false, L""},       {L"\\Device\\Serial0", true, L"COM1"},
    {L"\\Device\\Serial1", true, L"COM3"},   {L"\\Device\\VCP0", true, L"COM12"},
};

void Print(const char* label, const TSerialCommEntry& e) {
    std::printf("%s %ls = %s%ls\n", label, e.Name.c_str(), e.IsText ? "" : "(no text) ",
                e.Text.c_str());
}
} // namespace

int main() {
    const std::vector<TSerialCommEntry> entries = ReadSerialCommRegistry();
    const size_t count = sizeof(Expected) / sizeof(Expected[0]);
    int failures = entries.size() == count ? 0 : 1;
    if (failures)
        std::printf("FAIL: %zu entries read, %zu expected\n", entries.size(), count);
    for (size_t i = 0; i < entries.size(); ++i) {
        const bool ok = i < count && entries[i].Name == Expected[i].Name &&
                        entries[i].IsText == Expected[i].IsText &&
                        entries[i].Text == Expected[i].Text;
        failures += ok ? 0 : 1;
        Print(ok ? "ok  " : "FAIL", entries[i]);
    }
    std::printf(failures ? "serial-port map: FAILED\n" : "serial-port map: read as written\n");
    return failures ? 1 : 0;
}
