#pragma once

#include <QGroupBox>
#include <QRadioButton>

// A radio group that fills its items column by column; single items can be disabled.
// Setting the selection from code raises no click.
class TRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    TRadioGroup(const QString& caption, int items, int columns, QWidget* parent);
    int ItemIndex() const; // -1 when none
    void SetItemIndex(int index);
    QRadioButton* Button(int index) const { return Buttons.at(index); }
    int Count() const { return int(Buttons.size()); }
    // Without its frame the group paints nothing of its own: only the items show, on the
    // colour beneath. The caption stays the group's accessible title.
    void SetFrameVisible(bool visible);

signals:
    void Clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PlaceTabStop();

    bool FrameVisible = true;
    class QButtonGroup* Group = nullptr;
    QList<QRadioButton*> Buttons;
};
