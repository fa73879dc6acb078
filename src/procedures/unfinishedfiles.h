#pragma once

#include <QString>

// Files being written that are not finished yet (a record's ".part" before it is renamed into
// place). An ending that runs no destructors (a program stopped by a signal) removes them
// first, so that no half-made file is left behind.
void AddUnfinishedFile(const QString& path);
void DropUnfinishedFile(const QString& path);
void RemoveUnfinishedFiles();
