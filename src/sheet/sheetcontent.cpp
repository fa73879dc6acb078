/*
 * Words a box record as the titled rows of a sheet and draws nothing itself. SheetContent recovers
 * the trigger setting once and shares it: the lights section prints its levels, and the channels
 * section marks the channel that drives them. Texts from the record pass through ShownText or
 * QuotedText, since they may hold characters that do not show, while the user's notes pass through
 * NoteText.
 */
#include "sheetcontent.h"
#include "orbiliterules.h"
#include "programinfo.h"

#include "pollstring.h"
#include "recordtrigger.h"
#include "zonedtime.h"

#include <algorithm>

namespace {
// Latin-1 that shows: no control character, no soft hyphen.
bool Prints(QChar c) {
    return c.unicode() <= 0xFF && c.isPrint();
}

// A text the user typed: any script prints, but a line end or other control character would
// start a line of its own.
QString NoteText(QString text) {
    // Works on a copy of the text. A line end becomes a space, so a note typed on two lines stays
    // in one row, and spaces left at either end are trimmed.
    for (QChar& c : text)
        if (c.category() == QChar::Other_Control)
            c = u' ';
    return text.trimmed();
}

QString ChannelName(const TRecordChannel& channel) {
    return ShownText(Unpadded(channel.Name));
}

QString Units(const TBoxRecord& record, int channel) {
    // Channel 0 means none chosen and gives empty units; without the test the index would fall to
    // -1.
    return channel >= 1 ? ShownText(Unpadded(record.Channels[size_t(channel - 1)].Units))
                        : QString();
}

QList<TSheetRow> TimeRows(const TSheetSource& source) {
    QList<TSheetRow> rows{{QStringLiteral("Sheet made"), ZonedTimeText(source.Made)}};
    const TBoxRecord& record = source.Record;
    // A record with no valid time gets the "Sheet made" row alone, and its port is not shown
    // either.
    if (!record.Taken.isValid())
        return rows;
    // The reading time is moved to the offset of the sheet's own time so that the two rows compare
    // directly: 13:05 UTC on a sheet made at UTC+01:00 prints as 14:05 UTC+01:00.
    QString read = ZonedTimeText(record.Taken.toOffsetFromUtc(source.Made.offsetFromUtc()));
    if (!record.Port.isEmpty())
        read += QStringLiteral(" on ") + ShownText(record.Port);
    return rows << TSheetRow{QStringLiteral("Settings read"), read};
}

QString LevelText(const QString& level, const QString& units) {
    if (level.isEmpty())
        return QStringLiteral("not set");
    return units.isEmpty() ? level : level + u' ' + units;
}

void AddLights(const TBoxRecord& record, const TRecordTrigger& trigger, TSheetContent& content) {
    QString channel = QStringLiteral("none: the alarm scripts hold no traffic-light setting");
    // Channels count from 1 and the array from 0, so channel 0 must not reach the lookup. Channel
    // 2 named "Temp" with units "C" reads "2: Temp (C)"; without a name it reads "2 (C)".
    if (trigger.Channel != 0) {
        const QString name = ChannelName(record.Channels[size_t(trigger.Channel - 1)]);
        const QString units = Units(record, trigger.Channel);
        channel = QString::number(trigger.Channel);
        if (!name.isEmpty())
            channel += QStringLiteral(": ") + name;
        if (!units.isEmpty())
            channel += QStringLiteral(" (%1)").arg(units);
    }
    const QString units = Units(record, trigger.Channel);
    // The marks and the rows below take the same texts, so the two cannot differ.
    content.AmberMark = LevelText(trigger.AmberText, units);
    content.RedMark = LevelText(trigger.RedText, units);
    content.Lights = {QStringLiteral("Traffic lights"),
                      {{QStringLiteral("Trigger channel"), channel},
                       {QStringLiteral("Amber level"), content.AmberMark},
                       {QStringLiteral("Red level"), content.RedMark}}};
}

QString InstrumentText(const QString& pollString) {
    // The check has to come before the fixed positions are read: index 1 holds the type letter and
    // indexes 2 to 5 the serial.
    if (!IsPollStringUsable(pollString))
        return QStringLiteral("none: the poll string names no instrument");
    const QString letter = ShownText(pollString.mid(1, 1));
    // A letter that is not in the list gives -1. The row then names the letter as unknown and
    // still prints the serial.
    const int row = InstrumentTypeLetters.indexOf(pollString[1]);
    const QString type =
        row >= 0 ? QStringLiteral("%1 (type letter %2)").arg(InstrumentTypeName(row), letter)
                 : QStringLiteral("unknown type letter %1").arg(letter);
    return QStringLiteral("%1, serial %2").arg(type, ShownText(pollString.mid(2, 4)));
}

QString ReadingsText(const QString& pollString) {
    // Judged by IsPollStringValid, while the instrument row asks IsPollStringUsable, so the two
    // rows are decided separately.
    if (!IsPollStringValid(pollString))
        return QStringLiteral("not set");
    return ReadingSourceOf(pollString) == TReadingSource::Instant
               ? QStringLiteral("instant (from display)")
               : QStringLiteral("sample (last stored)");
}

// The poll string itself is printed quoted whatever the checks say, so the reader can see what the
// other two rows were judged from.
TSheetSection InstrumentSection(const TBoxRecord& record) {
    return {QStringLiteral("Instrument polled"),
            {{QStringLiteral("Poll string"), QuotedText(record.PollString)},
             {QStringLiteral("Instrument"), InstrumentText(record.PollString)},
             {QStringLiteral("Readings"), ReadingsText(record.PollString)}}};
}

TSheetSection SettingsSection(const TSheetSource& source) {
    const TBoxRecord& record = source.Record;
    // A rate of 10 with a second value of 1 reads "every 10 s, second value 1"; a rate of 0 reads
    // "off (0 s), second value 1".
    const QString pollRate = record.PollRate == 0
                                 ? QStringLiteral("off (0 s)")
                                 : QStringLiteral("every %1 s").arg(record.PollRate);
    // Tests whether a value is there, not whether it is zero.
    const QString display = record.DisplayUpdate
                                ? QStringLiteral("%1 s").arg(*record.DisplayUpdate)
                                : QStringLiteral("not read: the instrument did not give it");
    return {QStringLiteral("Orbilite settings"),
            {{QStringLiteral("Poll rate"),
              QStringLiteral("%1, second value %2").arg(pollRate).arg(record.PollAux)},
             {QStringLiteral("Sustain time"),
              QStringLiteral("hold %1 s, clear %2 s").arg(record.HoldTime).arg(record.ClearTime)},
             {QStringLiteral("Display update"), display}}};
}

TSheetSection ChannelsSection(const TBoxRecord& record, int trigger) {
    TSheetSection section{QStringLiteral("Instrument channels"), {}};
    const auto described = [](const TRecordChannel& c) { return !Unpadded(c.Name).isEmpty(); };
    // Only the first BandChannels entries count. When none of them has a name, a single "none
    // recorded" row stands for all; one name is enough for every channel to get its row.
    if (std::none_of(record.Channels.begin(), record.Channels.begin() + BandChannels, described)) {
        section.Rows.append({QStringLiteral("Channels"), QStringLiteral("none recorded")});
        return section;
    }
    for (int k = 1; k <= BandChannels; ++k) {
        const TRecordChannel& channel = record.Channels[size_t(k - 1)];
        QString text = ChannelName(channel);
        if (const QString units = Units(record, k); !units.isEmpty())
            text += QStringLiteral(" (%1)").arg(units);
        // The additions follow a fixed order, as in "Temp (C), disabled, drives the lights".
        if (!channel.Enabled)
            text += QStringLiteral(", disabled");
        // With no trigger channel the value is 0, which matches no row because k starts at 1.
        if (k == trigger)
            text += QStringLiteral(", drives the lights");
        section.Rows.append({QStringLiteral("Channel %1").arg(k), text});
    }
    return section;
}

TSheetSection ScriptsSection(const TBoxRecord& record) {
    TSheetSection section{QStringLiteral("Alarm scripts as on the wire"), {}};
    // Every slot gets a row, an empty one too, so the slot numbers on the sheet run without gaps.
    for (int s = 1; s <= int(record.Scripts.size()); ++s)
        section.Rows.append(
            {QStringLiteral("Slot %1").arg(s), QuotedText(record.Scripts[size_t(s - 1)])});
    return section;
}
} // namespace

