#include "responder.h"

#include "codecs.h"
#include "frames.h"

namespace {
// Orbilite commands of two characters start with one of these.
bool IsTwoCharacterCommand(QChar first) {
    return QStringLiteral("yYcCaA").contains(first);
}

bool ChecksumHolds(const QByteArray& frame) {
    if (frame.size() < 1 + 5 + 1 + 2)
        return false;
    const QString body = QString::fromLatin1(frame.mid(1, frame.size() - 3));
    return StrChecksum(body).compare(QString::fromLatin1(frame.right(2)), Qt::CaseInsensitive) == 0;
}

// Where the request starts: the first "!" that opens a frame with a sound checksum, so that
// junk before a frame is skipped and a "!" inside the arguments (a poll string) is not taken
// for the start. -1 when no "!" does.
qsizetype FrameStart(const QByteArray& line) {
    for (qsizetype bang = line.indexOf('!'); bang >= 0; bang = line.indexOf('!', bang + 1))
        if (ChecksumHolds(line.mid(bang)))
            return bang;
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
    qsizetype end;
    while ((end = Pending.indexOf('\r')) >= 0) {
        QByteArray frame = Pending.left(end);
        Pending.remove(0, end + 1);
        const qsizetype bang = FrameStart(frame);
        if (bang < 0)
            continue;
        if (std::optional<QByteArray> reply = Answer(frame.mid(bang))) {
            ++Answered;
            if (!FaultSet.Silent)
                replies.append(*reply);
        }
    }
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
    const bool wildcard = address == WildcardAddress;
    if (!(address == SimState.Address() || (wildcard && command->AnswersWildcard)))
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
