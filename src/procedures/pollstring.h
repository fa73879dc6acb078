#pragma once

#include <QString>

// The instrument types offered, in list order: KRA "T", KRB "O", HV5 "D".
enum class TReadingSource { None, Instant, Sample };

// "!", the type letter (blank for row -1), the serial text as typed (four characters), "1017"
// and the reading source ("0" instant, "8" sample, blank for none).
QString BuildPollString(int typeRow, const QString& serialText, TReadingSource source);
QString InstrumentTypeName(int typeRow);    // "KRA", "KRB", "HV5" or empty
int InstrumentTypeRow(const QString& name); // -1 when unknown
// The reading source of a valid poll string's last character.
TReadingSource ReadingSourceOf(const QString& pollString);
