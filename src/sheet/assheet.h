#pragma once

// The as-left sheet: one page a technician leaves in the site file, naming what the Orbilite
// holds when the visit ends.

#include "boxrecord.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

enum class TSheetPaper { A4, Letter };
// The paper the front ends offer first: Letter where the system's locale measures in US units,
// else A4.
TSheetPaper DefaultSheetPaper();
// "a4", "letter": the names the terminal's --paper takes; nothing for any other name.
std::optional<TSheetPaper> SheetPaperNamed(const QString& name);

// Optional lines the user fills in; empty ones are printed as blank lines to write on. Each
// wraps over as many lines as it needs. With them, the paper the sheet is made for.
struct TSheetNotes {
    QString Site;
    QString Technician;
    QString Note;
    TSheetPaper Paper = TSheetPaper::A4;
};
// The longest notes the page has room for, on either paper, with a line to spare.
inline constexpr int SheetSiteLength = 150;
inline constexpr int SheetTechnicianLength = 80;
inline constexpr int SheetNoteLength = 200;

// As left at the end of a visit, or as found at its start (the site report's sheets).
enum class TSheetKind { AsLeft, AsFound };

struct TSheetSource {
    TBoxRecord Record; // what the box holds, channel descriptions and display update included
    QDateTime Made;    // when the sheet is made
    TSheetNotes Notes;
    TSheetKind Kind = TSheetKind::AsLeft;
};

// Everything the sheet prints, as text lines in reading order.
QStringList SheetLines(const TSheetSource& source);
// Writes the one-page PDF whole or not at all (a new file beside `path`, renamed into place).
// Without `replace` an existing file is kept. Needs a QGuiApplication (fonts). Returns a
// sentence naming the file and why it failed; empty on success.
QString WriteSheetPdf(const TSheetSource& source, const QString& path, bool replace);
