#pragma once

#include "addedportsonly.h"
#include "clicontext.h"

#include <memory>

// The machine's ports hidden for as long as this lives.
struct TAddedPortsOnly {
    TAddedPortsOnlyProvider Provider;
    TScopedPortProvider Use{&Provider};
};

// Makes the added ports known to the link and, with --no-system-ports, hides the machine's
// own. The returned object keeps that in force for its lifetime.
std::unique_ptr<TAddedPortsOnly> SetUpPorts(const TCliOptions& options);
