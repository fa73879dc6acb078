/*
 * Turns a sheet's source into text lines or into a PDF. Both start from SheetContent, so they
 * share one wording: SheetLines flattens its rows, while WriteSheetPdf passes WritePdfFile a
 * callback that paints them.
 */
#include "assheet.h"

#include "pdffile.h"
#include "sheetcontent.h"
#include "sheetpage.h"

#include <QLocale>

namespace {
// The first text completes messages such as "drawing a sheet needs a QGuiApplication".
const TFileKind SheetFileKind{QStringLiteral("a sheet"), QStringLiteral("the sheet was made")};

void AddSection(QStringList& lines, const TSheetSection& section) {
    lines.append(section.Title);
    for (const TSheetRow& row : section.Rows)
        lines.append(row.Label + QStringLiteral(": ") + row.Value);
}

} // namespace

TSheetPaper DefaultSheetPaper() {
    // Only the US system selects Letter; a locale with the UK imperial system gets A4.
    return QLocale::system().measurementSystem() == QLocale::ImperialUSSystem ? TSheetPaper::Letter
                                                                              : TSheetPaper::A4;
}

std::optional<TSheetPaper> SheetPaperNamed(const QString& name) {
    if (name.compare(QStringLiteral("a4"), Qt::CaseInsensitive) == 0)
        return TSheetPaper::A4;
    if (name.compare(QStringLiteral("letter"), Qt::CaseInsensitive) == 0)
        return TSheetPaper::Letter;
    return std::nullopt;
}

QStringList SheetLines(const TSheetSource& source) {
    const TSheetContent content = SheetContent(source);
    QStringList lines{content.Title, QStringLiteral("Orbilite: ") + content.Identity};
    for (const TSheetRow& row : content.Times)
        lines.append(row.Label + QStringLiteral(": ") + row.Value);
    // The order of this list is the reading order of the lines. It holds pointers so that the
    // sections are not copied.
    for (const TSheetSection* section : {&content.Lights, &content.Instrument, &content.Settings,
                                         &content.Channels, &content.Scripts, &content.Notes})
        AddSection(lines, *section);
    lines.append(content.MadeBy);
    return lines;
}

QString WriteSheetPdf(const TSheetSource& source, const QString& path, bool replace) {
    const TSheetContent content = SheetContent(source);
    // The callback holds content by reference, which is enough because WritePdfFile draws before
    // it returns. It paints a single page, so it begins no other and returns true.
    const TPdfDocument document{
        content.Title + QStringLiteral(" ") + content.Identity, content.MadeBy, source.Notes.Paper,
        [&content](QPainter& painter, QPagedPaintDevice&, const QRectF& page) {
            PaintSheet(painter, page, content);
            return true;
        }};
    return WritePdfFile(document, path, replace, SheetFileKind);
}
