/*
 * Assembles a poll string from its parts and reads the reading source back from its last
 * character.
 */
#include "pollstring.h"

#include "orbiliterules.h"

QString BuildPollString(int typeRow, const QString& serialText, TReadingSource source) {
    const QChar type = (typeRow >= 0 && typeRow < 3) ? InstrumentTypeLetters[typeRow] : QChar(u' ');
    const QChar reading = source == TReadingSource::Instant  ? QChar(u'0')
                          : source == TReadingSource::Sample ? QChar(u'8')
                                                             : QChar(u' ');
    return QStringLiteral("!") + type + serialText + PollStringMiddle + reading;
}

TReadingSource ReadingSourceOf(const QString& pollString) {
    // One mark, one type letter, four serial and four middle characters put the source at index
    // 10; the length check also keeps that index in range.
    if (pollString.size() != 11)
        return TReadingSource::None;
    if (pollString[10] == u'0')
        return TReadingSource::Instant;
    if (pollString[10] == u'8')
        return TReadingSource::Sample;
    return TReadingSource::None;
}
