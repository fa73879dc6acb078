/*
 * Turns edit texts into field values and stores them in the box. The conversions build on each
 * other: WholeNumberFromEditText parses, the two seconds converters map numbers that do not fit to
 * one fixed value, and the Store functions write the result only when there was a number at all.
 */
#include "advancededits.h"

#include "ZoOrbilite.h"

quint8 TypeFromPrefixText(const QString& text) {
    return text == QLatin1String("V") ? TypeOrbilite : TypeNone;
}

QString SerialFromEditText(const QString& text) {
    // Trimmed before the cut: " 12345" gives "1234", while cutting first would give "123".
    return text.trimmed().left(4);
}

QString SuffixFromEditText(const QString& text) {
    return text.trimmed().left(3);
}

std::optional<int> WholeNumberFromEditText(const QString& text) {
    int value = 0;
    if (!StrToIntStrict(text.trimmed(), value))
        return std::nullopt;
    return value;
}

std::optional<quint16> SecondsFromEditText(const QString& text) {
    const std::optional<int> number = WholeNumberFromEditText(text);
    if (!number)
        return std::nullopt;
    // Compared as int, before the narrowing: 70000 and -1 both give 65535, where a bare cast would
    // turn 70000 into 4464.
    return (*number < 0 || *number > 65535) ? quint16(65535) : quint16(*number);
}

std::optional<quint8> DisplayUpdateFromEditText(const QString& text) {
    const std::optional<int> number = WholeNumberFromEditText(text);
    if (!number)
        return std::nullopt;
    // 300 gives 0 here; a bare cast would give 44.
    return (*number < 0 || *number > 255) ? quint8(0) : quint8(*number);
}

void StoreTypeText(TZoOrbilite& box, const QString& text) {
    box.InstType = TypeFromPrefixText(text);
}

void StoreSerialText(TZoOrbilite& box, const QString& text) {
    box.Serial = SerialFromEditText(text);
}

void StoreSuffixText(TZoOrbilite& box, const QString& text) {
    box.Suffix = SuffixFromEditText(text);
}

bool StorePollRateText(TZoOrbilite& box, const QString& text) {
    const std::optional<quint16> seconds = SecondsFromEditText(text);
    // Tests whether there is a number, not its value, so a typed 0 is stored.
    if (seconds)
        box.PollRate = *seconds;
    return seconds.has_value();
}

bool StoreDisplayUpdateText(TZoOrbilite& box, const QString& text) {
    const std::optional<quint8> seconds = DisplayUpdateFromEditText(text);
    if (seconds)
        box.ConnectedInst.DisplayUpdate = *seconds;
    return seconds.has_value();
}

bool StoreSustainText(TZoOrbilite& box, const QString& text) {
    const std::optional<quint16> seconds = SecondsFromEditText(text);
    if (seconds)
        StoreSustain(box, *seconds);
    return seconds.has_value();
}

void StoreSustain(TZoOrbilite& box, quint16 seconds) {
    box.HoldTime = seconds;
    box.ClearTime = seconds;
}
