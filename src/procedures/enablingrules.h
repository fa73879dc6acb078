#pragma once

// The rules that decide whether a band's Read or Save may run, each with the words a
// technician acts on when it does not hold. The window's buttons and their tool tips, the
// procedures' own checks and the terminal's all ask this one table.

#include <QString>

#include <initializer_list>

class TZoOrbilite;

enum class TRule {
    Idle,           // no Find, Read or Save is running
    Identity,       // the box is an Orbilite with a four-digit serial
    AdvancedValues, // the identity, suffix, poll rate, sustain time and display update are
                    // all values the box takes
    PollString,     // the poll string is one the instrument answers
    TriggerLevels,  // a chosen channel's levels, red at least amber, within what scripts take
};

// Whether the rule holds for the box; malformed content gives false. `busy` is whether an
// operation runs, which only Idle looks at.
bool Holds(TRule rule, const TZoOrbilite& box, bool busy = false);
// Why the first of `rules` that does not hold fails, in their order; empty when all hold.
QString WhyNot(std::initializer_list<TRule> rules, const TZoOrbilite& box, bool busy = false);

// The bands' buttons. Each needs the rules the table gives it, in the order their reasons are
// told.
enum class TButton {
    AdvancedRead,
    AdvancedSave,
    InstrumentRead,
    InstrumentSave,
    TriggerRead,
    TriggerSave,
};

// Why the button may not run now; empty when it may.
QString WhyDisabled(TButton button, const TZoOrbilite& box, bool busy);
