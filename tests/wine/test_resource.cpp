// The window program's resource script, compiled by windres and linked into this program, run
// under Wine: the version the resource gives and the icon it carries.
// Usage: test_resource.exe VERSION
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>
#include <windows.h>

namespace {
// Looks a string up in the US English, Unicode block; the block name in the resource must match
// this path exactly. A missing entry gives an empty string.
std::string VersionText(const std::vector<char>& info, const char* name) {
    const std::string path = std::string("\\StringFileInfo\\040904B0\\") + name;
    char* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueA(info.data(), path.c_str(), reinterpret_cast<void**>(&value), &length))
        return {};
    // The length includes the closing null, so "lanterno.exe" is reported as 13 and 12 are kept;
    // zero is tested first because the unsigned subtraction would wrap. The result is a copy, as
    // value points into info.
    return std::string(value, length ? length - 1 : 0);
}
} // namespace

int main(int argc, char** argv) {
    const std::string expected = argc > 1 ? argv[1] : "";
    char self[MAX_PATH];
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    // The size is 0 when there is no version resource, and the empty vector then skips the checks
    // that read from it.
    std::vector<char> info(GetFileVersionInfoSizeA(self, nullptr));
    int failures = 0;
    const auto check = [&](bool ok, const std::string& what) {
        std::printf("%s %s\n", ok ? "ok  " : "FAIL", what.c_str());
        failures += ok ? 0 : 1;
    };
    check(!info.empty() && GetFileVersionInfoA(self, 0, DWORD(info.size()), info.data()),
          "a version resource");
    if (!info.empty()) {
        check(VersionText(info, "ProductVersion") == expected, "product version " + expected);
        check(VersionText(info, "OriginalFilename") == "lanterno.exe", "file name lanterno.exe");
        VS_FIXEDFILEINFO* fixed = nullptr;
        UINT length = 0;
        // The path "\\" selects the fixed, language-independent part; fixed is read only after the
        // query succeeds.
        check(VerQueryValueA(info.data(), "\\", reinterpret_cast<void**>(&fixed), &length) &&
                  fixed->dwFileType == VFT_APP,
              "an application's fixed version");
    }
    // Resource type 14 is an icon group.
    const HRSRC group = FindResourceA(nullptr, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(14));
    check(group != nullptr, "an icon group");
    check(LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(1), IMAGE_ICON, 256, 256, 0) !=
              nullptr,
          "its 256-pixel icon loads");
    std::printf(failures ? "resource: FAILED\n" : "resource: as expected\n");
    return failures ? 1 : 0;
}