QString ShownText(const QString& text) {
    // One character that does not show sends the whole text to QuotedText. An empty text passes
    // and stays empty, which callers rely on when they leave out a missing name or unit.
    return std::all_of(text.begin(), text.end(), Prints) ? text : QuotedText(text);
}

TSheetContent SheetContent(const TSheetSource& source) {
    const TBoxRecord& record = source.Record;
    TSheetContent content;
    content.Title = source.Kind == TSheetKind::AsFound ? QStringLiteral("Orbilite as-found sheet")
                                                       : QStringLiteral("Orbilite as-left sheet");
    content.Identity = ShownText(RecordAddress(record));
    content.Times = TimeRows(source);
    // Recovered before the sections are built because both the lights and the channels need it.
    const TRecordTrigger trigger = TriggerSettingFromRecord(record);
    AddLights(record, trigger, content);
    content.Instrument = InstrumentSection(record);
    content.Settings = SettingsSection(source);
    content.Channels = ChannelsSection(record, trigger.Channel);
    content.Scripts = ScriptsSection(record);
    // The three rows are there even when their values are empty, so the section keeps its shape.
    content.Notes = {QStringLiteral("Notes"),
                     {{QStringLiteral("Site"), NoteText(source.Notes.Site)},
                      {QStringLiteral("Technician"), NoteText(source.Notes.Technician)},
                      {QStringLiteral("Note"), NoteText(source.Notes.Note)}}};
    content.MadeBy = QStringLiteral("Made with Lanterno %1").arg(ProgramVersion());
    return content;
}
