#pragma once

#include <QDateTime>
#include <QString>

// A time as a person reads it, with its offset from UTC: "2026-03-01 14:05 UTC+01:00". The
// sheet and the comparisons tell the moments of records this way.
QString ZonedTimeText(const QDateTime& time);
