#pragma once

#include "ZoOrbilite.h"
#include "ZoPortComms.h"
#include "portregistry.h"

#include <QTimer>
#include <functional>

// A line whose far end answers each written frame as Answer says (an empty answer is
// silence) or, with FailWrites, a line that fails every write.
class TCannedLine : public TPortProvider {
public:
    std::function<QByteArray(const QByteArray& frame)> Answer;
    bool FailWrites = false;
    QList<QByteArray> Sent;

    std::unique_ptr<TPortBackend> CreateBackend(TRemoteHeadStart*) override;
    TPortState Probe(const QString&) override { return TPortState::Free; }
    QList<TPortInfo> SystemPorts() override { return {{"COM3", {}, {}}}; }
};

class TCannedBackend : public TPortBackend {
public:
    explicit TCannedBackend(TCannedLine& line) : Line(line) {}
    void Open(const QString&, qint32) override { Opened = true; }
    void Close() override { Opened = false; }
    bool IsOpen() const override { return Opened; }
    void Write(const QByteArray& bytes) override {
        if (Line.FailWrites)
            throw EPortError("write failed");
        Line.Sent.append(bytes);
        const QByteArray reply = Line.Answer ? Line.Answer(bytes) : QByteArray();
        if (!reply.isEmpty())
            QTimer::singleShot(0, this, [this, reply] { emit BytesArrived(reply); });
    }

private:
    TCannedLine& Line;
    bool Opened = false;
};

inline std::unique_ptr<TPortBackend> TCannedLine::CreateBackend(TRemoteHeadStart*) {
    return std::make_unique<TCannedBackend>(*this);
}

// Orbilite V1234 with its port COM3 open on a canned line.
struct TBoxOnCannedLine {
    TCannedLine Line;
    TScopedPortProvider UseLine{&Line};
    QObject Owner;
    TZoOrbilite Box{&Owner};

    TBoxOnCannedLine() {
        Box.Serial = "1234";
        Box.Port->SetPortName("COM3");
        Box.Port->SetOpen(true);
    }
    // Answers every frame with this reply.
    void AnswerAlways(const QByteArray& reply) {
        Line.Answer = [reply](const QByteArray&) { return reply; };
    }
};

// A reply frame with its checksum spoiled.
inline QByteArray Corrupted(QByteArray frame) {
    char& digit = frame[frame.size() - 2];
    digit = digit == '0' ? '1' : '0';
    return frame;
}
