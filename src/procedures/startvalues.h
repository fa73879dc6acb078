#pragma once

// The values a fresh box gets before anything is read from an Orbilite, and the texts the
// advanced edits show for them. The window writes them into its box at start-up and puts its
// edits back to them whenever a port is selected; lanterno-cli starts every box from the same
// values, so both front ends address and save alike.

#include <QString>

class TZoOrbilite;

inline constexpr quint16 StartPollRate = 10;
inline constexpr quint16 StartPollAux = 1; // the second value of the poll-rate pair; never edited
inline constexpr quint8 StartDisplayUpdate = 15;
inline constexpr quint16 StartSustain = 0; // hold and clear time alike
inline const QString StartPrefix = QStringLiteral("V");
inline const QString StartSuffix = QStringLiteral("abc");

// Suffix, poll rate and its second value, hold and clear time, display update. Identity, port
// and everything else are left alone.
void ApplyStartValues(TZoOrbilite& box);

// The six texts of the advanced edits, in tab order.
struct TAdvancedEditTexts {
    QString Prefix;
    QString Serial;
    QString Suffix;
    QString PollRate;
    QString DisplayUpdate;
    QString Sustain;

    bool operator==(const TAdvancedEditTexts&) const = default;
};

// As the window is built: "V", four blanks, "abc", "  10", " 15", "   0" (the number edits
// right-align their digits in their mask width).
TAdvancedEditTexts AdvancedDesignTexts();
// What a port selection puts into the edits: "V", the listed serial (empty for none), "abc",
// "10", "15", "0". The edits' change handlers then store the start values into the box.
TAdvancedEditTexts AdvancedSelectionTexts(const QString& serial);

// The identity edits after an identity read went unanswered: "V", empty, "abc".
struct TIdentityEditTexts {
    QString Prefix;
    QString Serial;
    QString Suffix;

    bool operator==(const TIdentityEditTexts&) const = default;
};
TIdentityEditTexts IdentityResetTexts();
// The prefix edit's text for a type code read from the Orbilite: "V" for type 4, else empty.
QString PrefixTextOf(quint8 instType);
