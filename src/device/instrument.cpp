#include "ZoOrbilite.h"
#include "orbiliterules.h"

#include <QHash>
#include <charconv>

namespace {
constexpr int BlockLength = 64;
constexpr int FlagBytes = 18;
// Zero-based places of the last two flag bytes; in both, bit k - 1 belongs to channel k.
constexpr int AlternateByte = 16;
constexpr int EnabledByte = 17;
// A two-byte cell whose first byte is the display period; see WriteDisplayUpdate.
const QString DisplayCell = QStringLiteral("01A4");

// Addresses of the 64-character blocks of the instrument's text memory.
const QString NamesLowBlock = QStringLiteral("02C0");     // names of channels 1 to 4
const QString NamesHighBlock = QStringLiteral("0300");    // names of channels 5 to 8
const QString OffsetsBlock = QStringLiteral("04C0");      // offset texts of channels 1 to 8
const QString StandardBlock = QStringLiteral("01C0");     // format and units, channels 1 to 4
const QString AlternateBlock = QStringLiteral("0240");    // the same, alternate set
const QString StandardScales = QStringLiteral("0440");    // scale texts, 1 to 4 (and 5 to 8)
const QString AlternateScales = QStringLiteral("0480");   // the same, alternate set
const QString HighChannelsBlock = QStringLiteral("0200"); // format and units, channels 5 to 8

// One 64-character block of the instrument's text memory.
bool ReadTextBlock(TZoOrbilite& box, const QString& address, QString& text) {
    TReplyResult reply;
    box.InstCommand(QStringLiteral("a"), BlockLength, address, address.size(), reply);
    const QString block = BytesToStr(reply.Data);
    // The exact length is what lets ReadChannelInfo cut fields at fixed places. On failure the
    // caller's text stays as it was.
    if (reply.Command != u"a" || block.size() != BlockLength)
        return false;
    text = block;
    return true;
}

// A number text as the instrument keeps it: blanks, an optional sign, digits with at most
// one "." among them, blanks. Independent of the machine's locale.
bool DecimalText(const QString& text, float& value) {
    // For example " -12.50 " is trimmed to "-12.50", the sign is taken off, "12.50" is parsed and
    // the value becomes -12.5. The output is set only on success.
    const QByteArray trimmed = text.toLatin1().trimmed();
    qsizetype start = 0;
    bool negative = false;
    if (!trimmed.isEmpty() && (trimmed[0] == '+' || trimmed[0] == '-')) {
        negative = trimmed[0] == '-';
        start = 1;
    }
    const QByteArray number = trimmed.mid(start);
    int digits = 0;
    int points = 0;
    // This check comes before from_chars, which would itself accept "inf", "nan" or a minus sign;
    // so "+-5" is refused here.
    for (char c : number) {
        if (c >= '0' && c <= '9')
            ++digits;
        else if (c == '.')
            ++points;
        else
            return false;
    }
    // Blank text, a lone sign and a lone point have no digit and fail.
    if (digits == 0 || points > 1)
        return false;
    float magnitude = 0.0f;
    const char* end = number.constData() + number.size();
    const auto result =
        std::from_chars(number.constData(), end, magnitude, std::chars_format::fixed);
    // Fails for a number outside the range of float, and unless all of the text was used.
    if (result.ec != std::errc() || result.ptr != end)
        return false;
    value = negative ? -magnitude : magnitude;
    return true;
}

// The display update cell as the instrument gives it back: its two bytes, or none. A read
// retries; the write reads it once, as each of its steps makes a single attempt.
TByteArray ReadDisplayCell(TZoOrbilite& box, bool singleAttempt) {
    TReplyResult cell;
    if (singleAttempt)
        box.InstRequest(QStringLiteral("7"), 4, DisplayCell, 4, cell);
    else
        box.InstCommand(QStringLiteral("7"), 4, DisplayCell, 4, cell);
    const TByteArray bytes = HexToBytes(cell.Data);
    return cell.Command == u"7" && bytes.size() == 2 ? bytes : TByteArray();
}

} // namespace

bool TZoOrbilite::ReadInstFlags() {
    TReplyResult reply;
    InstCommand(QStringLiteral("F"), FlagBytes * 2, {}, 0, reply);
    const TByteArray flags = HexToBytes(reply.Data);
    if (reply.Command != u"F" || flags.size() != FlagBytes)
        return false;
    // An enabled byte of 5 (binary 101) turns on channels 1 and 3. The alternate bits count for
    // channels 1 to 4 only.
    const quint8 alternate = quint8(flags[AlternateByte]);
    const quint8 enabled = quint8(flags[EnabledByte]);
    for (int k = 1; k <= 8; ++k) {
        Channel(k).Enabled = (enabled >> (k - 1)) & 1;
        Channel(k).Alternate = k <= 4 && ((alternate >> (k - 1)) & 1);
    }
    return true;
}

