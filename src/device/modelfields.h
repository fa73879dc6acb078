#pragma once

#include "ZoOrbilite.h"

// Calls `visit` with a pointer to each field of the model that a device command reads or
// writes: the identity, the settings, the instrument's channels and the trigger setting. The
// port and the request guard are not model fields. A field added to TZoOrbilite belongs here
// too, or a copy of the model taken through this list goes without it.
template <typename Visit> void VisitModelFields(Visit&& visit) {
    visit(&TZoOrbilite::InstType);
    visit(&TZoOrbilite::Serial);
    visit(&TZoOrbilite::Suffix);
    visit(&TZoOrbilite::PollString);
    visit(&TZoOrbilite::HoldTime);
    visit(&TZoOrbilite::ClearTime);
    visit(&TZoOrbilite::PollRate);
    visit(&TZoOrbilite::PollAux);
    visit(&TZoOrbilite::AmberLevel);
    visit(&TZoOrbilite::RedLevel);
    visit(&TZoOrbilite::ConnectedInst);
    visit(&TZoOrbilite::Scales);
    visit(&TZoOrbilite::Offsets);
    visit(&TZoOrbilite::Scripts);
    visit(&TZoOrbilite::AlarmChannel);
    visit(&TZoOrbilite::LightsCapital);
}
