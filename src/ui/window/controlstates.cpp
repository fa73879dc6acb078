#include "ZoOrbilite.h"
#include "advancedpanel.h"
#include "answerwatch.h"
#include "enablingrules.h"
#include "findpanel.h"
#include "instrumentpanel.h"
#include "mainform.h"
#include "messages.h"
#include "messagesink.h"
#include "operationbox.h"
#include "operationgate.h"
#include "porterrortext.h"
#include "predicates.h"
#include "triggerpanel.h"
#include "uilog.h"

#include <QTime>

namespace {
QString Listed(const QStringList& names) {
    if (names.size() < 2)
        return names.join(QString());
    return names.mid(0, names.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") +
           names.last();
}
} // namespace

// Read and Save buttons follow what Box holds, each disabled one telling why. While Find or a
// device handler runs, they stay disabled whatever other handlers ask, until the running one
// re-enables them.
void TMainForm::EnableReadSave(bool enabled) {
    const bool on = enabled && !IsBusy();
    // Outside an operation only the identity edits switch every button off: for values that
    // are not valid.
    QString off = WhyNot({TRule::Idle, TRule::AdvancedValues}, *Box, IsBusy());
    if (off.isEmpty())
        off = QStringLiteral("Not available now.");
    if (!on) {
        for (TSettingsPanel* band :
             std::initializer_list<TSettingsPanel*>{Advanced, Instrument, Trigger})
            band->EnableButtons(off, off);
        return;
    }
    Advanced->EnableButtons(QString(), AdvancedSaveBlock());
    Instrument->EnableButtons(WhyDisabled(TButton::InstrumentRead, *Box, false),
                              WhyDisabled(TButton::InstrumentSave, *Box, false));
    Trigger->EnableButtons(WhyDisabled(TButton::TriggerRead, *Box, false),
                           WhyDisabled(TButton::TriggerSave, *Box, false));
}

// The identity edits decide every band's buttons; the advanced band's Read stays usable
// whatever they hold (reading the identity does not depend on knowing it).
void TMainForm::FollowIdentityEdits() {
    EnableReadSave(AdvancedValuesValid(*Box));
    Advanced->EnableRead(WhyDisabled(TButton::AdvancedRead, *Box, IsBusy()));
}

// The advanced band's other edits decide only its Save.
void TMainForm::AdvancedSettingEdited(bool stored, const QString& field) {
    if (IsBusy())
        Advanced->EnableSave(WhyNot({TRule::Idle}, *Box, true));
    else if (!stored)
        Advanced->EnableSave(
            QStringLiteral("Type the %1 as a whole number of seconds.").arg(field));
    else
        Advanced->EnableSave(AdvancedSaveBlock());
}

// Save writes the box's values, so each must be one the band shows and one the Orbilite gave
// in this session or the user typed.
QString TMainForm::AdvancedSaveBlock() const {
    const QString problem = WhyNot({TRule::AdvancedValues}, *Box);
    if (!problem.isEmpty())
        return problem;
    QStringList missing = Advanced->Origins().Unchosen();
    for (const QString& unshown : Advanced->UnshownSaveValues())
        if (!missing.contains(unshown))
            missing.append(unshown);
    if (missing.isEmpty())
        return {};
    // The poll rate's second value is never shown, so it can only be read.
    const QString readOnly = QStringLiteral("poll rate's second value");
    const bool lacksReadOnly = missing.removeAll(readOnly) > 0;
    QStringList parts;
    if (!missing.isEmpty())
        parts << QStringLiteral("the %1 %2 not been read from this Orbilite or typed")
                     .arg(Listed(missing),
                          missing.size() == 1 ? QStringLiteral("has") : QStringLiteral("have"));
    if (lacksReadOnly)
        parts << QStringLiteral("the %1 has not been read from this Orbilite (it cannot be typed)")
                     .arg(readOnly);
    return QStringLiteral("Read the band first: %1.").arg(parts.join(QStringLiteral(", and ")));
}

void TMainForm::EnableFind(bool enabled) {
    Find->EnableSearch(enabled);
}

void TMainForm::EnableAdvancedEdits(bool enabled) {
    Advanced->EnableEdits(enabled);
}

// The display update edit belongs to both the advanced and the instrument group.
void TMainForm::EnablePollEdits(bool enabled) {
    Advanced->EnableDisplayUpdate(enabled);
    Instrument->EnableEdits(enabled);
}

void TMainForm::EnableTriggerEdits(bool enabled) {
    Trigger->EnableEdits(enabled);
}

bool TMainForm::UnderCover(const QWidget* control) const {
    return Advanced->Covers(control) || Instrument->Covers(control) || Trigger->Covers(control);
}

void TMainForm::ReportMessage(const QString& text) {
    if (text.isEmpty())
        return;
    const QString shown = DisplayedMessage(text);
    LogShownMessage(shown);
    Sink.ShowMessage(shown);
}

bool TMainForm::RunDeviceHandler(TBand band, QAbstractButton* clicked, const QString& step,
                                 const std::function<TOutcome(TOperationBox&)>& work) {
    const bool all = band == TBand::Records;
    // The band's edit groups, disabled in this order and enabled in the reverse one.
    QList<void (TMainForm::*)(bool)> groups;
    if (band == TBand::Advanced || all)
        groups.append(&TMainForm::EnableAdvancedEdits);
    if (band != TBand::Advanced)
        groups.append(&TMainForm::EnablePollEdits);
    if (band == TBand::Trigger || all)
        groups.append(&TMainForm::EnableTriggerEdits);
    const auto enableEdits = [this, groups](bool enabled) {
        for (qsizetype i = 0; i < groups.size(); ++i)
            (this->*groups[enabled ? groups.size() - 1 - i : i])(enabled);
    };
    TOutcome outcome;
    TBusyFrame frame;
    frame.Step = step;
    frame.Begin = [this, enableEdits] {
        EnableReadSave(false);
        EnableFind(false);
        enableEdits(false);
    };
    frame.Work = [this, &work, &outcome] {
        TOperationBox operation(*Box);
        auto* watch = new TAnswerWatch(operation.Work()); // ends with the operation's copy
        connect(watch, &TAnswerWatch::NoAnswerYetChanged, this,
                [this](bool holds) { Gate->ShowHint(holds ? NoAnswerYetText() : QString()); });
        outcome = work(operation);
    };
    frame.Failed = [&outcome](const QString& failure) { outcome = {failure, false}; };
    frame.Finish = [this, enableEdits] {
        Box->ClosePort();
        enableEdits(true);
        EnableFind(true);
    };
    frame.Ended = [this, clicked, &outcome] {
        if (outcome.Success && outcome.Message.isEmpty() && !outcome.Done.isEmpty())
            Gate->ShowOutcome(
                QStringLiteral("%1 at %2")
                    .arg(outcome.Done, QTime::currentTime().toString(QStringLiteral("HH:mm:ss"))));
        EnableReadSave(true);
        if (clicked && clicked->isEnabled() && clicked->isVisible())
            clicked->setFocus();
        // A failure is shown even when the window is about to close: the user must know that
        // the box was not (or not wholly) written.
        if (Gate->CloseRequested() && outcome.Success)
            LogShownMessage(QStringLiteral("(not shown: the window is closing) ") +
                            outcome.Message);
        else
            ReportMessage(outcome.Message);
    };
    return Gate->Run(frame);
}
