#include "radiogroup.h"
#include "ownfocus.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QPaintEvent>
#include <QRadioButton>

TRadioGroup::TRadioGroup(const QString& caption, int items, int columns, QWidget* parent)
    : QGroupBox(caption, parent) {
    auto* grid = new QGridLayout(this);
    Group = new QButtonGroup(this);
    QButtonGroup* group = Group;
    const int rows = (items + columns - 1) / columns;
    for (int i = 0; i < items; ++i) {
        auto* button = new QRadioButton(QStringLiteral(" "), this);
        grid->addWidget(button, i % rows, i / rows);
        group->addButton(button, i);
        Buttons.append(button);
        connect(button, &QAbstractButton::toggled, this, &TRadioGroup::PlaceTabStop);
        button->installEventFilter(this);
    }
    connect(group, &QButtonGroup::buttonClicked, this, [this] { emit Clicked(); });
}

// Tab enters the group at its checked item, as it enters a radio group on Windows: that item
// alone is a tab stop, and the arrow keys move between the items. With none checked, or the
// checked one disabled, every item is, until Qt makes the one that takes the focus the only one.
void TRadioGroup::PlaceTabStop() {
    const int index = ItemIndex();
    QRadioButton* checked = index >= 0 ? Buttons[index] : nullptr;
    const bool single = checked && checked->isEnabledTo(this);
    for (QRadioButton* button : Buttons) {
        const Qt::FocusPolicy own = OwnFocusPolicy(button);
        const bool stop = !single || button == checked;
        SetOwnFocusPolicy(button, stop ? Qt::FocusPolicy(own | Qt::TabFocus)
                                       : Qt::FocusPolicy(own & ~Qt::TabFocus));
    }
}

bool TRadioGroup::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::EnabledChange)
        PlaceTabStop();
    return QGroupBox::eventFilter(watched, event);
}

int TRadioGroup::ItemIndex() const {
    for (int i = 0; i < Buttons.size(); ++i)
        if (Buttons[i]->isChecked())
            return i;
    return -1;
}

void TRadioGroup::SetFrameVisible(bool visible) {
    FrameVisible = visible;
    update();
}

void TRadioGroup::paintEvent(QPaintEvent* event) {
    if (FrameVisible)
        QGroupBox::paintEvent(event);
}

void TRadioGroup::SetItemIndex(int index) {
    // Unchecking every button needs the exclusivity off for a moment.
    Group->setExclusive(false);
    for (int i = 0; i < Buttons.size(); ++i)
        Buttons[i]->setChecked(i == index);
    Group->setExclusive(true);
}
