#include "simstate.h"

#include "orbiliterules.h"

TSimState::TSimState() {
    Scripts.fill(QStringLiteral("0N0M0000"));
    SetDefaultChannels(Instrument);
}

// The box polls only an address it can put on the wire: an upper-case type letter and four
// digits. That is stricter than IsPollStringUsable, the model's question, which also takes a
// small letter or a serial with a sign.
QString TSimState::PolledAddress() const {
    if (PollString.size() < 7 || PollString[0] != u'!')
        return {};
    const QString address = PollString.mid(1, 5);
    if (!InstrumentTypeLetters.contains(address[0]))
        return {};
    for (int i = 1; i < 5; ++i)
        if (!address[i].isDigit())
            return {};
    return address;
}
