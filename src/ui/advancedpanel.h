#pragma once

#include "handlerlink.h"
#include "settingspanel.h"

#include <QList>

class TZoOrbilite;
struct TAdvancedEditTexts;
struct TAdvancedResult;

// The advanced band, hidden at start: the Orbilite's identity, poll rate, the instrument's
// display update and the sustain time, with Read, Save and Close. Its edits carry their
// values into the box as they change.
class TAdvancedPanel : public TSettingsPanel {
    Q_OBJECT
public:
    TAdvancedPanel(TZoOrbilite& box, QWidget* parent);

    // The six edits show `texts`; with the handlers attached, each change reaches the box.
    void ShowTexts(const TAdvancedEditTexts& texts);
    // The identity step's outcome, as soon as it is known.
    void ShowIdentity(const TAdvancedResult& result);
    // The poll rate and sustain time a read reached (empty where it failed).
    void ShowReadValues(const TAdvancedResult& result);
    QString DisplayUpdateText() const;
    void SetDisplayUpdateText(const QString& text);

    void EnableRead(bool enabled);
    void EnableSave(bool enabled);
    // The six edits, and the change handlers of all but the display update, which the
    // instrument band's Save writes through.
    void EnableEdits(bool enabled);
    // The display update edit alone, which the instrument band's handlers disable too.
    void EnableDisplayUpdate(bool enabled);
    // Whether the change handlers that EnableEdits detaches are attached.
    bool EditHandlersAttached() const;
    bool DisplayUpdateHandlerAttached() const { return DisplayUpdateLink.Attached(); }

    QList<QWidget*> TabOrder() const;

signals:
    // The type or serial changed: every band's buttons follow.
    void IdentityEdited();
    // Another edit changed; `stored` is false when the box refused the value.
    void SettingEdited(bool stored);
    void CloseRequested();

private:
    void BindEvents();
    QList<THandlerLink*> DetachableLinks();
    void SerialPrefixEditChange();
    void SerialMEChange();
    void SerialSuffixEditChange();
    void PollRateMEChange();
    void DisplayUpdateMEChange();
    void SustainMEChange();

    TZoOrbilite& Box;
    TShape* AdvBGShape;
    QLabel* SerialLabel;
    QLineEdit* SerialPrefixEdit;
    TMaskedEdit* SerialME;
    QLineEdit* SerialSuffixEdit;
    QLabel* PollRateLabel;
    TMaskedEdit* PollRateME;
    QLabel* PollRateSecLabel;
    QLabel* DisplayUpdateLabel;
    TMaskedEdit* DisplayUpdateME;
    QLabel* DisplaySecLabel;
    QLabel* SustainLabel;
    TMaskedEdit* SustainME;
    QLabel* SustainSecLabel;
    TBitBtn* AdvCloseBitBtn;

    THandlerLink SerialPrefixLink, SerialLink, SerialSuffixLink, PollRateLink, SustainLink,
        DisplayUpdateLink;
};
