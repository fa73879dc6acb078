#include "simstate.h"

void SetDefaultChannels(TSimInstrument& instrument) {
    // Filled in with realistic particulate channels by the instrument simulation.
    for (TSimChannel& channel : instrument.Channels)
        channel = TSimChannel{};
}
