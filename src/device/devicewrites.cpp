/*
 * Turns write steps into the words shown to the user, singly, as a list for JSON or as one joined
 * line. Pairs and script slots carry their number: a Pair step with Number 3 reads "scale/offset
 * pair 3".
 */
#include "devicewrites.h"

QString WriteStepName(const TWriteStep& step) {
    switch (step.Write) {
    case TDeviceWrite::Identity:
        return QStringLiteral("identity");
    case TDeviceWrite::PollRate:
        return QStringLiteral("poll rate");
    case TDeviceWrite::HoldClear:
        return QStringLiteral("hold/clear time");
    case TDeviceWrite::PollString:
        return QStringLiteral("poll string");
    case TDeviceWrite::DisplayUpdate:
        return QStringLiteral("instrument display update");
    case TDeviceWrite::Pair:
        return QStringLiteral("scale/offset pair %1").arg(step.Number);
    case TDeviceWrite::Script:
        return QStringLiteral("script slot %1").arg(step.Number);
    }
    // Reached only for a value outside the enumeration.
    return {};
}

QStringList WriteStepNames(const QList<TWriteStep>& steps) {
    QStringList names;
    for (const TWriteStep& step : steps)
        names.append(WriteStepName(step));
    return names;
}

// An empty list reads "nothing", so a sentence such as "Written: %1." stays complete.
QString WriteStepList(const QList<TWriteStep>& steps) {
    return steps.isEmpty() ? QStringLiteral("nothing")
                           : WriteStepNames(steps).join(QStringLiteral(", "));
}
