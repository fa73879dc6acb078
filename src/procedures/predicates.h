#pragma once

class TZoOrbilite;

// What the bands check of the box before they talk to it, as the enabling rules
// (enablingrules.h) state it. Malformed content gives false.
bool HasBoxIdentity(const TZoOrbilite& box);
bool AdvancedValuesValid(const TZoOrbilite& box);
bool PollStringValid(const TZoOrbilite& box);
bool TriggerLevelsValid(const TZoOrbilite& box);
