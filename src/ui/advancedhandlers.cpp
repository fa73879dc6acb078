#include "ZoOrbilite.h"
#include "advancedband.h"
#include "advancededits.h"
#include "mainform.h"
#include "predicates.h"
#include "startvalues.h"

// The advanced band's change handlers and its Read and Save.

namespace {
// What a number edit shows for a value read from the Orbilite, or nothing for a failed read.
QString ReadValueText(TStep step, quint16 value) {
    return step == TStep::Done ? QString::number(value) : QString();
}
// Shows the identity step's outcome as soon as it is known, before the other steps run.
void ShowIdentity(TMainForm& form, const TAdvancedResult& result) {
    if (result.Identity == TStep::Failed) {
        const TIdentityEditTexts reset = IdentityResetTexts();
        form.SerialPrefixEdit->setText(reset.Prefix);
        form.SerialME->setText(reset.Serial);
        form.SerialSuffixEdit->setText(reset.Suffix);
        return;
    }
    if (result.Identity != TStep::Done)
        return;
    form.SerialME->setText(form.Box->Serial);
    form.SerialSuffixEdit->setText(form.Box->Suffix);
    form.SerialPrefixEdit->setText(PrefixTextOf(form.Box->InstType));
    form.RewriteSelectedEntry(result.ListEntry);
}
} // namespace

// The identity edits decide every band's buttons; this band's Read stays usable whatever
// they hold (reading the identity does not depend on knowing it).
void TMainForm::SerialPrefixEditChange() {
    StoreTypeText(*Box, SerialPrefixEdit->text());
    EnableReadSave(AdvancedValuesValid(*Box));
    AdvReadBitBtn->setEnabled(!IsBusy());
}

void TMainForm::SerialMEChange() {
    StoreSerialText(*Box, SerialME->text());
    EnableReadSave(AdvancedValuesValid(*Box));
    AdvReadBitBtn->setEnabled(!IsBusy());
}

// The other edits decide only this band's Save.
void TMainForm::SerialSuffixEditChange() {
    StoreSuffixText(*Box, SerialSuffixEdit->text());
    AdvSaveBitBtn->setEnabled(!IsBusy() && AdvancedValuesValid(*Box));
}

void TMainForm::PollRateMEChange() {
    const bool stored = StorePollRateText(*Box, PollRateME->text());
    AdvSaveBitBtn->setEnabled(stored && !IsBusy() && AdvancedValuesValid(*Box));
}

void TMainForm::DisplayUpdateMEChange() {
    const bool stored = StoreDisplayUpdateText(*Box, DisplayUpdateME->text());
    AdvSaveBitBtn->setEnabled(stored && !IsBusy() && AdvancedValuesValid(*Box));
}

void TMainForm::SustainMEChange() {
    const bool stored = StoreSustainText(*Box, SustainME->text());
    AdvSaveBitBtn->setEnabled(stored && !IsBusy() && AdvancedValuesValid(*Box));
}

void TMainForm::AdvReadBitBtnClick() {
    RunDeviceHandler(TBand::Advanced, AdvReadBitBtn, [this] {
        const TAdvancedResult result = AdvancedRead(
            *Box, [this](const TAdvancedResult& sofar) { ShowIdentity(*this, sofar); });
        if (result.PollRate != TStep::NotReached)
            PollRateME->setText(ReadValueText(result.PollRate, Box->PollRate));
        if (result.Sustain != TStep::NotReached)
            SustainME->setText(ReadValueText(result.Sustain, Box->HoldTime));
        return result.Message;
    });
}

// The success text comes with the result; any failure replaces it.
void TMainForm::AdvSaveBitBtnClick() {
    RunDeviceHandler(TBand::Advanced, AdvSaveBitBtn, [this] {
        return AdvancedSave(*Box,
                            [this](const TAdvancedResult& sofar) {
                                if (sofar.Identity == TStep::Done)
                                    RewriteSelectedEntry(sofar.ListEntry);
                            })
            .Message;
    });
}
