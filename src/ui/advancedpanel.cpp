/*
 * Carries text between the advanced band's six edits and the box. Each edit has a THandlerLink
 * that connects its textChanged to a handler, which stores the text in the box and then emits
 * IdentityEdited or SettingEdited. The Show methods go the other way and fill the edits; as
 * setText emits textChanged too, a changed text also runs the handler while its link is attached.
 * EnableEdits switches the edits and five of the links together, which decides whether filled-in
 * texts are stored.
 */
#include "advancedpanel.h"

#include "ZoOrbilite.h"
#include "advancedband.h"
#include "advancededits.h"
#include "startvalues.h"
#include "uilog.h"

namespace {
// What a number edit shows for a value read from the Orbilite, or nothing for a failed read.
QString ReadValueText(TStep step, quint16 value) {
    return step == TStep::Done ? QString::number(value) : QString();
}
} // namespace

// The change handlers, attached from the start.
void TAdvancedPanel::BindEvents() {
    // The link keeps this function and may run it after BindEvents has returned, so edit and
    // handler are captured by value.
    const auto onText = [this](QLineEdit* edit, void (TAdvancedPanel::*handler)()) {
        return THandlerLink([this, edit, handler] {
            return connect(edit, &QLineEdit::textChanged, this, handler);
        });
    };
    SerialPrefixLink = onText(SerialPrefixEdit, &TAdvancedPanel::SerialPrefixEditChange);
    SerialLink = onText(SerialME, &TAdvancedPanel::SerialMEChange);
    SerialSuffixLink = onText(SerialSuffixEdit, &TAdvancedPanel::SerialSuffixEditChange);
    PollRateLink = onText(PollRateME, &TAdvancedPanel::PollRateMEChange);
    SustainLink = onText(SustainME, &TAdvancedPanel::SustainMEChange);
    DisplayUpdateLink = onText(DisplayUpdateME, &TAdvancedPanel::DisplayUpdateMEChange);
    for (THandlerLink* link : DetachableLinks())
        link->Attach();
    // Attached on its own because DetachableLinks leaves it out, so EnableEdits(false) disables
    // this edit but keeps its handler.
    DisplayUpdateLink.Attach();

    LogClicks(AdvCloseBitBtn);
    connect(AdvCloseBitBtn, &QAbstractButton::clicked, this, &TAdvancedPanel::CloseRequested);
}

QList<THandlerLink*> TAdvancedPanel::DetachableLinks() {
    return {&SerialPrefixLink, &SerialLink, &SerialSuffixLink, &PollRateLink, &SustainLink};
}

// The identity edits decide every band's buttons.
void TAdvancedPanel::SerialPrefixEditChange() {
    // Stored before the signal, so a directly connected slot already finds the new type in the
    // box.
    StoreTypeText(Box, SerialPrefixEdit->text());
    emit IdentityEdited();
}

void TAdvancedPanel::SerialMEChange() {
    StoreSerialText(Box, SerialME->text());
    emit IdentityEdited();
}

// The other edits decide only this band's Save.
void TAdvancedPanel::SerialSuffixEditChange() {
    StoreSuffixText(Box, SerialSuffixEdit->text());
    // Sends true for any text, while the number edits pass on what their store function returned.
    emit SettingEdited(true);
}

void TAdvancedPanel::PollRateMEChange() {
    emit SettingEdited(StorePollRateText(Box, PollRateME->text()));
}

void TAdvancedPanel::DisplayUpdateMEChange() {
    emit SettingEdited(StoreDisplayUpdateText(Box, DisplayUpdateME->text()));
}

void TAdvancedPanel::SustainMEChange() {
    emit SettingEdited(StoreSustainText(Box, SustainME->text()));
}

void TAdvancedPanel::ShowTexts(const TAdvancedEditTexts& texts) {
    SerialPrefixEdit->setText(texts.Prefix);
    SerialME->setText(texts.Serial);
    SerialSuffixEdit->setText(texts.Suffix);
    PollRateME->setText(texts.PollRate);
    DisplayUpdateME->setText(texts.DisplayUpdate);
    SustainME->setText(texts.Sustain);
}

void TAdvancedPanel::ShowIdentity(const TAdvancedResult& result) {
    if (result.Identity == TStep::Failed) {
        const TIdentityEditTexts reset = IdentityResetTexts();
        SerialPrefixEdit->setText(reset.Prefix);
        SerialME->setText(reset.Serial);
        SerialSuffixEdit->setText(reset.Suffix);
        return;
    }
    if (result.Identity != TStep::Done)
        return;
    SerialME->setText(Box.Serial);
    SerialSuffixEdit->setText(Box.Suffix);
    SerialPrefixEdit->setText(PrefixTextOf(Box.InstType));
}

void TAdvancedPanel::ShowReadValues(const TAdvancedResult& result) {
    // Done with 10 shows "10", Failed blanks the edit, and NotReached keeps the old text.
    if (result.PollRate != TStep::NotReached)
        PollRateME->setText(ReadValueText(result.PollRate, Box.PollRate));
    if (result.Sustain != TStep::NotReached)
        SustainME->setText(ReadValueText(result.Sustain, Box.HoldTime));
}

QString TAdvancedPanel::DisplayUpdateText() const {
    return DisplayUpdateME->text();
}

void TAdvancedPanel::SetDisplayUpdateText(const QString& text) {
    // This edit's link stays attached, so a new text set here is also stored in the box and emits
    // SettingEdited.
    DisplayUpdateME->setText(text);
}

void TAdvancedPanel::EnableRead(bool enabled) {
    ReadButton->setEnabled(enabled);
}

void TAdvancedPanel::EnableSave(bool enabled) {
    SaveButton->setEnabled(enabled);
}

void TAdvancedPanel::EnableEdits(bool enabled) {
    // The element type is spelled out because the pointers differ in type and a bare list could
    // not be deduced.
    for (QWidget* edit : std::initializer_list<QWidget*>{
             SerialPrefixEdit, SerialME, SerialSuffixEdit, PollRateME, DisplayUpdateME, SustainME})
        edit->setEnabled(enabled);
    for (THandlerLink* link : DetachableLinks())
        link->SetAttached(enabled);
}

void TAdvancedPanel::EnableDisplayUpdate(bool enabled) {
    DisplayUpdateME->setEnabled(enabled);
}

bool TAdvancedPanel::EditHandlersAttached() const {
    // SerialLink speaks for all five, as BindEvents and EnableEdits switch them together.
    return SerialLink.Attached();
}
