#pragma once

#include "simfaults.h"
#include "simstate.h"

#include <QHash>
#include <QList>
#include <functional>
#include <optional>

// A command handler gets the request's arguments and returns what follows the command echo
// in the reply (argument echo and data), or nothing when the device stays silent.
using TSimHandler = std::function<std::optional<QByteArray>(TSimState&, const QString& args)>;

// The addresses a command is answered at: the box's own, and "?####" for some.
enum class TSimAddressing { Own, OwnAndWildcard, WildcardOnly };

struct TSimCommand {
    TSimHandler Handler;
    TSimAddressing Addressing = TSimAddressing::Own;
};

using TSimCommandTable = QHash<QString, TSimCommand>;

// Each file of commands adds its own to the tables.
void AddIdentityCommands(TSimCommandTable& box);
void AddSettingsCommands(TSimCommandTable& box);
void AddPairAndScriptCommands(TSimCommandTable& box);
void AddInstrumentCommands(TSimCommandTable& instrument);

// Plays one Orbilite with an instrument behind it: request bytes in, reply frames out.
// Bytes may arrive in any pieces; a frame runs from "!" to CR, and of a line that never ends
// only the last few kilobytes are kept. As strict as a real box may be: frames with a wrong
// checksum or one not in upper-case digits, another address, an unknown command or arguments
// the command does not take get no answer.
class TSimResponder {
public:
    explicit TSimResponder(TSimState& state, TSimFaults faults = {});
    QList<QByteArray> Feed(const QByteArray& bytes);
    TSimFaults& Faults() { return FaultSet; }
    TSimState& State() { return SimState; }
    int FramesAnswered() const { return Answered; }
    // Bytes of an unfinished line kept for the next Feed.
    qsizetype PendingBytes() const { return Pending.size(); }

private:
    std::optional<QByteArray> Answer(const QByteArray& frame);
    std::optional<QByteArray> AnswerBox(const QString& address, const QString& body);
    std::optional<QByteArray> AnswerInstrument(const QString& body);
    QByteArray Reply(const QString& address, const QByteArray& body) const;

    TSimState& SimState;
    TSimFaults FaultSet;
    TSimCommandTable BoxCommands;
    TSimCommandTable InstrumentCommands;
    QByteArray Pending;
    int Answered = 0;
};

// Two four-digit numbers as the Orbilite sends them ("%.4d%.4d").
QByteArray NumberPair(int first, int second);
// Parses exactly four decimal digits; nullopt otherwise.
std::optional<quint16> FourDigits(const QString& text);
