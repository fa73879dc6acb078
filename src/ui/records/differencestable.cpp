/*
 * Fills a read-only table once, in its constructor, from the rows it is given; it keeps no link to
 * them, so changed differences need a new table. Each row is built cell by cell and gets its tool
 * tips last.
 */
#include "differencestable.h"

#include <QHeaderView>

namespace {
// Leaving out the editable flag keeps the cell read-only while it can still be selected. The table
// owns the item once setItem takes it.
QTableWidgetItem* Cell(const QString& text) {
    auto* cell = new QTableWidgetItem(text);
    cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return cell;
}
} // namespace

TDifferencesTable::TDifferencesTable(const QList<TDifferenceRow>& rows, QWidget* parent)
    : QTableWidget(int(rows.size()), 3, parent) {
    setObjectName(QStringLiteral("DifferencesTable"));
    setHorizontalHeaderLabels(
        {QStringLiteral("Setting"), QStringLiteral("Record"), QStringLiteral("Orbilite")});
    verticalHeader()->hide();
    // Values told in words can be long: they wrap within the two value columns.
    setWordWrap(true);
    verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    for (int row = 0; row < rowCount(); ++row) {
        const TDifferenceRow& d = rows[row];
        setItem(row, 0, Cell(d.Detail.isEmpty() ? d.Field : d.Field + QStringLiteral(" ...")));
        setItem(row, 1, Cell(d.RecordValue));
        QTableWidgetItem* box = Cell(d.Unread ? QStringLiteral("could not be read") : d.BoxValue);
        // Colour and italics set the notice apart from a real value that happens to have the same
        // words.
        if (d.Unread) {
            QFont font = box->font();
            font.setItalic(true);
            box->setFont(font);
            box->setForeground(QColor(0xBA, 0x1B, 0x1B));
        }
        setItem(row, 2, box);
        // Runs after all three cells are set, since item() gives null for an empty cell. A detail
        // of "a; b" becomes two lines under the heading.
        if (!d.Detail.isEmpty())
            for (int column = 0; column < columnCount(); ++column)
                item(row, column)
                    ->setToolTip(
                        QStringLiteral("As the scripts read:\n") +
                        QString(d.Detail).replace(QStringLiteral("; "), QStringLiteral("\n")));
    }
    horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
}
