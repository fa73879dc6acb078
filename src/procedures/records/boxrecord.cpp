/*
 * Converts a box record to JSON text and back, checks its settings, and words its identity for
 * display. Parsing goes from raw bytes to a JSON document, then through TFields, which checks
 * presence, type and range of each field, and last through CheckSettings, which RecordProblem also
 * uses for records that came from elsewhere. Helpers report a bad record by throwing EBadRecord,
 * which the two public checks catch and turn into text. The writing and reading functions share
 * their key names, so a key must be changed in both.
 */
#include "boxrecord.h"

#include "jsonkeys.h"
#include "orbiliterules.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <cmath>

namespace {
// An upper limit: a shorter or empty suffix is accepted.
constexpr int SuffixLength = 3;

// Not derived from std::exception, so a handler for that type would miss it. A new public function
// that calls a refusing helper has to catch it, as ParseRecord and RecordProblem do.
struct EBadRecord {
    QString Text;
};

// Never returns, so the code after a failed test can rely on the value being good.
[[noreturn]] void Refuse(const QString& text) {
    throw EBadRecord{text};
}

// Every character stands for one byte, as the Orbilite's texts do.
bool IsByteText(const QString& text) {
    // "é" (U+00E9) passes; "€" (U+20AC) does not fit in a byte and fails.
    for (const QChar c : text)
        if (c.unicode() > 0xFF)
            return false;
    return true;
}

// The fields of one JSON object; each reader refuses a missing or mistyped field by name.
class TFields {
public:
    TFields(QJsonObject object, QString where) : Object(std::move(object)), Where(where) {}

    // A key whose value is null counts as present; the reader of the field then refuses it for its
    // type.
    bool Has(const QString& key) const { return Object.contains(key); }
    QJsonValue Need(const QString& key) const {
        const auto it = Object.constFind(key);
        if (it == Object.constEnd())
            Refuse(QStringLiteral("%1 is missing.").arg(Name(key)));
        return *it;
    }
    double Number(const QString& key, double low, double high) const {
        return NumberOf(Name(key), Need(key), low, high);
    }
    // Takes fractions and has no range, unlike Number, which wants whole numbers within bounds.
    double Real(const QString& key) const {
        const QJsonValue value = Need(key);
        if (!value.isDouble())
            Refuse(QStringLiteral("%1 must be a number.").arg(Name(key)));
        return value.toDouble();
    }
    bool Flag(const QString& key) const {
        const QJsonValue value = Need(key);
        if (!value.isBool())
            Refuse(QStringLiteral("%1 must be true or false.").arg(Name(key)));
        return value.toBool();
    }
    QString Text(const QString& key) const { return TextOf(Name(key), Need(key)); }
    // The count must match exactly, so callers can use the list's index on their fixed arrays
    // without a further check.
    QJsonArray List(const QString& key, qsizetype count) const {
        const QJsonValue value = Need(key);
        if (!value.isArray() || value.toArray().size() != count)
            Refuse(QStringLiteral("%1 must be a list of %2 entries.").arg(Name(key)).arg(count));
        return value.toArray();
    }
    // The name becomes the child's Where, which gives messages their context: with the name
    // 'identity', a missing serial reads "'serial' of 'identity' is missing."
    TFields Child(const QString& name, const QJsonValue& value) const {
        if (!value.isObject())
            Refuse(QStringLiteral("%1 must be an object.").arg(name));
        return TFields(value.toObject(), name);
    }
    QString Name(const QString& key) const {
        return Where.isEmpty() ? QStringLiteral("'%1'").arg(key)
                               : QStringLiteral("'%1' of %2").arg(key, Where);
    }

