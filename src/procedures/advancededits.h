#pragma once

// How the advanced band's edit texts become values of the box. The window's change handlers
// call the Store* functions as the user types; lanterno-cli stores its option values through
// the same functions, so a value means the same wherever it was entered.

#include <QString>
#include <optional>

class TZoOrbilite;

// 4 (the Orbilite's type code) for exactly "V", else 0; a lower-case "v" is no Orbilite.
quint8 TypeFromPrefixText(const QString& text);
// Blanks removed from both ends, cut to 4 characters.
QString SerialFromEditText(const QString& text);
// Blanks removed from both ends, cut to 3 characters.
QString SuffixFromEditText(const QString& text);
// The trimmed text as a whole number; nullopt when it is none (a blank edit, for instance).
std::optional<int> WholeNumberFromEditText(const QString& text);
// Seconds for a 16-bit field (poll rate, hold and clear time). A number outside 0..65535 gives
// 65535, which the validity checks refuse, rather than a wrapped value they might accept.
std::optional<quint16> SecondsFromEditText(const QString& text);
// The display update period: a number above 255 (or below 0) gives 0, which counts as out of
// range.
std::optional<quint8> DisplayUpdateFromEditText(const QString& text);

void StoreTypeText(TZoOrbilite& box, const QString& text);
void StoreSerialText(TZoOrbilite& box, const QString& text);
void StoreSuffixText(TZoOrbilite& box, const QString& text);
// The number edits store nothing and return false when the text is no whole number: the field
// keeps its previous value.
bool StorePollRateText(TZoOrbilite& box, const QString& text);
bool StoreDisplayUpdateText(TZoOrbilite& box, const QString& text);
// Sustain goes into both hold and clear time.
bool StoreSustainText(TZoOrbilite& box, const QString& text);
void StoreSustain(TZoOrbilite& box, quint16 seconds);
