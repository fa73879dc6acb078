#pragma once

#include "responder.h"

// A traffic-light set on channel 2 of the simulated instrument: amber as `amber` in the
// instrument's hundredths (40 ug/m^3 unless told), red 50 ug/m^3.
inline void SetLights(TSimState& state, const char* amber = "0FA0") {
    state.Scripts[0] = "2N1M1388";
    state.Scripts[1] = QStringLiteral("2N2M") + amber;
    state.Scripts[2] = QStringLiteral("2I3M") + amber;
    state.Scripts[3] = "2I2A1388";
}
