#include "ZoOrbilite.h"
#include "instrumentband.h"
#include "mainform.h"
#include "pollstring.h"
#include "startvalues.h"

// The instrument band: the poll string from its controls, and its Read and Save.

namespace {
constexpr int SerialWidth = 4;

TReadingSource ChosenSource(const TMainForm& form) {
    if (form.DisplayRB->isChecked())
        return TReadingSource::Instant;
    if (form.StorageRB->isChecked())
        return TReadingSource::Sample;
    return TReadingSource::None;
}

// Both radio buttons unchecked takes their exclusivity off for a moment.
void ChooseSource(TMainForm& form, TReadingSource source) {
    for (QRadioButton* button : {form.DisplayRB, form.StorageRB})
        button->setAutoExclusive(false);
    form.DisplayRB->setChecked(source == TReadingSource::Instant);
    form.StorageRB->setChecked(source == TReadingSource::Sample);
    for (QRadioButton* button : {form.DisplayRB, form.StorageRB})
        button->setAutoExclusive(true);
}

// The serial edit at its full width: blanks stand where no digit was typed.
QString SerialFullText(const TMaskedEdit* edit) {
    return edit->text().leftJustified(SerialWidth, u' ', true);
}

void ShowPollString(TMainForm& form, const TInstrumentResult& result) {
    form.InstTypeCB->setCurrentIndex(result.TypeRow);
    form.InstSerialME->setText(result.InstrumentSerial);
    ChooseSource(form, result.Source);
}
} // namespace

void TMainForm::PollUpdate() {
    Box->PollString = BuildPollString(InstTypeCB->currentIndex(), SerialFullText(InstSerialME),
                                      ChosenSource(*this));
    EnableReadSave(true);
}

// After a read the box holds the poll string exactly as the Orbilite sent it: PollUpdate is
// detached while the controls show its parts.
void TMainForm::PollReadBitBtnClick() {
    RunDeviceHandler(TBand::Poll, PollReadBitBtn, [this] {
        const TInstrumentResult result = InstrumentRead(*Box);
        if (result.PollString == TStep::Done)
            ShowPollString(*this, result);
        return result.Message;
    });
}

// The display update goes back to "15" through its edit, whose change handler stays
// attached and carries the value into the box.
void TMainForm::PollSaveBitBtnClick() {
    RunDeviceHandler(TBand::Poll, PollSaveBitBtn, [this] {
        return InstrumentSave(*Box, DisplayUpdateME->text(),
                              [this](const TInstrumentResult& sofar) {
                                  if (sofar.DisplayUpdateDefaulted)
                                      DisplayUpdateME->setText(QString::number(StartDisplayUpdate));
                              })
            .Message;
    });
}
