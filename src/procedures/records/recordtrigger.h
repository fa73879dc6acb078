#pragma once

#include "boxrecord.h"

// The traffic-light setting a record's scripts hold, recovered as the trigger Read recovers it
// from the box: channel from slot 1 (slots 5 to 8 taken as cleared, as Read leaves them), levels
// only when slots 1 to 4 have the traffic-light shape and the recorded scale/offset pairs are
// those the recorded channel descriptions give. Pure.
struct TRecordTrigger {
    int Channel = 0;   // 1 to 4; 0 when the scripts name none
    QString AmberText; // in the channel's display units; empty when not recovered
    QString RedText;

    bool operator==(const TRecordTrigger&) const = default;
};

TRecordTrigger TriggerSettingFromRecord(const TBoxRecord& record);
