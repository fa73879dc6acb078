#pragma once

#include "tickwait.h"

// Sets the tick length for as long as it lives and puts back the length it found, so that
// guards nest. Tests shrink the tick with it so that silent devices do not cost minutes.
class TScopedTick {
public:
    explicit TScopedTick(int ms) : Saved(TickMilliseconds()) { SetTickMilliseconds(ms); }
    ~TScopedTick() { SetTickMilliseconds(Saved); }
    TScopedTick(const TScopedTick&) = delete;
    TScopedTick& operator=(const TScopedTick&) = delete;

private:
    int Saved;
};
