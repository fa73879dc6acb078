/*
 * Stores a simulated box as JSON and reads it back. Saving builds nested objects from the structs
 * and writes them in one commit. Loading parses the file, then passes the object through TReader,
 * which checks a value's type before it touches the field; a bad value throws EBadKey, and
 * SimStateFromJson turns that into false and a message. Fields are read into a copy, so a failed
 * load leaves the caller's state as it was. Unknown keys are ignored.
 */
#include "simstatejson.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>

namespace {
// Carries the message as UTF-8 in what(), which SimStateFromJson turns back with fromStdString.
struct EBadKey : std::runtime_error {
    EBadKey(const QString& key, const QString& problem)
        : std::runtime_error(QStringLiteral("%1: %2").arg(key, problem).toStdString()) {}
};

// Reads the keys of one JSON object into fields; every reader leaves a missing key alone.
class TReader {
public:
    TReader(const QJsonObject& object, QString prefix)
        : Object(object), Prefix(std::move(prefix)) {}

    void Text(const QString& key, QString& field) const {
        if (const auto value = Find(key))
            field = Need(key, value->isString(), "expected a text").toString();
    }
    void Flag(const QString& key, bool& field) const {
        if (const auto value = Find(key))
            field = Need(key, value->isBool(), "expected true or false").toBool();
    }
    template <typename Int> void Number(const QString& key, Int& field) const {
        if (const auto value = Find(key))
            field = ToNumber<Int>(key, *value);
    }
    // A size of -1 accepts any length, also none; 16 demands 32 hex digits.
    void Bytes(const QString& key, QByteArray& field, qsizetype size = -1) const {
        const auto value = Find(key);
        if (!value)
            return;
        const QByteArray hex =
            Need(key, value->isString(), "expected hexadecimal text").toString().toLatin1();
        const QByteArray bytes = QByteArray::fromHex(hex);
        // fromHex skips characters that are not hex digits, so the bytes are encoded again and
        // compared: "0g1f" decodes to 00 1f, comes back as "001f" and is refused. Case does not
        // matter, so "AB" passes.
        if (hex.size() % 2 != 0 || bytes.toHex().compare(hex, Qt::CaseInsensitive) != 0)
            throw EBadKey(Name(key), QStringLiteral("expected hexadecimal text"));
        if (size >= 0 && bytes.size() != size)
            throw EBadKey(Name(key), QStringLiteral("expected %1 bytes").arg(size));
        field = bytes;
    }
    // Up to N entries, each read by `read`; the entries the file lacks keep their values.
    template <typename T, size_t N, typename Read>
    void Array(const QString& key, std::array<T, N>& field, Read read) const {
        const auto value = Find(key);
        if (!value)
            return;
        const QJsonArray items = Need(key, value->isArray(), "expected a list").toArray();
        // Checked before the loop, because field[i] has no bounds check of its own.
        if (items.size() > qsizetype(N))
            throw EBadKey(Name(key), QStringLiteral("expected at most %1 entries").arg(N));
        // The entry's name includes the path so far, such as "Instrument.Channels[2]";
        // ChannelFromJson uses it as the prefix for the keys inside.
        for (qsizetype i = 0; i < items.size(); ++i)
            read(QStringLiteral("%1[%2]").arg(Name(key)).arg(i), items[i], field[i]);
    }
    // A missing child becomes an empty object, in which the readers find no key, so its fields
    // keep their values.
    QJsonObject Child(const QString& key) const {
        const auto value = Find(key);
        return value ? Need(key, value->isObject(), "expected an object").toObject()
                     : QJsonObject();
    }
    QString Name(const QString& key) const { return Prefix.isEmpty() ? key : Prefix + '.' + key; }

    template <typename Int> static Int ToNumber(const QString& name, const QJsonValue& value) {
        // Range first: converting a double beyond the integer's range is undefined.
        const double number = value.toDouble(-1);
        // The negated comparison refuses NaN too. For a quint8, 255 passes, 256 is above the
        // maximum, 15.5 differs from its floor, and a text fails isDouble.
        if (!value.isDouble() || !(number >= 0) ||
            number > double(std::numeric_limits<Int>::max()) || number != std::floor(number))
            throw EBadKey(name, QStringLiteral("expected a whole number from 0 to %1")
                                    .arg(std::numeric_limits<Int>::max()));
        return Int(number);
    }

private:
    // A key set to null counts as present, so it reaches the type check and is refused rather than
    // skipped.
    std::optional<QJsonValue> Find(const QString& key) const {
        const auto it = Object.constFind(key);
        return it == Object.constEnd() ? std::nullopt : std::optional<QJsonValue>(*it);
    }
    // Called only after Find has found the key; the caller tests the type, and this throws or
    // hands back the value.
    QJsonValue Need(const QString& key, bool ok, const char* problem) const {
        if (!ok)
            throw EBadKey(Name(key), QString::fromLatin1(problem));
        return Object.value(key);
    }

