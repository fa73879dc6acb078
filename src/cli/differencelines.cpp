/*
 * Lays out comparison rows in aligned columns, one line for a plain row and three for a row with a
 * detail.
 */
#include "differencelines.h"

QStringList DifferenceLines(const QList<TDifferenceRow>& rows, int indent) {
    QStringList lines;
    const QString margin(indent, u' ');
    // Two blanks, the 24-wide field column and one more blank make 27, so the continuation lines
    // start under the word "record".
    const QString under = margin + QString(2 + 24 + 1, u' ');
    for (const TDifferenceRow& row : rows) {
        const QString box = row.Unread ? QStringLiteral("not read") : row.BoxValue;
        // The negative widths pad on the right; longer text is not cut.
        if (row.Detail.isEmpty()) {
            lines.append(margin + QStringLiteral("  %1 record %2  box %3")
                                      .arg(row.Field, -24)
                                      .arg(row.RecordValue, -12)
                                      .arg(box));
            continue;
        }
        lines.append(margin +
                     QStringLiteral("  %1 record %2").arg(row.Field, -24).arg(row.RecordValue));
        lines.append(under + QStringLiteral("box    ") + box);
        lines.append(under + QStringLiteral("(%1)").arg(row.Detail));
    }
    return lines;
}
