#include "ZoOrbilite.h"
#include "mainform.h"
#include "messages.h"
#include "messagesink.h"
#include "porterrortext.h"
#include "predicates.h"
#include "uilog.h"

// Read and Save buttons follow what Box holds. While Find or a device handler runs, they
// stay disabled whatever other handlers ask, until the running one re-enables them.
void TMainForm::EnableReadSave(bool enabled) {
    const bool on = enabled && !Busy;
    AdvReadBitBtn->setEnabled(on);
    AdvSaveBitBtn->setEnabled(on && AdvancedValuesValid(*Box));
    const bool identity = on && HasBoxIdentity(*Box);
    PollReadBitBtn->setEnabled(identity);
    const bool pollString = identity && PollStringValid(*Box);
    PollSaveBitBtn->setEnabled(pollString);
    TrigReadBitBtn->setEnabled(pollString);
    TrigSaveBitBtn->setEnabled(pollString && TriggerLevelsValid(*Box));
}

void TMainForm::EnableFind(bool enabled) {
    FindBitBtn->setEnabled(enabled);
    PortsLB->setEnabled(enabled);
    IndicPanel->setVisible(!enabled);
}

void TMainForm::EnableAdvancedEdits(bool enabled) {
    for (QWidget* edit : std::initializer_list<QWidget*>{
             SerialPrefixEdit, SerialME, SerialSuffixEdit, PollRateME, DisplayUpdateME, SustainME})
        edit->setEnabled(enabled);
    // DisplayUpdateME keeps its handler: the instrument band's Save writes into it.
    for (THandlerLink* link : {&Handlers.SerialPrefix, &Handlers.Serial, &Handlers.SerialSuffix,
                               &Handlers.PollRate, &Handlers.Sustain})
        link->SetAttached(enabled);
}

void TMainForm::EnablePollEdits(bool enabled) {
    for (QWidget* edit : std::initializer_list<QWidget*>{DisplayUpdateME, InstTypeCB, InstSerialME,
                                                         DisplayRB, StorageRB})
        edit->setEnabled(enabled);
    for (THandlerLink* link : {&Handlers.InstType, &Handlers.InstSerial, &Handlers.DisplayReading,
                               &Handlers.StorageReading})
        link->SetAttached(enabled);
}

void TMainForm::EnableTriggerEdits(bool enabled) {
    WarningEdit->setEnabled(enabled);
    AlertEdit->setEnabled(enabled);
    ChannelPanel->setEnabled(enabled);
    for (THandlerLink* link : {&Handlers.Warning, &Handlers.Alert, &Handlers.Channel})
        link->SetAttached(enabled);
}

void TMainForm::ClearLevelEdit(QLineEdit* edit) {
    if (!edit->text().isEmpty()) {
        edit->clear();
        return;
    }
    if (edit == WarningEdit && Handlers.Warning.Attached())
        WarningEditChange();
    else if (edit == AlertEdit && Handlers.Alert.Attached())
        AlertEditChange();
}

void TMainForm::ReportMessage(const QString& text) {
    if (IsSilentMessage(text))
        return;
    const QString shown = DisplayedMessage(text);
    LogShownMessage(shown);
    Sink.ShowMessage(shown);
}

bool TMainForm::RunDeviceHandler(TBand band, QAbstractButton* clicked,
                                 const std::function<QString()>& work) {
    if (Busy)
        return false;
    Busy = true;
    EnableReadSave(false);
    EnableFind(false);
    if (band == TBand::Advanced)
        EnableAdvancedEdits(false);
    else
        EnablePollEdits(false);
    if (band == TBand::Trigger)
        EnableTriggerEdits(false);

    QString message;
    try {
        message = work();
    } catch (const EPortError& error) {
        message = PortErrorText(error);
    }

    Box->ClosePort();
    if (band == TBand::Trigger)
        EnableTriggerEdits(true);
    if (band == TBand::Advanced)
        EnableAdvancedEdits(true);
    else
        EnablePollEdits(true);
    EnableFind(true);
    Busy = false;
    EnableReadSave(true);
    if (clicked && clicked->isEnabled() && clicked->isVisible())
        clicked->setFocus();
    if (CloseRequested)
        LogShownMessage(QStringLiteral("(not shown: the window is closing) ") + message);
    else
        ReportMessage(message);
    EndBusy();
    return true;
}
