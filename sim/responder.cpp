#include "responder.h"
#include "orbiliterules.h"

#include "codecs.h"
#include "frames.h"

namespace {
// Orbilite commands of two characters start with one of these.
bool IsTwoCharacterCommand(QChar first) {
    return QStringLiteral("yYcCaA").contains(first);
}

bool Answers(TSimAddressing addressing, const QString& to, const QString& own) {
    switch (addressing) {
    case TSimAddressing::Own:
        return to == own;
    case TSimAddressing::OwnAndWildcard:
        return to == own || to == WildcardAddress;
    case TSimAddressing::WildcardOnly:
        return to == WildcardAddress;
    }
    return false;
}

// A request's checksum is two upper-case hexadecimal digits; -1 for anything else.
int UpperHexValue(char c) {
    return c >= 'a' && c <= 'f' ? -1 : HexDigitValue(c);
}

// A line without CR keeps only this many of its last bytes: far more than the longest request,
// and the size of the line's own input buffer.
constexpr qsizetype MaxPendingBytes = 4096;
constexpr qsizetype ShortestFrame = 1 + 5 + 1 + 2; // "!", address, command, checksum

// Where the request starts: the first "!" that opens a frame with a sound checksum, so that
// junk before a frame is skipped and a "!" inside the arguments (a poll string) is not taken
// for the start. -1 when no "!" does. One pass: the sum after each "!" is the sum of the whole
// body minus what lies before it.
qsizetype FrameStart(const QByteArray& line) {
    const qsizetype checksumAt = line.size() - 2;
    if (line.size() < ShortestFrame)
        return -1;
    const int high = UpperHexValue(line[checksumAt]);
    const int low = UpperHexValue(line[checksumAt + 1]);
    if (high < 0 || low < 0)
        return -1;
    const unsigned wanted = unsigned(high * 16 + low);
    unsigned rest = 0; // sum of line[b + 1 .. checksumAt), kept modulo 256
    for (qsizetype i = 0; i < checksumAt; ++i)
        rest += uchar(line[i]);
    for (qsizetype b = 0; b + ShortestFrame <= line.size(); ++b) {
        rest -= uchar(line[b]);
        if (line[b] == '!' && (rest & 0xFF) == wanted)
            return b;
    }
    return -1;
}
} // namespace

TSimResponder::TSimResponder(TSimState& state, TSimFaults faults)
    : SimState(state), FaultSet(std::move(faults)) {
    AddIdentityCommands(BoxCommands);
    AddSettingsCommands(BoxCommands);
    AddPairAndScriptCommands(BoxCommands);
    AddInstrumentCommands(InstrumentCommands);
}

QList<QByteArray> TSimResponder::Feed(const QByteArray& bytes) {
    Pending.append(bytes);
    QList<QByteArray> replies;
    qsizetype start = 0;
    for (qsizetype end; (end = Pending.indexOf('\r', start)) >= 0; start = end + 1) {
        const QByteArray frame = Pending.mid(start, end - start);
        const qsizetype bang = FrameStart(frame);
        if (bang < 0)
            continue;
        if (std::optional<QByteArray> reply = Answer(frame.mid(bang))) {
            ++Answered;
            if (!FaultSet.Silent)
                replies.append(*reply);
        }
    }
    Pending.remove(0, qMax(start, Pending.size() - MaxPendingBytes));
    return replies;
}

std::optional<QByteArray> TSimResponder::Answer(const QByteArray& frame) {
    // "!" body checksum; FrameStart has checked the checksum.
    const QString body = QString::fromLatin1(frame.mid(1, frame.size() - 3));
    const QString address = body.left(5);
    if (body.size() > 5 && body[5] == u'#') {
        if (address != SimState.Address())
            return std::nullopt;
        return AnswerInstrument(body.mid(6));
    }
    return AnswerBox(address, body.mid(5));
}

std::optional<QByteArray> TSimResponder::AnswerBox(const QString& address, const QString& body) {
    if (body.isEmpty())
        return std::nullopt;
    const int cmdLen = IsTwoCharacterCommand(body[0]) ? 2 : 1;
    const QString cmd = body.left(cmdLen);
    const auto command = BoxCommands.constFind(cmd);
    if (command == BoxCommands.cend() || cmd.size() != cmdLen)
        return std::nullopt;
    if (!Answers(command->Addressing, address, SimState.Address()))
        return std::nullopt;
    const std::optional<QByteArray> rest = command->Handler(SimState, body.mid(cmdLen));
    if (!rest)
        return std::nullopt;
    return Reply(address, cmd.toLatin1() + *rest);
}

std::optional<QByteArray> TSimResponder::AnswerInstrument(const QString& body) {
    // Nobody answers unless the Orbilite's poll string names the instrument on its line.
    if (body.isEmpty() || SimState.PolledAddress() != SimState.Instrument.Address)
        return std::nullopt;
    const QString cmd = body.left(1);
    const auto command = InstrumentCommands.constFind(cmd);
    if (command == InstrumentCommands.cend())
        return std::nullopt;
    const std::optional<QByteArray> rest = command->Handler(SimState, body.mid(1));
    if (!rest)
        return std::nullopt;
    return Reply(SimState.Instrument.Address, cmd.toLatin1() + *rest);
}

QByteArray TSimResponder::Reply(const QString& address, const QByteArray& body) const {
    const QString from = FaultSet.ReplyAddress.isEmpty() ? address : FaultSet.ReplyAddress;
    QByteArray frame = BuildReplyFrame(from, body);
    if (FaultSet.CorruptChecksum) {
        // Flip the last checksum digit to another hex digit.
        char& digit = frame[frame.size() - 2];
        digit = digit == '0' ? '1' : '0';
    }
    return frame;
}

QByteArray NumberPair(int first, int second) {
    return FourDigitPair(first, second).toLatin1();
}

std::optional<quint16> FourDigits(const QString& text) {
    if (!IsFourDigits(text))
        return std::nullopt;
    return quint16(text.toUInt());
}
