#pragma once

#include <QStringList>

// Appends every message of `categories` (switched on by `filterRules`, Qt's logging rules) to
// `path`, one line each ("-": standard output); other messages go where they went before.
// Returns false when the file cannot be opened. The programs' --log option: the frame log, and
// the window's own log.
bool StartLogFile(const QString& path, const QStringList& categories, const QString& filterRules);
// As StartLogFile, to standard error, beside a log file when there is one (lanterno-cli's
// --verbose).
void StartLogOnStderr(const QStringList& categories, const QString& filterRules);
// Appends `text` as it is to the log file, when one was started (what a program could not show
// anywhere else); does nothing otherwise.
void AppendToLogFile(const QString& text);
// Empty while every message reached the log; otherwise why the first one did not.
QString LogFileError();
// Why StartLogFile could not open the file, in the system's words.
QString LogFileOpenError();
