#pragma once

#include "siteaudit.h"

#include <QByteArray>
#include <QDir>

// Empties the default records folder for a test, after moving it into `dataHome`: on Linux
// through the data location (XDG_DATA_HOME), so that the default itself is what is tested;
// on Windows, which has no such variable, by putting the folder there directly.
inline bool StartWithEmptyRecordsFolder(const QString& dataHome) {
#ifdef Q_OS_WIN
    SetDefaultRecordsFolder(QDir(dataHome).filePath(QStringLiteral("records")));
#else
    qputenv("XDG_DATA_HOME", dataHome.toLocal8Bit());
#endif
    return QDir(dataHome).removeRecursively();
}