namespace {
// The blocks ReadChannelInfo reads, in order: the standard or alternate descriptions (or both)
// as channels 1 to 4 use them.
QStringList ChannelInfoOrder(const TZoOrbilite& box) {
    int alternates = 0;
    for (int k = 1; k <= 4; ++k)
        alternates += box.Channel(k).Alternate ? 1 : 0;
    QStringList order{NamesLowBlock, NamesHighBlock, OffsetsBlock};
    if (alternates > 0)
        order << AlternateBlock << AlternateScales;
    if (alternates < 4)
        order << StandardBlock << StandardScales;
    return order << HighChannelsBlock;
}
} // namespace

int TZoOrbilite::ChannelInfoBlocks() const {
    return int(ChannelInfoOrder(*this).size());
}

bool TZoOrbilite::ReadChannelInfo() {
    const QStringList order = ChannelInfoOrder(*this);
    QHash<QString, QString> blocks;
    for (const QString& address : order)
        if (!ReadTextBlock(*this, address, blocks[address]))
            return false;

    const auto block = [&blocks](const QString& address) { return blocks.value(address); };
    const QString names = block(NamesLowBlock) + block(NamesHighBlock);
    const QString offsets = block(OffsetsBlock);
    // Channels 5 to 8 take their scales from the second half of whichever scale block was read.
    const QString highScales =
        blocks.contains(StandardScales) ? block(StandardScales) : block(AlternateScales);
    for (int k = 1; k <= 8; ++k) {
        TChannel& channel = Channel(k);
        const bool alternate = k <= 4 && channel.Alternate;
        channel.Name = names.mid((k - 1) * 16, 16);
        if (!DecimalText(offsets.mid((k - 1) * 8, 8), channel.OffsetValue))
            return false;
        const QString description =
            k > 4 ? block(HighChannelsBlock) : block(alternate ? AlternateBlock : StandardBlock);
        const int place = ((k - 1) % 4) * 16;
        channel.Format = description.mid(place, 8);
        channel.Units = description.mid(place + 8, 8);
        const QString scales =
            k > 4 ? highScales : block(alternate ? AlternateScales : StandardScales);
        if (!DecimalText(scales.mid((k - 1) * 8, 8), channel.ScaleFactor))
            return false;
        // An instrument may hold the misspelt unit "Celcius "; the lists show it corrected.
        // Only that exact text, trailing blank included, is rewritten.
        if (channel.Units == u"Celcius ")
            channel.Units = QStringLiteral("Celsius ");
        channel.Decimals = MaskDecimals(channel.Format);
    }
    return true;
}

bool TZoOrbilite::ReadDisplayUpdate() {
    const TByteArray bytes = ReadDisplayCell(*this, false);
    if (bytes.isEmpty())
        return false;
    ConnectedInst.DisplayUpdate = quint8(bytes[0]);
    return true;
}

bool TZoOrbilite::WriteDisplayUpdate() {
    const quint8 period = ConnectedInst.DisplayUpdate;
    if (!IsDisplayUpdateInRange(period))
        return false;
    const QString periodHex = HexByte(period);

    TReplyResult announce;
    InstRequest(QStringLiteral("A"), 2, QStringLiteral("65") + periodHex, 2, announce);
    if (announce.Command != u"A" || announce.Data.size() != 2)
        return false;

    const TByteArray bytes = ReadDisplayCell(*this, true);
    if (bytes.isEmpty())
        return false;
    if (quint8(bytes[0]) == period)
        return Confirmed(true, TDeviceWrite::DisplayUpdate);

    const QString written = periodHex + HexByte(quint8(bytes[1]));
    TReplyResult write;
    InstRequest(QStringLiteral("8"), 4, DisplayCell + written, 4, write);
    return Confirmed(write.Command == u"8" && BytesToStr(write.Data) == written,
                     TDeviceWrite::DisplayUpdate);
}

// "#0.00   " is cut to "#0.00": five characters with the point at index 2 give 5 - 2 - 1 = 2
// decimals. A mask with any other character inside gives 0.
quint8 MaskDecimals(const QString& mask) {
    qsizetype length = mask.size();
    while (length > 0 && mask[length - 1] <= u' ')
        --length;
    const QString kept = mask.left(length);
    for (QChar c : kept)
        if (c != u'#' && c != u'.' && c != u'0')
            return 0;
    const qsizetype point = kept.indexOf(u'.');
    // The cap at 255 keeps the cast to quint8 from wrapping.
    return point < 0 ? 0 : quint8(qMin<qsizetype>(kept.size() - point - 1, 255));
}
