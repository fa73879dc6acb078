#include "ZoOrbilite.h"
#include "itemruns.h"
#include "orbiliterules.h"

#include <cmath>
#include <optional>

namespace {
constexpr int Channels = 8;
constexpr int PairLength = 8;

bool IsChannelNumber(int n) {
    return n >= 1 && n <= Channels;
}

// Nearest whole number, halves to the even neighbour.
double RoundHalfEven(double value) {
    const double below = std::floor(value);
    const double fraction = value - below;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(below, 2.0) != 0.0))
        return below + 1.0;
    return below;
}

std::optional<quint16> ToField(double value) {
    const double rounded = RoundHalfEven(value);
    if (!(rounded >= 0.0 && rounded <= 65535.0))
        return std::nullopt; // a wrapped value must never reach the Orbilite
    return quint16(rounded);
}

struct TPair {
    quint16 Scale;
    quint16 Offset;
};

// The pair a channel description gives: both from the float as read, without rounding
// on the way (the power of ten and the product are exact in double for real channels).
std::optional<TPair> ComputedPair(const TChannel& channel) {
    double power = 1.0;
    for (int i = 0; i < channel.Decimals + 3; ++i)
        power *= 10.0;
    const double scale = power * double(channel.ScaleFactor);
    const std::optional<quint16> scaleField = ToField(scale);
    const std::optional<quint16> offsetField = ToField(5000.0 - double(channel.OffsetValue));
    if (!scaleField || !offsetField)
        return std::nullopt;
    return TPair{*scaleField, *offsetField};
}

} // namespace

bool TZoOrbilite::ComputeScaleOffset(int n) {
    if (!IsChannelNumber(n))
        return false;
    const std::optional<TPair> pair = ComputedPair(Channel(n));
    if (!pair)
        return false;
    Scales[size_t(n - 1)] = pair->Scale;
    Offsets[size_t(n - 1)] = pair->Offset;
    return true;
}

bool TZoOrbilite::ComputeScaleOffsets(int count) {
    return ForEachItem(count, Channels, [this](int n) { return ComputeScaleOffset(n); });
}

bool TZoOrbilite::ReadScaleOffset(int n) {
    if (!IsChannelNumber(n))
        return false;
    const QString cmd = QStringLiteral("c%1").arg(n);
    TReplyResult reply;
    BoxCommand(cmd, 0, {}, 0, reply);
    const QString text = BytesToStr(reply.Data);
    if (reply.Command != cmd || text.size() != PairLength)
        return false;
    int scale = 0;
    int offset = 0;
    // Unlike the settings pairs, a pair read here is kept in its low 16 bits whatever its
    // range: the trigger band compares it with the computed pair and rewrites it if it differs.
    const bool converted = ParseFourDigitPair(text, scale, offset);
    Scales[size_t(n - 1)] = converted ? quint16(scale) : 0;
    Offsets[size_t(n - 1)] = converted ? quint16(offset) : 0;
    return converted;
}

bool TZoOrbilite::ReadScaleOffsets(int count) {
    return ForEachItem(count, Channels,
                       [this](int n) { return !CheckLineLost() && ReadScaleOffset(n); });
}

bool TZoOrbilite::WriteScaleOffset(int n) {
    if (!IsChannelNumber(n))
        return false;
    const quint16 scale = Scales[size_t(n - 1)];
    const quint16 offset = Offsets[size_t(n - 1)];
    if (scale > WireMax || offset > WireMax)
        return false;
    const QString cmd = QStringLiteral("C%1").arg(n);
    const QString text = FourDigitPair(scale, offset);
    TReplyResult reply;
    BoxCommand(cmd, PairLength, text, 0, reply);
    return Confirmed(reply.Command == cmd && BytesToStr(reply.Data) == text, TDeviceWrite::Pair, n);
}

bool TZoOrbilite::WriteScaleOffsets(int count) {
    return ForEachItem(count, Channels,
                       [this](int n) { return !CheckLineLost() && WriteScaleOffset(n); });
}

// The stored pairs must be exactly those ComputeScaleOffset would store now, so a channel
// with a fractional offset reads back as it was saved.
bool TZoOrbilite::ScaleOffsetsMatch(int count) const {
    if (!IsChannelNumber(count))
        return false;
    for (int k = 1; k <= count; ++k) {
        const std::optional<TPair> pair = ComputedPair(Channel(k));
        if (!pair || Scales[size_t(k - 1)] != pair->Scale || Offsets[size_t(k - 1)] != pair->Offset)
            return false;
    }
    return true;
}
