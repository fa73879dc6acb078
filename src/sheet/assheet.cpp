#include "assheet.h"

#include "recordfile.h"
#include "sheetcontent.h"
#include "sheetpage.h"

#include <QBuffer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

namespace {
const TFileKind SheetFileKind{QStringLiteral("a sheet"), QStringLiteral("the sheet was made")};

void AddSection(QStringList& lines, const TSheetSection& section) {
    lines.append(section.Title);
    for (const TSheetRow& row : section.Rows)
        lines.append(row.Label + QStringLiteral(": ") + row.Value);
}

// The page as PDF in memory; empty when it could not be drawn.
QByteArray SheetPdf(const TSheetContent& content, TSheetPaper paper) {
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(72); // one unit a point
    writer.setPageLayout(
        QPageLayout(QPageSize(paper == TSheetPaper::Letter ? QPageSize::Letter : QPageSize::A4),
                    QPageLayout::Portrait, {}));
    writer.setTitle(content.Title + QStringLiteral(" ") + content.Identity);
    writer.setCreator(content.MadeBy);
    QPainter painter;
    if (!painter.begin(&writer))
        return {};
    PaintSheet(painter, QRectF(QPointF(0, 0), writer.pageLayout().fullRectPoints().size()),
               content);
    return painter.end() ? pdf : QByteArray();
}
} // namespace

TSheetPaper DefaultSheetPaper() {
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
    for (const TSheetSection* section : {&content.Lights, &content.Instrument, &content.Settings,
                                         &content.Channels, &content.Scripts, &content.Notes})
        AddSection(lines, *section);
    lines.append(content.MadeBy);
    return lines;
}

QString WriteSheetPdf(const TSheetSource& source, const QString& path, bool replace) {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return QStringLiteral("Cannot write '%1': drawing the sheet needs a QGuiApplication.")
            .arg(path);
    if (const QString there = ExistingTarget(path); !replace && !there.isEmpty())
        return there + QStringLiteral("; it is kept as it is.");
    TRecordWriter file(path, replace, SheetFileKind);
    if (const QString failed = file.Open(); !failed.isEmpty())
        return failed;
    const QByteArray pdf = SheetPdf(SheetContent(source), source.Notes.Paper);
    if (pdf.isEmpty())
        return QStringLiteral("Cannot write '%1': the page could not be drawn.").arg(path);
    return file.Commit(pdf);
}
