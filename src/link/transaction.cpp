/*
 * Carries out one request on a port: sets up a packet matcher, sends the text and waits in
 * one-tick steps until a reply is captured, the port closes or the steps run out. The result goes
 * into the caller's reply, whose Data is left untouched when nothing complete arrived.
 */
#include "transaction.h"

#include "comport.h"
#include "datapacket.h"
#include "tickwait.h"

#include <QScopeGuard>

namespace {
bool ReportClosedPort(TComPort* port, TReplyResult& reply) {
    reply.PortOpen = port->IsOpen();
    if (reply.PortOpen) {
        reply.PortAvailable = true;
        return false;
    }
    // The setting is shared, so it is switched off for this one probe and then put back.
    const bool saved = BusyPortsAvailable();
    SetBusyPortsAvailable(false);
    reply.PortAvailable = PortCanOpen(port->PortName());
    SetBusyPortsAvailable(saved);
    return true;
}

void Configure(TApdComDataPacketAnnotated& matcher, TComPort* port, const QByteArray& startText,
               int packetSize, const QByteArray& endText, const TReplyFilter& isReply) {
    // Disabled while the conditions change and enabled last, with the handler already connected.
    matcher.SetEnabled(false);
    matcher.SetAutoEnable(false);
    matcher.SetComPort(port);
    matcher.SetIncludeStrings(false);
    matcher.SetIgnoreCase(false);
    matcher.SetStartString(startText);
    // A packet size takes precedence; the end text then plays no part in matching and is checked
    // afterwards.
    if (packetSize > 0) {
        matcher.SetEndCond(TEndCond::PacketSize);
        matcher.SetPacketSize(packetSize);
    } else if (!endText.isEmpty()) {
        matcher.SetEndCond(TEndCond::String);
        matcher.SetEndString(endText);
    } else {
        matcher.SetEndCond(TEndCond::None);
    }
    matcher.SetAccepts(isReply);
    QObject::connect(&matcher, &TDataPacket::Packet, &matcher, [&matcher](const QByteArray& data) {
        TDummyEventHandler::HandlePacket(&matcher, data);
    });
    matcher.SetEnabled(true);
}

// A fixed-size packet must end on the end string; a string-ended one lost it to the matcher.
bool CompletePacket(TApdComDataPacketAnnotated& matcher, int packetSize,
                    const QByteArray& endText) {
    matcher.SetEnabled(false);
    if (packetSize == 0) {
        matcher.CapturedBytes.append(endText);
        return true;
    }
    return matcher.CapturedBytes.endsWith(endText);
}
} // namespace

void SendAndCapture(TComPort* port, const QByteArray& text, const QByteArray& startText,
                    int maxTicks, int packetSize, const QByteArray& endText, bool prependStart,
                    TReplyResult& reply, const TReplyFilter& isReply) {
    if (ReportClosedPort(port, reply))
        return;
    auto matcher = std::make_unique<TApdComDataPacketAnnotated>();
    Configure(*matcher, port, startText, packetSize, endText, isReply);
    // Runs on every exit from here on, even by an exception. The matcher goes first, so it no
    // longer listens during the closing pause.
    auto cleanup = qScopeGuard([&matcher] {
        matcher.reset();
        TickWait(1);
    });

    // The matcher is already enabled, so even an immediate reply is caught; older input is
    // discarded before the request goes out.
    port->DiscardReceived();
    port->Send(text);
    // A line that hung up will not answer: stop waiting as soon as the port has closed.
    for (int step = 0;
         !matcher->GotReply && port->IsOpen() && !port->HasHungUp() && step < maxTicks; ++step)
        TickWaitOrSignal(1, matcher.get(), &TDataPacket::Packet, port, &TComPort::HungUp);

    if (!matcher->GotReply || !CompletePacket(*matcher, packetSize, endText))
        return;
    // With start text A, end text CR and captured 12 CR, this gives A12 CR; the other branch gives
    // 12.
    if (prependStart)
        reply.Data = startText + matcher->CapturedBytes;
    else
        reply.Data =
            matcher->CapturedBytes.chopped(qMin(endText.size(), matcher->CapturedBytes.size()));
}
