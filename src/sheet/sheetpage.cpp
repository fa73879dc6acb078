#include "sheetpage.h"

#include "sheetfont.h"
#include "textlines.h"
#include "trafficlights.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

namespace {
constexpr qreal Margin = 48;
constexpr qreal TopAndBottom = 40;
constexpr qreal LabelWidth = 92;
constexpr qreal SectionGap = 10;
constexpr qreal FooterHeight = 16;
const QColor Ink(0x20, 0x20, 0x20);
const QColor Grey(0x6A, 0x6A, 0x6A);
const QColor Rule(0xC8, 0xC8, 0xC8);

// Writes down the page; each call puts its text below the last and cuts it to its width.
class TPageCursor {
public:
    TPageCursor(QPainter& painter, const QRectF& area)
        : P(painter), Area(area), Y(area.top()), Bottom(area.bottom() - FooterHeight) {}

    // Text in `font` and `colour` in the column [left, left + width); the height of one line.
    qreal Text(const QRectF& column, const QString& text, const QFont& font, const QColor& colour,
               Qt::Alignment align = Qt::AlignLeft) {
        P.setFont(font);
        P.setPen(colour);
        const QFontMetricsF metrics(font, P.device());
        const QString shown = metrics.elidedText(text, Qt::ElideRight, column.width());
        P.drawText(QRectF(column.left(), Y, column.width(), metrics.height()), align | Qt::AlignTop,
                   shown);
        return metrics.height();
    }
    // Text in `font` and `colour` over as many lines of the column as it needs, broken between
    // words where it can; the height of those lines. Lines that would run into the footer are
    // left off, and the last one shown ends in an ellipsis.
    qreal WrappedText(const QRectF& column, const QString& text, const QFont& font,
                      const QColor& colour) {
        QTextLayout layout(text, font, P.device());
        BreakIntoLines(layout, column.width());
        P.setPen(colour);
        P.setFont(font);
        const QFontMetricsF metrics(font, P.device());
        qreal shown = 0;
        for (int i = 0; i < layout.lineCount(); ++i) {
            const QTextLine line = layout.lineAt(i);
            const bool fits = Y + line.y() + line.height() <= Bottom;
            const bool last = i + 1 == layout.lineCount();
            const bool nextFits =
                last || Y + layout.lineAt(i + 1).y() + layout.lineAt(i + 1).height() <= Bottom;
            if (!fits)
                break;
            if (nextFits) {
                line.draw(&P, QPointF(column.left(), Y));
            } else {
                P.drawText(
                    QRectF(column.left(), Y + line.y(), column.width(), line.height()),
                    Qt::AlignLeft | Qt::AlignTop,
                    metrics.elidedText(text.mid(line.textStart()), Qt::ElideRight, column.width()));
            }
            shown = line.y() + line.height();
            if (!nextFits)
                break;
        }
        return qMax(shown, metrics.height());
    }
    void Heading(const QString& title, const QRectF& column) {
        Y += Text(column, title, SheetFont(11.5, true), Ink) + 2;
        P.setPen(QPen(Rule, 0.8));
        P.drawLine(QPointF(column.left(), Y), QPointF(column.right(), Y));
        Y += 5;
    }
    // Label and value side by side, the value over as many lines as it needs; an empty value
    // is a line to write on, `height` high.
    void Row(const TSheetRow& row, const QRectF& column, bool mono = false, qreal height = 0) {
        const QRectF label(column.left(), 0, LabelWidth, 0);
        const QRectF value(column.left() + LabelWidth, 0, column.width() - LabelWidth, 0);
        const qreal line = Text(label, row.Label, SheetFont(9.5), Grey);
        const qreal lines =
            WrappedText(value, row.Value, SheetFont(mono ? 9.5 : 10, false, mono), Ink);
        Y += row.Value.isEmpty() ? qMax(line + 3, height) : qMax(line, lines) + 3;
        if (row.Value.isEmpty()) {
            P.setPen(QPen(Grey, 0.6));
            P.drawLine(QPointF(value.left(), Y - 4), QPointF(value.right(), Y - 4));
        }
    }
    void Section(const TSheetSection& section, const QRectF& column, bool mono = false) {
        Heading(section.Title, column);
        for (const TSheetRow& row : section.Rows)
            Row(row, column, mono);
        Y += SectionGap;
    }

