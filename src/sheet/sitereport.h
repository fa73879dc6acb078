#pragma once

// The site report: a summary of every box an audit read, one row a box coloured like the
// traffic lights, then each box's as-found sheet (the as-left sheet's layout of what it held).

#include "assheet.h"

#include <QList>
#include <QString>
#include <optional>

// How a box compared with its newest record.
enum class TSiteReportStatus { Matches, Differs, NoRecord, Unreadable };

// "matches", "differs", "no record", "unreadable": printed beside each row's colour, so that
// the summary reads in black and white too.
QString SiteReportStatusWord(TSiteReportStatus status);

struct TSiteReportRow {
    QString Identity; // "V1234abc"; empty when no box answered on the port
    QString Port;
    TSiteReportStatus Status = TSiteReportStatus::Unreadable;
    QString RecordPath; // the record it was compared with; empty when none (its file name is shown)
    QString Message;    // a short sentence: why it could not be read, what differs; may be empty
    // What the box held when read; gives the box its as-found sheet. None when it was not read
    // in full.
    std::optional<TBoxRecord> AsFound;
};

struct TSiteReport {
    QList<TSiteReportRow> Rows; // in the order the summary lists them
    QDateTime Made;             // when the report is made
    TSheetNotes Notes;          // site, technician and note on every sheet; the paper
};

// Writes the report's PDF whole or not at all (a new file beside `path`, renamed into place):
// the summary over as many pages as its rows need, then an as-found sheet for each row with a
// record read, in the rows' order. Without `replace` an existing file is kept. Needs a
// QGuiApplication (fonts). Returns a sentence naming the file and why it failed; empty on
// success.
QString WriteSiteReportPdf(const TSiteReport& report, const QString& path, bool replace);
