/*
 * Puts the gap between the hold and the clear time into words. Differ gates the three texts that
 * take an optional read, so an absent read and two equal times both give an empty string;
 * SustainText takes the times themselves and has words for either case.
 */
#include "cleartime.h"

namespace {
bool Differ(const std::optional<THoldClear>& read) {
    return read && read->Hold != read->Clear;
}
} // namespace

QString ClearTimeNote(const std::optional<THoldClear>& read) {
    return Differ(read) ? QStringLiteral("clear %1 sec").arg(read->Clear) : QString();
}

QString ClearTimeHint(const std::optional<THoldClear>& read) {
    if (!Differ(read))
        return {};
    return QStringLiteral("This Orbilite holds a hold time of %1 sec and a clear time of %2 sec.\n"
                          "The sustain value shows the hold time; Save sets both times to it.")
        .arg(read->Hold)
        .arg(read->Clear);
}

QString ClearTimeChangeText(const std::optional<THoldClear>& read, quint16 savedClear) {
    // With hold 10 and clear 5 read, a savedClear of 5 gives no text, as nothing changed.
    if (!Differ(read) || read->Clear == savedClear)
        return {};
    return QStringLiteral("The clear time was %1 sec and is now %2 sec: the sustain value sets "
                          "the hold and the clear time alike.")
        .arg(read->Clear)
        .arg(savedClear);
}

QString SustainText(const THoldClear& times) {
    if (times.Hold == times.Clear)
        return QStringLiteral("%1 s").arg(times.Hold);
    return QStringLiteral("hold %1 s, clear %2 s").arg(times.Hold).arg(times.Clear);
}
