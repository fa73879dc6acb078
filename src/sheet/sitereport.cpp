/*
 * Turns an audit into report rows and the rows into a PDF. SiteReportOf builds the TSiteReport;
 * WriteSiteReportPdf hands WritePdfFile a callback that paints the summary and then the as-found
 * sheets from that one report. Both painting steps answer false when a page cannot be begun.
 */
#include "sitereport.h"

#include "pdffile.h"
#include "programinfo.h"
#include "sheetcontent.h"
#include "sheetpage.h"
#include "sitesummary.h"

#include <QPagedPaintDevice>

namespace {
const TFileKind ReportFileKind{QStringLiteral("a site report"),
                               QStringLiteral("the report was made")};

// Each box read, on a page of its own after the summary.
bool PaintAsFoundSheets(QPainter& painter, QPagedPaintDevice& device, const QRectF& page,
                        const TSiteReport& report) {
    for (const TSiteReportRow& row : report.Rows) {
        if (!row.AsFound)
            continue;
        // The page before, the summary's last or the previous sheet, is still current here. Begun
        // after the painting instead, a new page would leave a blank one at the end.
        if (!device.newPage())
            return false;
        const TSheetSource source{*row.AsFound, report.Made, report.Notes, TSheetKind::AsFound};
        PaintSheet(painter, page, SheetContent(source));
    }
    return true;
}
} // namespace

TSiteReport SiteReportOf(const TSiteAudit& audit, const QDateTime& made, const TSheetNotes& notes) {
    TSiteReport report{{}, made, notes};
    for (const TSiteBox& box : audit.Boxes) {
        // Both parts are joined by a space, one stands alone, and with neither the message stays
        // empty.
        QStringList message;
        if (!box.Message.isEmpty())
            message << box.Message;
        if (const QString differences = DifferencesInWords(box.Differences); !differences.isEmpty())
            message << differences;
        // A read that ended part way is no as-found sheet.
        const bool read = box.Status != TSiteStatus::Unreadable;
        report.Rows.append({box.Identity, box.Port, box.Status, box.RecordPath, message.join(u' '),
                            read ? box.AsFound : std::nullopt});
    }
    return report;
}

QString DifferencesInWords(const QList<TDifferenceRow>& rows) {
    QStringList told;
    // The three-text arg call fills its places in one pass, so a %1 inside a value stays as it is.
    for (const TDifferenceRow& row : rows)
        told << (row.Unread ? QStringLiteral("%1: not read").arg(row.Field)
                            : QStringLiteral("%1: %2 in the record, %3 in the box")
                                  .arg(row.Field, row.RecordValue, row.BoxValue));
    return told.join(QStringLiteral("; "));
}

QString WriteSiteReportPdf(const TSiteReport& report, const QString& path, bool replace) {
    const TPdfDocument document{
        QStringLiteral("Orbilite site report"), QStringLiteral("Lanterno %1").arg(ProgramVersion()),
        report.Notes.Paper,
        [&report](QPainter& painter, QPagedPaintDevice& device, const QRectF& page) {
            // The summary starts on the page already open, so it comes first; if it fails, no
            // sheet is painted.
            return PaintSiteSummary(painter, device, page, report) &&
                   PaintAsFoundSheets(painter, device, page, report);
        }};
    return WritePdfFile(document, path, replace, ReportFileKind);
}
