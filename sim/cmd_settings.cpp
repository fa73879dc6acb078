/*
 * Fills the command table with the box's settings commands: those with a small y read, those with
 * a capital Y write and answer with what is now stored. Two factories build the handlers for
 * number pairs from pointers to members of TSimState, so reading and writing a pair differ between
 * settings only in the fields named. A handler that refuses its arguments returns nullopt and
 * leaves the state as it was.
 */
#include "orbiliterules.h"
#include "responder.h"

namespace {

using TPairField = quint16 TSimState::*;

// "y?": takes no arguments and answers the pair as stored.
TSimCommand ReadPair(TPairField first, TPairField second) {
    // Captures which fields to use, not a state: the state comes in with each call.
    return {[first, second](TSimState& state, const QString& args) -> std::optional<QByteArray> {
        if (!args.isEmpty())
            return std::nullopt;
        return NumberPair(state.*first, state.*second);
    }};
}

// "Y?": takes exactly two four-digit numbers and answers with what it stored.
TSimCommand WritePair(TPairField first, TPairField second) {
    return {[first, second](TSimState& state, const QString& args) -> std::optional<QByteArray> {
        if (args.size() != 8)
            return std::nullopt;
        // Both halves are checked before either is stored, so a bad second number leaves the first
        // field alone too. "00120345" splits into "0012" and "0345".
        const std::optional<quint16> a = FourDigits(args.left(4));
        const std::optional<quint16> b = FourDigits(args.mid(4));
        if (!a || !b)
            return std::nullopt;
        state.*first = *a;
        state.*second = *b;
        return NumberPair(state.*first, state.*second);
    }};
}
} // namespace

void AddSettingsCommands(TSimCommandTable& box) {
    box.insert(QStringLiteral("yH"), ReadPair(&TSimState::HoldTime, &TSimState::ClearTime));
    box.insert(QStringLiteral("YH"), WritePair(&TSimState::HoldTime, &TSimState::ClearTime));
    box.insert(QStringLiteral("yR"), ReadPair(&TSimState::PollRate, &TSimState::PollAux));
    box.insert(QStringLiteral("YR"), WritePair(&TSimState::PollRate, &TSimState::PollAux));
    box.insert(QStringLiteral("yI"),
               {[](TSimState& state, const QString& args) -> std::optional<QByteArray> {
                   if (!args.isEmpty())
                       return std::nullopt;
                   return state.PollString.toLatin1();
               }});
    // Takes a poll string of up to 16 characters (empty included) and echoes it.
    box.insert(QStringLiteral("YI"),
               {[](TSimState& state, const QString& args) -> std::optional<QByteArray> {
                   // A longer string is refused whole, not cut, and the old one stays.
                   if (args.size() > PollStringMaxLength)
                       return std::nullopt;
                   state.PollString = args;
                   return state.PollString.toLatin1();
               }});
}
