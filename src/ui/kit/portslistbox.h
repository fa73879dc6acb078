#pragma once

#include <QListWidget>

// The ports list: fixed rows of 20 pixels, each entry's text on one line, 2 pixels from the
// left, the whole text as a tool tip where it is cut off. Reports each change of the
// selection, by mouse or keyboard; a click on the entry already selected changes nothing.
class TPortsListBox : public QListWidget {
    Q_OBJECT
public:
    explicit TPortsListBox(QWidget* parent);
    QListWidgetItem* SelectedEntry() const; // null when no entry is selected

signals:
    void SelectionClicked();
    // The chosen entry's menu was asked for: a right click, the Menu key or Shift+F10.
    // `at` is where it opens, in global coordinates.
    void MenuRequested(const QPoint& at);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Once an entry is chosen, no click or key leaves the list without one: Ctrl+click and
    // Ctrl+Space on the chosen entry, or a click below the entries, change nothing.
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;
    void showEvent(QShowEvent* event) override;
};
