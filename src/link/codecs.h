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
bool IsFourDigits(const QString& text);
// Two hex digits as one value; 0 when either is not a hex digit.
quint8 HexPairValue(char high, char low);
