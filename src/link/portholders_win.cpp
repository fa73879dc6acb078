#include "portholders.h"

// Windows refuses a second opening of a COM port itself: there is nothing to read ahead.
TOpenDevicesSnapshot::TOpenDevicesSnapshot() : Outer(nullptr) {}

TOpenDevicesSnapshot::~TOpenDevicesSnapshot() = default;
