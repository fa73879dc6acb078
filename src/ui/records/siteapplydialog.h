#pragma once

#include "siteaudit.h"

#include <QDialog>

// The plan of an apply before anything is written: for each listed box what will change, that
// it holds the settings already, or why it will not be written. Write or Cancel.
class TSiteApplyDialog : public QDialog {
    Q_OBJECT
public:
    TSiteApplyDialog(const QString& templatePath, const TSiteApply& plan, QWidget* parent);

    // What the plan says of one box, as the dialog shows it.
    static QString PlanText(const TSiteApplyPlan& box);
};
