/*
 * Decides whether a button may run by walking one table of conditions, and gives the words for the
 * first that fails. WhyDisabled lists the rules a button needs, WhyNot puts them to FirstFailure
 * in turn, and Holds puts a single rule to the same function, so a yes or no and its reason rest
 * on the same test. No state is kept between calls: the answer comes from the box and the busy
 * flag passed in.
 */
#include "enablingrules.h"

#include "ZoOrbilite.h"
#include "levels.h"
#include "orbiliterules.h"

namespace {
bool IsOrbiliteIdentity(const TZoOrbilite& box) {
    return box.InstType == TypeOrbilite && IsSerialNumber(box.Serial);
}

// The box checks the order of the raw levels again before it makes scripts; red below amber
// is judged here by the rule the terminal tool applies to typed levels, on the levels as the
// chosen channel holds them.
bool LevelsInOrder(const TZoOrbilite& box) {
    // LevelsValid() cannot be left out: RedBelowAmber answers false for a negative level, so that
    // test by itself would let a level of -1 pass.
    const int decimals = AlarmDecimals(box);
    return box.LevelsValid() && !RedBelowAmber(LevelToText(box.AmberLevel, decimals),
                                               LevelToText(box.RedLevel, decimals));
}

// Called once LevelsInOrder has failed, to sort out the cause: no usable channel or level first,
// then a red level too high, and what remains is told as red below amber. An amber level over
// MaxRawLevel needs no words of its own, for a red level within the limit is then below it.
QString WhyLevelsOutOfOrder(const TZoOrbilite& box) {
    // The range test stands first so that Channel() is asked only for 1 to 4.
    const bool channelChosen = box.AlarmChannel >= 1 && box.AlarmChannel <= 4 &&
                               box.Channel(box.AlarmChannel).Enabled &&
                               !box.Channel(box.AlarmChannel).Name.isEmpty();
    if (!channelChosen || box.AmberLevel < 0 || box.RedLevel < 0)
        return QStringLiteral("Read the trigger band first, then choose an enabled channel and "
                              "type amber and red levels (red at least amber).");
    const TChannel& channel = box.Channel(box.AlarmChannel);
    if (box.RedLevel > MaxRawLevel) {
        // With 2 decimals 65535 reads 655.35. The outer trimmed() drops the blank that is left
        // when the channel has no units.
        const QString largest =
            QStringLiteral("%1 %2")
                .arg(LevelToText(MaxRawLevel, channel.Decimals), channel.Units.trimmed())
                .trimmed();
        return QStringLiteral("The red level is above the largest level %1 takes: %2.")
            .arg(channel.Name.trimmed(), largest);
    }
    return QStringLiteral("The red level must be at least the amber level.");
}

// One condition of a rule and the words for when it fails. A rule holds when all its
// conditions do; the first that fails tells why.
struct TCondition {
    TRule Rule;
    bool (*Passes)(const TZoOrbilite& box, bool busy);
    QString (*Why)(const TZoOrbilite& box);
};

// Row order counts within a rule, as FirstFailure stops at the first row that fails: a box with a
// bad serial and a two-character suffix hears of the serial first. A rule without a row here would
// hold for every box.
const TCondition Conditions[] = {
    {TRule::Idle, [](const TZoOrbilite&, bool busy) { return !busy; },
     [](const TZoOrbilite&) {
         return QStringLiteral("Wait: another Find, Read or Save is running.");
     }},
    {TRule::Identity, [](const TZoOrbilite& box, bool) { return IsOrbiliteIdentity(box); },
     [](const TZoOrbilite&) {
         return QStringLiteral("Choose a listed Orbilite first, or give its identity in Advanced "
                               "Setup.");
     }},
    {TRule::AdvancedValues, [](const TZoOrbilite& box, bool) { return IsOrbiliteIdentity(box); },
     [](const TZoOrbilite&) {
         return QStringLiteral("The identity needs the type V and a four-digit serial.");
     }},
    {TRule::AdvancedValues, [](const TZoOrbilite& box, bool) { return box.Suffix.size() == 3; },
     [](const TZoOrbilite&) {
         return QStringLiteral("The identity needs a suffix of three characters.");
     }},
    {TRule::AdvancedValues, [](const TZoOrbilite& box, bool) { return box.PollRate <= WireMax; },
     [](const TZoOrbilite&) {
         return QStringLiteral("The poll rate must be 0 to %1 seconds.").arg(WireMax);
     }},
    {TRule::AdvancedValues, [](const TZoOrbilite& box, bool) { return box.HoldTime <= WireMax; },
     [](const TZoOrbilite&) {
         return QStringLiteral("The sustain time must be 0 to %1 seconds.").arg(WireMax);
     }},
    {TRule::AdvancedValues,
     [](const TZoOrbilite& box, bool) {
         return IsDisplayUpdateInRange(box.ConnectedInst.DisplayUpdate);
     },
     [](const TZoOrbilite&) {
         return QStringLiteral("The display update must be 1 to 250 seconds.");
     }},
    {TRule::PollString,
     [](const TZoOrbilite& box, bool) { return IsPollStringValid(box.PollString); },
     [](const TZoOrbilite&) {
         return QStringLiteral("Read the instrument polling details first, or choose the "
                               "instrument type, its four-digit serial and the reading.");
     }},
    {TRule::TriggerLevels, [](const TZoOrbilite& box, bool) { return LevelsInOrder(box); },
     WhyLevelsOutOfOrder},
};

// `failed` carries the verdict apart from the text, so callers need not take an empty string for
// success.
QString FirstFailure(TRule rule, const TZoOrbilite& box, bool busy, bool& failed) {
    for (const TCondition& condition : Conditions)
        if (condition.Rule == rule && !condition.Passes(box, busy)) {
            failed = true;
            return condition.Why(box);
        }
    failed = false;
    return {};
}
} // namespace

bool Holds(TRule rule, const TZoOrbilite& box, bool busy) {
    bool failed = false;
    FirstFailure(rule, box, busy, failed);
    return !failed;
}

QString WhyNot(std::initializer_list<TRule> rules, const TZoOrbilite& box, bool busy) {
    for (TRule rule : rules) {
        bool failed = false;
        const QString why = FirstFailure(rule, box, busy, failed);
        if (failed)
            return why;
    }
    return {};
}

// The advanced band's Read needs nothing of the box: reading the identity does not depend on
// knowing it. The instrument band's Save and the trigger band's Read need the same.
QString WhyDisabled(TButton button, const TZoOrbilite& box, bool busy) {
    switch (button) {
    case TButton::AdvancedRead:
        return WhyNot({TRule::Idle}, box, busy);
    // Identity is not listed because the first AdvancedValues row makes the same test, with its
    // own words.
    case TButton::AdvancedSave:
        return WhyNot({TRule::Idle, TRule::AdvancedValues}, box, busy);
    case TButton::InstrumentRead:
        return WhyNot({TRule::Idle, TRule::Identity}, box, busy);
    case TButton::InstrumentSave:
    case TButton::TriggerRead:
        return WhyNot({TRule::Idle, TRule::Identity, TRule::PollString}, box, busy);
    case TButton::TriggerSave:
        return WhyNot({TRule::Idle, TRule::Identity, TRule::PollString, TRule::TriggerLevels}, box,
                      busy);
    }
    return {};
}
