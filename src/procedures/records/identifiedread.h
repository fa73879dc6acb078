#pragma once

#include "recordband.h"

// Reading a box for a record, as the window's paperwork and the command line's backup, diff,
// restore and sheet do it: whichever Orbilite answers on the port gives its identity, and then
// everything a record holds is read, in one opening of the port. With `listedSerial` it must be
// that Orbilite: another one answering there (the lead moved since the ports were listed, or
// the wrong port was given) ends it with OtherOrbilite and the identity it gave, nothing read.
// The record's identity is the one the box gave. `steps` hears each part of the record's read
// as it starts.
TRecordReadResult ReadIdentifiedBox(TZoOrbilite& box, const QString& listedSerial,
                                    bool withChannels, const TRecordSteps& steps = {});
