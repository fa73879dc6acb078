#include "addedportsonly.h"

TAddedPortsOnlyProvider::TAddedPortsOnlyProvider(TPortProvider& machine) : Machine(machine) {
    SetPortProvider(this);
}

TAddedPortsOnlyProvider::~TAddedPortsOnlyProvider() {
    SetPortProvider(&Machine);
}
