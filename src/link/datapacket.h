#pragma once

#include "codecs.h"
#include "packetscanner.h"

#include <QObject>
#include <QPointer>
#include <memory>

class TComPort;

// The packet matcher: while enabled it watches the characters arriving on its port and
// delivers each complete packet through Packet, then StringPacket. On completion it
// disables itself and re-arms only when AutoEnable is on. Created disabled, case-folding,
// including start and end strings, auto-enabling, with no end condition.
class TDataPacket : public QObject {
    Q_OBJECT
public:
    explicit TDataPacket(QObject* parent = nullptr);
    ~TDataPacket() override;

    void SetComPort(TComPort* port);
    TComPort* ComPort() const { return Port; }
    bool Enabled() const { return IsEnabled; }
    void SetEnabled(bool enabled);
    void SetAutoEnable(bool on) { AutoEnable = on; }
    void SetStartString(const QByteArray& text) { Config.StartString = text; }
    void SetEndCond(TEndCond cond) { Config.EndCond = cond; }
    void SetEndString(const QByteArray& text) { Config.EndString = text; }
    void SetPacketSize(int size) { Config.PacketSize = size; }
    void SetIncludeStrings(bool on) { Config.IncludeStrings = on; }
    void SetIgnoreCase(bool on) { Config.IgnoreCase = on; }
    // Packets the filter refuses are dropped unseen and the matcher stays armed (see
    // TScannerConfig::Accepts); empty: every packet is delivered.
    void SetAccepts(std::function<bool(const QByteArray& packet)> accepts) {
        Config.Accepts = std::move(accepts);
    }

signals:
    void Packet(const QByteArray& data);
    void StringPacket(const QString& data);

private:
    void OnBytes(const QByteArray& bytes);
    QPointer<TComPort> Port;
    QMetaObject::Connection PortConnection;
    TScannerConfig Config;
    std::unique_ptr<TPacketScanner> Scanner;
    bool IsEnabled = false;
    bool AutoEnable = true;
};

// A matcher that keeps what it delivered, for one transaction or one port of discovery.
class TApdComDataPacketAnnotated : public TDataPacket {
    Q_OBJECT
public:
    using TDataPacket::TDataPacket;
    QString CapturedText;
    TByteArray CapturedBytes;
    bool GotReply = false;
};

// Stores a delivered packet into the annotated matcher that sent it.
struct TDummyEventHandler {
    static void HandleStringPacket(QObject* sender, const QString& data);
    static void HandlePacket(QObject* sender, const QByteArray& data);
};
