/*
 * Runs the client side of a telnet link as a byte-by-byte state machine. Start must come first,
 * since it records which options were asked for; Feed then sorts incoming bytes into line data and
 * replies, and Encode escapes outgoing data. The server's agreement to the COM-port option makes
 * Negotiate add the line settings to the reply, and the server's answers to them, read in
 * EndSubnegotiation, move the setup on to confirmed. The parser state lives in the object, so a
 * command may be split anywhere between two chunks.
 */
#include "telnetcodec.h"

#include <initializer_list>

namespace {
constexpr quint8 Se = 240;
constexpr quint8 Sb = 250;
constexpr quint8 Will = 251;
constexpr quint8 Wont = 252;
constexpr quint8 Do = 253;
constexpr quint8 Dont = 254;
constexpr quint8 Iac = 255;

constexpr quint8 Binary = 0;
constexpr quint8 SuppressGoAhead = 3;
constexpr quint8 ComPort = 44;

// COM-port commands from client to server; the server answers each with the code plus 100.
constexpr quint8 SetBaudRate = 1;
constexpr quint8 SetDataSize = 2;
constexpr quint8 SetParity = 3;
constexpr quint8 SetStopSize = 4;
constexpr quint8 SetControl = 5;
constexpr quint8 ServerOffset = 100;

constexpr quint8 ParityNone = 1;
constexpr quint8 OneStopBit = 1;
constexpr quint8 NoFlowControl = 1;
constexpr quint8 DtrOn = 8;
constexpr quint8 RtsOn = 11;

// The COM-port option is supported on our side only: a server that offers it with WILL is answered
// DONT.
const QSet<quint8> WeWill{Binary, SuppressGoAhead, ComPort};
const QSet<quint8> WeDo{Binary, SuppressGoAhead};

QByteArray Bytes(std::initializer_list<quint8> values) {
    QByteArray bytes;
    for (const quint8 value : values)
        bytes += char(value);
    return bytes;
}

QByteArray Command(quint8 verb, quint8 option) {
    return Bytes({Iac, verb, option});
}

// A value byte of 255 is doubled, or the server would take it for the start of a command. A baud
// rate of 65280 is 00 00 FF 00 and goes out as 00 00 FF FF 00.
QByteArray Subnegotiation(quint8 command, const QByteArray& value) {
    return Bytes({Iac, Sb, ComPort, command}) +
           QByteArray(value).replace(char(Iac), QByteArray(2, char(Iac))) + Bytes({Iac, Se});
}

// Most significant byte first: 115200 gives 00 01 C2 00.
QByteArray BigEndian32(qint32 value) {
    return Bytes({quint8(value >> 24), quint8(value >> 16), quint8(value >> 8), quint8(value)});
}
} // namespace

TTelnetCodec::TTelnetCodec(qint32 baud) : Baud(baud) {}

QByteArray TTelnetCodec::Start() {
    // Recorded so that Negotiate takes the server's DO or WILL for an answer and does not
    // acknowledge it again.
    OursAsked = {Binary, ComPort};
    TheirsAsked = {Binary};
    return Command(Will, Binary) + Command(Do, Binary) + Command(Will, ComPort);
}

QByteArray TTelnetCodec::LineSettings() {
    const QList<QByteArray> settings{
        Subnegotiation(SetBaudRate, BigEndian32(Baud)),
        Subnegotiation(SetDataSize, QByteArray(1, 8)),
        Subnegotiation(SetParity, QByteArray(1, char(ParityNone))),
        Subnegotiation(SetStopSize, QByteArray(1, char(OneStopBit))),
        Subnegotiation(SetControl, QByteArray(1, char(NoFlowControl))),
        Subnegotiation(SetControl, QByteArray(1, char(DtrOn))),
        Subnegotiation(SetControl, QByteArray(1, char(RtsOn))),
    };
    // Seven messages but five codes: the three control messages share one entry, which only the
    // flow-control answer clears.
    Unconfirmed = {SetBaudRate, SetDataSize, SetParity, SetStopSize, SetControl};
    Setup = TLineSetup::Sent;
    return settings.join();
}

// Before our binary mode is agreed, 41 0D FF becomes 41 0D 00 FF FF; afterwards it becomes 41 0D
// FF FF. The result therefore depends on what Feed has negotiated so far.
QByteArray TTelnetCodec::Encode(const QByteArray& data) const {
    QByteArray wire;
    wire.reserve(data.size());
    const bool binary = OursOn.contains(Binary);
    for (const char byte : data) {
        wire += byte;
        if (quint8(byte) == Iac)
            wire += byte;
        else if (byte == '\r' && !binary)
            wire += '\0'; // a bare carriage return outside binary mode
    }
    return wire;
}

TTelnetCodec::TInput TTelnetCodec::Feed(const QByteArray& chunk) {
    TInput input;
    for (const char byte : chunk) {
        if (State == TState::Failed)
            break;
        ReadByte(byte, input);
    }
    return input;
}

