#pragma once

#include "bitbtn.h"
#include <QLabel>

#include "cleartime.h"
#include "handlerlink.h"
#include "maskededit.h"
#include "settingspanel.h"
#include "shape.h"
#include "valueorigins.h"

#include <QLineEdit>
#include <QList>
#include <QStringList>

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

    // A port was chosen: the six edits show `texts`, and with the handlers attached each
    // reaches the box; only a listed serial counts as given by the Orbilite.
    void ShowSelection(const TAdvancedEditTexts& texts, bool serialListed);
    // The identity step's outcome, as soon as it is known. After a failed identity read the
    // edits show "V", no serial and "abc", and the box holds what they show.
    void ShowIdentity(const TAdvancedResult& result);
    // What a read got: the poll rate and sustain time it read, and blank edits for those it
    // did not (failed, or not reached), so the band never shows an older read's value.
    void ShowReadValues(const TAdvancedResult& result);
    // The hold and clear time the last read got, until a port is chosen or a Save confirms
    // others (SustainSaved). When they differ, a note beside the sustain value shows the clear
    // time.
    const std::optional<THoldClear>& ReadHoldClear() const { return ReadSustain; }
    void SustainSaved(const THoldClear& saved);
    // Where each value Save would send came from.
    const TAdvancedOrigins& Origins() const { return ValueOrigins; }
    // What the band's Save would write but the edits do not show (a blank edit after a read
    // that failed, or one the user emptied): "identity", "poll rate", "sustain time".
    // Save must not send the box's older value for it.
    QStringList UnshownSaveValues() const;
    QString DisplayUpdateText() const;
    void SetDisplayUpdateText(const QString& text);
    // The period an instrument Read got from the instrument.
    void ShowDisplayUpdate(quint8 seconds);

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
    // `field` names the edit ("poll rate"), for a message about its text.
    void SettingEdited(bool stored, const QString& field);
    void CloseRequested();

private:
    void BindEvents();
    QList<THandlerLink*> DetachableLinks();
    // Greys every edit whose value was neither read from this Orbilite nor typed.
    void ShowOrigins();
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
    QLabel* SustainClearLabel;
    TBitBtn* AdvCloseBitBtn;
    QString SustainHint;

    void ShowClearTimeNote();
    std::optional<THoldClear> ReadSustain;

    TAdvancedOrigins ValueOrigins;
    THandlerLink SerialPrefixLink, SerialLink, SerialSuffixLink, PollRateLink, SustainLink,
        DisplayUpdateLink;
};
