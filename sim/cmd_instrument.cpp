#include "responder.h"

#include "codecs.h"

namespace {
const QString DisplayCell = QStringLiteral("01A4");

// Blank-padded to its field; an over-long text is kept whole and makes its block too long,
// as a misbehaving instrument's answer would be.
QString Pad(const QString& text, int width) {
    return text.leftJustified(width, u' ');
}

// `count` channels from `first` on, each as the texts `fields` picks, side by side.
template <typename Fields>
QString Row(const TSimInstrument& instrument, int first, int count, Fields fields) {
    QString row;
    for (int k = first; k < first + count; ++k)
        row += fields(instrument.Channels[size_t(k - 1)]);
    return row;
}

// The instrument's text memory at one block address: 64 characters, or nothing.
std::optional<QString> TextBlock(const TSimInstrument& inst, const QString& address) {
    const auto name = [](const TSimChannel& c) { return Pad(c.Name, 16); };
    const auto standard = [](const TSimChannel& c) { return Pad(c.Format, 8) + Pad(c.Units, 8); };
    const auto alternate = [](const TSimChannel& c) {
        return Pad(c.AltFormat, 8) + Pad(c.AltUnits, 8);
    };
    const auto offset = [](const TSimChannel& c) { return Pad(c.OffsetValue, 8); };
    const auto scale = [](const TSimChannel& c) { return Pad(c.ScaleFactor, 8); };
    const auto altScale = [](const TSimChannel& c) { return Pad(c.AltScaleFactor, 8); };
    if (address == u"02C0")
        return Row(inst, 1, 4, name);
    if (address == u"0300")
        return Row(inst, 5, 4, name);
    if (address == u"04C0")
        return Row(inst, 1, 8, offset);
    if (address == u"01C0")
        return Row(inst, 1, 4, standard);
    if (address == u"0240")
        return Row(inst, 1, 4, alternate);
    if (address == u"0440")
        return Row(inst, 1, 8, scale);
    if (address == u"0480")
        return Row(inst, 1, 8, altScale);
    if (address == u"0200")
        return Row(inst, 5, 4, standard);
    return std::nullopt;
}

// 18 flag bytes: 16 kept as they are, then the alternate and the enabled bits. Only
// channels 1 to 4 have an alternate set; a state that marks others sets their bits anyway.
std::optional<QByteArray> Flags(TSimState& state, const QString& args) {
    if (!args.isEmpty())
        return std::nullopt;
    quint8 alternate = 0;
    quint8 enabled = 0;
    for (int k = 1; k <= 8; ++k) {
        const TSimChannel& channel = state.Instrument.Channels[size_t(k - 1)];
        if (channel.Alternate)
            alternate |= quint8(1 << (k - 1));
        if (channel.Enabled)
            enabled |= quint8(1 << (k - 1));
    }
    const QByteArray bytes = state.Instrument.OtherFlagBytes.leftJustified(16, '\0', true) +
                             char(alternate) + char(enabled);
    return bytes.toHex().toUpper();
}

std::optional<QByteArray> ReadText(TSimState& state, const QString& args) {
    const std::optional<QString> block = TextBlock(state.Instrument, args);
    if (!block)
        return std::nullopt;
    return (args + *block).toLatin1();
}

// "65" and the display period: kept, echoed.
std::optional<QByteArray> Announce(TSimState& state, const QString& args) {
    if (args.size() != 4 || !args.startsWith(u"65") || HexToBytes(args.toLatin1()).size() != 2)
        return std::nullopt;
    state.Instrument.LastCommandA = args.toLatin1();
    return args.toLatin1();
}

std::optional<QByteArray> ReadCell(TSimState& state, const QString& args) {
    if (args != DisplayCell)
        return std::nullopt;
    return DisplayCell.toLatin1() + HexByte(state.Instrument.DisplayUpdate).toLatin1() +
           HexByte(state.Instrument.DisplayCellSecond).toLatin1();
}

std::optional<QByteArray> WriteCell(TSimState& state, const QString& args) {
    const TByteArray bytes = HexToBytes(args.mid(4).toLatin1());
    if (!args.startsWith(DisplayCell) || args.size() != 8 || bytes.size() != 2)
        return std::nullopt;
    state.Instrument.DisplayUpdate = quint8(bytes[0]);
    state.Instrument.DisplayCellSecond = quint8(bytes[1]);
    return args.toLatin1();
}
} // namespace

void AddInstrumentCommands(TSimCommandTable& instrument) {
    instrument.insert(QStringLiteral("F"), {Flags});
    instrument.insert(QStringLiteral("a"), {ReadText});
    instrument.insert(QStringLiteral("A"), {Announce});
    instrument.insert(QStringLiteral("7"), {ReadCell});
    instrument.insert(QStringLiteral("8"), {WriteCell});
}