void TTelnetCodec::ReadByte(char byte, TInput& input) {
    const quint8 value = quint8(byte);
    switch (State) {
    // The CR itself is already in the data. Only a NUL is swallowed here; any other byte, IAC
    // included, is handled as ordinary input, so CR LF passes through whole.
    case TState::Cr:
        State = TState::Data;
        if (value == 0)
            return; // CR NUL stands for a bare CR
        [[fallthrough]];
    case TState::Data:
        if (value == Iac) {
            State = TState::Iac;
            return;
        }
        input.Data += byte;
        if (byte == '\r' && !TheirsOn.contains(Binary))
            State = TState::Cr;
        return;
    case TState::Iac:
        ReadCommand(value, input);
        return;
    case TState::Option:
        State = TState::Data;
        Negotiate(Verb, value, input);
        return;
    case TState::Sub:
        if (value == Iac)
            State = TState::SubIac;
        else
            AddToSubnegotiation(byte);
        return;
    case TState::SubIac:
        if (value == Iac) {
            // Set before the byte is added, because an overlong subnegotiation changes the state
            // to Failed and that must stand.
            State = TState::Sub;
            AddToSubnegotiation(byte);
            return;
        }
        // IAC SE ends it; any other command also ends a subnegotiation cut short.
        EndSubnegotiation();
        State = TState::Data;
        // The command that cut the subnegotiation short is still carried out: IAC WILL 3 in the
        // middle of one ends it and is then negotiated as usual.
        if (value != Se)
            ReadCommand(value, input);
        return;
    case TState::Failed:
        return;
    }
}

// The limit counts the option and command bytes too. Byte 256 still fits; byte 257 drops the
// buffer and enters Failed, a state that nothing here leaves.
void TTelnetCodec::AddToSubnegotiation(char byte) {
    if (Sub.size() < MaxSubnegotiation) {
        Sub += byte;
        return;
    }
    Sub.clear();
    State = TState::Failed;
    Error = QStringLiteral("the server sent a telnet subnegotiation longer than %1 bytes")
                .arg(MaxSubnegotiation);
}

void TTelnetCodec::ReadCommand(quint8 command, TInput& input) {
    // The default for commands that are complete in one byte; verbs and SB replace it below.
    State = TState::Data;
    if (command == Iac) {
        input.Data += char(Iac);
        return;
    }
    if (command >= Will && command <= Dont) {
        Verb = command;
        State = TState::Option;
        return;
    }
    if (command == Sb) {
        Sub.clear();
        State = TState::Sub;
    }
    // NOP, go-ahead, are-you-there and the other one-byte commands carry nothing for us.
}

// DO and DONT speak of our options, WILL and WONT of the server's, so one body serves both
// directions through these references.
void TTelnetCodec::Negotiate(quint8 verb, quint8 option, TInput& input) {
    const bool askForUs = verb == Do || verb == Dont;
    QSet<quint8>& on = askForUs ? OursOn : TheirsOn;
    QSet<quint8>& asked = askForUs ? OursAsked : TheirsAsked;
    const QSet<quint8>& supported = askForUs ? WeWill : WeDo;
    const quint8 agree = askForUs ? Will : Do;
    const quint8 refuse = askForUs ? Wont : Dont;
    // Taking the option out of the pending set tells an answer from a new request. After Start, DO
    // 0 is an answer and gets no reply, while an unasked DO 3 is answered WILL 3 and its
    // repetition gets nothing.
    const bool wasAsked = asked.remove(option);

    if (verb == Do || verb == Will) {
        if (!supported.contains(option)) {
            input.Reply += Command(refuse, option);
            return;
        }
        if (on.contains(option))
            return;
        on.insert(option);
        if (!wasAsked)
            input.Reply += Command(agree, option);
        // Only the first agreement finds the setup waiting, so switching the option off and on
        // again does not send the settings twice.
        if (askForUs && option == ComPort && Setup == TLineSetup::Waiting)
            input.Reply += LineSettings();
        return;
    }
    // WONT or DONT: the option is off; acknowledge only a change the server started.
    const bool wasOn = on.remove(option);
    if (wasOn && !wasAsked)
        input.Reply += Command(refuse, option);
    // A refusal before confirmation is final: the setup is no longer waiting, so a later DO does
    // not send the settings.
    if (askForUs && option == ComPort && Setup != TLineSetup::Confirmed)
        Setup = TLineSetup::Refused;
}

void TTelnetCodec::EndSubnegotiation() {
    if (Sub.size() < 2 || quint8(Sub[0]) != ComPort)
        return;
    // The answer to SET-BAUDRATE arrives as 101 and gives 1. A code below 100 turns negative and
    // wraps to 156 or more in the cast below, which matches no pending setting.
    const int command = int(quint8(Sub[1])) - ServerOffset;
    // The answer to a SET-CONTROL tells what it is about by its value: 1 to 3 are the flow
    // control. DTR and RTS are raised but not waited for: a server whose line has no modem
    // lines (a pseudo-terminal, a three-wire lead) leaves them unanswered.
    const bool flowControl = Sub.size() > 2 && quint8(Sub[2]) >= 1 && quint8(Sub[2]) <= 3;
    // The order of the tests matters: an answer about DTR or RTS has to fail before the removal,
    // or it would clear the entry that waits for the flow control. The values in the answers are
    // not compared with those sent.
    if (Setup == TLineSetup::Sent && (command != SetControl || flowControl) &&
        Unconfirmed.remove(quint8(command)) && Unconfirmed.isEmpty())
        Setup = TLineSetup::Confirmed;
    // Line-state and modem-state notices and the server's signature need no answer.
}
