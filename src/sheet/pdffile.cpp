/*
 * Draws a PDF in memory and commits it to its file in one go. WritePdfFile checks the application
 * and the target, opens the writer and only then draws, so a failed drawing returns before Commit.
 */
#include "pdffile.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

namespace {
// The document as PDF in memory; empty when it could not be drawn.
QByteArray PdfBytes(const TPdfDocument& document) {
    // The order of declaration matters: destruction runs backwards, so the painter goes before the
    // writer, and the writer before the buffer and bytes it writes to.
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(72); // one unit a point
    writer.setPageLayout(QPageLayout(
        QPageSize(document.Paper == TSheetPaper::Letter ? QPageSize::Letter : QPageSize::A4),
        QPageLayout::Portrait, {}));
    writer.setTitle(document.Title);
    writer.setCreator(document.Creator);
    QPainter painter;
    if (!painter.begin(&writer))
        return {};
    const QRectF page(QPointF(0, 0), writer.pageLayout().fullRectPoints().size());
    const bool painted = document.Paint(painter, writer, page);
    // end() stands first so that it runs even when painting failed, and the PDF is complete only
    // after it.
    return painter.end() && painted ? pdf : QByteArray();
}
} // namespace

QString WritePdfFile(const TPdfDocument& document, const QString& path, bool replace,
                     const TFileKind& kind) {
    // The cast also gives null when there is no application object at all.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return QStringLiteral("Cannot write '%1': drawing %2 needs a QGuiApplication.")
            .arg(path, kind.Noun);
    if (const QString there = ExistingTarget(path); !replace && !there.isEmpty())
        return there + QStringLiteral("; it is kept as it is.");
    TRecordWriter file(path, replace, kind);
    if (const QString failed = file.Open(); !failed.isEmpty())
        return failed;
    const QByteArray pdf = PdfBytes(document);
    if (pdf.isEmpty())
        return QStringLiteral("Cannot write '%1': the page could not be drawn.").arg(path);
    return file.Commit(pdf);
}