    // Static, as is TextOf, so that a list entry, which has no key, can be checked under a name
    // the caller makes up.
    static double NumberOf(const QString& name, const QJsonValue& value, double low, double high) {
        const double number = value.toDouble();
        if (!value.isDouble() || number < low || number > high || number != std::floor(number))
            Refuse(QStringLiteral("%1 must be a whole number from %2 to %3.")
                       .arg(name)
                       .arg(qint64(low))
                       .arg(qint64(high)));
        return number;
    }
    static QString TextOf(const QString& name, const QJsonValue& value) {
        if (!value.isString() || !IsByteText(value.toString()))
            Refuse(QStringLiteral("%1 must be a text of characters U+0000 to U+00FF.").arg(name));
        return value.toString();
    }

private:
    QJsonObject Object;
    QString Where;
};

quint16 WireNumber(const TFields& in, const QString& key) {
    // The range is checked before the cast, which would otherwise wrap: 70000 would become 4464 in
    // 16 bits.
    return quint16(in.Number(key, 0, WireMax));
}

// Stops at the first broken rule, so one message comes back even when several values are bad. The
// number limits repeat what WireNumber checks, because a record that was read from a box has not
// passed through it.
void CheckSettings(const TBoxRecord& r) {
    if (!IsFourDigits(r.Serial))
        Refuse(QStringLiteral("The serial must be four digits, not %1.").arg(QuotedText(r.Serial)));
    if (r.Suffix.size() > SuffixLength)
        Refuse(QStringLiteral("The suffix must be at most three characters."));
    if (r.PollString.size() > PollStringMaxLength)
        Refuse(QStringLiteral("The poll string must be at most %1 characters.")
                   .arg(PollStringMaxLength));
    // The length must be exact, so a shorter script has to be padded before it gets here. Messages
    // count slots and channels from 1, the arrays from 0.
    for (size_t i = 0; i < r.Scripts.size(); ++i)
        if (r.Scripts[i].size() != ScriptLength)
            Refuse(QStringLiteral("Script slot %1 must be eight characters.").arg(i + 1));
    for (size_t i = 0; i < r.Scales.size(); ++i)
        if (r.Scales[i] > WireMax || r.Offsets[i] > WireMax)
            Refuse(QStringLiteral("The scale/offset pair of channel %1 must be 0 to 9999.")
                       .arg(i + 1));
    if (r.PollRate > WireMax || r.PollAux > WireMax || r.HoldTime > WireMax ||
        r.ClearTime > WireMax)
        Refuse(QStringLiteral("Poll rate, hold and clear time must be 0 to 9999."));
}

void ReadHeader(const TFields& in, TBoxRecord& record) {
    // Compares JSON values, so a format that is a number or null is refused with this same
    // message.
    if (in.Need("format") != QJsonValue(RecordFormat))
        Refuse(QStringLiteral("'format' is not \"%1\".").arg(RecordFormat));
    // The version is read before the settings, so a newer record is refused for its version and
    // not for some field that changed. The wide upper bound lets a newer version reach the test
    // below, and still fits an int.
    const int version = int(in.Number("version", 1, 1e9));
    if (version > RecordVersion)
        Refuse(QStringLiteral("It is a record of version %1, written by a newer Lanterno; this "
                              "one reads version %2.")
                   .arg(version)
                   .arg(RecordVersion));
    record.Taken = QDateTime::fromString(in.Text("taken"), Qt::ISODate);
    if (!record.Taken.isValid())
        Refuse(QStringLiteral("'taken' must be a date and time such as 2026-01-31T14:05:00Z."));
    // A time with an offset is converted: 14:05:00+01:00 is kept as 13:05:00 UTC. A text without
    // one is taken as local time.
    record.Taken = record.Taken.toUTC();
    record.Port = in.Text("port");
}

void ReadSettings(const TFields& in, TBoxRecord& record) {
    const TFields identity = in.Child(in.Name("identity"), in.Need("identity"));
    record.Serial = identity.Text("serial");
    record.Suffix = identity.Text("suffix");
    record.PollRate = WireNumber(in, "pollRate");
    record.PollAux = WireNumber(in, "pollRateSecond");
    record.HoldTime = WireNumber(in, "holdTime");
    record.ClearTime = WireNumber(in, "clearTime");
    record.PollString = in.Text("pollString");
    // The one optional field: without the key, the record's value stays unset. If the key is
    // there, its value must be valid.
    if (in.Has("displayUpdate"))
        record.DisplayUpdate = quint8(in.Number("displayUpdate", 0, 255));
    // Must have one pair for each entry of Scales; a shorter list is refused and not filled up
    // with zeros.
    const QJsonArray pairs = in.List("scaleOffsets", qsizetype(record.Scales.size()));
    for (qsizetype i = 0; i < pairs.size(); ++i) {
        const TFields pair = in.Child(QStringLiteral("scale/offset pair %1").arg(i + 1), pairs[i]);
        record.Scales[size_t(i)] = WireNumber(pair, "scale");
        record.Offsets[size_t(i)] = WireNumber(pair, "offset");
    }
    const QJsonArray scripts = in.List("scripts", qsizetype(record.Scripts.size()));
    for (qsizetype i = 0; i < scripts.size(); ++i)
        record.Scripts[size_t(i)] =
            TFields::TextOf(QStringLiteral("script slot %1").arg(i + 1), scripts[i]);
}

// The list is required with its full number of entries, even for a box whose channels were not
// read; those are written with their blank values.
void ReadChannels(const TFields& in, TBoxRecord& record) {
    const QJsonArray channels = in.List("channels", qsizetype(record.Channels.size()));
    for (qsizetype i = 0; i < channels.size(); ++i) {
        const TFields c = in.Child(QStringLiteral("channel %1").arg(i + 1), channels[i]);
        TRecordChannel& channel = record.Channels[size_t(i)];
        channel.Enabled = c.Flag("enabled");
        channel.Alternate = c.Flag("alternate");
        channel.Name = c.Text("name");
        channel.Units = c.Text("units");
        channel.Format = c.Text("format");
        channel.ScaleFactor = c.Real("scaleFactor");
        channel.OffsetValue = c.Real("offsetValue");
        channel.Decimals = int(c.Number("decimals", 0, 255));
    }
}

// These keys must stay the ones ReadChannels asks for, since it refuses a channel that lacks one.
QJsonObject ChannelToJson(const TRecordChannel& c) {
    return {{"enabled", c.Enabled},
            {"alternate", c.Alternate},
            {"name", c.Name},
            {"units", c.Units},
            {"format", c.Format},
            {"scaleFactor", c.ScaleFactor},
            {"offsetValue", c.OffsetValue},
            {"decimals", c.Decimals}};
}

} // namespace

