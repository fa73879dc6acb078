/*
 * Paints the site report's summary table, page by page. TSummaryPages keeps a vertical position
 * that each piece of text or row moves down; a row is measured first, and when it would run into
 * the footer the page is closed and a new one begun with the titles again. Measuring and drawing
 * go through the same CellText, so a band is as high as the text in it. Header has to come before
 * the rows, and Footer after the last one, since page changes only finish the pages before it.
 */
#include "sitesummary.h"

#include "programinfo.h"
#include "sheetcontent.h"
#include "sheetfont.h"
#include "statuslight.h"
#include "textlines.h"
#include "zonedtime.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextLayout>

#include <array>

namespace {
// Margins and footer height have the same values as in sheetpage.cpp, so the summary and the
// sheets after it share their edges.
constexpr qreal Margin = 48;
constexpr qreal TopAndBottom = 40;
constexpr qreal FooterHeight = 16;
constexpr qreal CellPadding = 4;
constexpr qreal ColourBar = 5; // the light's colour down a row's left edge
constexpr int CellLines = 3;   // a cell's text wraps over at most this many lines
const QColor Ink(0x20, 0x20, 0x20);
const QColor Grey(0x6A, 0x6A, 0x6A);
const QColor Rule(0xC8, 0xC8, 0xC8);

// Column titles and their share of the page's width.
struct TColumn {
    const char* Title;
    // A fraction of the width between the margins; the five add up to 1, so the table fills it
    // exactly.
    qreal Share;
};
// The order is that of CellTexts, and index 2, the status, is set in bold by number in Row and
// RowHeight. Moving a column means changing all of these.
constexpr std::array<TColumn, 5> Columns{
    {{"Orbilite", 0.13}, {"Port", 0.18}, {"Status", 0.15}, {"Record", 0.28}, {"Message", 0.26}}};
constexpr qreal CellPoints = 8.5;

// The texts of a row's cells, as printed.
std::array<QString, 5> CellTexts(const TSiteReportRow& row) {
    // Identity and port go through ShownText, so a control character in them cannot break the row;
    // of the record's path only the file name is printed.
    return {row.Identity.isEmpty() ? QStringLiteral("no answer") : ShownText(row.Identity),
            ShownText(row.Port), SiteStatusWord(row.Status),
            row.RecordPath.isEmpty() ? QStringLiteral("none")
                                     : QFileInfo(row.RecordPath).fileName(),
            row.Message};
}

// `text` broken over at most CellLines lines of `width`, the last ending in an ellipsis when
// the text goes on; drawn at `at` when a painter is given. Returns the height of the lines.
qreal CellText(QPainter* painter, QPaintDevice* device, const QPointF& at, qreal width,
               const QString& text, const QFont& font) {
    // Laid out for the device it is printed on, so that the measured line breaks are the printed
    // ones.
    QTextLayout layout(text, font, device);
    BreakIntoLines(layout, width);
    const QFontMetricsF metrics(font, device);
    const int shown = qMin(layout.lineCount(), CellLines);
    if (painter) {
        for (int i = 0; i < shown; ++i) {
            const QTextLine line = layout.lineAt(i);
            // A text of five lines shows three: the first two are drawn as laid out, and the third
            // is replaced by everything from its start on, cut with an ellipsis. A text of three
            // lines is drawn unchanged.
            if (i + 1 < shown || shown == layout.lineCount()) {
                line.draw(painter, at);
                continue;
            }
            painter->setFont(font);
            painter->drawText(
                QRectF(at.x(), at.y() + line.y(), width, line.height()),
                Qt::AlignLeft | Qt::AlignTop,
                metrics.elidedText(text.mid(line.textStart()), Qt::ElideRight, width));
        }
    }
    // The lines are stacked from 0, so the bottom of the last one shown is the height of them all;
    // without a line, one line of the font counts.
    return shown == 0 ? metrics.height() : layout.lineAt(shown - 1).rect().bottom();
}

class TSummaryPages {
public:
    TSummaryPages(QPainter& painter, QPagedPaintDevice& device, const QRectF& page)
        : P(painter), Device(device),
          Area(page.adjusted(Margin, TopAndBottom, -Margin, -TopAndBottom)), Y(Area.top()) {}

    void Header(const TSiteReport& report) {
        Line(QStringLiteral("ORBILITE SITE REPORT"), SheetFont(10, true), Grey);
        Y += 10;
        Line(CountsText(report.Rows), SheetFont(13, true), Ink);
        Y += 4;
        Line(QStringLiteral("Report made: ") + ZonedTimeText(report.Made), SheetFont(9), Grey);
        // Blank notes are left out, and simplified() turns line breaks into spaces because Line
        // draws a single line.
        for (const auto& [label, text] :
             {std::pair{QStringLiteral("Site"), report.Notes.Site},
              std::pair{QStringLiteral("Technician"), report.Notes.Technician},
              std::pair{QStringLiteral("Note"), report.Notes.Note}})
            if (!text.trimmed().isEmpty())
                Line(label + QStringLiteral(": ") + text.simplified(), SheetFont(9), Grey);
        Y += 12;
        Titles();
    }

