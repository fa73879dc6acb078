#pragma once

#include "advancedpassword.h"
#include "devicewrites.h"

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QAbstractButton;
class TOperationBox;
class TOperationGate;
class TZoOrbilite;
class TMessageSink;
class TFindPanel;
class TAdvancedPanel;
class TInstrumentPanel;
class TTriggerPanel;
class THelpPanel;
class TPasswordCheck;
class TPaperwork;
struct TPaperworkHost;
class TPaperworkAsker;

// The one window: the find band, the advanced band (hidden at start), the instrument and
// trigger bands, and the floating help panel, each a widget of its own. The window holds the
// box they work on, runs their Read and Save one at a time (TOperationGate: busy, closing,
// focus; each on a TOperationBox copy of the box) and keeps the enabling rules that span
// bands; the chosen box's menu is TPaperwork's. Its members live in the files the comments below
// name; the constructor, closing and the bands' placing in mainform.cpp, what the bands ask of it
// in events.cpp.
class TMainForm : public QWidget {
    Q_OBJECT
public:
    static constexpr int ClientWidth = 476;
    static constexpr int StartClientHeight = 349;

    TMainForm(const TAdvancedPassword& password, TMessageSink& sink, QWidget* parent = nullptr);
    ~TMainForm() override;

    // The Orbilite every band works on; its Port names the chosen port (empty: none).
    TZoOrbilite* Box = nullptr;

    // The window-wide busy flag: set while Find or a device handler runs.
    bool IsBusy() const;

    // Read and Save buttons of every band as Box allows; all disabled while busy.
    void EnableReadSave(bool enabled);
    // Find and the ports list, with the busy indicator shown while they are disabled.
    void EnableFind(bool enabled);
    // Shows the text through the message sink, unless it is empty.
    void ReportMessage(const QString& text);

    // How a device handler's work ended: the one message (empty for none), and whether it
    // tells a success, which a window about to close need not show.
    struct TOutcome {
        QString Message;
        bool Success = false;
        // A success that shows no message tells it in the caption ("Saved the trigger levels").
        QString Done{};
    };
    // Which band a device handler fills: decides the edit groups it disables. Records read or
    // write settings of every band, and disable them all.
    enum class TBand { Advanced, Poll, Trigger, Records };
    // Runs a Read or Save in the calling order every device handler follows: disables the
    // buttons, Find and the band's edits (with their change handlers), runs `work` on a copy
    // of the box taken now (see TOperationBox), closes the port, re-enables in reverse
    // order, gives the focus back to `clicked` and reports the one message `work` returned (a
    // port error raised by `work` becomes its text). `step` names the work in the caption
    // meanwhile. Refused, returning false, while Find or another device handler runs.
    bool RunDeviceHandler(TBand band, QAbstractButton* clicked, const QString& step,
                          const std::function<TOutcome(TOperationBox&)>& work);

    // Where the chosen box's menu asks for files, confirmations and a sheet's lines; the
    // window's own dialogs unless set.
    void SetPaperworkAsker(TPaperworkAsker& asker);

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private slots:
    // Find and select (findports.cpp)
    void FindPorts();
    void SelectPort();
    // The password gate and the covers (passwordgate.cpp)
    void ControlsUpdate();
    void PasswordChecked(const QString& typed);
    void OpenAdvancedBand();
    void CloseAdvancedBand();
    void SetAdvancedPassword();
    // Enabling rules for the bands' edits (controlstates.cpp)
    void FollowIdentityEdits();
    void AdvancedSettingEdited(bool stored, const QString& field);
    // Device handlers (devicehandlers.cpp)
    void ReadAdvanced(QAbstractButton* clicked);
    void SaveAdvanced(QAbstractButton* clicked);
    void ReadInstrument(QAbstractButton* clicked);
    void SaveInstrument(QAbstractButton* clicked);
    void ReadTrigger(QAbstractButton* clicked);
    void SaveTrigger(QAbstractButton* clicked);
    // The credits (credits.cpp)
    void ShowCredits();
    // F1 (helpkey.cpp)
    void ToggleFocusedBandHelp();

private:
    void FormCreate();
    // passwordgate.cpp: the check for the password now held, replacing any earlier one.
    void MakePasswordCheck();
    void SetClientHeight(int height);
    void KeepBottomBands();
    // events.cpp
    void ConnectBands();
    void SetTabOrders();
    // helpkey.cpp
    void BindHelpKey();
    // devicehandlers.cpp: names each write of a Save in the caption as it comes up.
    void TellSaveSteps(TOperationBox& operation, const QList<TWriteStep>& plan);
    // devicehandlers.cpp: counts the requests of a Read in the caption as they end; `total`
    // tells how many the read makes, as the box it works on stands.
    void TellReadSteps(TOperationBox& operation, const QString& step,
                       const std::function<int(const TZoOrbilite&)>& total);
    // controlstates.cpp: why the advanced band's Save may not run now (empty when it may), the
    // edit groups, and the covers.
    QString AdvancedSaveBlock() const;
    void EnableAdvancedEdits(bool enabled);
    void EnablePollEdits(bool enabled);
    void EnableTriggerEdits(bool enabled);
    // Whether a control lies under one of the bands' covers.
    bool UnderCover(const QWidget* control) const;
    // paperworkrun.cpp: what the chosen box's paperwork asks of the window.
    TPaperworkHost PaperworkHost();

    TAdvancedPassword AdvancedPassword;
    TPasswordCheck* PasswordCheck = nullptr;
    TMessageSink& Sink;
    TOperationGate* Gate;

    TFindPanel* Find;
    TAdvancedPanel* Advanced;
    TInstrumentPanel* Instrument;
    TTriggerPanel* Trigger;
    THelpPanel* Help;
    TPaperwork* Paperwork;
    std::unique_ptr<TPaperworkAsker> DialogAsker;
    TPaperworkAsker* Asker;
};
