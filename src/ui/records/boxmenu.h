#pragma once

#include <QMenu>

// The chosen Orbilite's menu on the ports list: its record as found, a comparison with a
// record, a restore from one, and the as-left sheet. While they may not run, every item is
// disabled and the menu's first line says why.
class TBoxMenu : public QMenu {
    Q_OBJECT
public:
    explicit TBoxMenu(QWidget* parent);

    // Why none of the items may run now; empty when they may.
    void SetBlock(const QString& reason);

signals:
    void RecordRequested();
    void CompareRequested();
    void RestoreRequested();
    void SheetRequested();

private:
    QAction* Item(const char* name, const QString& text, const QString& hint,
                  void (TBoxMenu::*requested)());

    QAction* ReasonLine;
    QList<QAction*> Items;
};
