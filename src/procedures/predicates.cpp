#include "predicates.h"

#include "ZoOrbilite.h"

namespace {
bool IsNonNegativeNumber(const QString& text) {
    int value = 0;
    return StrToIntStrict(text, value) && value >= 0;
}
} // namespace

bool HasBoxIdentity(const TZoOrbilite& box) {
    return box.InstType == TypeOrbilite && box.Serial.size() == 4 &&
           IsNonNegativeNumber(box.Serial);
}

bool AdvancedValuesValid(const TZoOrbilite& box) {
    const quint8 display = box.ConnectedInst.DisplayUpdate;
    return HasBoxIdentity(box) && box.Suffix.size() == 3 && box.PollRate <= 9999 &&
           box.HoldTime <= 9999 && display >= 1 && display <= 250;
}

bool PollStringValid(const TZoOrbilite& box) {
    const QString& poll = box.PollString;
    return poll.size() == 11 && poll[0] == u'!' && QStringLiteral("TOD").contains(poll[1]) &&
           IsNonNegativeNumber(poll.mid(2, 4)) && poll.mid(6, 4) == u"1017" &&
           (poll[10] == u'0' || poll[10] == u'8');
}

bool TriggerLevelsValid(const TZoOrbilite& box) {
    return box.LevelsValid();
}
