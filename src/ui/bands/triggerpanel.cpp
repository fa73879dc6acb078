#include "triggerpanel.h"

#include "ZoOrbilite.h"
#include "orbiliterules.h"
#include "triggerband.h"
#include "uilog.h"

#include <QCoreApplication>

namespace {
// Lets the window draw what it was just given before the next request starts.
void PaintNow() {
    QCoreApplication::processEvents();
}
} // namespace

// The change handlers, attached from the start.
void TTriggerPanel::BindEvents() {
    WarningLink = THandlerLink([this] {
        return connect(WarningEdit, &QLineEdit::textChanged, this,
                       &TTriggerPanel::WarningEditChange);
    });
    AlertLink = THandlerLink([this] {
        return connect(AlertEdit, &QLineEdit::textChanged, this, &TTriggerPanel::AlertEditChange);
    });
    ChannelLink = THandlerLink([this] {
        return connect(ChannelRG, &TRadioGroup::Clicked, this, &TTriggerPanel::ChannelRGClick);
    });
    for (THandlerLink* link : Links())
        link->Attach();

    connect(TriggerHelpImage, &TImage::Clicked, this, &TTriggerPanel::HelpRequested);
}

QList<THandlerLink*> TTriggerPanel::Links() {
    return {&WarningLink, &AlertLink, &ChannelLink};
}

void TTriggerPanel::WarningEditChange() {
    Box.AmberLevel = AlarmLevelFromText(Box, WarningEdit->text());
    emit Edited();
}

void TTriggerPanel::AlertEditChange() {
    Box.RedLevel = AlarmLevelFromText(Box, AlertEdit->text());
    emit Edited();
}

// The edits keep their texts: a channel with other decimals rescales the raw levels.
void TTriggerPanel::ChannelRGClick() {
    const int item = ChannelRG->ItemIndex();
    SetTriggerSetting(Box, item + 1, WarningEdit->text(), AlertEdit->text());
    if (item < 0)
        UnitsLabel->clear();
    else
        UnitsLabel->setText(Box.Channel(item + 1).Units);
    emit Edited();
}

// Empties a level edit; its change handler runs even when it was empty already, as long as
// the handler is attached.
void TTriggerPanel::ClearLevelEdit(QLineEdit* edit) {
    if (!edit->text().isEmpty()) {
        edit->clear();
        return;
    }
    if (edit == WarningEdit && WarningLink.Attached())
        WarningEditChange();
    else if (edit == AlertEdit && AlertLink.Attached())
        AlertEditChange();
}

void TTriggerPanel::ClearChannelItems() {
    ChannelRG->SetItemIndex(-1);
    for (int i = 0; i < BandChannels; ++i) {
        ChannelRG->Button(i)->setEnabled(false);
        SetItemCaption(i, QString());
    }
}

// A screen reader names the item by the channel it shows; a blank item by its place.
void TTriggerPanel::SetItemCaption(int index, const QString& name) {
    QRadioButton* item = ChannelRG->Button(index);
    item->setText(QStringLiteral(" ") + name);
    const QString spoken = name.trimmed();
    item->setAccessibleName(spoken.isEmpty() ? QStringLiteral("Channel %1").arg(index + 1)
                                             : spoken);
}

void TTriggerPanel::Reset() {
    ClearLevelEdit(WarningEdit);
    ClearLevelEdit(AlertEdit);
    UnitsLabel->clear();
    ClearChannelItems();
}

void TTriggerPanel::ShowCleared() {
    WarningEdit->clear();
    AlertEdit->clear();
    UnitsLabel->clear();
    ClearChannelItems();
    PaintNow();
}

void TTriggerPanel::ShowChannelNames() {
    for (int k = 1; k <= BandChannels; ++k) {
        const TChannel& channel = Box.Channel(k);
        SetItemCaption(k - 1, channel.Name);
        ChannelRG->Button(k - 1)->setEnabled(channel.Enabled);
    }
}

// The scripts' channel, and its levels when they fit the present channel descriptions.
// Everything else stays cleared.
void TTriggerPanel::ShowSetting(const TTriggerResult& result) {
    if (result.Stage < TTriggerStage::ChannelChosen)
        return;
    ChannelRG->SetItemIndex(result.Channel - 1);
    UnitsLabel->setText(Box.Channel(result.Channel).Units);
    if (result.Stage < TTriggerStage::LevelsShown)
        return;
    WarningEdit->setText(result.AmberText);
    AlertEdit->setText(result.RedText);
}

void TTriggerPanel::ShowLevels(const QString& amber, const QString& red) {
    WarningEdit->setText(amber);
    AlertEdit->setText(red);
    PaintNow();
}

void TTriggerPanel::EnableEdits(bool enabled) {
    WarningEdit->setEnabled(enabled);
    AlertEdit->setEnabled(enabled);
    ChannelPanel->setEnabled(enabled);
    for (THandlerLink* link : Links())
        link->SetAttached(enabled);
}

bool TTriggerPanel::EditHandlersAttached() const {
    return WarningLink.Attached() && AlertLink.Attached() && ChannelLink.Attached();
}
