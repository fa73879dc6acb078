#pragma once

#include "paperworkasker.h"

#include <QDialog>

// What differs between a record and the Orbilite, or that nothing does.
class TComparisonDialog : public QDialog {
    Q_OBJECT
public:
    TComparisonDialog(const TComparisonView& view, QWidget* parent);

    // The text shown when the box holds what the record holds.
    static QString SameText();
};

// The heading, the line on an unfinished read, and the table (or SameText), shared with the
// restore's question.
void AddComparison(class QVBoxLayout& layout, const TComparisonView& view, QWidget* parent);
