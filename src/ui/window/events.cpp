/*
 * Routes the bands' signals to the window's handlers and joins the bands' controls into one tab
 * order. Both methods go through the band pointers directly, so all four bands must exist before
 * either runs.
 */
#include "advancedpanel.h"
#include "findpanel.h"
#include "helppanel.h"
#include "instrumentpanel.h"
#include "mainform.h"
#include "passwordcheck.h"
#include "triggerpanel.h"

// What the bands ask of the window.
void TMainForm::ConnectBands() {
    connect(Find, &TFindPanel::FindRequested, this, &TMainForm::FindPorts);
    connect(Find, &TFindPanel::PortSelected, this, &TMainForm::SelectPort);
    connect(Find, &TFindPanel::PasswordEdited, this, &TMainForm::ControlsUpdate);
    connect(Find, &TFindPanel::AdvancedRequested, this, &TMainForm::OpenAdvancedBand);
    connect(Find, &TFindPanel::SetPasswordRequested, this, &TMainForm::SetAdvancedPassword);
    connect(Find, &TFindPanel::CreditsRequested, this, &TMainForm::ShowCredits);

    connect(Advanced, &TAdvancedPanel::IdentityEdited, this, &TMainForm::FollowIdentityEdits);
    connect(Advanced, &TAdvancedPanel::SettingEdited, this, &TMainForm::AdvancedSettingEdited);
    // The signal hands over the clicked button, so that RunDeviceHandler can give it the focus
    // back after the run if it is enabled and visible by then.
    connect(Advanced, &TAdvancedPanel::ReadRequested, this, &TMainForm::ReadAdvanced);
    connect(Advanced, &TAdvancedPanel::SaveRequested, this, &TMainForm::SaveAdvanced);
    connect(Advanced, &TAdvancedPanel::CloseRequested, this, &TMainForm::CloseAdvancedBand);

    // True is only a request here: EnableReadSave still keeps the buttons off while IsBusy()
    // holds, so an edit during a running operation cannot free them.
    const auto enableReadSave = [this] { EnableReadSave(true); };
    connect(Instrument, &TInstrumentPanel::Edited, this, enableReadSave);
    connect(Instrument, &TInstrumentPanel::ReadRequested, this, &TMainForm::ReadInstrument);
    connect(Instrument, &TInstrumentPanel::SaveRequested, this, &TMainForm::SaveInstrument);

    connect(Trigger, &TTriggerPanel::Edited, this, enableReadSave);
    connect(Trigger, &TTriggerPanel::ReadRequested, this, &TMainForm::ReadTrigger);
    connect(Trigger, &TTriggerPanel::SaveRequested, this, &TMainForm::SaveTrigger);

    using TTopic = THelpPanel::TTopic;
    // Help is reached through the captured this when the signal fires, not when the connection is
    // made.
    connect(Find, &TFindPanel::HelpRequested, this, [this] { Help->Toggle(TTopic::Find, Find); });
    connect(Instrument, &TInstrumentPanel::HelpRequested, this,
            [this] { Help->Toggle(TTopic::Instrument, Instrument); });
    connect(Trigger, &TTriggerPanel::HelpRequested, this,
            [this] { Help->Toggle(TTopic::Trigger, Trigger); });
}

// Find band, then each band's edits and buttons in their own order.
void TMainForm::SetTabOrders() {
    const QList<QWidget*> order =
        Find->TabOrder() + Advanced->TabOrder() + Instrument->TabOrder() + Trigger->TabOrder();
    // Each call puts the second widget behind the first, so pairs go front to back: A, B, C gives
    // A-B, then B-C.
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}
