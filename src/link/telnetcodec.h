#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>

// The telnet side of an RFC 2217 serial-device server, with no I/O: what to send when the
// connection opens, the line's bytes escaped for the wire, and the incoming stream split into
// the line's bytes and the answers owed to the server. Telnet commands never reach the line's
// bytes, even when one arrives in pieces.
//
// The codec asks for binary transmission both ways and offers the COM-port option; once the
// server agrees to that, it sets the line to BAUD, 8 data bits, no parity, one stop bit, no
// flow control, and raises DTR and RTS. The line is set up once the server has confirmed the
// baud rate, the character format and the flow control.
//
// A hostile or broken server gets nothing unbounded out of it: an option request that changes
// nothing gets no answer (so two sides cannot loop), the line settings go out once, and a
// subnegotiation longer than MaxSubnegotiation bytes is a protocol error that ends the
// stream: Feed then returns nothing more.
class TTelnetCodec {
public:
    enum class TLineSetup { Waiting, Sent, Confirmed, Refused };
    // The longest COM-port message is a few bytes; server signatures are short texts.
    static constexpr qsizetype MaxSubnegotiation = 256;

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
    // Why the stream cannot be read on; empty while it can.
    QString ProtocolError() const { return Error; }

private:
    enum class TState { Data, Cr, Iac, Option, Sub, SubIac, Failed };

    void ReadByte(char byte, TInput& input);
    void ReadCommand(quint8 command, TInput& input);
    void Negotiate(quint8 verb, quint8 option, TInput& input);
    void AddToSubnegotiation(char byte);
    void EndSubnegotiation();
    QByteArray LineSettings();

    qint32 Baud;
    TState State = TState::Data;
    quint8 Verb = 0;
    QByteArray Sub;
    QString Error;
    QSet<quint8> OursOn;      // options we perform (WILL agreed)
    QSet<quint8> TheirsOn;    // options the server performs (DO agreed)
    QSet<quint8> OursAsked;   // WILL sent, no answer yet
    QSet<quint8> TheirsAsked; // DO sent, no answer yet
    TLineSetup Setup = TLineSetup::Waiting;
    QSet<quint8> Unconfirmed; // line settings sent and not yet answered
};
