#include "ZoOrbilite.h"
#include "mainform.h"
#include "triggerband.h"

#include <QCoreApplication>

// The trigger band: levels and channel from its controls, and its Read and Save.

namespace {
constexpr int BandChannels = 4;

// Blank, disabled items, no channel, no units, empty level edits: the band before a read
// has told it anything.
void ShowClearedBand(TMainForm& form) {
    form.WarningEdit->clear();
    form.AlertEdit->clear();
    form.UnitsLabel->clear();
    form.ChannelRG->SetItemIndex(-1);
    for (int i = 0; i < BandChannels; ++i) {
        form.ChannelRG->Button(i)->setEnabled(false);
        form.ChannelRG->Button(i)->setText(QStringLiteral(" "));
    }
}

void ShowChannelNames(TMainForm& form) {
    for (int k = 1; k <= BandChannels; ++k) {
        const TChannel& channel = form.Box->Channel(k);
        QRadioButton* item = form.ChannelRG->Button(k - 1);
        item->setText(QStringLiteral(" ") + channel.Name);
        item->setEnabled(channel.Enabled);
    }
}

// Where a read that went on past the names ended: the scripts' channel, and its levels
// when they fit the present channel descriptions. Everything else stays cleared.
void ShowTriggerSetting(TMainForm& form, const TTriggerResult& result) {
    if (result.Stage < TTriggerStage::ChannelChosen)
        return;
    form.ChannelRG->SetItemIndex(result.Channel - 1);
    form.UnitsLabel->setText(form.Box->Channel(result.Channel).Units);
    if (result.Stage < TTriggerStage::LevelsShown)
        return;
    form.WarningEdit->setText(result.AmberText);
    form.AlertEdit->setText(result.RedText);
}

// Lets the window draw what it was just given before the next request starts.
void PaintNow() {
    QCoreApplication::processEvents();
}
} // namespace

void TMainForm::WarningEditChange() {
    Box->AmberLevel = AlarmLevelFromText(*Box, WarningEdit->text());
    EnableReadSave(true);
}

void TMainForm::AlertEditChange() {
    Box->RedLevel = AlarmLevelFromText(*Box, AlertEdit->text());
    EnableReadSave(true);
}

// The edits keep their texts: a channel with other decimals rescales the raw levels.
void TMainForm::ChannelRGClick() {
    const int item = ChannelRG->ItemIndex();
    SetTriggerSetting(*Box, item + 1, WarningEdit->text(), AlertEdit->text());
    if (item < 0)
        UnitsLabel->clear();
    else
        UnitsLabel->setText(Box->Channel(item + 1).Units);
    EnableReadSave(true);
}

void TMainForm::TrigReadBitBtnClick() {
    RunDeviceHandler(TBand::Trigger, TrigReadBitBtn, [this] {
        const TTriggerResult result = TriggerRead(*Box, [this](const TTriggerResult& sofar) {
            if (sofar.Stage == TTriggerStage::Nothing) {
                ShowClearedBand(*this);
                PaintNow();
            } else {
                ShowChannelNames(*this);
            }
        });
        ShowTriggerSetting(*this, result);
        return result.Message;
    });
}

// The edits first show exactly the levels that are saved.
void TMainForm::TrigSaveBitBtnClick() {
    RunDeviceHandler(TBand::Trigger, TrigSaveBitBtn, [this] {
        return TriggerSave(*Box,
                           [this](const TTriggerResult& levels) {
                               WarningEdit->setText(levels.AmberText);
                               AlertEdit->setText(levels.RedText);
                               PaintNow();
                           })
            .Message;
    });
}
