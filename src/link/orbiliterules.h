#pragma once

// The Orbilite's numbers and the validity rules every layer checks texts and values
// against. Each rule is defined here once; where two rules look alike but must differ, they
// stand side by side with the reason.

#include <QString>

// The line: 9600 baud, 8 data bits, no parity, one stop bit.
inline constexpr qint32 LineBaud = 9600;
// The link's pauses and waits, in ticks: after opening a port, after closing it, and the
// one-tick steps a request waits for the Orbilite's answer (discovery's broadcast too) and
// for an instrument's answer passed through the Orbilite.
inline constexpr int OpenPauseTicks = 4;
inline constexpr int ClosePauseTicks = 2;
inline constexpr int BoxWaitTicks = 20;
inline constexpr int InstWaitTicks = 40;

// The largest number a four-digit wire field carries (pairs, scales and offsets).
inline constexpr int WireMax = 9999;
// The instrument's display update period in seconds; 0 and 251..255 are out of range.
inline constexpr int DisplayUpdateMin = 1;
inline constexpr int DisplayUpdateMax = 250;
// The channels the trigger band offers: 1 to 4 of the instrument's 8.
inline constexpr int BandChannels = 4;
// An alarm script on the wire: eight characters.
inline constexpr int ScriptLength = 8;
// The longest poll string the Orbilite keeps.
inline constexpr int PollStringMaxLength = 16;
// The poll string's fixed part between the instrument serial and the readings digit.
inline const QString PollStringMiddle = QStringLiteral("1017");

bool IsDisplayUpdateInRange(int seconds);

// The instrument types in list order, with their address letters: KRA "T", KRB "O", HV5 "D".
inline const QString InstrumentTypeLetters = QStringLiteral("TOD");
QString InstrumentTypeName(int typeRow);    // "KRA", "KRB", "HV5" or empty
int InstrumentTypeRow(const QString& name); // -1 when unknown

// Serial numbers. IsFourDigits is what goes on the wire as an address and what an identity
// read keeps: exactly four characters "0".."9". IsSerialNumber is the looser check of texts
// the user typed or a list shows: four characters that convert to a whole number of 0 or more,
// so " 123" passes it (leading blanks convert) but not IsFourDigits.
bool IsFourDigits(const QString& text);
bool IsSerialNumber(const QString& text);
// An identity as discovery reports it: "V" followed by an IsSerialNumber text.
bool IsBoxIdentityText(const QString& identity);

// Poll strings. IsPollStringValid is the window's check before a Save: exactly
// "!", "T"/"O"/"D", a serial number, "1017", "0" or "8". IsPollStringUsable is the model's
// question whether a string read from the Orbilite names an instrument to address: "!", a
// type letter in either case, a serial number, whatever follows (at least 7 characters), so a
// box keeps talking to its instrument with a string the window would not write.
bool IsPollStringValid(const QString& pollString);
bool IsPollStringUsable(const QString& pollString);
