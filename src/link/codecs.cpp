#include "codecs.h"

namespace {
int HexDigitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}
} // namespace

QString BytesToStr(const TByteArray& bytes) {
    return QString::fromLatin1(bytes);
}

TByteArray HexToBytes(const TByteArray& hex) {
    TByteArray out;
    if (hex.size() % 2 != 0)
        return out;
    out.reserve(hex.size() / 2);
    for (qsizetype i = 0; i < hex.size(); i += 2) {
        const int high = HexDigitValue(hex[i]);
        const int low = HexDigitValue(hex[i + 1]);
        if (high < 0 || low < 0)
            return {};
        out.append(char(high * 16 + low));
    }
    return out;
}

quint8 BytesChecksum(const TByteArray& bytes) {
    quint8 sum = 0;
    for (char c : bytes)
        sum = quint8(sum + quint8(c));
    return sum;
}

QString StrChecksum(const QString& text) {
    return QString::asprintf("%02X", unsigned(BytesChecksum(text.toLatin1())));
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

bool IsFourDigits(const QString& text) {
    if (text.size() != 4)
        return false;
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

quint8 HexPairValue(char high, char low) {
    const int h = HexDigitValue(high);
    const int l = HexDigitValue(low);
    if (h < 0 || l < 0)
        return 0;
    return quint8(h * 16 + l);
}