    QJsonObject Object;
    QString Prefix;
};

// These keys must match those in ChannelFromJson: a key spelled differently would be taken as
// missing there, and the saved value lost without an error.
QJsonObject ChannelToJson(const TSimChannel& c) {
    return {{"Enabled", c.Enabled},
            {"Alternate", c.Alternate},
            {"Name", c.Name},
            {"Format", c.Format},
            {"Units", c.Units},
            {"AltFormat", c.AltFormat},
            {"AltUnits", c.AltUnits},
            {"ScaleFactor", c.ScaleFactor},
            {"AltScaleFactor", c.AltScaleFactor},
            {"OffsetValue", c.OffsetValue}};
}

void ChannelFromJson(const QString& name, const QJsonValue& value, TSimChannel& c) {
    if (!value.isObject())
        throw EBadKey(name, QStringLiteral("expected an object"));
    const TReader in(value.toObject(), name);
    in.Flag("Enabled", c.Enabled);
    in.Flag("Alternate", c.Alternate);
    in.Text("Name", c.Name);
    in.Text("Format", c.Format);
    in.Text("Units", c.Units);
    in.Text("AltFormat", c.AltFormat);
    in.Text("AltUnits", c.AltUnits);
    in.Text("ScaleFactor", c.ScaleFactor);
    in.Text("AltScaleFactor", c.AltScaleFactor);
    in.Text("OffsetValue", c.OffsetValue);
}

QJsonObject InstrumentToJson(const TSimInstrument& inst) {
    QJsonArray channels;
    for (const TSimChannel& channel : inst.Channels)
        channels.append(ChannelToJson(channel));
    // Raw bytes are stored as hex text, since a JSON string holds characters, not bytes; sixteen
    // zero bytes become 32 zeros.
    return {{"Address", inst.Address},
            {"Channels", channels},
            {"OtherFlagBytes", QString::fromLatin1(inst.OtherFlagBytes.toHex())},
            {"DisplayUpdate", inst.DisplayUpdate},
            {"DisplayCellSecond", inst.DisplayCellSecond},
            {"LastCommandA", QString::fromLatin1(inst.LastCommandA.toHex())}};
}

void InstrumentFromJson(const TReader& in, TSimInstrument& inst) {
    in.Text("Address", inst.Address);
    in.Array("Channels", inst.Channels, ChannelFromJson);
    in.Bytes("OtherFlagBytes", inst.OtherFlagBytes, 16);
    in.Number("DisplayUpdate", inst.DisplayUpdate);
    in.Number("DisplayCellSecond", inst.DisplayCellSecond);
    in.Bytes("LastCommandA", inst.LastCommandA);
}

template <typename T, size_t N> QJsonArray ToArray(const std::array<T, N>& items) {
    QJsonArray array;
    for (const T& item : items)
        array.append(item);
    return array;
}

void ReadNumber(const QString& name, const QJsonValue& value, quint16& field) {
    field = TReader::ToNumber<quint16>(name, value);
}

// Array entries have no key to look up, so the type is checked here instead of in Need.
void ReadText(const QString& name, const QJsonValue& value, QString& field) {
    if (!value.isString())
        throw EBadKey(name, QStringLiteral("expected a text"));
    field = value.toString();
}
} // namespace

QJsonObject SimStateToJson(const TSimState& state) {
    return {
        {"Identity", state.Identity},        {"HoldTime", state.HoldTime},
        {"ClearTime", state.ClearTime},      {"PollRate", state.PollRate},
        {"PollAux", state.PollAux},          {"PollString", state.PollString},
        {"Scales", ToArray(state.Scales)},   {"Offsets", ToArray(state.Offsets)},
        {"Scripts", ToArray(state.Scripts)}, {"Instrument", InstrumentToJson(state.Instrument)}};
}

bool SimStateFromJson(const QJsonObject& json, TSimState& state, QString& error) {
    // Starting from the present state is what lets missing keys keep their values.
    TSimState read = state;
    try {
        const TReader in(json, {});
        in.Text("Identity", read.Identity);
        in.Number("HoldTime", read.HoldTime);
        in.Number("ClearTime", read.ClearTime);
        in.Number("PollRate", read.PollRate);
        in.Number("PollAux", read.PollAux);
        in.Text("PollString", read.PollString);
        in.Array("Scales", read.Scales, ReadNumber);
        in.Array("Offsets", read.Offsets, ReadNumber);
        in.Array("Scripts", read.Scripts, ReadText);
        InstrumentFromJson(TReader(in.Child("Instrument"), "Instrument"), read.Instrument);
    } catch (const EBadKey& e) {
        error = QString::fromStdString(e.what());
        return false;
    }
    state = std::move(read);
    return true;
}

bool LoadSimState(const QString& path, TSimState& state, QString& error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("%1: cannot read: %2").arg(path, file.errorString());
        return false;
    }
    QJsonParseError parse;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &parse);
    if (parse.error != QJsonParseError::NoError) {
        error = QStringLiteral("%1: not valid JSON at offset %2: %3")
                    .arg(path)
                    .arg(parse.offset)
                    .arg(parse.errorString());
        return false;
    }
    if (!doc.isObject()) {
        error = QStringLiteral("%1: expected a JSON object").arg(path);
        return false;
    }
    // The error comes back naming the key and leaves with the path in front, as in "box.json:
    // HoldTime: expected a whole number from 0 to 65535".
    if (!SimStateFromJson(doc.object(), state, error)) {
        error = QStringLiteral("%1: %2").arg(path, error);
        return false;
    }
    return true;
}

bool SaveSimState(const QString& path, const TSimState& state, QString& error) {
    // QSaveFile writes to a temporary file and commit puts it in place of the old one, so a failed
    // save keeps the previous state file. The order matters: without a commit the temporary is
    // discarded.
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) &&
        file.write(QJsonDocument(SimStateToJson(state)).toJson()) >= 0 && file.commit())
        return true;
    error = QStringLiteral("%1: cannot write: %2").arg(path, file.errorString());
    return false;
}
