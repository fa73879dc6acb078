#pragma once

#include "paperworkasker.h"

#include <QDialog>

class QLineEdit;

// The lines of an as-left sheet the technician fills in: site, technician and a note, each
// optional.
class TSheetNotesDialog : public QDialog {
    Q_OBJECT
public:
    explicit TSheetNotesDialog(QWidget* parent);
    TSheetNotes Notes() const;

private:
    QLineEdit* SiteEdit;
    QLineEdit* TechnicianEdit;
    QLineEdit* NoteEdit;
};
