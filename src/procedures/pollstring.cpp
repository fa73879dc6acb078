#include "pollstring.h"

#include <QStringList>

namespace {
const QStringList TypeNames = {QStringLiteral("KRA"), QStringLiteral("KRB"), QStringLiteral("HV5")};
const QString TypeLetters = QStringLiteral("TOD");
} // namespace

QString BuildPollString(int typeRow, const QString& serialText, TReadingSource source) {
    const QChar type = (typeRow >= 0 && typeRow < 3) ? TypeLetters[typeRow] : QChar(u' ');
    const QChar reading = source == TReadingSource::Instant  ? QChar(u'0')
                          : source == TReadingSource::Sample ? QChar(u'8')
                                                             : QChar(u' ');
    return QStringLiteral("!") + type + serialText + QStringLiteral("1017") + reading;
}

QString InstrumentTypeName(int typeRow) {
    return TypeNames.value(typeRow);
}

int InstrumentTypeRow(const QString& name) {
    return int(TypeNames.indexOf(name));
}

TReadingSource ReadingSourceOf(const QString& pollString) {
    if (pollString.size() != 11)
        return TReadingSource::None;
    if (pollString[10] == u'0')
        return TReadingSource::Instant;
    if (pollString[10] == u'8')
        return TReadingSource::Sample;
    return TReadingSource::None;
}
