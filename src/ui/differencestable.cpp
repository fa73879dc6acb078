/*
 * Fills a three-column table once, in the constructor, from a list of differences. It copies the
 * texts into cells and keeps no reference to the list, so a later change to the list does not
 * show.
 */
#include "differencestable.h"

#include <QHeaderView>

namespace {
QTableWidgetItem* Cell(const QString& text) {
    auto* cell = new QTableWidgetItem(text);
    // Without the editable flag a cell can be selected but not typed in.
    cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return cell;
}
} // namespace

TDifferencesTable::TDifferencesTable(const QList<TRecordDifference>& differences, QWidget* parent)
    : QTableWidget(int(differences.size()), 3, parent) {
    setObjectName(QStringLiteral("DifferencesTable"));
    setHorizontalHeaderLabels(
        {QStringLiteral("Setting"), QStringLiteral("Record"), QStringLiteral("Orbilite")});
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    for (int row = 0; row < rowCount(); ++row) {
        const TRecordDifference& d = differences[row];
        setItem(row, 0, Cell(d.Field));
        setItem(row, 1, Cell(d.RecordValue));
        // Unread decides alone: whatever BoxValue holds is then ignored.
        QTableWidgetItem* box = Cell(d.Unread ? QStringLiteral("could not be read") : d.BoxValue);
        if (d.Unread) {
            QFont font = box->font();
            font.setItalic(true);
            box->setFont(font);
            box->setForeground(QColor(0xBA, 0x1B, 0x1B));
        }
        setItem(row, 2, box);
    }
    // Runs after the rows are filled, because the widths come from the cells' contents; the last
    // column then takes the width left over.
    resizeColumnsToContents();
    horizontalHeader()->setStretchLastSection(true);
}
