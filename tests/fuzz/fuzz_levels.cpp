// Level texts and alarm scripts: any text gives a level, a level's text reads back as the same
// level, and a traffic-light set built from valid levels is recognised again.
#include "ZoOrbilite.h"
#include "fuzzinput.h"
#include "levels.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TFuzzInput in(data, size);
    const int decimals = in.Number(12);
    const int channel = in.Number(5);
    const bool capital = in.Number(1);
    const QString amberText = in.Text(24);
    const QString redText = in.Text(24);

    const qint32 amber = TextToLevel(amberText, decimals);
    const qint32 red = TextToLevel(redText, decimals);
    for (qint32 level : {amber, red})
        FUZZ_CHECK(TextToLevel(LevelToText(level, decimals), decimals) == level);

    TZoOrbilite box;
    box.AlarmChannel = quint8(channel);
    for (int k = 1; k <= 4; ++k) {
        box.Channel(k).Enabled = true;
        box.Channel(k).Name = QStringLiteral("PM%1").arg(k);
    }
    box.AmberLevel = amber;
    box.RedLevel = red;
    box.LightsCapital = capital;
    const bool valid = box.LevelsValid();
    FUZZ_CHECK(box.LevelsToScripts() == valid);
    if (valid) {
        for (int s = 1; s <= 8; ++s)
            FUZZ_CHECK(box.ScriptText(s).size() == 8);
        box.AmberLevel = box.RedLevel = -1;
        FUZZ_CHECK(box.ChannelFromScripts() && box.LevelsFromScripts());
        FUZZ_CHECK(box.AmberLevel == amber && box.RedLevel == red && box.AlarmChannel == channel);
    }
    return 0;
}
