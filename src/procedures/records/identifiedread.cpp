/*
 * Queries the box's identity inside one port session and starts the full record read only when an
 * identity is there and agrees with the listed serial. Each earlier exit goes through Ended, which
 * leaves the record empty.
 */
#include "identifiedread.h"

#include "addressedbox.h"
#include "advancedband.h"
#include "messages.h"
#include "predicates.h"

namespace {
TRecordReadResult Ended(TBoxReading outcome, const TBandResult& band) {
    TRecordReadResult result;
    // Assigns only the base part, so Unread keeps its default of every record step.
    static_cast<TBandResult&>(result) = band;
    result.Outcome = outcome;
    return result;
}
} // namespace

TRecordReadResult ReadIdentifiedBox(TZoOrbilite& box, const QString& listedSerial,
                                    bool withChannels, const TRecordSteps& steps) {
    const TPortSession session(box);
    const TAdvancedResult identity = IdentifyBox(box);
    if (!identity.Ok)
        return Ended(identity.PortFailed ? TBoxReading::PortFailed : TBoxReading::NoOrbilite,
                     identity);
    if (!HasBoxIdentity(box))
        return Ended(TBoxReading::NoOrbilite, {false, Msg::NoOrbilite, false, true});
    if (const QString other = AddressedBoxProblem(box, listedSerial); !other.isEmpty()) {
        TRecordReadResult result = Ended(TBoxReading::OtherOrbilite, {false, other, false, true});
        result.OtherIdentity = AnsweredIdentity(box);
        return result;
    }
    return RecordRead(box, withChannels, steps);
}