    QPainter& P;
    QRectF Area;
    qreal Y;
    qreal Bottom; // where the footer begins
};

void PaintHeader(TPageCursor& page, const TSheetContent& content) {
    const QRectF all = page.Area;
    page.Text(all, content.Title.toUpper(), SheetFont(10, true), Grey);
    page.Y += 14;
    // The times stand right of the identity, level with it.
    const qreal split = all.width() * 0.45;
    const qreal identityHeight =
        page.Text(QRectF(all.left(), 0, split, 0), content.Identity, SheetFont(30, true), Ink);
    const qreal top = page.Y;
    page.Y += 8;
    const QRectF right(all.left() + split, 0, all.width() - split, 0);
    for (const TSheetRow& row : content.Times)
        page.Y += page.Text(right, row.Label + QStringLiteral(": ") + row.Value, SheetFont(9), Grey,
                            Qt::AlignRight);
    page.Y = top + identityHeight + SectionGap;
}

void PaintLights(TPageCursor& page, const TSheetContent& content) {
    const QRectF all = page.Area;
    page.Heading(content.Lights.Title, all);
    page.Row(content.Lights.Rows.value(0), all);
    page.Y += 6;
    page.P.setFont(SheetFont(11, true));
    page.P.setPen(Ink);
    page.Y += PaintTrafficLights(page.P, QRectF(all.left(), page.Y, all.width(), 0),
                                 content.AmberMark, content.RedMark);
    page.Y += 8;
    // Amber and red once more as rows, for a reader who takes the colours in black and white.
    for (const TSheetRow& row : content.Lights.Rows.mid(1))
        page.Row(row, all);
    page.Y += SectionGap;
}

// The sixteen slots in two columns, slots 1 to 8 down the first: wide enough for a slot of
// odd bytes, each shown as \xNN.
void PaintScripts(TPageCursor& page, const TSheetSection& scripts) {
    const QRectF all = page.Area;
    page.Heading(scripts.Title, all);
    const qreal width = all.width() / 2;
    const qreal label = 46;
    const qreal top = page.Y;
    qreal bottom = top;
    for (int i = 0; i < scripts.Rows.size(); ++i) {
        if (i % 8 == 0)
            page.Y = top;
        const qreal left = all.left() + (i / 8) * width;
        const TSheetRow& row = scripts.Rows[i];
        page.Text(QRectF(left, 0, label, 0), row.Label, SheetFont(9), Grey);
        page.Y += page.Text(QRectF(left + label, 0, width - label - 8, 0), row.Value,
                            SheetFont(9, false, true), Ink) +
                  2;
        bottom = qMax(bottom, page.Y);
    }
    page.Y = bottom + SectionGap;
}

void PaintNotes(TPageCursor& page, const TSheetSection& notes) {
    page.Heading(notes.Title, page.Area);
    page.Y += 4;
    for (const TSheetRow& row : notes.Rows)
        page.Row(row, page.Area, false, 26);
}

void PaintFooter(TPageCursor& page, const TSheetContent& content) {
    page.Y = page.Area.bottom() - 12;
    page.Text(page.Area, content.MadeBy, SheetFont(8), Grey, Qt::AlignRight);
}
} // namespace

void PaintSheet(QPainter& painter, const QRectF& page, const TSheetContent& content) {
    TPageCursor cursor(painter, page.adjusted(Margin, TopAndBottom, -Margin, -TopAndBottom));
    PaintHeader(cursor, content);
    PaintLights(cursor, content);
    cursor.Section(content.Instrument, cursor.Area);
    cursor.Section(content.Settings, cursor.Area);
    cursor.Section(content.Channels, cursor.Area);
    PaintScripts(cursor, content.Scripts);
    PaintNotes(cursor, content.Notes);
    PaintFooter(cursor, content);
}
