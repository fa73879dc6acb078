#include "filemove.h"

#include <windows.h>

namespace {
const wchar_t* Wide(const QString& text) {
    return reinterpret_cast<const wchar_t*>(text.utf16());
}
} // namespace

TFileMove MoveIntoPlace(const QString& from, const QString& to, bool replace) {
    const DWORD flags = MOVEFILE_WRITE_THROUGH | (replace ? MOVEFILE_REPLACE_EXISTING : 0);
    if (MoveFileExW(Wide(from), Wide(to), flags))
        return {TMoveResult::Moved, {}};
    const DWORD error = GetLastError();
    if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS)
        return {TMoveResult::TargetExists, {}};
    return {TMoveResult::Failed, qt_error_string(int(error))};
}

void GiveDefaultRights(const QString&) {
    // A new file in the user's folder gets the folder's rights, as any other new file does.
}
