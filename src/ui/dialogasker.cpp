/*
 * Puts questions to the user in modal dialogs over Parent and hands back the answers. A cancelled
 * question comes back as an empty path or as nullopt, so a caller can tell it from an answer. The
 * two path questions share Folder: each starts there and moves it only when a path was chosen.
 */
#include "comparisondialog.h"
#include "paperworkasker.h"
#include "restoredialog.h"
#include "sheetnotesdialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
QString StartFolder(const QString& last) {
    if (!last.isEmpty())
        return last;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // A Documents path can be reported for a folder that does not exist, so it is checked on disk;
    // the home folder is the fallback.
    return !documents.isEmpty() && QDir(documents).exists() ? documents : QDir::homePath();
}
} // namespace

QString TDialogAsker::SavePath(const QString& caption, const QString& suggested,
                               const QString& filter) {
    const QString path = QFileDialog::getSaveFileName(
        Parent, caption, QDir(StartFolder(Folder)).filePath(suggested), filter);
    if (!path.isEmpty())
        Folder = QFileInfo(path).absolutePath();
    return path;
}

QString TDialogAsker::OpenPath(const QString& caption, const QString& filter) {
    const QString path = QFileDialog::getOpenFileName(Parent, caption, StartFolder(Folder), filter);
    if (!path.isEmpty())
        Folder = QFileInfo(path).absolutePath();
    return path;
}

void TDialogAsker::ShowComparison(const TComparisonView& view) {
    TComparisonDialog dialog(view, Parent);
    dialog.exec();
}

std::optional<bool> TDialogAsker::ConfirmRestore(const TRestoreQuestion& question) {
    TRestoreDialog dialog(question, Parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // An accepted question can still answer false, so callers must test for a value first and then
    // read it.
    return dialog.WriteIdentity();
}

std::optional<TSheetNotes> TDialogAsker::SheetNotes() {
    TSheetNotesDialog dialog(Parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Notes();
}
