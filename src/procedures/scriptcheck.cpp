#include "scriptcheck.h"

#include <algorithm>

namespace {
constexpr int SetSlots = 4;     // the traffic-light set itself
constexpr int CheckedSlots = 8; // what a trigger Save writes

// What slot s (1 to 4) of a set must be: condition, combine, letter; and whether its level
// must equal, or may be at most, the level of another slot.
struct TSlotShape {
    quint8 Condition;
    quint8 Combine;
    bool Invert;
};
constexpr TSlotShape Shapes[SetSlots] = {{1, 0, false}, {2, 0, false}, {3, 0, true}, {2, 1, true}};

bool LevelFits(int slot, const QList<TAlarmScript>& s) {
    switch (slot) {
    case 2:
        return s[1].Level <= s[0].Level; // amber at most red
    case 3:
        return s[2].Level == s[1].Level; // amber clears where it set
    case 4:
        return s[3].Level == s[0].Level; // red clears where it set
    }
    return true;
}

bool FitsSet(int slot, const QList<TAlarmScript>& s) {
    const TAlarmScript& script = s[slot - 1];
    const TSlotShape& shape = Shapes[slot - 1];
    return script.Channel == s[0].Channel && script.Capital == s[0].Capital &&
           script.Condition == shape.Condition && script.Combine == shape.Combine &&
           script.Invert == shape.Invert && LevelFits(slot, s);
}

// A script in slots 5 to 8 that would switch something besides the set, as the trigger Read
// judges them.
bool Switches(const TAlarmScript& script) {
    return script.Enabled && script.Condition != 0 && script.Condition != 4;
}
} // namespace

TScriptsCheck CheckTrafficLightScripts(const QList<TAlarmScript>& scripts) {
    TScriptsCheck check;
    const int read = int(qMin<qsizetype>(scripts.size(), CheckedSlots));
    for (int s = 1; s <= read; ++s)
        if (!scripts[s - 1].Enabled)
            check.ClearSlots.append(s);
    const int clearInSet = int(std::count_if(check.ClearSlots.begin(), check.ClearSlots.end(),
                                             [](int s) { return s <= SetSlots; }));
    if (read > 0 && scripts[0].Enabled)
        check.Channel = scripts[0].Channel;
    if (read < SetSlots || clearInSet == SetSlots) // too few slots to tell, or no setting

        return check;
    if (clearInSet > 0) {
        check.Shape = TScriptsShape::Incomplete;
        return check;
    }
    const TSlotShape& first = Shapes[0];
    if (scripts[0].Condition != first.Condition || scripts[0].Combine != first.Combine ||
        scripts[0].Invert != first.Invert)
        check.StraySlots.append(1);
    for (int s = 2; s <= SetSlots; ++s)
        if (!FitsSet(s, scripts))
            check.StraySlots.append(s);
    for (int s = SetSlots + 1; s <= read; ++s)
        if (Switches(scripts[s - 1]))
            check.StraySlots.append(s);
    check.Shape = check.StraySlots.isEmpty() ? TScriptsShape::Complete : TScriptsShape::Mixed;
    return check;
}

TScriptsCheck CheckTrafficLightScripts(const QStringList& scriptTexts) {
    QList<TAlarmScript> scripts;
    for (const QString& text : scriptTexts)
        scripts.append(ScriptFromText(text));
    return CheckTrafficLightScripts(scripts);
}

QString SlotListText(const QList<int>& numbers) {
    QStringList runs;
    for (qsizetype i = 0; i < numbers.size();) {
        qsizetype end = i;
        while (end + 1 < numbers.size() && numbers[end + 1] == numbers[end] + 1)
            ++end;
        runs.append(end == i ? QString::number(numbers[i])
                             : QStringLiteral("%1-%2").arg(numbers[i]).arg(numbers[end]));
        i = end + 1;
    }
    const bool one = numbers.size() == 1;
    return (one ? QStringLiteral("slot ") : QStringLiteral("slots ")) +
           runs.join(QStringLiteral(", "));
}

QString ScriptsWarning(const TScriptsCheck& check) {
    const QString advice =
        QStringLiteral(": the lights will not switch as set; save the levels again.");
    switch (check.Shape) {
    case TScriptsShape::Clear:
    case TScriptsShape::Complete:
        return {};
    case TScriptsShape::Incomplete:
        return QStringLiteral("The alarm scripts on this Orbilite are incomplete (%1 clear)")
                   .arg(SlotListText(check.ClearSlots)) +
               advice;
    case TScriptsShape::Mixed:
        return QStringLiteral("The alarm scripts on this Orbilite do not form one channel's "
                              "traffic-light set (%1 %2 not match the set)")
                   .arg(SlotListText(check.StraySlots), check.StraySlots.size() == 1
                                                            ? QStringLiteral("does")
                                                            : QStringLiteral("do")) +
               advice;
    }
    return {};
}
