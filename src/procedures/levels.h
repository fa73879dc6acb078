#pragma once

#include <QString>

// A level edit's text as a raw level: the number times 10^decimals, rounded half away from
// zero. Text that is no number counts as -1 before scaling; results beyond 32 bits are
// clamped, which keeps them invalid as levels.
qint32 TextToLevel(const QString& text, int decimals);
// A raw level in display units: at most 15 significant digits, no trailing zeros.
QString LevelToText(qint32 level, int decimals);
