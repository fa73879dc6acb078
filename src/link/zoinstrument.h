#pragma once

#include "replyresult.h"

#include <QObject>

class TComPort;

// A device reachable over one serial port: the port, the device's type and serial, and the
// guard that keeps a second request out while one waits for its reply.
class TZoInstrument : public QObject {
    Q_OBJECT
public:
    // Creates the instrument and a closed port owned by the same owner (by the instrument
    // itself when it has none).
    explicit TZoInstrument(QObject* owner = nullptr);

    bool Busy = false;
    TComPort* Port = nullptr;
    // Set when a request went unanswered because the port had hung up meanwhile (an unplugged
    // lead): the failure is the port's, not the device's. Whoever starts a run of requests
    // clears it.
    bool LostToHangUp = false;
    quint8 InstType = 0;
    QString Serial; // four decimal digits once set

    // Clears Busy and InstType; with closeAndReset also Serial, and closes and unnames the port.
    void ResetLink(bool closeAndReset);
    // Attaches newPort as Port and opens it (pausing 4 ticks) unless it is open already.
    // Throws the port layer's errors.
    void OpenOnPort(TComPort* newPort);
    // Closes Port (pausing 2 ticks) if it is open.
    void ClosePort();

    // One request to this device's own address, or to the wildcard address. Refused without
    // touching reply while Busy, or, for its own address, without a four-digit Serial and a type.
    void BoxRequest(const QString& cmd, int replyLen, const QString& args, int echoLen,
                    int waitTicks, bool wildcard, TReplyResult& reply);

    // Whether the port hung up since it was opened (an unplugged lead); if so, the failure of
    // what was to come next is the port's (LostToHangUp). No request waits its pause then, and
    // a run of items (pairs, script slots) stops, so the operation ends at once.
    bool CheckLineLost();

signals:
    // Each attempt made on the open port, once it has ended; `answered` when a reply from the
    // addressed device came back, valid or not (one from another address, such as another
    // instrument than the poll string names, is none). For a front end that tells the user
    // the device is not answering.
    void AttemptEnded(bool answered);

protected:
    // Runs one transaction for a built frame and validates what came back.
    void Transact(const QByteArray& frame, const QByteArray& expectedStart, int waitTicks,
                  const QString& cmd, int replyLen, const QString& args, int echoLen,
                  TReplyResult& reply);
};
