/*
 * Translates alarm-script slots between their text on the Orbilite and TAlarmScript, and the first
 * four slots between scripts and a traffic light's amber and red levels. Reading goes from
 * ReadScriptText through ScriptFromText into the Scripts image; writing goes from ScriptText to
 * WriteScriptText, which compares the reply with what was sent. The level methods touch only that
 * image, so scripts must be read before levels are taken from them, and written after levels are
 * put into them. ChannelFromScripts and LevelsFromScripts each check a different part of the
 * slots.
 */
#include "ZoOrbilite.h"
#include "itemruns.h"
#include "orbiliterules.h"

namespace {
constexpr int Slots = 16;
const QString CombineLetters = QStringLiteral("MAOX");

bool IsSlotNumber(int s) {
    return s >= 1 && s <= Slots;
}

// Slots 1 to 15 are "1" to "F", slot 16 is "0".
QString SlotDigit(int s) {
    return QString::number(s % Slots, 16).toUpper();
}

// A script character read as a decimal digit, or the fallback when it is none.
int DigitOr(QChar c, int fallback) {
    return c >= u'0' && c <= u'9' ? c.unicode() - u'0' : fallback;
}

// The traffic-light shape of one slot: condition, combine and letter.
bool HasShape(const TAlarmScript& script, quint8 condition, quint8 combine, bool invert) {
    return script.Condition == condition && script.Combine == combine && script.Invert == invert;
}
} // namespace

TAlarmScript ScriptFromText(const QString& text) {
    TAlarmScript script;
    if (text.size() != ScriptLength)
        return script;
    // The remainder turns a 9 into 0, so the channel stays within 0 to 8 and a 9 reads as a
    // disabled slot.
    script.Channel = quint8(DigitOr(text[0], 0) % 9);
    script.Enabled = script.Channel != 0;
    script.Invert = text[1] == u'I' || text[1] == u'i';
    // Any character other than a small "i" or "n" counts as capital.
    script.Capital = text[1] != u'i' && text[1] != u'n';
    // A non-digit reads as condition 1, while the digits 0 and 5 to 9 give 0.
    const int condition = DigitOr(text[2], 1);
    script.Condition = condition >= 1 && condition <= 4 ? quint8(condition) : 0;
    const qsizetype combine = CombineLetters.indexOf(text[3]);
    script.Combine = combine > 0 ? quint8(combine) : 0;
    const TByteArray level = HexToBytes(text.mid(4, 4).toLatin1());
    // High byte first: "05DC" gives 5 * 256 + 220 = 1500.
    script.Level = level.size() == 2 ? quint16(quint8(level[0]) << 8 | quint8(level[1])) : 0;
    return script;
}

// Channel 2, capital, not inverted, condition 1, combine 0 and level 1500 give "2N1M05DC". A
// disabled slot is written with channel and condition 0, whatever the image holds there.
QString TZoOrbilite::ScriptText(int s) const {
    if (!IsSlotNumber(s))
        return {};
    const TAlarmScript& script = Script(s);
    if (script.Channel > 8 || script.Condition > 4)
        return {};
    QString text;
    text += script.Enabled ? QString::number(script.Channel) : QStringLiteral("0");
    const QString letter = script.Invert ? QStringLiteral("i") : QStringLiteral("n");
    text += script.Capital ? letter.toUpper() : letter;
    text += script.Enabled ? QString::number(script.Condition) : QStringLiteral("0");
    // A combine value out of range adds no letter, and WriteScriptText then refuses the short
    // text.
    if (script.Combine < CombineLetters.size())
        text += CombineLetters[script.Combine];
    text += QStringLiteral("%1").arg(script.Level, 4, 16, QLatin1Char('0')).toUpper();
    return text;
}

bool TZoOrbilite::ReadScriptText(int s, QString& text) {
    if (!IsSlotNumber(s))
        return false;
    const QString cmd = QStringLiteral("a") + SlotDigit(s);
    TReplyResult reply;
    BoxCommand(cmd, 0, {}, 0, reply);
    const QString read = BytesToStr(reply.Data);
    if (reply.Command != cmd || read.size() != ScriptLength)
        return false;
    // Assigned only after the checks, so a failed read leaves the caller's text as it was.
    text = read;
    return true;
}

bool TZoOrbilite::ReadScript(int s) {
    QString text;
    if (!ReadScriptText(s, text))
        return false;

    Script(s) = ScriptFromText(text);
    return true;
}

