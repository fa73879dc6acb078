#pragma once

#include "clicontext.h"
#include "portbackend.h"

#include <memory>

// Makes the added ports known to the link and, with --no-system-ports, hides the machine's
// own. The returned object keeps that in force for its lifetime.
std::unique_ptr<TPortProvider> SetUpPorts(const TCliOptions& options);
