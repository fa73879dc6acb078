/*
 * Answers false without asking the system, so callers need no platform check.
 */
#include "descriptors.h"

bool OutOfFileDescriptors() {
    return false;
}
