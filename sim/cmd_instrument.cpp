#include "responder.h"

void AddInstrumentCommands(TSimCommandTable&) {}
