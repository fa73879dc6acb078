#include "ZoOrbilite.h"

#include "comport.h"

#include <climits>

TZoOrbilite::TZoOrbilite(QObject* owner) : TZoInstrument(owner) {
    InstType = TypeOrbilite;
    Port->SetBaud(9600);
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

bool StrToIntStrict(const QString& text, int& value) {
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        negative = text[i++] == u'-';
    if (i == text.size())
        return false;
    qint64 magnitude = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < u'0' || text[i] > u'9')
            return false;
        magnitude = magnitude * 10 + (text[i].unicode() - u'0');
        if (magnitude > qint64(INT_MAX) + 1)
            return false;
    }
    const qint64 result = negative ? -magnitude : magnitude;
    if (result > INT_MAX)
        return false;
    value = int(result);
    return true;
}

bool TZoOrbilite::PollStringUsable() const {
    if (PollString.size() < 7 || PollString[0] != u'!')
        return false;
    if (!QStringLiteral("TODtod").contains(PollString[1]))
        return false;
    int serial = 0;
    return StrToIntStrict(PollString.mid(2, 4), serial) && serial >= 0;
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
