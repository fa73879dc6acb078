/*
 * Wraps a port provider by reference, so that provider must outlive this object.
 */
#include "addedportsonly.h"

TAddedPortsOnlyProvider::TAddedPortsOnlyProvider(TPortProvider& machine) : Machine(machine) {}

TAddedPortsOnlyProvider::~TAddedPortsOnlyProvider() = default;
