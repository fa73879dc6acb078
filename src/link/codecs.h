#pragma once

#include <QByteArray>
#include <QString>

// One byte per frame character; reply payloads travel as these.
using TByteArray = QByteArray;

// Device type codes and their address letters.
enum : quint8 { TypeNone = 0, TypeT = 1, TypeO = 2, TypeD = 3, TypeOrbilite = 4 };

QString BytesToStr(const TByteArray& bytes);
// Decodes pairs of hex digits; an odd length or a non-hex pair gives an empty array.
TByteArray HexToBytes(const TByteArray& hex);
// The 8-bit sum of the character codes as two upper-case hex digits.
QString StrChecksum(const QString& text);
quint8 BytesChecksum(const TByteArray& bytes);
QString TypeLetter(quint8 code);
// One hex digit's value, either case; -1 when the character is not a hex digit.
int HexDigitValue(char c);
// Two hex digits as one value; 0 when either is not a hex digit.
quint8 HexPairValue(char high, char low);
// One byte as two upper-case hex digits.
QString HexByte(quint8 value);

// Strict text-to-integer: optional leading blanks and sign, digits, nothing after; false when
// the text is anything else or the number does not fit an int.
bool StrToIntStrict(const QString& text, int& value);

// A pair of numbers on the wire: eight characters, each number as four zero-padded digits.
QString FourDigitPair(int first, int second);
// Both four-character groups of an eight-character text as strict integers (a sign or leading
// blanks convert, so the caller checks the range it needs).
bool ParseFourDigitPair(const QString& text, int& first, int& second);
