/*
 * Checks the texts that name instruments and boxes, and maps instrument types to rows. The poll
 * string and box identity tests share IsSerialNumber for their four digits.
 */
#include "orbiliterules.h"

#include "codecs.h"

#include <QStringList>

namespace {
const QStringList TypeNames = {QStringLiteral("KRA"), QStringLiteral("KRB"), QStringLiteral("HV5")};
} // namespace

bool IsDisplayUpdateInRange(int seconds) {
    return seconds >= DisplayUpdateMin && seconds <= DisplayUpdateMax;
}

QString InstrumentTypeName(int typeRow) {
    // A row outside the list gives an empty string; the reverse lookup gives -1 for an unknown
    // name.
    return TypeNames.value(typeRow);
}

int InstrumentTypeRow(const QString& name) {
    return int(TypeNames.indexOf(name));
}

bool IsFourDigits(const QString& text) {
    if (text.size() != 4)
        return false;
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

bool IsSerialNumber(const QString& text) {
    int value = 0;
    // The value test refuses a signed text such as "-123", which also has four characters.
    return text.size() == 4 && StrToIntStrict(text, value) && value >= 0;
}

bool IsBoxIdentityText(const QString& identity) {
    return identity.size() == 5 && identity[0] == u'V' && IsSerialNumber(identity.mid(1));
}

bool IsPollStringValid(const QString& poll) {
    return poll.size() == 11 && poll[0] == u'!' && InstrumentTypeLetters.contains(poll[1]) &&
           IsSerialNumber(poll.mid(2, 4)) && poll.mid(6, 4) == PollStringMiddle &&
           (poll[10] == u'0' || poll[10] == u'8');
}

// Looser than IsPollStringValid: the type letter may be in either case, and after the serial one
// character of any kind is enough.
bool IsPollStringUsable(const QString& poll) {
    return poll.size() >= 7 && poll[0] == u'!' &&
           InstrumentTypeLetters.contains(poll[1], Qt::CaseInsensitive) &&
           IsSerialNumber(poll.mid(2, 4));
}
