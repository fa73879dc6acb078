#pragma once

// Whether the alarm scripts read from an Orbilite form one channel's traffic-light set, as a
// trigger Save leaves them: slots 1 to 4 the set on one channel, slots 5 to 8 cleared. A Save
// cut off part-way, or a restore of some slots only, leaves something else, which the trigger
// Read would show as a channel with blank levels or as nothing at all. Pure.

#include "ZoOrbilite.h"

#include <QList>
#include <QString>

enum class TScriptsShape {
    Clear,      // slots 1 to 4 all clear: no traffic-light setting
    Complete,   // one channel's set
    Incomplete, // some of slots 1 to 4 clear, some not
    Mixed,      // slots 1 to 4 all hold scripts, but not one channel's set
};

struct TScriptsCheck {
    TScriptsShape Shape = TScriptsShape::Clear;
    QList<int> ClearSlots; // of the slots read (up to 8), those that are clear
    QList<int> StraySlots; // slots that hold a script outside the set slot 1 begins
    int Channel = 0;       // slot 1's channel, 0 when it is clear
};

// `scripts` holds the slots as read, slot 1 first; slots after the eighth are not looked at,
// and fewer than four tell nothing (Clear).
TScriptsCheck CheckTrafficLightScripts(const QList<TAlarmScript>& scripts);
TScriptsCheck CheckTrafficLightScripts(const QStringList& scriptTexts);

// The warning for scripts that are no complete set; empty for a complete set or none at all.
QString ScriptsWarning(const TScriptsCheck& check);
// "slot 3", "slots 2-8", "slots 1, 3-4".
QString SlotListText(const QList<int>& slots);
