#include "platformdefaults.h"

#include <QByteArray>
#include <QtGlobal>
#include <cstring>
#include <windows.h>

namespace {
// Wine's ntdll exports wine_get_version; Windows' does not.
bool RunsUnderWine() {
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

bool PlatformChosen(int argc, char** argv) {
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        return true;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            return true;
    }
    return false;
}
} // namespace

void ApplyPlatformDefaults(int argc, char** argv) {
    // Under Wine, glyphs drawn by Qt's GDI font engine lose their thin strokes (the hyphen of
    // "demo-orbilite", parts of the credit line's small print); Qt's own FreeType engine draws
    // the same fonts whole. Windows itself keeps Qt's default engine.
    if (RunsUnderWine() && !PlatformChosen(argc, argv))
        qputenv("QT_QPA_PLATFORM", "windows:fontengine=freetype");
}
