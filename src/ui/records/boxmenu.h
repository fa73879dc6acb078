#pragma once

#include <QMenu>

// The chosen Orbilite's menu on the ports list: its record as found, a comparison with a
// record, a restore from one, and the as-left sheet; then the audit of every listed Orbilite,
// which needs no chosen one. While they may not run, the items are disabled and the menu's
// first line says why.
class TBoxMenu : public QMenu {
    Q_OBJECT
public:
    explicit TBoxMenu(QWidget* parent);

    // Why none of the chosen box's items may run now, and why the audit may not; empty when
    // they may.
    void SetBlock(const QString& reason, const QString& siteReason = {});

signals:
    void RecordRequested();
    void CompareRequested();
    void RestoreRequested();
    void SheetRequested();
    void AuditRequested();

private:
    QAction* Item(const char* name, const QString& text, const QString& hint,
                  void (TBoxMenu::*requested)());

    static void Block(QAction* item, const QString& reason);

    QAction* ReasonLine;
    QList<QAction*> Items;
    QAction* AuditItem;
};
