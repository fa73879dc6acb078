#include "discovery.h"

#include "codecs.h"
#include "comport.h"
#include "datapacket.h"
#include "frames.h"
#include "orbiliterules.h"
#include "porterrors.h"
#include "portholders.h"
#include "remoteheadstart.h"
#include "tickwait.h"

#include <memory>
#include <vector>

namespace {
// The working set of one probed port. Freed port first, then its matcher.
struct TProbe {
    std::unique_ptr<TComPort> Port;
    std::unique_ptr<TApdComDataPacketAnnotated> Matcher;

    void Free() {
        Port.reset();
        Matcher.reset();
    }
    ~TProbe() { Free(); }
};

void OpenPort(TProbe& probe, const QString& name, qint32 baud, TRemoteHeadStart& headStart) {
    probe.Port = std::make_unique<TComPort>();
    probe.Port->SetOpen(false);
    probe.Port->SetPortName(name);
    probe.Port->SetBaud(baud);
    probe.Port->OpenWith(headStart);
}

void ArmMatcher(TProbe& probe, const QByteArray& startText, const QByteArray& endText) {
    probe.Matcher = std::make_unique<TApdComDataPacketAnnotated>();
    TApdComDataPacketAnnotated* matcher = probe.Matcher.get();
    // IgnoreCase and AutoEnable keep their defaults (on): a matcher re-arms after each
    // packet, so the last answer during the wait is the one kept.
    matcher->SetEnabled(false);
    matcher->SetComPort(probe.Port.get());
    matcher->SetIncludeStrings(false);
    matcher->SetStartString(startText);
    matcher->SetEndString(endText);
    matcher->SetEndCond(TEndCond::String);
    QObject::connect(matcher, &TDataPacket::StringPacket, matcher, [matcher](const QString& data) {
        TDummyEventHandler::HandleStringPacket(matcher, data);
    });
    matcher->SetEnabled(true);
}

// The ports from `from` on are not opened: the program has no descriptor left for them.
void LeaveUntried(TPortsReplies& replies, qsizetype from) {
    for (qsizetype i = from; i < replies.size(); ++i) {
        replies[i].Available = false;
        replies[i].Untried = true;
        replies[i].Refusal = std::make_exception_ptr(
            EPortError(QStringLiteral("%1: not tried; the program has too many open files")
                           .arg(replies[i].PortName),
                       TPortCause::TooManyOpenFiles));
    }
}

// Opening a port is its availability test: a port held by another program or gone from the
// machine fails to open and is reported unavailable, as the test would report it with busy
// ports not counted as available. Opening only once spares each port a second lock file and
// line set-up. Once the program is out of file descriptors, no further port is opened.
void OpenAll(std::vector<TProbe>& probes, TPortsReplies& replies, qint32 baud,
             const QByteArray& startText, const QByteArray& endText, TRemoteHeadStart& headStart) {
    const TOpenDevicesSnapshot openDevices;
    for (size_t i = 0; i < probes.size(); ++i) {
        TPortReply& reply = replies[qsizetype(i)];
        try {
            OpenPort(probes[i], reply.PortName, baud, headStart);
            ArmMatcher(probes[i], startText, endText);
            reply.Available = true;
        } catch (const std::exception& error) {
            probes[i].Free();
            reply.Available = false;
            reply.Refusal = std::current_exception();
            const auto* portError = dynamic_cast<const EPortError*>(&error);
            if (portError && portError->Cause() == TPortCause::TooManyOpenFiles)
                return LeaveUntried(replies, qsizetype(i) + 1);
        }
    }
}

void SendAll(std::vector<TProbe>& probes, TPortsReplies& replies, const QByteArray& text) {
    for (size_t i = 0; i < probes.size(); ++i) {
        TPortReply& reply = replies[qsizetype(i)];
        if (!reply.Available)
            continue;
        try {
            probes[i].Port->Send(text);
        } catch (const std::exception&) {
            probes[i].Free();
            reply.Available = false;
            reply.Refusal = std::current_exception();
        }
    }
}

void CollectAll(std::vector<TProbe>& probes, TPortsReplies& replies, qint32 baud) {
    for (size_t i = 0; i < probes.size(); ++i) {
        TPortReply& reply = replies[qsizetype(i)];
        if (!reply.Available)
            continue;
        TProbe& probe = probes[i];
        if (!probe.Matcher->CapturedText.isEmpty()) {
            reply.Identity = probe.Matcher->CapturedText;
            reply.Baud = baud;
            reply.Answered = true;
        }
        try {
            probe.Port->SetOpen(false);
            probe.Matcher->SetEnabled(false);
        } catch (const std::exception&) {
            // A port that fails to close has nothing more to tell.
        }
    }
}
} // namespace

void ProbePorts(const QByteArray& text, const QByteArray& startText, const QByteArray& endText,
                qint32 baud, int waitTicks, TPortsReplies& replies) {
    const QStringList ports = ListSerialPorts();
    if (ports.isEmpty())
        return;
    replies = TPortsReplies(ports.size());
    for (qsizetype i = 0; i < ports.size(); ++i)
        replies[i].PortName = ports[i];
    std::vector<TProbe> probes(size_t(ports.size()));

    // Remote ports connect side by side; the openings below, in list order, take them over.
    TRemoteHeadStart headStart(ports);
    OpenAll(probes, replies, baud, startText, endText, headStart);
    TickWait(OpenPauseTicks);
    SendAll(probes, replies, text);
    // One fixed wait for every port together: it does not end when answers have arrived.
    TickWait(waitTicks);
    CollectAll(probes, replies, baud);
    TickWait(ClosePauseTicks);
    for (TProbe& probe : probes)
        probe.Free();
}

QString AddressFromIdentityAnswer(const QString& answer) {
    static const QString prefix = WildcardAddress + QStringLiteral("Q");
    if (answer.size() < 13 || answer.size() > 16 || !answer.startsWith(prefix))
        return {};
    const QString identity = answer.mid(prefix.size(), answer.size() - prefix.size() - 2);
    if (StrChecksum(identity) != answer.right(2))
        return {};
    return identity.left(5);
}

void FindBoxes(bool onlyAnswered, TPortsReplies& replies) {
    const TRequestFrame query = BuildBoxRequest(WildcardAddress, QStringLiteral("Q"), {});
    TPortsReplies probed;
    ProbePorts(query.Frame, ":", "\r", LineBaud, BoxWaitTicks, probed);
    replies.clear();
    for (const TPortReply& entry : probed) {
        if (onlyAnswered && (!entry.Available || entry.Identity.isEmpty()))
            continue;
        TPortReply found{entry.PortName, 0, entry.Available, {}, entry.Refusal, entry.Untried,
                         entry.Answered};
        if (entry.Available) {
            found.Identity = AddressFromIdentityAnswer(entry.Identity);
            if (!found.Identity.isEmpty())
                found.Baud = entry.Baud;
        }
        replies.append(found);
    }
}
