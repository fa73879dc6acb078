#include "ZoOrbilite.h"
#include "orbiliterules.h"

#include "comport.h"

#include <climits>

TZoOrbilite::TZoOrbilite(QObject* owner) : TZoInstrument(owner) {
    InstType = TypeOrbilite;
    Port->SetBaud(LineBaud);
}

void TZoOrbilite::Reset(bool closeAndReset) {
    ResetLink(closeAndReset);
    InstType = TypeOrbilite;
    Suffix.clear();
    PollString.clear();
    HoldTime = ClearTime = PollRate = PollAux = 0;
    ConnectedInst.DisplayUpdate = 0;
    ResetChannels();
    ResetScripts();
}

void TZoOrbilite::ResetChannels() {
    for (TChannel& channel : ConnectedInst.Channels)
        channel = TChannel{};
}

// Only slots 1 to 8 are cleared: the traffic light lives in slots 1 to 4, and a save writes
// slots 5 to 8 as these cleared slots so that no older alarm there fights the lights. Slots 9 to
// 16 are never read or written by Lanterno, so their image is left as it is.
void TZoOrbilite::ResetScripts() {
    AlarmChannel = 0;
    LightsCapital = true;
    AmberLevel = -1;
    RedLevel = -1;
    for (int k = 1; k <= 8; ++k) {
        Scales[size_t(k - 1)] = 0;
        Offsets[size_t(k - 1)] = 0;
        Script(k) = TAlarmScript{};
        Script(k).Capital = true;
    }
}

bool TZoOrbilite::PollStringUsable() const {
    return IsPollStringUsable(PollString);
}

quint8 TZoOrbilite::PollInstType() const {
    if (!PollStringUsable())
        return TypeNone;
    switch (PollString[1].unicode()) {
    case u'T':
        return TypeT;
    case u'O':
        return TypeO;
    case u'D':
        return TypeD;
    default:
        return TypeNone;
    }
}

QString TZoOrbilite::PollInstSerial() const {
    return PollStringUsable() ? PollString.mid(2, 4) : QString();
}

bool TZoOrbilite::Confirmed(bool confirmed, TDeviceWrite write, int number) {
    if (confirmed)
        emit WriteConfirmed(write, number);
    emit WriteEnded(write, number, confirmed);
    return confirmed;
}
