#pragma once

// A write that changes the Orbilite, or through it the instrument.
enum class TDeviceWrite { Identity, PollRate, HoldClear, PollString, DisplayUpdate, Pair, Script };

// One write a command makes or plans: the channel of a pair, the slot of a script, else 0.
struct TWriteStep {
    TDeviceWrite Write = TDeviceWrite::Identity;
    int Number = 0;

    bool operator==(const TWriteStep&) const = default;
};