bool TZoOrbilite::ReadScripts(int count) {
    return ForEachItem(count, Slots, [this](int s) { return !CheckLineLost() && ReadScript(s); });
}

bool TZoOrbilite::WriteScript(int s) {
    return WriteScriptText(s, ScriptText(s));
}

bool TZoOrbilite::WriteScriptText(int s, const QString& text) {
    // A refusal here sends nothing and emits neither write signal.
    if (!IsSlotNumber(s) || text.size() != ScriptLength)
        return false;
    const QString cmd = QStringLiteral("A") + SlotDigit(s);
    TReplyResult reply;
    BoxCommand(cmd, ScriptLength, text, 0, reply);
    return Confirmed(reply.Command == cmd && BytesToStr(reply.Data) == text, TDeviceWrite::Script,
                     s);
}

bool TZoOrbilite::WriteScripts(int count) {
    return ForEachItem(count, Slots, [this](int s) { return !CheckLineLost() && WriteScript(s); });
}

// Enabled and Name come from ReadInstFlags and ReadChannelInfo, so both must have run. The upper
// bound on red keeps both levels within a script's 16 bits.
bool TZoOrbilite::LevelsValid() const {
    if (AlarmChannel < 1 || AlarmChannel > 4)
        return false;
    const TChannel& channel = Channel(AlarmChannel);
    return channel.Enabled && !channel.Name.isEmpty() && AmberLevel >= 0 &&
           AmberLevel <= RedLevel && RedLevel <= 65535;
}

bool TZoOrbilite::LevelsToScripts() {
    if (!LevelsValid())
        return false;
    struct TShape {
        quint8 Condition;
        quint8 Combine;
        bool Invert;
        qint32 Level;
    };
    // With amber 1000 and red 1500, slots 1 to 4 get levels 1500, 1000, 1000 and 1500.
    // LevelsFromScripts expects these same shapes, so change both together.
    const TShape shapes[4] = {{1, 0, false, RedLevel},
                              {2, 0, false, AmberLevel},
                              {3, 0, true, AmberLevel},
                              {2, 1, true, RedLevel}};
    for (int s = 1; s <= 4; ++s) {
        TAlarmScript& script = Script(s);
        const TShape& shape = shapes[s - 1];
        script.Enabled = true;
        script.Channel = AlarmChannel;
        script.Capital = LightsCapital;
        script.Condition = shape.Condition;
        script.Combine = shape.Combine;
        script.Invert = shape.Invert;
        script.Level = quint16(shape.Level);
    }
    for (int s = 5; s <= 8; ++s)
        Script(s).Enabled = false;
    return true;
}

bool TZoOrbilite::ChannelFromScripts() {
    AlarmChannel = Script(1).Channel;
    if (AlarmChannel < 1 || AlarmChannel > 4) {
        AlarmChannel = 0;
        return false;
    }
    // Changes the image only; LevelsFromScripts compares no channels.
    for (int s = 2; s <= 4; ++s)
        Script(s).Channel = AlarmChannel;
    for (int s = 5; s <= 8; ++s) {
        const TAlarmScript& script = Script(s);
        // An enabled slot with condition 1, 2 or 3 gives false, but AlarmChannel stays set.
        if (script.Enabled && script.Condition != 0 && script.Condition != 4)
            return false;
    }
    return true;
}

// Fields are stored before each slot is checked, so false can leave RedLevel and LightsCapital new
// beside an old AmberLevel.
bool TZoOrbilite::LevelsFromScripts() {
    const TAlarmScript& red = Script(1);
    LightsCapital = red.Capital;
    RedLevel = red.Level;
    if (!HasShape(red, 1, 0, false))
        return false;
    const TAlarmScript& amber = Script(2);
    AmberLevel = amber.Level;
    if (!HasShape(amber, 2, 0, false) || amber.Capital != LightsCapital || amber.Level > RedLevel)
        return false;
    const TAlarmScript& amberClear = Script(3);
    if (!HasShape(amberClear, 3, 0, true) || amberClear.Capital != LightsCapital ||
        amberClear.Level != AmberLevel)
        return false;
    const TAlarmScript& redClear = Script(4);
    return HasShape(redClear, 2, 1, true) && redClear.Capital == LightsCapital &&
           redClear.Level == RedLevel;
}
