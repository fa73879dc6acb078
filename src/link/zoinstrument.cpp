#include "zoinstrument.h"
#include "orbiliterules.h"

#include "comport.h"
#include "frames.h"
#include "tickwait.h"
#include "transaction.h"

#include <QScopeGuard>

TZoInstrument::TZoInstrument(QObject* owner)
    : QObject(owner), Port(new TComPort(owner ? owner : this)) {}

void TZoInstrument::ResetLink(bool closeAndReset) {
    Busy = false;
    InstType = 0;
    if (!closeAndReset)
        return;
    Serial.clear();
    try {
        Port->SetOpen(false);
        Port->SetBaud(LineBaud);
        Port->SetPortName({});
    } catch (const std::exception&) {
        // Nothing to do for a port that will not close: it is being dropped anyway.
    }
}

void TZoInstrument::OpenOnPort(TComPort* newPort) {
    if (newPort != Port && Port && Port->IsOpen())
        ClosePort();
    // Assigned before the open, so when SetOpen throws, Port already names the new port.
    Port = newPort;
    if (Port->IsOpen())
        return;
    Port->SetOpen(true);
    TickWait(OpenPauseTicks);
}

void TZoInstrument::ClosePort() {
    if (!Port || !Port->IsOpen())
        return;
    Port->SetOpen(false);
    TickWait(ClosePauseTicks);
}

void TZoInstrument::BoxRequest(const QString& cmd, int replyLen, const QString& args, int echoLen,
                               int waitTicks, bool wildcard, TReplyResult& reply) {
    // After a hang-up the attempt finds the port closed and ends at once: no pause before it.
    if (!CheckLineLost())
        TickWait(1);
    if (Busy)
        return;
    if (!wildcard && (!IsFourDigits(Serial) || InstType == 0))
        return;
    const QString address = wildcard ? WildcardAddress : TypeLetter(InstType) + Serial;
    const TRequestFrame request = BuildBoxRequest(address, cmd, args);
    Transact(request.Frame, request.ExpectedStart, waitTicks, cmd, replyLen, args, echoLen, reply);
}

bool TZoInstrument::CheckLineLost() {
    if (Port && Port->HasHungUp())
        LostToHangUp = true;
    return Port && Port->HasHungUp();
}

void TZoInstrument::Transact(const QByteArray& frame, const QByteArray& expectedStart,
                             int waitTicks, const QString& cmd, int replyLen, const QString& args,
                             int echoLen, TReplyResult& reply) {
    Busy = true;
    auto release = qScopeGuard([this] { Busy = false; });
    TReplyResult local;
    // A late or doubled reply to an earlier request is not this one's: the wait goes on.
    const auto isReply = [&cmd, echoLen, &args](const QByteArray& packet) {
        return EchoesRequest(packet, cmd, echoLen, args);
    };
    SendAndCapture(Port, frame, expectedStart, waitTicks,
                   ReplyPacketSize(int(cmd.size()), echoLen, replyLen), "\r", false, local,
                   isReply);
    if (local.Data.isEmpty() && Port->HasHungUp())
        LostToHangUp = true;
    // On a port found closed (after a hang-up) nothing went out: no attempt to tell.
    if (local.PortOpen)
        emit AttemptEnded(!local.Data.isEmpty());
    reply.PortOpen = local.PortOpen;
    reply.PortAvailable = local.PortAvailable;
    ValidateReply(local.Data, int(cmd.size()), echoLen, args, reply);
}
