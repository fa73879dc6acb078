/*
 * Reads the traffic-light setting from a box and saves it back. A read clears the box's channels
 * and scripts in memory, then fetches flags, descriptions, pairs and scripts in that order,
 * raising the stage as more can be shown. A save turns the levels into pairs and scripts and sends
 * the pairs first. Both check identity and poll string before RunOnPort, and both fill one
 * TTriggerResult in place, which the progress callback hears part way.
 */
#include "triggerband.h"
#include "orbiliterules.h"

#include "levels.h"
#include "messages.h"
#include "predicates.h"
#include "saveplan.h"
#include "scriptcheck.h"

namespace {
// Read looks at the four traffic-light slots only: slots 5 to 8 stay cleared in memory from the
// reset before it, which is what recovering the channel expects of them. Save writes eight so
// that slots 5 to 8 on the Orbilite are cleared too.
constexpr int TrafficLightSlots = 4;

bool CheckBoxAndPollString(const TZoOrbilite& box, TTriggerResult& result) {
    if (!HasBoxIdentity(box))
        return Fail(result, Msg::NoOrbilite);
    if (!PollStringValid(box))
        return Fail(result, Msg::SetPollFirst);
    return true;
}

QList<TAlarmScript> ReadSlots(const TZoOrbilite& box) {
    QList<TAlarmScript> read;
    for (int s = 1; s <= TrafficLightSlots; ++s)
        read.append(box.Script(s));
    return read;
}

void ClearLevels(TZoOrbilite& box) {
    box.AmberLevel = -1;
    box.RedLevel = -1;
}

void ShowLevels(const TZoOrbilite& box, TTriggerResult& result) {
    const int decimals = AlarmDecimals(box);
    result.AmberText = LevelToText(box.AmberLevel, decimals);
    result.RedText = LevelToText(box.RedLevel, decimals);
}

void ReadTriggerSetting(TZoOrbilite& box, TTriggerResult& result,
                        const TTriggerProgress& progress) {
    box.ResetChannels();
    box.ResetScripts();
    Report(progress, result);
    // A failure here or at the descriptions leaves the stage at Nothing, with the box's old
    // channels and scripts already cleared.
    if (!box.ReadInstFlags())
        return void(Fail(result, Msg::NoInstrumentSettings));
    if (!box.ReadChannelInfo())
        return void(Fail(result, Msg::NoDescriptor));
    result.Stage = TTriggerStage::ChannelsShown;
    Report(progress, result);
    // The names are on screen: these two failures end without a message box.
    result.Quiet = true;
    if (!box.ReadScaleOffsets(BandChannels))
        return void(Fail(result, Msg::ScalesNotRead));
    if (!box.ReadScripts(TrafficLightSlots))
        return void(Fail(result, Msg::ScriptsNotRead));
    result.Quiet = false;
    result.Ok = true;
    // Judged before ChannelFromScripts gives slots 2 to 4 the channel of slot 1.
    result.Message = ScriptsWarning(CheckTrafficLightScripts(ReadSlots(box)));
    // With no channel recovered the read still counts as Ok: the stage stays at ChannelsShown,
    // Channel stays 0 and the level texts stay empty.
    if (!box.ChannelFromScripts()) {
        ClearLevels(box);
        return;
    }
    result.Stage = TTriggerStage::ChannelChosen;
    result.Channel = box.AlarmChannel;
    // The levels have to be recovered before the pairs are compared. If either test fails, the
    // channel stays chosen but both levels go back to -1, so none made for other scales is kept.
    if (box.LevelsFromScripts() && box.ScaleOffsetsMatch(BandChannels)) {
        result.Stage = TTriggerStage::LevelsShown;
        ShowLevels(box, result);
    } else {
        ClearLevels(box);
    }
}
} // namespace

int TriggerReadRequests(const TZoOrbilite& box) {
    // The leading 1 is the flags request. With 3 description blocks the sum is 1 + 3 + 4 + 4 = 12.
    return 1 + box.ChannelInfoBlocks() + BandChannels + TrafficLightSlots;
}

qint32 AlarmLevelFromText(const TZoOrbilite& box, const QString& text) {
    return TextToLevel(text, AlarmDecimals(box));
}

void SetTriggerSetting(TZoOrbilite& box, int channel, const QString& amber, const QString& red) {
    // A channel outside 0 to 4, such as -1 or 5, becomes 0. The channel is stored before the texts
    // are parsed because its decimals decide how they are read.
    box.AlarmChannel = quint8(channel >= 0 && channel <= BandChannels ? channel : 0);
    if (box.AlarmChannel == 0)
        return;
    box.AmberLevel = AlarmLevelFromText(box, amber);
    box.RedLevel = AlarmLevelFromText(box, red);
}

TTriggerResult TriggerRead(TZoOrbilite& box, const TTriggerProgress& progress) {
    TTriggerResult result;
    if (!CheckBoxAndPollString(box, result))
        return result;
    RunOnPort(box, result, [&] { ReadTriggerSetting(box, result, progress); });
    return result;
}

// Gives 12 steps: pairs 1 to 4 at indexes 0 to 3, then slots 1 to 8 at indexes 4 to 11.
QList<TWriteStep> TriggerSavePlan() {
    QList<TWriteStep> plan;
    for (int channel = 1; channel <= BandChannels; ++channel)
        plan.append({TDeviceWrite::Pair, channel});
    for (int slot = 1; slot <= TriggerScriptSlots; ++slot)
        plan.append({TDeviceWrite::Script, slot});
    return plan;
}

TTriggerResult TriggerSave(TZoOrbilite& box, const TTriggerProgress& progress) {
    TTriggerResult result;
    if (!CheckBoxAndPollString(box, result))
        return result;
    if (!TriggerLevelsValid(box)) {
        Fail(result, Msg::LevelsNotValid);
        return result;
    }
    // The texts are made from the stored levels, not from what was typed, so the caller sees the
    // values as they were understood.
    ShowLevels(box, result);
    Report(progress, result);
    const QList<TWriteStep> plan = TriggerSavePlan();
    RunOnPort(box, result, [&] {
        // All pairs are computed before the first write, so a failure here sends nothing.
        if (!box.ComputeScaleOffsets(BandChannels))
            return void(Fail(result, Msg::ScalesNotSet));
        // The scripts are made from the levels once the pairs are written.
        bool runConfirmed = true;
        result.Ok = WalkSavePlan(box, plan, [&](qsizetype i, bool confirmed) {
            runConfirmed = confirmed && runConfirmed;
            // Inside a run the walk goes on whatever was confirmed: if pair 2 fails, pairs 3 and 4
            // are still tried, and the verdict falls at index 3. The slots are judged the same way
            // at index 11.
            if (!EndsRun(plan, i))
                return true;
            const bool pairs = plan[i].Write == TDeviceWrite::Pair;
            if (!runConfirmed)
                return Fail(result, pairs ? Msg::ScalesNotSet : Msg::ScriptsNotSaved);
            if (pairs && !box.LevelsToScripts())
                return Fail(result, Msg::ScriptsNotMade);
            return true;
        });
    });
    return result;
}
