/*
 * Keeps one process-wide list of paths, created on first use, and deletes whatever is still listed
 * on request.
 */
#include "unfinishedfiles.h"

#include <QFile>
#include <QStringList>

namespace {
QStringList& Unfinished() {
    static QStringList files;
    return files;
}
} // namespace

void AddUnfinishedFile(const QString& path) {
    Unfinished().append(path);
}

void DropUnfinishedFile(const QString& path) {
    // Takes out one entry, so a path added twice stays listed once.
    Unfinished().removeOne(path);
}

void RemoveUnfinishedFiles() {
    for (const QString& path : std::as_const(Unfinished()))
        QFile::remove(path);
    Unfinished().clear();
}
