#pragma once

#include <QByteArray>
#include <QLoggingCategory>

// Frames sent and received, with millisecond timestamps; off unless enabled
// (QT_LOGGING_RULES="lanterno.link.debug=true", or the front ends' log options).
Q_DECLARE_LOGGING_CATEGORY(lcLink)

void LogFrame(const char* direction, const QString& port, const QByteArray& bytes);
