#pragma once

#include <QString>

// Appends the window's log (lanterno.ui) and the frame log (lanterno.link) to `path`; other
// messages go where they went before. Returns false when the file cannot be opened.
bool StartAppLog(const QString& path);
