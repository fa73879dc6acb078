/*
 * Builds a form of three optional texts and a paper choice, and turns it into notes when asked.
 * The paper travels through the combo box as the enum's integer, put in with each item and
 * converted back in Notes(). Call Notes() after the dialog was accepted and while it still exists.
 */
#include "sheetnotesdialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>

namespace {
// An edit that takes what the page has room for, and says how much that is.
QLineEdit* Edit(const char* name, int length, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    // The edit itself enforces the limit: longer typed or pasted text is cut to this length.
    edit->setMaxLength(length);
    edit->setPlaceholderText(QStringLiteral("optional, up to %1 characters").arg(length));
    edit->setToolTip(QStringLiteral("Printed on the sheet over as many lines as it needs; up to "
                                    "%1 characters.")
                         .arg(length));
    return edit;
}
} // namespace

TSheetNotesDialog::TSheetNotesDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("SheetNotesDialog"));
    setWindowTitle(QStringLiteral("As-left sheet"));
    auto* layout = new QFormLayout(this);
    SiteEdit = Edit("SheetSiteEdit", SheetSiteLength, this);
    TechnicianEdit = Edit("SheetTechnicianEdit", SheetTechnicianLength, this);
    NoteEdit = Edit("SheetNoteEdit", SheetNoteLength, this);
    PaperBox = new QComboBox(this);
    PaperBox->setObjectName(QStringLiteral("SheetPaperBox"));
    PaperBox->addItem(QStringLiteral("A4"), int(TSheetPaper::A4));
    PaperBox->addItem(QStringLiteral("Letter"), int(TSheetPaper::Letter));
    // The default is looked up by its stored value, not by position, so the items can be
    // reordered. A paper without an item would give index -1 and leave nothing chosen, so a new
    // default needs its own item above.
    PaperBox->setCurrentIndex(PaperBox->findData(int(DefaultSheetPaper())));
    layout->addRow(QStringLiteral("&Site:"), SiteEdit);
    layout->addRow(QStringLiteral("&Technician:"), TechnicianEdit);
    layout->addRow(QStringLiteral("&Note:"), NoteEdit);
    layout->addRow(QStringLiteral("&Paper:"), PaperBox);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addRow(buttons);
    // Only the width is set; the height is passed on as it is.
    resize(480, height());
}

TSheetNotes TSheetNotesDialog::Notes() const {
    // Trimming turns a field of blanks into an empty one. The values must stay in the order of the
    // fields of TSheetNotes.
    return {SiteEdit->text().trimmed(), TechnicianEdit->text().trimmed(),
            NoteEdit->text().trimmed(), TSheetPaper(PaperBox->currentData().toInt())};
}
