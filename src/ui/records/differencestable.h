#pragma once

#include "scriptwords.h"

#include <QTableWidget>

// The settings that differ between a record and the box, one row each: setting, record, box.
// A value the box did not give reads "could not be read", never the record's. A row told in
// words carries the codes behind them as its tool tip, and its setting ends in "..." to say so.
class TDifferencesTable : public QTableWidget {
    Q_OBJECT
public:
    TDifferencesTable(const QList<TDifferenceRow>& rows, QWidget* parent);
};
