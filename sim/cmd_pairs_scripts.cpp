#include "responder.h"

void AddPairAndScriptCommands(TSimCommandTable&) {}
