/*
 * Copies a record into an in-memory box object and lets the box's own script decoding work on it,
 * with no port session. The channel is recovered first; the level texts follow only if further
 * checks pass, so a result may hold a channel alone.
 */
#include "recordtrigger.h"
#include "orbiliterules.h"

#include "levels.h"
#include "triggerband.h"

namespace {
// A box image holding what a trigger Read would have read: channels, pairs, slots 1 to 4.
void LoadRecord(TZoOrbilite& box, const TBoxRecord& record) {
    box.ResetChannels();
    box.ResetScripts();
    for (int k = 1; k <= int(record.Channels.size()); ++k) {
        const TRecordChannel& from = record.Channels[size_t(k - 1)];
        // Decimals is clamped before it is narrowed: 300 becomes 255, where a bare cast would give
        // 44.
        box.Channel(k) = {from.Enabled,
                          from.Alternate,
                          from.Name,
                          from.Units,
                          from.Format,
                          float(from.ScaleFactor),
                          float(from.OffsetValue),
                          quint8(qBound(0, from.Decimals, 255))};
    }
    box.Scales = record.Scales;
    box.Offsets = record.Offsets;
    for (int s = 1; s <= BandChannels; ++s)
        box.Script(s) = ScriptFromText(record.Scripts[size_t(s - 1)]);
}
} // namespace

TRecordTrigger TriggerSettingFromRecord(const TBoxRecord& record) {
    TZoOrbilite box;
    LoadRecord(box, record);
    TRecordTrigger setting;
    if (!box.ChannelFromScripts())
        return setting;
    setting.Channel = box.AlarmChannel;
    // Either check failing keeps the channel and leaves both texts empty.
    if (box.LevelsFromScripts() && box.ScaleOffsetsMatch(BandChannels)) {
        setting.AmberText = LevelToText(box.AmberLevel, AlarmDecimals(box));
        setting.RedText = LevelToText(box.RedLevel, AlarmDecimals(box));
    }
    return setting;
}
