#pragma once

// The site report: a summary of every box an audit read, one row a box coloured like the
// traffic lights, then each box's as-found sheet (the as-left sheet's layout of what it held).

#include "assheet.h"
#include "siteaudit.h"

#include <QList>
#include <QString>
#include <optional>

struct TSiteReportRow {
    QString Identity; // "V1234abc"; empty when no box answered on the port
    QString Port;
    TSiteStatus Status = TSiteStatus::Unreadable; // its word is printed beside its colour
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

// The report of an audit: a row a box in the audit's order, its message followed by what
// differs in words (DifferencesInWords).
TSiteReport SiteReportOf(const TSiteAudit& audit, const QDateTime& made, const TSheetNotes& notes);

// What differs, in one line: "Amber level: 15.5 ug/m^3 in the record, 20 ug/m^3 in the box;
// Poll rate: not read". Empty when nothing does.
QString DifferencesInWords(const QList<TDifferenceRow>& rows);
