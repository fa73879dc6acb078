#pragma once

#include <QString>

// Writes every frame of the link (category lanterno.link, with millisecond timestamps) to
// `path`, appending; other messages go where they went before. Returns false when the file
// cannot be opened.
bool StartLinkLog(const QString& path);
// Empty while every frame reached the log; otherwise why the first one did not.
QString LinkLogError();
