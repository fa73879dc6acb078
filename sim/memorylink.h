#pragma once

#include "portregistry.h"
#include "responder.h"

#include <QHash>
#include <QMutex>
#include <QPointer>
#include <atomic>
#include <memory>

// A simulated Orbilite that a port can be connected to in memory.
class TSimulatedBox {
public:
    explicit TSimulatedBox(TSimFaults faults = {});
    TSimState State;
    TSimResponder Responder;
    QList<QByteArray> Received;    // every chunk written to the box, in order
    QList<QByteArray> HeldReplies; // answers held back by the fault OneBehind
    TPortState PortState = TPortState::Free;
    bool DeniesAccess = false; // opening fails as the system's refusal of a user's access does
};

// Ports by name, each leading to a simulated box, for tests of the link and everything on it.
// Replies come back through the event loop, shaped by the box's timing faults.
class TMemoryPortProvider : public TPortProvider {
public:
    // A plain object: install it with TScopedPortProvider where it is used.
    TMemoryPortProvider();
    ~TMemoryPortProvider() override;
    TSimulatedBox& Add(const QString& name, TSimFaults faults = {});
    TSimulatedBox* Box(const QString& name) const;
    // Makes the box hang up: its open port closes as an unplugged lead does.
    void HangUp(const QString& name);

    std::unique_ptr<TPortBackend> CreateBackend(TRemoteHeadStart* headStart) override;
    TPortState Probe(const QString& name) override;
    QList<TPortInfo> SystemPorts() override;
    // How often a device was opened and closed. The availability test opens the device too
    // (and closes it at once), as PortCanOpen does on a real machine, so it counts in both.
    int OpenCount() const { return Opens; }
    int CloseCount() const { return Closes; }
    // Ports may be opened on several threads at once (a site run): the box on each is used by
    // its port's thread only, and what the ports share is kept under Lock.

private:
    friend class TMemoryBackend;
    QStringList Order;
    QHash<QString, std::shared_ptr<TSimulatedBox>> Boxes;
    QList<QPointer<class TMemoryBackend>> Backends;
    std::atomic<int> Opens = 0;
    std::atomic<int> Closes = 0;
    mutable QMutex Lock;
};

class TMemoryBackend : public TPortBackend {
    Q_OBJECT
public:
    explicit TMemoryBackend(TMemoryPortProvider& provider) : Provider(provider) {}
    void Open(const QString& name, qint32 baud) override;
    void Close() override;
    bool IsOpen() const override { return Opened; }
    void Write(const QByteArray& bytes) override;
    // Reply chunks due by now that the event loop has not passed on yet are dropped.
    void DiscardInput() override;
    QString Name() const { return PortName; }
    void HangUp();

private:
    // Sends a piece of a reply when it is due.
    void Schedule(const TTimedChunk& chunk);
    TMemoryPortProvider& Provider;
    std::shared_ptr<TSimulatedBox> Box;
    QString PortName;
    bool Opened = false;
    int FramesSent = 0;
    int Discards = 0;        // how often input was discarded
    qint64 DiscardedAt = -1; // when it was last discarded (TickClockMs)
};
