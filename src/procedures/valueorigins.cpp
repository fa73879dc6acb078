/*
 * Turns the step outcomes of an advanced Read into the origins of the values a Save sends, and
 * lists those still at Start.
 */
#include "valueorigins.h"

#include "advancedband.h"

namespace {
TOrigin ReadOrStart(TStep step) {
    return step == TStep::Done ? TOrigin::Read : TOrigin::Start;
}
} // namespace

void TAdvancedOrigins::Selected(bool serialListed) {
    *this = {};
    if (serialListed)
        Identity = TOrigin::Read;
}

void TAdvancedOrigins::Read(const TAdvancedResult& result) {
    Identity = ReadOrStart(result.Identity);
    // Suffix shares the identity step and PollAux the poll-rate step, so a failed step resets both
    // its values, even a typed one.
    Suffix = Identity;
    PollRate = ReadOrStart(result.PollRate);
    PollAux = PollRate;
    Sustain = ReadOrStart(result.Sustain);
}

QStringList TAdvancedOrigins::Unchosen() const {
    QStringList names;
    const auto add = [&names](TOrigin origin, const char* name) {
        if (origin == TOrigin::Start)
            names.append(QString::fromLatin1(name));
    };
    add(Identity, "identity");
    add(Suffix, "suffix");
    add(PollRate, "poll rate");
    add(PollAux, "poll rate's second value");
    add(Sustain, "sustain time");
    return names;
}
