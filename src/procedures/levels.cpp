/*
 * Converts level texts to raw integers and back, working on decimal digits so that no binary
 * fraction can shift a result. TextToLevel parses the text, scales its digits and only then clamps
 * them to 32 bits. RedBelowAmber shares the parsing and scaling but compares the digit strings
 * themselves, so clamping cannot make two large levels look equal.
 */
#include "levels.h"
#include "orbiliterules.h"

#include "ZoOrbilite.h"

#include <limits>
#include <optional>

namespace {
// "-12.50" is held as Negative, Digits "1250" and Fraction 2.
struct TDecimal {
    bool Negative = false;
    QString Digits;         // integer and fraction digits, no point
    qsizetype Fraction = 0; // how many of Digits follow the point
};

std::optional<TDecimal> ParseDecimal(const QString& text) {
    QStringView rest = QStringView(text).trimmed();
    TDecimal number;
    if (!rest.isEmpty() && (rest[0] == u'+' || rest[0] == u'-')) {
        number.Negative = rest[0] == u'-';
        rest = rest.mid(1);
    }
    bool point = false;
    for (QChar c : rest) {
        if (c == u'.' && !point) {
            point = true;
        } else if (c >= u'0' && c <= u'9') {
            number.Digits += c;
            number.Fraction += point ? 1 : 0;
        } else {
            return std::nullopt;
        }
    }
    // Refuses a lone sign or point, while ".5" and "5." pass.
    if (number.Digits.isEmpty())
        return std::nullopt;
    return number;
}

qint32 Clamped(bool negative, const QString& digits) {
    qsizetype first = 0;
    while (first < digits.size() && digits[first] == u'0')
        ++first;
    const QStringView significant = QStringView(digits).mid(first);
    constexpr qint64 Max = std::numeric_limits<qint32>::max();
    constexpr qint64 Min = std::numeric_limits<qint32>::min();
    // The largest qint32 has ten digits, so more than ten significant ones are surely out of
    // range, and up to ten fit the qint64 below. Leading zeros are skipped first, or "00000000012"
    // would be clamped.
    if (significant.size() > 10)
        return qint32(negative ? Min : Max);
    const qint64 magnitude = significant.isEmpty() ? 0 : significant.toLongLong();
    return qint32(negative ? qMax(-magnitude, Min) : qMin(magnitude, Max));
}

// |number| x 10^decimals rounded half away from zero, as decimal digits.
QString ScaledDigits(const TDecimal& number, int decimals) {
    if (number.Fraction <= decimals)
        return number.Digits + QString(decimals - number.Fraction, u'0');
    // For 1.005 on 2 decimals, Digits is "1005" and kept is 3: "100" stays, and the dropped 5
    // rounds it up to "101". `decimals` must not be negative, or kept could pass the end of
    // Digits.
    const qsizetype kept = number.Digits.size() - (number.Fraction - decimals);
    QString digits = number.Digits.left(kept);
    if (number.Digits[kept] < u'5')
        return digits;
    qsizetype i = digits.size() - 1;
    for (; i >= 0 && digits[i] == u'9'; --i)
        digits[i] = u'0';
    // No digit was left to raise: 9.99 on 1 decimal turns "99" into "00" and then "100", and 0.5
    // written as ".5" on 0 decimals goes from no digits to "1".
    if (i < 0)
        digits.prepend(u'1');
    else
        digits[i] = QChar(digits[i].unicode() + 1);
    return digits;
}
// The magnitude scaled to `decimals`, at least its own, without leading zeros.
QString ExactDigits(const TDecimal& number, int decimals) {
    QString digits = ScaledDigits(number, decimals);
    while (digits.size() > 1 && digits.front() == u'0')
        digits.remove(0, 1);
    return digits;
}
} // namespace

qint32 TextToLevel(const QString& text, int decimals) {
    const TDecimal number = ParseDecimal(text).value_or(TDecimal{true, QStringLiteral("1"), 0});
    return Clamped(number.Negative, ScaledDigits(number, qMax(decimals, 0)));
}

QString LevelToText(qint32 level, int decimals) {
    // Widened first, because the smallest qint32 has no positive counterpart in 32 bits.
    const qint64 value = level;
    QString digits = QString::number(value < 0 ? -value : value);
    decimals = qMax(decimals, 0);
    // Keeps one digit before the point: level 1 on 5 decimals is padded to "000001" and reads
    // 0.00001.
    if (digits.size() <= decimals)
        digits.prepend(QString(decimals + 1 - digits.size(), u'0'));
    QString whole = digits.left(digits.size() - decimals);
    QString fraction = digits.right(decimals);
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    const QString sign = value < 0 ? QStringLiteral("-") : QString();
    return fraction.isEmpty() ? sign + whole : sign + whole + u'.' + fraction;
}

bool CanBeLevel(const QString& text) {
    if (text.isEmpty() || text.count(u'.') > 1)
        return false;
    for (QChar c : text)
        if (c != u'.' && (c < u'0' || c > u'9'))
            return false;
    // A lone "." would count as -1 and slip under the limit. Rounding comes before the comparison,
    // so "65535.4" passes and "65535.5" does not.
    return text != QLatin1String(".") && TextToLevel(text, 0) <= MaxRawLevel;
}

bool RedBelowAmber(const QString& amber, const QString& red) {
    const std::optional<TDecimal> a = ParseDecimal(amber);
    const std::optional<TDecimal> r = ParseDecimal(red);
    if (!a || !r || a->Negative || r->Negative)
        return false;
    // Scaling to the longer fraction means neither number is rounded. For 10 and 9.99 the digits
    // are "1000" and "999".
    const int decimals = int(qMax(a->Fraction, r->Fraction));
    const QString amberDigits = ExactDigits(*a, decimals);
    const QString redDigits = ExactDigits(*r, decimals);
    // Without leading zeros the shorter string is the smaller number, and strings of equal length
    // sort as their numbers do.
    if (redDigits.size() != amberDigits.size())
        return redDigits.size() < amberDigits.size();
    return redDigits < amberDigits;
}

int AlarmDecimals(const TZoOrbilite& box) {
    if (box.AlarmChannel < 1 || box.AlarmChannel > BandChannels)
        return 0;
    return box.Channel(box.AlarmChannel).Decimals;
}
