#pragma once

#include "advancedpassword.h"

#include <QWidget>
#include <functional>

class QAbstractButton;
class TZoOrbilite;
class TMessageSink;
class TFindPanel;
class TAdvancedPanel;
class TInstrumentPanel;
class TTriggerPanel;
class THelpPanel;

// The one window: the find band, the advanced band (hidden at start), the instrument and
// trigger bands, and the floating help panel, each a widget of its own. The window holds the
// box they work on, runs their Read and Save one at a time, and keeps the enabling rules that
// span bands.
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
    bool IsBusy() const { return Busy; }

    // Read and Save buttons of every band as Box allows; all disabled while busy.
    void EnableReadSave(bool enabled);
    // Find and the ports list, with the busy indicator shown while they are disabled.
    void EnableFind(bool enabled);
    // Shows the text through the message sink, except an empty text and the two silent
    // trigger-read failures.
    void ReportMessage(const QString& text);

    // Which band a device handler fills: decides the edit groups it disables.
    enum class TBand { Advanced, Poll, Trigger };
    // Runs a Read or Save in the calling order every device handler follows: disables the
    // buttons, Find and the band's edits (with their change handlers), runs `work`, closes
    // the port, re-enables in reverse order, gives the focus back to `clicked` and reports
    // the one message `work` returned (a port error raised by `work` becomes its text).
    // Refused, returning false, while Find or another device handler runs.
    bool RunDeviceHandler(TBand band, QAbstractButton* clicked,
                          const std::function<QString()>& work);

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private slots:
    // Find and select (findports.cpp)
    void FindPorts();
    void SelectPort();
    // The password gate and the covers (passwordgate.cpp)
    void ControlsUpdate();
    void OpenAdvancedBand();
    void CloseAdvancedBand();
    // Enabling rules for the bands' edits (controlstates.cpp)
    void IdentityEdited();
    void AdvancedSettingEdited(bool stored);
    // Device handlers (devicehandlers.cpp)
    void ReadAdvanced(QAbstractButton* clicked);
    void SaveAdvanced(QAbstractButton* clicked);
    void ReadInstrument(QAbstractButton* clicked);
    void SaveInstrument(QAbstractButton* clicked);
    void ReadTrigger(QAbstractButton* clicked);
    void SaveTrigger(QAbstractButton* clicked);
    void ShowCredits();

private:
    void FormCreate();
    void ConnectBands();
    void SetTabOrders();
    void SetClientHeight(int height);
    void KeepBottomBands();
    void EnableAdvancedEdits(bool enabled);
    void EnablePollEdits(bool enabled);
    void EnableTriggerEdits(bool enabled);
    // Ends a Find or device handler: clears the busy flag and closes the window if the user
    // asked to while it ran.
    void EndBusy();

    TAdvancedPassword AdvancedPassword;
    TMessageSink& Sink;
    bool Busy = false;
    bool CloseRequested = false;

    TFindPanel* Find;
    TAdvancedPanel* Advanced;
    TInstrumentPanel* Instrument;
    TTriggerPanel* Trigger;
    THelpPanel* Help;
};
