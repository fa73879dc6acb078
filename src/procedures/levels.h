#pragma once

#include <QString>

class TZoOrbilite;

// A level edit's text as a raw level: the decimal number times 10^decimals, rounded half away
// from zero, computed on the decimal digits themselves so that 1.005 on two decimals gives 101.
// A decimal number is an optional sign, digits and at most one "." (blanks around it are
// ignored); any other text, "1,000" and "1e3" included, counts as -1 before scaling. Results
// beyond 32 bits are clamped, which keeps them invalid as levels.
qint32 TextToLevel(const QString& text, int decimals);
// A raw level in display units, exactly: no trailing zeros, no point for a whole number, never
// an exponent (1 on five decimals reads 0.00001).
QString LevelToText(qint32 level, int decimals);
// Whether the text can be a level on some channel, judged without the box: a plain decimal
// number (digits and at most one ".", no sign, no blanks) that is at most the highest raw level
// even on a channel without decimals. Every level that passes may still be too high for the
// chosen channel's decimals.
bool CanBeLevel(const QString& text);
// Whether the red level is below the amber, both decimal numbers as TextToLevel reads them,
// compared exactly (10 and 9.99 on a channel of any decimals); false when either is no such
// number or is negative, which other checks refuse. The rule of the trigger Save everywhere.
bool RedBelowAmber(const QString& amber, const QString& red);
// The highest raw level the box's scripts take.
inline constexpr qint32 MaxRawLevel = 65535;
// The alarm channel's decimals, which its level texts use; 0 without a channel.
int AlarmDecimals(const TZoOrbilite& box);
