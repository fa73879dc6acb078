#pragma once

#include "bandrun.h"

// How far a trigger Read got: each stage shows more than the one before.
enum class TTriggerStage {
    Nothing,       // no channel names; once the port is open, the setting has been cleared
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

// The script slots a trigger Save writes, from slot 1.
inline constexpr int TriggerScriptSlots = 8;

using TTriggerProgress = TProgress<TTriggerResult>;

// Reads channel descriptions, pairs and scripts; recovers channel and levels. A read whose
// scripts are no complete traffic-light set succeeds with a message saying so. `progress`
// hears the result once the port is open and the box's channels and setting are cleared,
// and again once the channel descriptions are in.
TTriggerResult TriggerRead(TZoOrbilite& box, const TTriggerProgress& progress = {});
// The requests TriggerRead makes when every one is answered: the flags, the channel
// descriptions' blocks (as many as the box's description sets now need), four pairs and four
// script slots.
int TriggerReadRequests(const TZoOrbilite& box);
// The writes of a trigger Save, in order: the four scale/offset pairs, then the script slots.
QList<TWriteStep> TriggerSavePlan();
// Walks TriggerSavePlan: the pairs computed from the last read descriptions, then the
// traffic-light scripts. Every pair is tried, and a pair not confirmed ends the Save before
// the scripts; every slot is tried. `progress` hears the level texts that will be saved before
// the port is opened.
TTriggerResult TriggerSave(TZoOrbilite& box, const TTriggerProgress& progress = {});
// A level edit's text as a raw level of the box's alarm channel.
qint32 AlarmLevelFromText(const TZoOrbilite& box, const QString& text);
// Chooses the alarm channel (0 to 4) and takes both levels from their display-unit texts
// with that channel's decimals. Choosing no channel (0) keeps both levels as they are.
void SetTriggerSetting(TZoOrbilite& box, int channel, const QString& amber, const QString& red);
