#pragma once

#include "bandrun.h"

// How far a trigger Read got: each stage shows more than the one before.
enum class TTriggerStage {
    Nothing,       // no channel names
    ChannelsShown, // names, units and enabled flags of channels 1 to 4
    ChannelChosen, // the scripts name a channel
    LevelsShown,   // and hold a traffic-light setting made for these channels
};

struct TTriggerResult : TBandResult {
    TTriggerStage Stage = TTriggerStage::Nothing;
    int Channel = 0;   // the channel shown as chosen; 0 for none
    QString AmberText; // levels in the channel's display units; empty when unset
    QString RedText;
};

// Reads channel descriptions, pairs and scripts; recovers channel and levels.
TTriggerResult TriggerRead(TZoOrbilite& box);
// Writes the pairs computed from the last read descriptions, then the traffic-light scripts.
TTriggerResult TriggerSave(TZoOrbilite& box);
// The alarm channel's decimals, 0 without a channel.
int AlarmDecimals(const TZoOrbilite& box);
// Sets the alarm channel (0 to 4) and both levels from their display-unit texts.
void SetTriggerSetting(TZoOrbilite& box, int channel, const QString& amber, const QString& red);
