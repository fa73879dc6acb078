#include "responder.h"

void AddSettingsCommands(TSimCommandTable&) {}
