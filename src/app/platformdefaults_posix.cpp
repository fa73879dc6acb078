/*
 * Makes no choices, so Qt's own defaults stand on these systems.
 */
#include "platformdefaults.h"

void ApplyPlatformDefaults(int, char**) {}
