#pragma once

#include "portregistry.h"
#include "responder.h"

#include <QHash>
#include <QPointer>
#include <memory>

// A simulated Orbilite that a port can be connected to in memory.
class TSimulatedBox {
public:
    explicit TSimulatedBox(TSimFaults faults = {});
    TSimState State;
    TSimResponder Responder;
    QList<QByteArray> Received; // every chunk written to the box, in order
    TPortState PortState = TPortState::Free;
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

    std::unique_ptr<TPortBackend> CreateBackend() override;
    TPortState Probe(const QString& name) override;
    QList<TPortInfo> SystemPorts() override;
    // How often a device was opened and closed. The availability test opens the device too
    // (and closes it at once), as PortCanOpen does on a real machine, so it counts in both.
    int OpenCount() const { return Opens; }
    int CloseCount() const { return Closes; }

private:
    friend class TMemoryBackend;
    QStringList Order;
    QHash<QString, std::shared_ptr<TSimulatedBox>> Boxes;
    QList<QPointer<class TMemoryBackend>> Backends;
    int Opens = 0;
    int Closes = 0;
};

class TMemoryBackend : public TPortBackend {
    Q_OBJECT
public:
    explicit TMemoryBackend(TMemoryPortProvider& provider) : Provider(provider) {}
    void Open(const QString& name, qint32 baud) override;
    void Close() override;
    bool IsOpen() const override { return Opened; }
    void Write(const QByteArray& bytes) override;
    QString Name() const { return PortName; }
    void HangUp();

private:
    TMemoryPortProvider& Provider;
    std::shared_ptr<TSimulatedBox> Box;
    QString PortName;
    bool Opened = false;
    int FramesSent = 0;
};
