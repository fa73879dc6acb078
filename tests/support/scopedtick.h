#pragma once

#include "tickwait.h"

// Sets the tick length for as long as it lives and puts back the length it found, so that
// guards nest. Tests shrink the tick with it so that silent devices do not cost minutes.
class TScopedTick {
public:
    // The tick of the suites that test logic: the shortest there is, so that the waits on a
    // silent device cost milliseconds. Suites whose checks count ticks against the time a
    // step takes keep a longer tick of their own.
    static constexpr int LogicTestMs = 1;

    TScopedTick() : TScopedTick(LogicTestMs) {}
    explicit TScopedTick(int ms) : Saved(TickMilliseconds()) { SetTickMilliseconds(ms); }
    ~TScopedTick() { SetTickMilliseconds(Saved); }
    TScopedTick(const TScopedTick&) = delete;
    TScopedTick& operator=(const TScopedTick&) = delete;

private:
    int Saved;
};