    // A row, on a new page (titles first) when it does not fit on this one.
    bool Row(const TSiteReportRow& row) {
        const std::array<QString, 5> texts = CellTexts(row);
        const qreal height = RowHeight(texts);
        // On a page 842 points high the rows end at 842 - 40 - 16 = 786: a row 20 high at 770
        // would reach 790 and moves to the next page whole.
        if (Y + height > Bottom()) {
            if (!NextPage())
                return false;
        }
        const QRectF band(Area.left(), Y, Area.width(), height);
        const QColor light = SiteStatusLight(row.Status);
        // The pale band goes first, then the full colour over its left edge, then the text; in
        // another order the fills would cover what is under them.
        P.fillRect(band, PaleLight(light));
        P.fillRect(QRectF(band.topLeft(), QSizeF(ColourBar, height)), light);
        P.setPen(Ink);
        qreal left = Area.left();
        for (size_t c = 0; c < Columns.size(); ++c) {
            const qreal width = Columns[c].Share * Area.width();
            const bool status = c == 2;
            // The width left for the text must stay the one RowHeight measures with, or the text
            // could wrap over more lines than the band has room for.
            CellText(&P, &Device, QPointF(left + ColourBar + CellPadding, Y + CellPadding),
                     width - ColourBar - 2 * CellPadding, texts[c], SheetFont(CellPoints, status));
            left += width;
        }
        Y += height;
        // A white line keeps neighbouring bands of the same colour apart.
        P.setPen(QPen(Qt::white, 1));
        P.drawLine(QPointF(Area.left(), Y), QPointF(Area.right(), Y));
        return true;
    }

    void Nothing() { Line(QStringLiteral("No Orbilite was listed."), SheetFont(10), Ink); }

    void Footer() {
        // Starts 4 points below Bottom(), in the strip the rows leave free.
        Y = Area.bottom() - 12;
        P.setFont(SheetFont(8));
        P.setPen(Grey);
        P.drawText(QRectF(Area.left(), Y, Area.width(), 12), Qt::AlignLeft | Qt::AlignTop,
                   QStringLiteral("Site report, page %1").arg(Page));
        P.drawText(QRectF(Area.left(), Y, Area.width(), 12), Qt::AlignRight | Qt::AlignTop,
                   QStringLiteral("Made with Lanterno %1").arg(ProgramVersion()));
    }

private:
    static QString CountsText(const QList<TSiteReportRow>& rows) {
        // Indexed by the status's number, so the statuses must be numbered 0 to 3; a further one
        // needs a larger array and a longer loop below.
        int counts[4] = {};
        for (const TSiteReportRow& row : rows)
            ++counts[int(row.Status)];
        QStringList parts;
        for (int s = 0; s < 4; ++s)
            if (counts[s] > 0)
                parts << QStringLiteral("%1 %2").arg(counts[s]).arg(SiteStatusWord(TSiteStatus(s)));
        // Statuses that no box has are left out; an empty report reads "0 Orbilites" with no
        // colon.
        const QString boxes = rows.size() == 1 ? QStringLiteral("1 Orbilite")
                                               : QStringLiteral("%1 Orbilites").arg(rows.size());
        return parts.isEmpty() ? boxes : boxes + QStringLiteral(": ") + parts.join(u", ");
    }

    qreal Bottom() const { return Area.bottom() - FooterHeight; }

    void Line(const QString& text, const QFont& font, const QColor& colour) {
        P.setFont(font);
        P.setPen(colour);
        const QFontMetricsF metrics(font, &Device);
        P.drawText(QRectF(Area.left(), Y, Area.width(), metrics.height()),
                   Qt::AlignLeft | Qt::AlignTop,
                   metrics.elidedText(text, Qt::ElideRight, Area.width()));
        Y += metrics.height();
    }

    void Titles() {
        P.setFont(SheetFont(9, true));
        P.setPen(Grey);
        const qreal height = QFontMetricsF(P.font(), &Device).height();
        qreal left = Area.left();
        for (const TColumn& column : Columns) {
            const qreal width = column.Share * Area.width();
            P.drawText(QRectF(left + ColourBar + CellPadding, Y, width, height),
                       Qt::AlignLeft | Qt::AlignTop, QString::fromLatin1(column.Title));
            left += width;
        }
        Y += height + 2;
        P.setPen(QPen(Rule, 0.8));
        P.drawLine(QPointF(Area.left(), Y), QPointF(Area.right(), Y));
        Y += 3;
    }

    // Without a painter CellText only measures. The tallest cell decides, plus 4 points of padding
    // above and below.
    qreal RowHeight(const std::array<QString, 5>& texts) {
        qreal height = 0;
        for (size_t c = 0; c < Columns.size(); ++c)
            height =
                qMax(height, CellText(nullptr, &Device, {},
                                      Columns[c].Share * Area.width() - ColourBar - 2 * CellPadding,
                                      texts[c], SheetFont(CellPoints, c == 2)));
        return height + 2 * CellPadding;
    }

    bool NextPage() {
        // The footer belongs to the page being left, so it is drawn before newPage() and before
        // the page number goes up.
        Footer();
        if (!Device.newPage())
            return false;
        ++Page;
        Y = Area.top();
        Line(QStringLiteral("ORBILITE SITE REPORT, CONTINUED"), SheetFont(10, true), Grey);
        Y += 10;
        Titles();
        return true;
    }

    QPainter& P;
    QPagedPaintDevice& Device;
    QRectF Area;
    // Top of whatever is drawn next, in page coordinates.
    qreal Y;
    int Page = 1;
};
} // namespace

bool PaintSiteSummary(QPainter& painter, QPagedPaintDevice& device, const QRectF& page,
                      const TSiteReport& report) {
    TSummaryPages pages(painter, device, page);
    pages.Header(report);
    if (report.Rows.isEmpty())
        pages.Nothing();
    for (const TSiteReportRow& row : report.Rows)
        if (!pages.Row(row))
            return false;
    // The last page's footer, or the only page's; NextPage has drawn the others.
    pages.Footer();
    return true;
}
