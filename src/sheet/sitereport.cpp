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
        if (!device.newPage())
            return false;
        const TSheetSource source{*row.AsFound, report.Made, report.Notes, TSheetKind::AsFound};
        PaintSheet(painter, page, SheetContent(source));
    }
    return true;
}
} // namespace

QString SiteReportStatusWord(TSiteReportStatus status) {
    switch (status) {
    case TSiteReportStatus::Matches:
        return QStringLiteral("matches");
    case TSiteReportStatus::Differs:
        return QStringLiteral("differs");
    case TSiteReportStatus::NoRecord:
        return QStringLiteral("no record");
    case TSiteReportStatus::Unreadable:
        break;
    }
    return QStringLiteral("unreadable");
}

QString WriteSiteReportPdf(const TSiteReport& report, const QString& path, bool replace) {
    const TPdfDocument document{
        QStringLiteral("Orbilite site report"), QStringLiteral("Lanterno %1").arg(ProgramVersion()),
        report.Notes.Paper,
        [&report](QPainter& painter, QPagedPaintDevice& device, const QRectF& page) {
            return PaintSiteSummary(painter, device, page, report) &&
                   PaintAsFoundSheets(painter, device, page, report);
        }};
    return WritePdfFile(document, path, replace, ReportFileKind);
}
