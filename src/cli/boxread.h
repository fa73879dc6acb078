#pragma once

#include "clicontext.h"
#include "recordband.h"

#include <optional>

class TZoOrbilite;

// How backup, diff, restore and sheet read the Orbilite on --port into a record.

// The identity as the Orbilite gave it, quoted when it holds more than printable characters.
QString BoxName(const TZoOrbilite& box);
// Reads the identity of the Orbilite on the port (with --serial, it must be that one) and
// then everything a record holds, as the window reads the chosen box. An exit status when
// that fails.
std::optional<int> ReadBox(TCliContext& ctx, TZoOrbilite& box, bool withChannels,
                           TRecordReadResult& read);
// ReadBox with the channels, and the record stamped with the time and --port: what backup and
// sheet keep of the box.
std::optional<int> ReadBoxRecord(TCliContext& ctx, TZoOrbilite& box, TBoxRecord& record);
// Opens the port as the record commands do (the password first, the identity from the first
// read), then ReadBoxRecord; the port is closed again on return.
std::optional<int> OpenAndReadBoxRecord(TCliContext& ctx, TBoxRecord& record);
