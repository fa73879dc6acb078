/*
 * Builds the menu once and afterwards only switches its entries: each one forwards its trigger to
 * a signal of the menu, and SetBlock decides which can be chosen. The first line is a disabled
 * action that shows a reason and is hidden when there is none.
 */
#include "boxmenu.h"

TBoxMenu::TBoxMenu(QWidget* parent) : QMenu(parent) {
    setObjectName(QStringLiteral("BoxMenu"));
    setToolTipsVisible(true);
    ReasonLine = addAction(QString());
    ReasonLine->setObjectName(QStringLiteral("BoxMenuReason"));
    ReasonLine->setEnabled(false);
    // The braces evaluate their elements left to right, so the entries join the menu in this
    // order, below the reason line.
    Items = {Item("RecordItem", QStringLiteral("Record as found…"),
                  QStringLiteral("Read everything the Orbilite holds into a record file"),
                  &TBoxMenu::RecordRequested),
             Item("CompareItem", QStringLiteral("Compare with a record…"),
                  QStringLiteral("Show what differs between a record file and the Orbilite"),
                  &TBoxMenu::CompareRequested),
             Item("RestoreItem", QStringLiteral("Restore from a record…"),
                  QStringLiteral("Write back what differs from a record file, after asking"),
                  &TBoxMenu::RestoreRequested),
             Item("SheetItem", QStringLiteral("As-left sheet…"),
                  QStringLiteral("Read the Orbilite and save a one-page PDF of how it was left"),
                  &TBoxMenu::SheetRequested)};
    addSeparator();
    AuditItem = Item("AuditItem", QStringLiteral("Audit every listed Orbilite…"),
                     QStringLiteral("Read every listed Orbilite side by side and compare each "
                                    "with its newest record"),
                     &TBoxMenu::AuditRequested);
    SetBlock({});
}

QAction* TBoxMenu::Item(const char* name, const QString& text, const QString& hint,
                        void (TBoxMenu::*requested)()) {
    QAction* item = addAction(text);
    item->setObjectName(QString::fromLatin1(name));
    item->setToolTip(hint);
    // The hint is kept here as well, since Block overwrites the tool tip with a reason and needs
    // the hint to restore it.
    item->setData(hint);
    connect(item, &QAction::triggered, this, requested);
    return item;
}

void TBoxMenu::Block(QAction* item, const QString& reason) {
    item->setEnabled(reason.isEmpty());
    item->setToolTip(reason.isEmpty() ? item->data().toString() : reason);
}

// The two reasons block separately but share one line, where the first wins. SetBlock("busy")
// shows "busy" and disables the entries in Items while the audit stays enabled; SetBlock({}, "no
// ports") disables only the audit.
void TBoxMenu::SetBlock(const QString& reason, const QString& siteReason) {
    const QString shown = reason.isEmpty() ? siteReason : reason;
    ReasonLine->setText(shown);
    ReasonLine->setVisible(!shown.isEmpty());
    for (QAction* item : Items)
        Block(item, reason);
    Block(AuditItem, siteReason);
}
