#pragma once

#include <QString>

// Makes the file at `path` one that only its owner may read and write, creating it empty (and
// its folder) when it is not there yet; rights stricter than that are kept. For files that hold
// a secret. One file per platform: on Windows the settings live in the user's own profile,
// which other users cannot read, and nothing is changed.
void KeepToOwner(const QString& path);
