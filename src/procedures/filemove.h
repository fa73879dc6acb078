#pragma once

#include <QString>

// Moves a finished file into place in one step, one file per platform (filemove_posix.cpp,
// filemove_win.cpp).
enum class TMoveResult { Moved, TargetExists, Failed };

struct TFileMove {
    TMoveResult Result = TMoveResult::Failed;
    QString Error; // the system's reason when it Failed
};

// Renames `from` to `to` on the same file system. With `replace` an existing `to` is replaced
// atomically; without it an existing `to` (also one that appeared a moment ago) is left as it
// is and TargetExists comes back, `from` staying where it was.
TFileMove MoveIntoPlace(const QString& from, const QString& to, bool replace);
// The rights a new file gets from the system's default (the process's umask on POSIX systems).
void GiveDefaultRights(const QString& path);
