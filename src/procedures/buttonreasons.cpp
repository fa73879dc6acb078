/*
 * Tells in a sentence why an operation cannot start yet; the functions that examine the box return
 * an empty text when they find no obstacle. NeedsTriggerLevels builds on NeedsPollString, and that
 * on NeedsIdentity, so the user hears of the earliest missing prerequisite first.
 */
#include "buttonreasons.h"

#include "ZoOrbilite.h"
#include "levels.h"
#include "orbiliterules.h"
#include "predicates.h"

QString AdvancedValuesProblem(const TZoOrbilite& box) {
    if (!HasBoxIdentity(box))
        return QStringLiteral("The identity needs the type V and a four-digit serial.");
    if (box.Suffix.size() != 3)
        return QStringLiteral("The identity needs a suffix of three characters.");
    if (box.PollRate > WireMax)
        return QStringLiteral("The poll rate must be 0 to %1 seconds.").arg(WireMax);
    if (box.HoldTime > WireMax)
        return QStringLiteral("The sustain time must be 0 to %1 seconds.").arg(WireMax);
    if (!IsDisplayUpdateInRange(box.ConnectedInst.DisplayUpdate))
        return QStringLiteral("The display update must be 1 to 250 seconds.");
    return {};
}

QString NeedsIdentity(const TZoOrbilite& box) {
    if (HasBoxIdentity(box))
        return {};
    return QStringLiteral("Choose a listed Orbilite first, or give its identity in Advanced "
                          "Setup.");
}

QString NeedsPollString(const TZoOrbilite& box) {
    const QString identity = NeedsIdentity(box);
    // One return for two cases: the identity's problem, or, when the poll string is valid, the
    // empty text that means no objection.
    if (!identity.isEmpty() || PollStringValid(box))
        return identity;
    return QStringLiteral("Read the instrument polling details first, or choose the instrument "
                          "type, its four-digit serial and the reading.");
}

QString NeedsTriggerLevels(const TZoOrbilite& box) {
    const QString pollString = NeedsPollString(box);
    if (!pollString.isEmpty() || TriggerLevelsValid(box))
        return pollString;
    // The range test must stay first: it keeps Channel from being called with a number outside 1
    // to 4.
    const bool channelChosen = box.AlarmChannel >= 1 && box.AlarmChannel <= 4 &&
                               box.Channel(box.AlarmChannel).Enabled &&
                               !box.Channel(box.AlarmChannel).Name.isEmpty();
    // A negative level counts as not entered.
    if (!channelChosen || box.AmberLevel < 0 || box.RedLevel < 0)
        return QStringLiteral("Read the trigger band first, then choose an enabled channel and "
                              "type amber and red levels (red at least amber).");
    const TChannel& channel = box.Channel(box.AlarmChannel);
    if (box.RedLevel > MaxRawLevel) {
        // The outer trim drops the blank left after the number when the channel has no units.
        const QString largest =
            QStringLiteral("%1 %2")
                .arg(LevelToText(MaxRawLevel, channel.Decimals), channel.Units.trimmed())
                .trimmed();
        return QStringLiteral("The red level is above the largest level %1 takes: %2.")
            .arg(channel.Name.trimmed(), largest);
    }
    // Reached by elimination: a channel is chosen, neither level is negative and red is within the
    // maximum. A further condition in TriggerLevelsValid would need its own text above, or it
    // would be reported as this one.
    return QStringLiteral("The red level must be at least the amber level.");
}

QString BusyReason() {
    return QStringLiteral("Wait: another Find, Read or Save is running.");
}
