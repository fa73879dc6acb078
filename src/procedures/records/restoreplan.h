#pragma once

#include "recordband.h"

// What putting a record back would write, from a read of the box; the window's restore and
// the command line's restore both plan with it.
struct TRestorePlan {
    QList<TRecordDifference> Differences; // unread fields included, as not read
    QList<TWriteStep> Steps;              // the writes, identity last when asked for
    // The identity's write when it differs and was not asked for: another box's identity
    // would leave two boxes answering to one address.
    QList<TWriteStep> Withheld;
    bool IdentityDiffers = false;
    // Why nothing may be written: the box was not read in full, or a value to write breaks
    // the rules for its write (ending " Nothing was written."). Empty when Steps may be
    // written.
    QString Problem;
};
// Steps may be empty with differences: a field the box did not give (the instrument's display
// update) is listed but never written.
TRestorePlan PlanRestore(const TBoxRecord& record, const TRecordReadResult& box,
                         bool writeIdentity);
