#pragma once

#include "paperworkasker.h"

#include <QDialog>

class QComboBox;
class QLineEdit;

// The lines of an as-left sheet the technician fills in: site, technician and a note, each
// optional and as long as the page has room for; and the paper, A4 or Letter.
class TSheetNotesDialog : public QDialog {
    Q_OBJECT
public:
    explicit TSheetNotesDialog(QWidget* parent);
    TSheetNotes Notes() const;

private:
    QLineEdit* SiteEdit;
    QLineEdit* TechnicianEdit;
    QLineEdit* NoteEdit;
    QComboBox* PaperBox;
};
