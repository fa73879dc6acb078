#pragma once

#include <QByteArray>
#include <QSet>

// The telnet side of an RFC 2217 serial-device server, with no I/O: what to send when the
// connection opens, the line's bytes escaped for the wire, and the incoming stream split into
// the line's bytes and the answers owed to the server. Telnet commands never reach the line's
// bytes, even when one arrives in pieces.
//
// The codec asks for binary transmission both ways and offers the COM-port option; once the
// server agrees to that, it sets the line to BAUD, 8 data bits, no parity, one stop bit, no
// flow control, and raises DTR and RTS. The line is set up once the server has confirmed the
// baud rate, the character format and the flow control.
class TTelnetCodec {
public:
    enum class TLineSetup { Waiting, Sent, Confirmed, Refused };

    struct TInput {
        QByteArray Data;  // the serial line's bytes
        QByteArray Reply; // to send back to the server
    };

    explicit TTelnetCodec(qint32 baud);

    // The opening negotiation.
    QByteArray Start();
    TInput Feed(const QByteArray& chunk);
    QByteArray Encode(const QByteArray& data) const;
    TLineSetup LineSetup() const { return Setup; }

private:
    enum class TState { Data, Cr, Iac, Option, Sub, SubIac };

    void ReadByte(char byte, TInput& input);
    void ReadCommand(quint8 command, TInput& input);
    void Negotiate(quint8 verb, quint8 option, TInput& input);
    void EndSubnegotiation();
    QByteArray LineSettings();

    qint32 Baud;
    TState State = TState::Data;
    quint8 Verb = 0;
    QByteArray Sub;
    QSet<quint8> OursOn;      // options we perform (WILL agreed)
    QSet<quint8> TheirsOn;    // options the server performs (DO agreed)
    QSet<quint8> OursAsked;   // WILL sent, no answer yet
    QSet<quint8> TheirsAsked; // DO sent, no answer yet
    TLineSetup Setup = TLineSetup::Waiting;
    QSet<quint8> Unconfirmed; // line settings sent and not yet answered
};
