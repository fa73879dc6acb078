#pragma once

#include "codecs.h"

// The outcome of one device request. Callers judge success from Command and Data only.
struct TReplyResult {
    bool PortOpen = false;
    bool PortAvailable = false;
    QString Command; // echoed command of the last captured packet, set before validation
    TByteArray Data; // reply data; set only when a reply passed every check
    // Whether the last captured packet passed validation. An empty Data is only a
    // confirmed empty reply when this is true.
    bool ReplyValid = false;
};