// Does not check the record: one that breaks the rules is written as it is and refused only when
// parsed again.
QJsonObject RecordToJson(const TBoxRecord& r) {
    QJsonArray pairs;
    for (size_t i = 0; i < r.Scales.size(); ++i)
        pairs.append(QJsonObject{{"scale", r.Scales[i]}, {"offset", r.Offsets[i]}});
    QJsonArray scripts;
    for (const QString& script : r.Scripts)
        scripts.append(script);
    QJsonArray channels;
    for (const TRecordChannel& channel : r.Channels)
        channels.append(ChannelToJson(channel));
    // Milliseconds are written only when there are some, so a time set by StampRecord gets the
    // short form.
    QJsonObject json{{"format", RecordFormat},
                     {"version", RecordVersion},
                     {"taken", r.Taken.toUTC().toString(r.Taken.time().msec() ? Qt::ISODateWithMs
                                                                              : Qt::ISODate)},
                     {"port", r.Port},
                     {"identity", QJsonObject{{"serial", r.Serial}, {"suffix", r.Suffix}}},
                     {"pollRate", r.PollRate},
                     {"pollRateSecond", r.PollAux},
                     {"holdTime", r.HoldTime},
                     {"clearTime", r.ClearTime},
                     {"pollString", r.PollString},
                     {"scaleOffsets", pairs},
                     {"scripts", scripts},
                     {"channels", channels}};
    // Left out when unset instead of written as null, which ReadSettings would refuse.
    if (r.DisplayUpdate)
        json.insert(QStringLiteral("displayUpdate"), *r.DisplayUpdate);
    return json;
}

