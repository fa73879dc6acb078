#include "instrumentpanel.h"

#include "ZoOrbilite.h"
#include "instrumentband.h"
#include "pollstring.h"
#include "uilog.h"

#include <QComboBox>

namespace {
constexpr int SerialWidth = 4;

// The serial edit at its full width: blanks stand where no digit was typed.
QString SerialFullText(const TMaskedEdit* edit) {
    return edit->text().leftJustified(SerialWidth, u' ', true);
}
} // namespace

// The change handlers, attached from the start. The type list changes only by the user's
// choice; selecting from code raises nothing.
void TInstrumentPanel::BindEvents() {
    InstTypeLink = THandlerLink([this] {
        return connect(InstTypeCB, &QComboBox::activated, this, &TInstrumentPanel::PollUpdate);
    });
    InstSerialLink = THandlerLink([this] {
        return connect(InstSerialME, &QLineEdit::textChanged, this, &TInstrumentPanel::PollUpdate);
    });
    DisplayReadingLink = THandlerLink([this] {
        return connect(DisplayRB, &QRadioButton::clicked, this, &TInstrumentPanel::PollUpdate);
    });
    StorageReadingLink = THandlerLink([this] {
        return connect(StorageRB, &QRadioButton::clicked, this, &TInstrumentPanel::PollUpdate);
    });
    for (THandlerLink* link : Links())
        link->Attach();

    connect(PollHelpImage, &TImage::Clicked, this, &TInstrumentPanel::HelpRequested);
}

QList<THandlerLink*> TInstrumentPanel::Links() {
    return {&InstTypeLink, &InstSerialLink, &DisplayReadingLink, &StorageReadingLink};
}

TReadingSource TInstrumentPanel::ChosenSource() const {
    if (DisplayRB->isChecked())
        return TReadingSource::Instant;
    if (StorageRB->isChecked())
        return TReadingSource::Sample;
    return TReadingSource::None;
}

// Both radio buttons unchecked takes their exclusivity off for a moment.
void TInstrumentPanel::ChooseSource(TReadingSource source) {
    for (QRadioButton* button : {DisplayRB, StorageRB})
        button->setAutoExclusive(false);
    DisplayRB->setChecked(source == TReadingSource::Instant);
    StorageRB->setChecked(source == TReadingSource::Sample);
    for (QRadioButton* button : {DisplayRB, StorageRB})
        button->setAutoExclusive(true);
}

void TInstrumentPanel::PollUpdate() {
    Box.PollString =
        BuildPollString(InstTypeCB->currentIndex(), SerialFullText(InstSerialME), ChosenSource());
    emit Edited();
}

void TInstrumentPanel::Clear() {
    InstTypeCB->setCurrentIndex(-1);
    InstSerialME->setText(QString());
    ChooseSource(TReadingSource::None);
}

// After a read the box holds the poll string exactly as the Orbilite sent it: the change
// handlers are detached while the controls show its parts.
void TInstrumentPanel::ShowPollString(const TInstrumentResult& result) {
    InstTypeCB->setCurrentIndex(result.TypeRow);
    InstSerialME->setText(result.InstrumentSerial);
    ChooseSource(result.Source);
}

void TInstrumentPanel::EnableEdits(bool enabled) {
    for (QWidget* edit :
         std::initializer_list<QWidget*>{InstTypeCB, InstSerialME, DisplayRB, StorageRB})
        edit->setEnabled(enabled);
    for (THandlerLink* link : Links())
        link->SetAttached(enabled);
}
