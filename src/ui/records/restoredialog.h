#pragma once

#include "paperworkasker.h"

#include <QDialog>

class QCheckBox;
class QLabel;

// A restore's question: what differs, what will be written, and whether the record's identity
// is written too (only when ticked).
class TRestoreDialog : public QDialog {
    Q_OBJECT
public:
    TRestoreDialog(const TRestoreQuestion& question, QWidget* parent);
    bool WriteIdentity() const;

private slots:
    void ShowWrites();

private:
    TRestoreQuestion Question;
    QCheckBox* IdentityBox = nullptr;
    QLabel* WritesLabel;
};
