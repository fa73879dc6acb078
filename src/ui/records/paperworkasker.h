#pragma once

#include "assheet.h"
#include "scriptwords.h"
#include "siteaudit.h"
#include "writekinds.h"

#include <QList>
#include <QString>
#include <optional>

class QWidget;

// A comparison as the window shows it: a heading naming the record and the box, the
// differences (unread ones as not read) and the rows that tell them, a line above them when
// the read stopped early, and one below when the box's alarm scripts are no complete set.
struct TComparisonView {
    QString Heading;
    QString Problem; // why the box could not be read in full; empty when it was
    QList<TRecordDifference> Differences;
    QList<TDifferenceRow> Rows{};
    QString ScriptsWarning{}; // BoxScriptsWarning
};

// What a restore asks before it writes.
struct TRestoreQuestion {
    TComparisonView Comparison;
    QList<TWriteStep> Steps; // what is written without the identity
    bool IdentityDiffers = false;
    QString RecordIdentity;  // "V1234xyz"
    QString IdentityProblem; // why the record's identity cannot be written; empty when it can
};

// A new advanced-setup password as typed, twice.
struct TNewPassword {
    QString First;
    QString Second;
};

// The questions the window asks (records, the sheet, an identity change): file dialogs and the
// window's own boxes in the program, scripted answers in tests. Every one but
// ConfirmSiteApply is asked while no operation runs.
class TPaperworkAsker {
public:
    virtual ~TPaperworkAsker() = default;
    // A file to write, starting from `suggested`; empty when the user cancelled. A file that
    // is there has been agreed to be replaced.
    virtual QString SavePath(const QString& caption, const QString& suggested,
                             const QString& filter) = 0;
    // A file to read; empty when the user cancelled.
    virtual QString OpenPath(const QString& caption, const QString& filter) = 0;
    virtual void ShowComparison(const TComparisonView& view) = 0;
    // Nothing when the user cancelled; else whether the identity is to be written too.
    virtual std::optional<bool> ConfirmRestore(const TRestoreQuestion& question) = 0;
    // Nothing when the user cancelled.
    virtual std::optional<TSheetNotes> SheetNotes() = 0;
    // Whether to go on with a Save that changes the Orbilite's address; the default is no.
    virtual bool ConfirmIdentityChange(const QString& question) = 0;
    // Nothing when the user cancelled. The texts are secret: never log or show them.
    virtual std::optional<TNewPassword> NewPassword() = 0;
    // Whether to write the plan of applying the record at `templatePath` to every listed box.
    // Asked while the run that made the plan holds the boxes' ports, the window's thread free.
    virtual bool ConfirmSiteApply(const QString& templatePath, const TSiteApply& plan) = 0;
};

// Asks with Qt's file dialogs and the window's own dialogs over `parent`.
class TDialogAsker : public TPaperworkAsker {
public:
    explicit TDialogAsker(QWidget* parent) : Parent(parent) {}
    QString SavePath(const QString& caption, const QString& suggested,
                     const QString& filter) override;
    QString OpenPath(const QString& caption, const QString& filter) override;
    void ShowComparison(const TComparisonView& view) override;
    std::optional<bool> ConfirmRestore(const TRestoreQuestion& question) override;
    std::optional<TSheetNotes> SheetNotes() override;
    bool ConfirmIdentityChange(const QString& question) override;
    std::optional<TNewPassword> NewPassword() override;
    bool ConfirmSiteApply(const QString& templatePath, const TSiteApply& plan) override;

private:
    QWidget* Parent;
    QString Folder; // where the last file was chosen
};
