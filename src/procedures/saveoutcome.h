#pragma once

#include "bandrun.h"
#include "writetally.h"

// The message a Save ends with. A Save that wrote all it planned, or that stopped at a check
// before the port was opened, keeps its own message. Any other keeps its own message as the
// first line (where the port failed, the port's message and a warning that the Orbilite may be
// partly written) and then the tally's lines: the parts written and those not written.
QString SaveOutcomeText(const TBandResult& result, const TWriteTally& tally);
