#pragma once

#include "advancedpassword.h"
#include "handlerlink.h"
#include "widgets.h"

#include <QComboBox>
#include <QTimer>
#include <QWidget>
#include <functional>

class TZoOrbilite;
class TMessageSink;
class EPortError;

// The one window: the find band, the advanced band (hidden at start), the instrument and
// trigger bands, and the floating help panel. Every control is a member named as its
// objectName. Handlers of the three settings bands live in advancedhandlers.cpp,
// pollhandlers.cpp and triggerhandlers.cpp.
class TMainForm : public QWidget {
    Q_OBJECT
public:
    static constexpr int ClientWidth = 476;
    static constexpr int StartClientHeight = 349;

    TMainForm(const TAdvancedPassword& password, TMessageSink& sink, QWidget* parent = nullptr);
    ~TMainForm() override;

    // The Orbilite every band works on; its Port names the chosen port (empty: none).
    TZoOrbilite* Box = nullptr;
    // Name of the help image whose text the help panel shows; empty while it is hidden.
    QString ActiveHelpName;
    // The busy indicator's step counter: 0 at start, never reset.
    int IndicStep = 0;

    // The window-wide busy flag: set while Find or a device handler runs.
    bool IsBusy() const { return Busy; }
    bool AdvancedSetupUsable() const { return AdvancedPassword.Usable(); }

    // ---- Find band
    TPanel* FindPanel;
    TBitBtn* FindBitBtn;
    TPanel* IndicPanel;
    TShape* IndicBaseShape;
    TShape* IndicSliderShape;
    TImage* FindHelpImage;
    TUrlLabel* CreditOvcURL;
    TPortsListBox* PortsLB;
    TBitBtn* AdvancedBitBtn;
    QLabel* AdvPassLabel;
    QLineEdit* AdvPassEdit;
    QTimer* IndicTimer;

    // ---- Advanced band
    TPanel* AdvancedPanel;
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
    TBitBtn* AdvReadBitBtn;
    TBitBtn* AdvSaveBitBtn;
    TBitBtn* AdvCloseBitBtn;
    TPanel* AdvCoverPanel;
    TShape* AdvCoverShape;
    QLabel* AdvCoverLabel;

    // ---- Instrument band
    TPanel* PollStringPanel;
    QLabel* InstLabel;
    QComboBox* InstTypeCB;
    TMaskedEdit* InstSerialME;
    QLabel* ReadingsLabel;
    QRadioButton* DisplayRB;
    QRadioButton* StorageRB;
    TImage* PollHelpImage;
    TBitBtn* PollReadBitBtn;
    TBitBtn* PollSaveBitBtn;
    TPanel* PollCoverPanel;
    TShape* PollCoverShape;
    QLabel* PollCoverLabel;

    // ---- Trigger band
    TPanel* TriggerPanel;
    TShape* OKBand;
    TShape* WarningBand;
    TShape* AlertBand;
    TShape* WarningMarker;
    TShape* AlertMarker;
    QLineEdit* WarningEdit;
    QLineEdit* AlertEdit;
    QLabel* UnitsLabel;
    TImage* TriggerHelpImage;
    QLabel* ChannelLabel;
    TPanel* ChannelPanel;
    TRadioGroup* ChannelRG;
    TBitBtn* TrigReadBitBtn;
    TBitBtn* TrigSaveBitBtn;
    TPanel* TriggerCoverPanel;
    TShape* TriggerCoverShape;
    QLabel* TriggerCoverLabel;

    // ---- Help panel
    TPanel* HelpPanel;
    TClickLabel* HelpLabel;
    TClickLabel* HelpLinkLabel;
    TClickLabel* HelpAfterLabel;
    TUrlLabel* DownloadsOvcURL;
    TImage* HelpCloseImage;

    // ---- Start-up and the password gate
    void ControlsUpdate();
    void AdvBitBtnClick();
    void AdvCloseBitBtnClick();
    void AdvPassEditEnter();
    void AdvPassEditExit();

    // ---- Control states and messages
    void EnableReadSave(bool enabled);
    void EnableFind(bool enabled);
    void EnableAdvancedEdits(bool enabled);
    void EnablePollEdits(bool enabled);
    void EnableTriggerEdits(bool enabled);
    // Shows the text through the message sink, except an empty text and the two silent
    // trigger-read failures.
    void ReportMessage(const QString& text);
    void IndicTimerTimer();

    // Which band a device handler fills: decides the edit groups it disables.
    enum class TBand { Advanced, Poll, Trigger };
    // Runs a Read or Save in the calling order every device handler follows: disables the
    // buttons, Find and the band's edits (with their change handlers), runs `work`, closes
    // the port, re-enables in reverse order, gives the focus back to `clicked` and reports
    // the one message `work` returned (a port error raised by `work` becomes its text).
    // Refused, returning false, while Find or another device handler runs.
    bool RunDeviceHandler(TBand band, QAbstractButton* clicked,
                          const std::function<QString()>& work);

    // ---- Find and select
    void FindBitBtnClick();
    void PortsLBClick();
    QString SelectedPortName() const; // empty when nothing is selected
    QString SelectedBoxSerial() const;
    // Replaces the selected entry's text (after the identity was read or written), keeping
    // the entry's port; does not count as a selection.
    void RewriteSelectedEntry(const QString& text);

    // ---- Help panel and credits
    void HelpImageClick(TImage* sender);
    void HelpPanelClick();
    void HelpMouseEnter();
    void HelpMouseLeave();
    void CreditOvcURLClick();

    // ---- Advanced band (advancedhandlers.cpp)
    void SerialPrefixEditChange();
    void SerialMEChange();
    void SerialSuffixEditChange();
    void PollRateMEChange();
    void DisplayUpdateMEChange();
    void SustainMEChange();
    void AdvReadBitBtnClick();
    void AdvSaveBitBtnClick();

    // ---- Instrument band (pollhandlers.cpp)
    void PollUpdate();
    void PollReadBitBtnClick();
    void PollSaveBitBtnClick();

    // ---- Trigger band (triggerhandlers.cpp)
    void WarningEditChange();
    void AlertEditChange();
    void ChannelRGClick();
    void TrigReadBitBtnClick();
    void TrigSaveBitBtnClick();

    // Empties a level edit; its change handler runs even when it was empty already, as long
    // as the handler is attached.
    void ClearLevelEdit(QLineEdit* edit);

    // The change and click handlers that the edit-group operations attach and detach.
    struct THandlerLinks {
        THandlerLink SerialPrefix, Serial, SerialSuffix, PollRate, Sustain, DisplayUpdate;
        THandlerLink InstType, InstSerial, DisplayReading, StorageReading;
        THandlerLink Warning, Alert, Channel;
    } Handlers;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void BuildFindBand();
    void BuildAdvancedBand();
    void BuildPollBand();
    void BuildTriggerBand();
    void BuildHelpPanel();
    void BindEvents();
    void BindHandlerLinks();
    void SetTabOrders();
    void SetClientHeight(int height);
    void KeepBottomBands();
    void ResetBandControls(const QString& serial);
    // Ends a Find or device handler: clears the busy flag and closes the window if the user
    // asked to while it ran.
    void EndBusy();

    TAdvancedPassword AdvancedPassword;
    TMessageSink& Sink;
    bool Busy = false;
    bool CloseRequested = false;
};
