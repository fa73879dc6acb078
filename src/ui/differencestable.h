#pragma once

#include "writekinds.h"

#include <QTableWidget>

// The settings that differ between a record and the box, one row each: setting, record, box.
// A value the box did not give reads "could not be read", never the record's.
class TDifferencesTable : public QTableWidget {
    Q_OBJECT
public:
    TDifferencesTable(const QList<TRecordDifference>& differences, QWidget* parent);
};
