/*
 * Puts the program's questions to the user through modal dialogs and hands each answer back as a
 * plain value. Every call blocks until its dialog closes, and a cancelled one comes back as an
 * empty path, an empty optional or false. The dialogs share a parent widget, and the two file
 * dialogs also share the folder of the last chosen file.
 */
#include "comparisondialog.h"
#include "paperworkasker.h"
#include "restoredialog.h"
#include "sheetnotesdialog.h"
#include "siteapplydialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QStandardPaths>

namespace {
// Falls back in steps: the last folder used, then Documents if the system names one and it exists,
// then the home folder.
QString StartFolder(const QString& last) {
    if (!last.isEmpty())
        return last;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QDir(documents).exists() ? documents : QDir::homePath();
}
} // namespace

QString TDialogAsker::SavePath(const QString& caption, const QString& suggested,
                               const QString& filter) {
    // The suggested name is joined to the start folder: "a.json" with the folder /x opens at
    // /x/a.json.
    const QString path = QFileDialog::getSaveFileName(
        Parent, caption, QDir(StartFolder(Folder)).filePath(suggested), filter);
    // A cancel leaves the folder as it was, so the next dialog still starts where a file was last
    // chosen.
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
    return dialog.WriteIdentity();
}

std::optional<TSheetNotes> TDialogAsker::SheetNotes() {
    TSheetNotesDialog dialog(Parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Notes();
}

bool TDialogAsker::ConfirmIdentityChange(const QString& question) {
    // No is the default button, and any answer other than Yes counts as no.
    return QMessageBox::question(Parent, QStringLiteral("Change the Orbilite's identity"), question,
                                 QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

// Two plain password prompts; the texts go back to the caller only.
std::optional<TNewPassword> TDialogAsker::NewPassword() {
    const QString caption = QStringLiteral("Set the advanced setup password");
    bool ok = false;
    const QString first = QInputDialog::getText(Parent, caption, QStringLiteral("New password:"),
                                                QLineEdit::Password, {}, &ok);
    if (!ok)
        return std::nullopt;
    const QString second = QInputDialog::getText(
        Parent, caption, QStringLiteral("Repeat password:"), QLineEdit::Password, {}, &ok);
    if (!ok)
        return std::nullopt;
    // The two texts are returned as typed, not compared here; the caller has to check that they
    // match.
    return TNewPassword{first, second};
}

bool TDialogAsker::ConfirmSiteApply(const QString& templatePath, const TSiteApply& plan) {
    TSiteApplyDialog dialog(templatePath, plan, Parent);
    return dialog.exec() == QDialog::Accepted;
}
