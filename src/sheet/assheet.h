#pragma once

// The as-left sheet: one page a technician leaves in the site file, naming what the Orbilite
// holds when the visit ends.

#include "boxrecord.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

// Optional lines the user fills in; empty ones are printed as blank lines to write on.
struct TSheetNotes {
    QString Site;
    QString Technician;
    QString Note;
};

struct TSheetSource {
    TBoxRecord Record; // what the box holds, channel descriptions and display update included
    QDateTime Made;    // when the sheet is made
    TSheetNotes Notes;
};

// Everything the sheet prints, as text lines in reading order.
QStringList SheetLines(const TSheetSource& source);
// Writes the one-page PDF whole or not at all (a new file beside `path`, renamed into place).
// Without `replace` an existing file is kept. Needs a QGuiApplication (fonts). Returns a
// sentence naming the file and why it failed; empty on success.
QString WriteSheetPdf(const TSheetSource& source, const QString& path, bool replace);
