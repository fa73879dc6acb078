/*
 * Fills an instrument's eight channels with fixed-width texts: SetDefaultChannels picks the
 * descriptions, and MakeChannel pads each text to its field width. The first four channels are
 * enabled and get both description sets; the last four are disabled and get nothing but a scale
 * factor in the alternate set.
 */
#include "simstate.h"

namespace {
// The last argument also cuts a longer text, so the result has exactly `width` characters: "PM10"
// at width 16 gets twelve blanks.
QString Pad(const QString& text, int width) {
    return text.leftJustified(width, u' ', true);
}

// An empty {} leaves the pointers null; fromLatin1 makes an empty string of that, and Pad eight
// blanks.
struct TDescription {
    const char* Format;
    const char* Units;
    const char* ScaleFactor;
};

TSimChannel MakeChannel(bool enabled, const char* name, const char* offset,
                        const TDescription& standard, const TDescription& alternate) {
    TSimChannel channel;
    channel.Enabled = enabled;
    channel.Name = Pad(QString::fromLatin1(name), 16);
    channel.OffsetValue = Pad(QString::fromLatin1(offset), 8);
    channel.Format = Pad(QString::fromLatin1(standard.Format), 8);
    channel.Units = Pad(QString::fromLatin1(standard.Units), 8);
    channel.ScaleFactor = Pad(QString::fromLatin1(standard.ScaleFactor), 8);
    channel.AltFormat = Pad(QString::fromLatin1(alternate.Format), 8);
    channel.AltUnits = Pad(QString::fromLatin1(alternate.Units), 8);
    channel.AltScaleFactor = Pad(QString::fromLatin1(alternate.ScaleFactor), 8);
    return channel;
}
} // namespace

// A dust monitor with four particulate channels; PM1 is shown in mg/m^3 through the
// alternate description set. Every pair these give fits the Orbilite's 0..9999: 1000/5000
// for each channel but PM2.5, whose offset 12.5 gives 1000/4988.
void SetDefaultChannels(TSimInstrument& instrument) {
    const TDescription oneDecimal{"#0.0", "ug/m^3", "0.1"};
    const TDescription twoDecimals{"#0.00", "ug/m^3", "0.01"};
    const TDescription milligrams{"#0.000", "mg/m^3", "0.001"};
    auto& channels = instrument.Channels;
    channels[0] = MakeChannel(true, "PM10", "0", oneDecimal, oneDecimal);
    channels[1] = MakeChannel(true, "PM2.5", "12.5", twoDecimals, twoDecimals);
    channels[2] = MakeChannel(true, "PM1", "0", twoDecimals, milligrams);
    channels[2].Alternate = true;
    channels[3] = MakeChannel(true, "TSP", "0", oneDecimal, oneDecimal);
    channels[4] = MakeChannel(false, "Temperature", "0", {"#0.0", "Celcius", "0.1"}, {});
    channels[5] = MakeChannel(false, "Humidity", "0", {"#0.0", "%RH", "0.1"}, {});
    channels[6] = MakeChannel(false, "Pressure", "0", {"#0.0", "mbar", "0.1"}, {});
    channels[7] = MakeChannel(false, "Flow", "0", {"#0.0", "l/min", "0.1"}, {});
    // Channels 5 to 8 were given no alternate description, which left AltScaleFactor blank.
    // Copying the standard one makes it a number text again, "0.1" and five blanks.
    for (size_t i = 4; i < channels.size(); ++i)
        channels[i].AltScaleFactor = channels[i].ScaleFactor;
}
