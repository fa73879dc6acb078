/*
 * Prints a time in the offset it already carries, without converting it, and adds that offset.
 */
#include "zonedtime.h"

QString ZonedTimeText(const QDateTime& time) {
    const int offset = time.offsetFromUtc();
    // An offset of -12600 s gives 12600 / 3600 = 03 and 1800 / 60 = 30, so "UTC-03:30".
    const QString zone = offset == 0 ? QStringLiteral("UTC")
                                     : QStringLiteral("UTC%1%2:%3")
                                           .arg(QChar(offset < 0 ? u'-' : u'+'))
                                           .arg(qAbs(offset) / 3600, 2, 10, QLatin1Char('0'))
                                           .arg(qAbs(offset) % 3600 / 60, 2, 10, QLatin1Char('0'));
    return time.toString(QStringLiteral("yyyy-MM-dd HH:mm ")) + zone;
}
