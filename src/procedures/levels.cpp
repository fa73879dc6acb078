#include "levels.h"

#include <QLocale>
#include <cmath>
#include <limits>

qint32 TextToLevel(const QString& text, int decimals) {
    bool ok = false;
    double value = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value))
        value = -1.0;
    const double scaled = std::round(value * std::pow(10.0, decimals));
    if (scaled > std::numeric_limits<qint32>::max())
        return std::numeric_limits<qint32>::max();
    if (scaled < std::numeric_limits<qint32>::min())
        return std::numeric_limits<qint32>::min();
    return qint32(scaled);
}

QString LevelToText(qint32 level, int decimals) {
    return QString::number(double(level) / std::pow(10.0, decimals), 'g', 15);
}
