/*
 * Converts between the link's wire characters and numbers, bytes and checksums. The functions keep
 * no state, and the parsers that report success by a bool write their results only when the whole
 * text converted.
 */
#include "codecs.h"

#include <climits>

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

QString BytesToStr(const TByteArray& bytes) {
    return QString::fromLatin1(bytes);
}

TByteArray HexToBytes(const TByteArray& hex) {
    TByteArray out;
    if (hex.size() % 2 != 0)
        return out;
    out.reserve(hex.size() / 2);
    for (qsizetype i = 0; i < hex.size(); i += 2) {
        // Checked first because HexPairValue gives 0 for a bad pair, just as it does for "00".
        if (HexDigitValue(hex[i]) < 0 || HexDigitValue(hex[i + 1]) < 0)
            return {};
        out.append(char(HexPairValue(hex[i], hex[i + 1])));
    }
    return out;
}

// The sum wraps at 256: 0xC8 + 0x64 is 0x12C and gives 0x2C.
quint8 BytesChecksum(const TByteArray& bytes) {
    quint8 sum = 0;
    for (char c : bytes)
        sum = quint8(sum + quint8(c));
    return sum;
}

QString StrChecksum(const QString& text) {
    return HexByte(BytesChecksum(text.toLatin1()));
}

QString TypeLetter(quint8 code) {
    switch (code) {
    case TypeT:
        return QStringLiteral("T");
    case TypeO:
        return QStringLiteral("O");
    case TypeD:
        return QStringLiteral("D");
    case TypeOrbilite:
        return QStringLiteral("V");
    default:
        return {};
    }
}

quint8 HexPairValue(char high, char low) {
    const int h = HexDigitValue(high);
    const int l = HexDigitValue(low);
    if (h < 0 || l < 0)
        return 0;
    return quint8(h * 16 + l);
}

QString HexByte(quint8 value) {
    return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
}

bool StrToIntStrict(const QString& text, int& value) {
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        negative = text[i++] == u'-';
    if (i == text.size())
        return false;
    qint64 magnitude = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < u'0' || text[i] > u'9')
            return false;
        magnitude = magnitude * 10 + (text[i].unicode() - u'0');
        // Tested at every digit, so a long text cannot overflow the 64-bit sum. One more than
        // INT_MAX is let through because -2147483648 is a valid int; the test after the loop
        // refuses it without the minus sign.
        if (magnitude > qint64(INT_MAX) + 1)
            return false;
    }
    const qint64 result = negative ? -magnitude : magnitude;
    if (result > INT_MAX)
        return false;
    value = int(result);
    return true;
}

// 7 and 123 give "00070123". A number above 9999 would take more than four digits and shift the
// second group, so callers check the range first.
QString FourDigitPair(int first, int second) {
    return QString::asprintf("%.4d%.4d", first, second);
}

bool ParseFourDigitPair(const QString& text, int& first, int& second) {
    int a = 0;
    int b = 0;
    if (text.size() != 8 || !StrToIntStrict(text.left(4), a) || !StrToIntStrict(text.mid(4), b))
        return false;
    first = a;
    second = b;
    return true;
}
