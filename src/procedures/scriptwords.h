#pragma once

// A record's alarm scripts told in words, as the comparisons of both front ends show them:
// the channel with its name, the amber and red levels in its units, the scripts' codes kept
// as the detail behind them. Pure.

#include "boxrecord.h"
#include "writekinds.h"

#include <QList>
#include <QString>

// The traffic-light setting slots 1 to 8 hold, with names, units and decimals from `channels`
// (a record's channel descriptions): "channel 2 (PM10, ug/m3): amber 40 ug/m3, red 50 ug/m3".
// Levels of a channel without a description are told raw, as the scripts carry them.
QString TrafficLightWords(const std::array<QString, 16>& scripts,
                          const std::array<TRecordChannel, 8>& channels);

// One line of a comparison as people read it.
struct TDifferenceRow {
    QString Field;
    QString RecordValue;
    QString BoxValue; // empty when Unread
    QString Detail;   // the codes behind the words; empty when the values are shown as they are
    bool Unread = false;

    bool operator==(const TDifferenceRow&) const = default;
};

// The differences between `record` and `box` as rows, in the same order, with the differing
// traffic-light slots (1 to 8) told as one row, "traffic lights", in words where the first of
// them stood. The box
// is described by its own channel descriptions when it has them, else by the record's.
QList<TDifferenceRow> DifferenceRows(const QList<TRecordDifference>& differences,
                                     const TBoxRecord& record, const TBoxRecord& box);

// The warning the box's slots 1 to 8 earn when they are no complete traffic-light set; empty
// when they are one, hold none, or were not all read.
QString BoxScriptsWarning(const TBoxRecord& box, const QList<TWriteStep>& unread = {});