QByteArray RecordToFileText(const TBoxRecord& record) {
    return QJsonDocument(RecordToJson(record)).toJson(QJsonDocument::Indented);
}

// Gives either a record or an error text. A record that fails halfway is dropped, so a caller
// never gets one that is partly filled.
TRecordParse ParseRecord(const QByteArray& fileText) {
    QJsonParseError parse;
    const QJsonDocument doc = QJsonDocument::fromJson(fileText, &parse);
    if (parse.error != QJsonParseError::NoError)
        return {std::nullopt, QStringLiteral("It is not JSON (%1 at byte %2).")
                                  .arg(parse.errorString())
                                  .arg(parse.offset)};
    if (!doc.isObject())
        return {std::nullopt, QStringLiteral("It is not a JSON object.")};
    // Searched in the raw text because the parsed document holds one value for each key and no
    // longer shows the repeat. The test is for null, as an empty name can be a key too.
    if (const QString key = FirstDuplicateKey(fileText); !key.isNull())
        return {std::nullopt,
                QStringLiteral("It names %1 twice in one object.").arg(QuotedText(key))};
    TBoxRecord record;
    try {
        const TFields in(doc.object(), {});
        ReadHeader(in, record);
        ReadSettings(in, record);
        ReadChannels(in, record);
        // Comes last, since it looks at fields that the readers above fill in.
        CheckSettings(record);
    } catch (const EBadRecord& bad) {
        return {std::nullopt, bad.Text};
    }
    return {record, {}};
}

// Gives the first broken rule, or an empty text. The time, port, display update and channels are
// not looked at.
QString RecordProblem(const TBoxRecord& record) {
    try {
        CheckSettings(record);
    } catch (const EBadRecord& bad) {
        return bad.Text;
    }
    return {};
}

QString QuotedText(const QString& text) {
    QString shown = QStringLiteral("\"");
    for (const QChar c : text) {
        const ushort code = c.unicode();
        // The quote and backslash are escaped as well, so the shown text can be read in one way
        // only: a quote gives \x22, a backslash \x5c and an escape character \x1b.
        if (code < 0x20 || code > 0x7E || c == u'"' || c == u'\\')
            shown += QStringLiteral("\\x%1").arg(code, 2, 16, QLatin1Char('0'));
        else
            shown += c;
    }
    return shown + u'"';
}

// Takes the quotes off again and compares: if nothing was escaped, the text is shown bare. V1234
// stays V1234, while a control character in it brings the quoted form. Spaces are not escaped, so
// one at the end does not show.
QString PlainOrQuoted(const QString& text) {
    const QString quoted = QuotedText(text);
    return quoted.mid(1, quoted.size() - 2) == text ? text : quoted;
}

// The raw text, with nothing escaped: serial 1234 and suffix AB give V1234AB. To show it to a
// user, take RecordIdentity, which makes odd characters visible.
QString RecordAddress(const TBoxRecord& record) {
    return QStringLiteral("V") + record.Serial + record.Suffix;
}

QString RecordIdentity(const TBoxRecord& record) {
    return PlainOrQuoted(RecordAddress(record));
}

void StampRecord(TBoxRecord& record, const QString& port) {
    record.Taken = QDateTime::currentDateTimeUtc();
    // Cuts the time to whole seconds, so the short form in the file reads back as the same time.
    // Taking off the milliseconds stays within the second, so the date cannot change.
    record.Taken.setTime(record.Taken.time().addMSecs(-record.Taken.time().msec()));
    record.Port = port;
}

// Strips only spaces and only at the end: " AB  " gives " AB", and a text of spaces alone gives an
// empty one.
QString Unpadded(const QString& text) {
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == u' ')
        --end;
    return text.left(end);
}
