#pragma once

#include "responder.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <memory>

class QSocketNotifier;

// Serves a simulated Orbilite on a pseudo-terminal (POSIX). A client opens the slave device
// as a serial port; requests are answered through the responder, replies go out shaped by
// the timing faults. A client may close and reopen the device at any time. Hanging up
// closes the pseudo-terminal and opens a fresh one, announced by DeviceChanged.
class TPtyHost : public QObject {
    Q_OBJECT
public:
    TPtyHost(TSimState& state, TSimFaults faults, QObject* parent = nullptr);
    ~TPtyHost() override;

    // Creates the first pseudo-terminal; false with a message when the system refuses.
    bool Start(QString& error);
    QString DevicePath() const { return Device; }
    // Log every frame received and sent on stderr.
    void SetVerbose(bool on) { Verbose = on; }

signals:
    void DeviceChanged(const QString& path);
    // A fresh pseudo-terminal could not be made after a hang-up.
    void Failed(const QString& message);

private:
    struct TOutgoing {
        qint64 DueMs = 0;
        QByteArray Bytes;
        bool HangUp = false; // close the line once the bytes before it are out
    };

    bool OpenPty(QString& error);
    void ClosePty();
    void OnReadable();
    void Answer(const QByteArray& bytes);
    void Enqueue(qint64 dueMs, const QByteArray& bytes, bool hangUp);
    void SendDue();
    void Write(const QByteArray& bytes);
    void HangUp();
    void Disconnected();
    void CheckReconnected();
    bool ClientGone() const;

    TSimState& State;
    TSimFaults Faults;
    std::unique_ptr<TSimResponder> Responder;
    int Master = -1;
    QString Device;
    QSocketNotifier* ReadNotifier = nullptr;
    QTimer ReconnectPoll; // while no client has the device open
    QTimer SendTimer;
    QElapsedTimer Clock;
    QList<TOutgoing> Queue;
    bool HangUpPending = false;
    bool Verbose = false;
};
