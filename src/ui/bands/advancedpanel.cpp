#include "advancedpanel.h"

#include "ZoOrbilite.h"
#include "advancedband.h"
#include "advancededits.h"
#include "startvalues.h"
#include "uilog.h"

#include <QApplication>

namespace {
// What a number edit shows for a value read from the Orbilite, or nothing for a failed read.
QString ReadValueText(TStep step, quint16 value) {
    return step == TStep::Done ? QString::number(value) : QString();
}

const QColor UnreadTextColour(0x80, 0x80, 0x80);

// A value this Orbilite did not give and nobody typed shows grey, and a screen reader says so;
// the edit keeps its place, size and text.
void ShowOrigin(QLineEdit* edit, TOrigin origin) {
    const bool unread = ShownAsUnread(origin);
    QPalette palette = edit->palette();
    const QColor text = unread
                            ? UnreadTextColour
                            : QApplication::palette(edit).color(QPalette::Active, QPalette::Text);
    palette.setColor(QPalette::Active, QPalette::Text, text);
    palette.setColor(QPalette::Inactive, QPalette::Text, text);
    edit->setPalette(palette);
    edit->setAccessibleDescription(unread ? edit->toolTip() +
                                                QStringLiteral(" (not read from this Orbilite)")
                                          : edit->toolTip());
}
} // namespace

void TAdvancedPanel::ShowOrigins() {
    ShowOrigin(SerialPrefixEdit, ValueOrigins.Identity);
    ShowOrigin(SerialME, ValueOrigins.Identity);
    ShowOrigin(SerialSuffixEdit, ValueOrigins.Suffix);
    ShowOrigin(PollRateME, ValueOrigins.PollRate);
    ShowOrigin(DisplayUpdateME, ValueOrigins.DisplayUpdate);
    ShowOrigin(SustainME, ValueOrigins.Sustain);
}

// The change handlers, attached from the start.
void TAdvancedPanel::BindEvents() {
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
    DisplayUpdateLink.Attach();

    LogClicks(AdvCloseBitBtn);
    connect(AdvCloseBitBtn, &QAbstractButton::clicked, this, &TAdvancedPanel::CloseRequested);
}

QList<THandlerLink*> TAdvancedPanel::DetachableLinks() {
    return {&SerialPrefixLink, &SerialLink, &SerialSuffixLink, &PollRateLink, &SustainLink};
}

// The change handlers run for what the user types (device handlers detach them while they
// fill the edits): each value they store counts as typed. The identity edits decide every
// band's buttons.
void TAdvancedPanel::SerialPrefixEditChange() {
    StoreTypeText(Box, SerialPrefixEdit->text());
    ValueOrigins.Identity = TOrigin::Typed;
    ShowOrigins();
    emit IdentityEdited();
}

void TAdvancedPanel::SerialMEChange() {
    StoreSerialText(Box, SerialME->text());
    ValueOrigins.Identity = TOrigin::Typed;
    ShowOrigins();
    emit IdentityEdited();
}

// The other edits decide only this band's Save.
void TAdvancedPanel::SerialSuffixEditChange() {
    StoreSuffixText(Box, SerialSuffixEdit->text());
    ValueOrigins.Suffix = TOrigin::Typed;
    ShowOrigins();
    emit SettingEdited(true, QStringLiteral("suffix"));
}

void TAdvancedPanel::PollRateMEChange() {
    const bool stored = StorePollRateText(Box, PollRateME->text());
    if (stored)
        ValueOrigins.PollRate = TOrigin::Typed;
    ShowOrigins();
    emit SettingEdited(stored, QStringLiteral("poll rate"));
}

// Never detached: the device handlers' own texts mark their origin after setting them.
void TAdvancedPanel::DisplayUpdateMEChange() {
    // A blank is typed too: the instrument Save then resets the period to its default.
    ValueOrigins.DisplayUpdate = TOrigin::Typed;
    ShowOrigins();
    emit SettingEdited(StoreDisplayUpdateText(Box, DisplayUpdateME->text()),
                       QStringLiteral("display update"));
}

