#pragma once

#include "boxrecord.h"
#include "clicontext.h"

#include <optional>

class TZoOrbilite;

// How backup and sheet read the Orbilite on --port into a record.

// The identity as the Orbilite gave it, quoted when it holds more than printable characters.
QString BoxName(const TZoOrbilite& box);
// Reads the identity of the Orbilite on the port (with --serial, it must be that one) and
// then everything a record holds. An exit status when that fails.
std::optional<int> ReadBox(TCliContext& ctx, TZoOrbilite& box, bool withChannels, TBoxRecord& read);
