#pragma once

#include "orbiliterules.h"

#include <QString>

enum class TReadingSource { None, Instant, Sample };

// "!", the type letter (blank for row -1), the serial text as typed (four characters), "1017"
// and the reading source ("0" instant, "8" sample, blank for none).
QString BuildPollString(int typeRow, const QString& serialText, TReadingSource source);
// The reading source of a valid poll string's last character.
TReadingSource ReadingSourceOf(const QString& pollString);