void TAdvancedPanel::SustainMEChange() {
    const bool stored = StoreSustainText(Box, SustainME->text());
    if (stored)
        ValueOrigins.Sustain = TOrigin::Typed;
    ShowOrigins();
    emit SettingEdited(stored, QStringLiteral("sustain time"));
}

void TAdvancedPanel::ShowSelection(const TAdvancedEditTexts& texts, bool serialListed) {
    SerialPrefixEdit->setText(texts.Prefix);
    SerialME->setText(texts.Serial);
    SerialSuffixEdit->setText(texts.Suffix);
    PollRateME->setText(texts.PollRate);
    DisplayUpdateME->setText(texts.DisplayUpdate);
    SustainME->setText(texts.Sustain);
    ValueOrigins.Selected(serialListed);
    ReadSustain.reset();
    ShowClearTimeNote();
    ShowOrigins();
}

// The reset texts go into the box as well: Save and the other bands address with what the
// band shows, never with an identity the failed read left behind it.
void TAdvancedPanel::ShowIdentity(const TAdvancedResult& result) {
    if (result.Identity == TStep::Failed) {
        const TIdentityEditTexts reset = IdentityResetTexts();
        SerialPrefixEdit->setText(reset.Prefix);
        SerialME->setText(reset.Serial);
        SerialSuffixEdit->setText(reset.Suffix);
        StoreTypeText(Box, reset.Prefix);
        StoreSerialText(Box, reset.Serial);
        StoreSuffixText(Box, reset.Suffix);
        return;
    }
    if (result.Identity != TStep::Done)
        return;
    SerialME->setText(Box.Serial);
    SerialSuffixEdit->setText(Box.Suffix);
    SerialPrefixEdit->setText(PrefixTextOf(Box.InstType));
}

// A port that could not be opened taught nothing: the band stays as it was.
void TAdvancedPanel::ShowReadValues(const TAdvancedResult& result) {
    if (!result.PortOpened)
        return;
    PollRateME->setText(ReadValueText(result.PollRate, Box.PollRate));
    SustainME->setText(ReadValueText(result.Sustain, Box.HoldTime));
    ValueOrigins.Read(result);
    ReadSustain.reset();
    if (result.Sustain == TStep::Done)
        ReadSustain = THoldClear{Box.HoldTime, Box.ClearTime};
    ShowClearTimeNote();
    ShowOrigins();
}

void TAdvancedPanel::SustainSaved(const THoldClear& saved) {
    ReadSustain = saved;
    ShowClearTimeNote();
    ShowOrigins();
}

// The note takes the room right of the sustain value, so nothing else moves.
void TAdvancedPanel::ShowClearTimeNote() {
    const QString note = ClearTimeNote(ReadSustain);
    const QString hint = ClearTimeHint(ReadSustain);
    SustainClearLabel->setText(note);
    SustainClearLabel->adjustSize();
    SustainClearLabel->setToolTip(hint);
    SustainClearLabel->setVisible(!note.isEmpty());
    SustainME->setToolTip(hint.isEmpty() ? SustainHint
                                         : SustainHint + QStringLiteral("\n\n") + hint);
}

QString TAdvancedPanel::DisplayUpdateText() const {
    return DisplayUpdateME->text();
}

void TAdvancedPanel::SetDisplayUpdateText(const QString& text) {
    DisplayUpdateME->setText(text);
}

void TAdvancedPanel::ShowDisplayUpdate(quint8 seconds) {
    DisplayUpdateME->setText(QString::number(seconds));
    ValueOrigins.DisplayUpdate = TOrigin::Read;
    ShowOrigins();
}

void TAdvancedPanel::EnableEdits(bool enabled) {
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
    return SerialLink.Attached();
}

QStringList TAdvancedPanel::UnshownSaveValues() const {
    QStringList unshown;
    if (SerialME->text().trimmed().isEmpty())
        unshown << QStringLiteral("identity");
    if (PollRateME->text().trimmed().isEmpty())
        unshown << QStringLiteral("poll rate");
    if (SustainME->text().trimmed().isEmpty())
        unshown << QStringLiteral("sustain time");
    return unshown;
}
