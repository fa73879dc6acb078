#include "simstate.h"

TSimState::TSimState() {
    Scripts.fill(QStringLiteral("0N0M0000"));
    SetDefaultChannels(Instrument);
}

QString TSimState::PolledAddress() const {
    if (PollString.size() < 7 || PollString[0] != u'!')
        return {};
    const QString address = PollString.mid(1, 5);
    if (!QStringLiteral("TOD").contains(address[0]))
        return {};
    for (int i = 1; i < 5; ++i)
        if (!address[i].isDigit())
            return {};
    return address;
}
