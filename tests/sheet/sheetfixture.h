/*
 * Builds one fully known record and wraps it, with the time the sheet is made and empty notes, as
 * the source that sheet tests read or edit. Each call returns a fresh copy, so a test can change
 * its own freely.
 */
#pragma once

#include "assheet.h"

// The simulator's box after `trigger-save --channel 2 --amber 15.5 --red 50`, as backup
// records it (docs/sample-record.json), with the sheet made an hour after the record.
inline TSheetSource SampleSheet() {
    TBoxRecord r;
    r.Taken = QDateTime(QDate(2026, 3, 1), QTime(14, 5), Qt::UTC);
    r.Port = QStringLiteral("/dev/ttyUSB0");
    r.Serial = QStringLiteral("1234");
    r.Suffix = QStringLiteral("abc");
    r.PollRate = 10;
    r.PollAux = 1;
    r.HoldTime = 10;
    r.ClearTime = 5;
    r.PollString = QStringLiteral("!T004210170");
    r.DisplayUpdate = 15;
    const char* names[4] = {"PM10", "PM2.5", "PM1", "TSP"};
    const int decimals[4] = {1, 2, 3, 1};
    for (size_t i = 0; i < 4; ++i) {
        r.Channels[i] = {true,
                         false,
                         QString::fromLatin1(names[i]).leftJustified(16),
                         QString::fromLatin1(i == 2 ? "mg/m^3  " : "ug/m^3  "),
                         QStringLiteral("#0.0    "),
                         double(i == 1   ? 0.01f
                                : i == 2 ? 0.001f
                                         : 0.1f),
                         i == 1 ? 12.5 : 0.0,
                         decimals[i]};
        r.Scales[i] = 1000;
        // Channel 2 alone departs from 5000; a sheet test sets it back to 5000 to make the amber
        // level unrecoverable.
        r.Offsets[i] = i == 1 ? 4988 : 5000;
    }
    for (QString& script : r.Scripts)
        script = QStringLiteral("0N0M0000");
    // 1388 hex is 5000 and 060E hex is 1550, which on channel 2's two decimals are red 50 and
    // amber 15.5.
    r.Scripts[0] = QStringLiteral("2N1M1388");
    r.Scripts[1] = QStringLiteral("2N2M060E");
    r.Scripts[2] = QStringLiteral("2I3M060E");
    r.Scripts[3] = QStringLiteral("2I2A1388");
    return {r, QDateTime(QDate(2026, 3, 1), QTime(15, 5), Qt::UTC), {}};
}
