#include "scriptwords.h"

#include "levels.h"
#include "scriptcheck.h"

#include <algorithm>

namespace {
constexpr int TrafficLightSlots = 8; // what a trigger Save writes

QStringList SetSlotTexts(const std::array<QString, 16>& scripts) {
    QStringList texts;
    for (int s = 1; s <= TrafficLightSlots; ++s)
        texts.append(scripts[size_t(s - 1)]);
    return texts;
}

bool Described(const TRecordChannel& channel) {
    return !Unpadded(channel.Name).isEmpty();
}

// "channel 2 (PM10, ug/m3)", or "channel 2" without a description.
QString ChannelWords(int k, const std::array<TRecordChannel, 8>& channels) {
    QString text = QStringLiteral("channel %1").arg(k);
    if (k < 1 || k > int(channels.size()) || !Described(channels[size_t(k - 1)]))
        return text;
    const TRecordChannel& channel = channels[size_t(k - 1)];
    QStringList about{PlainOrQuoted(Unpadded(channel.Name).trimmed())};
    if (const QString units = Unpadded(channel.Units).trimmed(); !units.isEmpty())
        about.append(PlainOrQuoted(units));
    return text + QStringLiteral(" (%1)").arg(about.join(QStringLiteral(", ")));
}

QString LevelsWords(const TScriptsCheck& check, const std::array<QString, 16>& scripts,
                    const std::array<TRecordChannel, 8>& channels) {
    const qint32 red = ScriptFromText(scripts[0]).Level;
    const qint32 amber = ScriptFromText(scripts[1]).Level;
    const int k = check.Channel;
    if (k < 1 || k > int(channels.size()) || !Described(channels[size_t(k - 1)]))
        return QStringLiteral("amber %1, red %2 as the scripts carry them (the channel is not "
                              "described)")
            .arg(amber)
            .arg(red);
    const TRecordChannel& channel = channels[size_t(k - 1)];
    const QString units = Unpadded(channel.Units).trimmed();
    const auto level = [&](qint32 raw) {
        const QString text = LevelToText(raw, channel.Decimals);
        return units.isEmpty() ? text : text + u' ' + PlainOrQuoted(units);
    };
    return QStringLiteral("amber %1, red %2").arg(level(amber), level(red));
}

QString DetailOf(const TRecordDifference& d) {
    return QStringLiteral("slot %1: record %2, box %3")
        .arg(d.Step.Number)
        .arg(d.RecordValue, d.Unread ? QStringLiteral("not read") : d.BoxValue);
}

bool IsTrafficLightSlot(const TRecordDifference& d) {
    return d.Step.Write == TDeviceWrite::Script && d.Step.Number <= TrafficLightSlots;
}
} // namespace

QString TrafficLightWords(const std::array<QString, 16>& scripts,
                          const std::array<TRecordChannel, 8>& channels) {
    const TScriptsCheck check = CheckTrafficLightScripts(SetSlotTexts(scripts));
    const QString channel = ChannelWords(check.Channel, channels);
    switch (check.Shape) {
    case TScriptsShape::Clear:
        return QStringLiteral("no traffic-light setting");
    case TScriptsShape::Complete:
        return channel + QStringLiteral(": ") + LevelsWords(check, scripts, channels);
    case TScriptsShape::Incomplete:
        return (check.Channel ? QStringLiteral("incomplete, on ") + channel
                              : QStringLiteral("incomplete")) +
               QStringLiteral(": %1 clear").arg(SlotListText(check.ClearSlots));
    case TScriptsShape::Mixed:
        return QStringLiteral("mixed: %1 not matching the set on %2")
            .arg(SlotListText(check.StraySlots), channel);
    }
    return {};
}

QList<TDifferenceRow> DifferenceRows(const QList<TRecordDifference>& differences,
                                     const TBoxRecord& record, const TBoxRecord& box) {
    QList<TDifferenceRow> rows;
    qsizetype lights = -1; // the traffic-light row, once there is one
    QStringList details;
    for (const TRecordDifference& d : differences) {
        if (!IsTrafficLightSlot(d)) {
            rows.append({d.Field, d.RecordValue, d.Unread ? QString() : d.BoxValue, {}, d.Unread});
            continue;
        }
        if (lights < 0) {
            lights = rows.size();
            rows.append({QStringLiteral("traffic lights"),
                         TrafficLightWords(record.Scripts, record.Channels),
                         {},
                         {},
                         false});
        }
        rows[lights].Unread = rows[lights].Unread || d.Unread;
        details.append(DetailOf(d));
    }
    if (lights >= 0) {
        TDifferenceRow& row = rows[lights];
        const bool boxDescribed = std::any_of(box.Channels.begin(), box.Channels.end(), Described);
        if (!row.Unread)
            row.BoxValue =
                TrafficLightWords(box.Scripts, boxDescribed ? box.Channels : record.Channels);
        row.Detail = details.join(QStringLiteral("; "));
    }
    return rows;
}

QString BoxScriptsWarning(const TBoxRecord& box, const QList<TWriteStep>& unread) {
    for (const TWriteStep& step : unread)
        if (step.Write == TDeviceWrite::Script && step.Number <= TrafficLightSlots)
            return {};
    return ScriptsWarning(CheckTrafficLightScripts(SetSlotTexts(box.Scripts)));
}
