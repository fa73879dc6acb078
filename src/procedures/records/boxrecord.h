#pragma once

// A record of everything lanterno-cli can write to an Orbilite, kept in a JSON file so that
// a technician can note what a box held before a visit and after it, see what changed, and
// put it back. Pure: no device work here (recordband.h reads and writes the box).

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <array>
#include <optional>

inline const QString RecordFormat = QStringLiteral("lanterno-orbilite-record");
inline constexpr int RecordVersion = 1;

// One instrument channel as read, kept for reference only: a restore never writes it.
struct TRecordChannel {
    bool Enabled = false;
    bool Alternate = false;
    QString Name;
    QString Units;
    QString Format;
    double ScaleFactor = 0.0;
    double OffsetValue = 0.0;
    int Decimals = 0;

    bool operator==(const TRecordChannel&) const = default;
};

// A description field without the blanks that pad it; other characters, odd ones included, stay.
QString Unpadded(const QString& text);

// Texts hold one character per byte (U+0000 to U+00FF) exactly as the Orbilite sent them.
struct TBoxRecord {
    QDateTime Taken; // UTC
    QString Port;
    QString Serial; // four digits; the type is always V
    QString Suffix; // up to three characters
    quint16 PollRate = 0;
    quint16 PollAux = 0;
    quint16 HoldTime = 0;
    quint16 ClearTime = 0;
    QString PollString; // up to 16 characters
    // The instrument's display update period in seconds, as the instrument behind the box gave
    // it; none when the poll string names no instrument or the instrument did not answer (and
    // in records made before it was kept). A restore leaves the period alone without one.
    std::optional<quint8> DisplayUpdate;
    std::array<quint16, 8> Scales{};   // channel k at index k - 1
    std::array<quint16, 8> Offsets{};  // channel k at index k - 1
    std::array<QString, 16> Scripts{}; // slot s at index s - 1, 8 characters each
    std::array<TRecordChannel, 8> Channels{};

    bool operator==(const TBoxRecord&) const = default;
};

QJsonObject RecordToJson(const TBoxRecord& record);
QByteArray RecordToFileText(const TBoxRecord& record);

struct TRecordParse {
    std::optional<TBoxRecord> Record;
    QString Error; // why the text is not a record this program reads
};
TRecordParse ParseRecord(const QByteArray& fileText);
// What is wrong with a record before it is saved (same rules as ParseRecord); empty when
// nothing is. A record holds whatever the box held, also values no command would write.
QString RecordProblem(const TBoxRecord& record);

// A text for people: in double quotes, with characters outside printable ASCII as \xNN.
QString QuotedText(const QString& text);
// The text as it stands when QuotedText would change none of its characters; else quoted.
QString PlainOrQuoted(const QString& text);
// The record's identity as the box answers to it: "V1234abc".
QString RecordAddress(const TBoxRecord& record);
// The record's identity as people read it: "V1234abc", quoted when it holds odd characters.
QString RecordIdentity(const TBoxRecord& record);
// Marks a record just read as taken now (UTC, whole seconds) on `port`.
void StampRecord(TBoxRecord& record, const QString& port);
