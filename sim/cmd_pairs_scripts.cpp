/*
 * Fills the command table with the number pairs 1 to 8 and the 16 script slots. Each pair and each
 * slot gets a reading command in lower case and a writing one in upper case, and both handlers
 * work on the same array element of TSimState, so a read returns what the last accepted write
 * stored.
 */
#include "orbiliterules.h"
#include "responder.h"

namespace {

// Slot digits "1" to "F" are slots 1 to 15, "0" is slot 16.
int SlotOfDigit(int digit) {
    return digit == 0 ? 16 : digit;
}

void AddPairCommands(TSimCommandTable& box, int k) {
    // Handlers run after this function has returned, so they capture the index by value.
    const size_t index = size_t(k - 1);
    box.insert(QStringLiteral("c%1").arg(k),
               {[index](TSimState& state, const QString& args) -> std::optional<QByteArray> {
                   if (!args.isEmpty())
                       return std::nullopt;
                   return NumberPair(state.Scales[index], state.Offsets[index]);
               }});
    box.insert(QStringLiteral("C%1").arg(k),
               {[index](TSimState& state, const QString& args) -> std::optional<QByteArray> {
                   const std::optional<quint16> scale = FourDigits(args.left(4));
                   const std::optional<quint16> offset = FourDigits(args.mid(4));
                   // Both halves are parsed before either is stored, so a refused write leaves the
                   // old pair whole.
                   if (!scale || !offset)
                       return std::nullopt;
                   state.Scales[index] = *scale;
                   state.Offsets[index] = *offset;
                   return args.toLatin1();
               }});
}

void AddScriptCommands(TSimCommandTable& box, int digit) {
    // Digit 0 gives slot 16 and index 15, under the commands "a0" and "A0"; digit 10 gives index
    // 9, under "aA" and "AA".
    const size_t index = size_t(SlotOfDigit(digit) - 1);
    const QString slot = QString::number(digit, 16).toUpper();
    box.insert(QStringLiteral("a") + slot,
               {[index](TSimState& state, const QString& args) -> std::optional<QByteArray> {
                   if (!args.isEmpty())
                       return std::nullopt;
                   return state.Scripts[index].toLatin1();
               }});
    box.insert(QStringLiteral("A") + slot,
               {[index](TSimState& state, const QString& args) -> std::optional<QByteArray> {
                   // A script is replaced only as a whole: a text of another length gets no answer
                   // and the slot keeps its content.
                   if (args.size() != ScriptLength)
                       return std::nullopt;
                   state.Scripts[index] = args;
                   return args.toLatin1();
               }});
}
} // namespace

void AddPairAndScriptCommands(TSimCommandTable& box) {
    for (int k = 1; k <= 8; ++k)
        AddPairCommands(box, k);
    for (int digit = 0; digit < 16; ++digit)
        AddScriptCommands(box, digit);
}
