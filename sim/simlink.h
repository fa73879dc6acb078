#pragma once

#include <QString>

// Points the symbolic link `link` at `target`, replacing an existing symbolic link in one
// step. Refuses to replace anything that is not a symbolic link.
bool PointLink(const QString& link, const QString& target, QString& error);
// Removes `link` if it is a symbolic link that still points at `target`.
void RemoveLink(const QString& link, const QString& target);
