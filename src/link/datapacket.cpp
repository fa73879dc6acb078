/*
 * Passes bytes arriving on a port to a scanner and emits each packet it completes. A matcher
 * without a scanner ignores its input, so SetEnabled(true) must come before the first byte that
 * matters.
 */
#include "datapacket.h"

#include "comport.h"

TDataPacket::TDataPacket(QObject* parent) : QObject(parent) {}

TDataPacket::~TDataPacket() {
    QObject::disconnect(PortConnection);
}

void TDataPacket::SetComPort(TComPort* port) {
    QObject::disconnect(PortConnection);
    Port = port;
    if (port)
        PortConnection = connect(port, &TComPort::BytesArrived, this, &TDataPacket::OnBytes);
}

void TDataPacket::SetEnabled(bool enabled) {
    // Only the step from disabled to enabled builds a scanner; enabling an armed matcher again
    // keeps the one in use.
    if (enabled && !IsEnabled)
        Scanner = std::make_unique<TPacketScanner>(Config);
    IsEnabled = enabled;
}

void TDataPacket::OnBytes(const QByteArray& bytes) {
    if (!IsEnabled || !Scanner)
        return;
    std::optional<QByteArray> packet = Scanner->Feed(bytes);
    while (packet && IsEnabled) {
        // Cleared before the signals, so a slot that asks sees a disabled matcher.
        IsEnabled = false;
        emit Packet(*packet);
        emit StringPacket(QString::fromLatin1(*packet));
        if (!AutoEnable)
            return;
        IsEnabled = true;
        // Feeding nothing asks for a further packet from bytes the scanner already holds.
        packet = Scanner->Feed({});
    }
}

void TDummyEventHandler::HandleStringPacket(QObject* sender, const QString& data) {
    if (auto* annotated = qobject_cast<TApdComDataPacketAnnotated*>(sender)) {
        annotated->CapturedText = data;
        annotated->GotReply = true;
    }
}

void TDummyEventHandler::HandlePacket(QObject* sender, const QByteArray& data) {
    if (auto* annotated = qobject_cast<TApdComDataPacketAnnotated*>(sender)) {
        annotated->CapturedBytes = data;
        annotated->GotReply = true;
    }
}
