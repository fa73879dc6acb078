#pragma once

#include <QLabel>
#include <QLineEdit>

#include "bitbtn.h"
#include "image.h"
#include "panel.h"
#include "portslistbox.h"
#include "urllabel.h"

#include <QList>

class TBusyIndicator;
class TImage;
struct TPortReply;

// The find band: Find Orbilite with its busy indicator, the list of ports and connected
// Orbilites, the credits link, and the Advanced Setup button behind its password box.
class TFindPanel : public TPanel {
    Q_OBJECT
public:
    explicit TFindPanel(QWidget* parent);

    // A Find's course: BeginFind disables Find, the list and the password box and empties
    // the list; EndFind hides the indicator and enables them again; SettleAfterFind leaves
    // no entry selected and gives Find the focus.
    void BeginFind();
    void ShowIndicator();
    void AddPorts(const QList<TPortReply>& replies);
    void EndFind();
    void SettleAfterFind();
    // Find and the list usable, the busy indicator hidden; or the other way round.
    void EnableSearch(bool enabled);

    QString SelectedPortName() const; // empty when nothing is selected
    QString SelectedBoxSerial() const;
    // Replaces the selected entry's text (after the identity was read or written), keeping
    // the entry's port; does not count as a selection.
    void RewriteSelectedEntry(const QString& text);

    QString PasswordText() const;
    void EnableAdvancedSetup(bool enabled);
    // Without a usable password the Advanced Setup button and the password box are hidden,
    // and "Set password..." is offered in their place; RestoreAdvancedSetup undoes that.
    void WithdrawAdvancedSetup();
    void RestoreAdvancedSetup();

    // For the command line's --find: clicks Find as the user does, then selects the first
    // Orbilite listed; false when none is.
    void ClickFind();
    bool SelectFirstOrbilite();

    // The band's controls in their tab order.
    QList<QWidget*> TabOrder() const;

signals:
    void FindRequested();
    void PortSelected();
    void PasswordEdited();
    void AdvancedRequested();
    void SetPasswordRequested();
    void HelpRequested();
    void CreditsRequested();
    // The chosen entry's menu, at a global position.
    void MenuRequested(const QPoint& at);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BindEvents();

    TBitBtn* FindBitBtn;
    TBusyIndicator* IndicPanel;
    TImage* FindHelpImage;
    TUrlLabel* CreditOvcURL;
    TPortsListBox* PortsLB;
    TBitBtn* AdvancedBitBtn;
    QLabel* AdvPassLabel;
    QLineEdit* AdvPassEdit;
    TBitBtn* SetPasswordBitBtn;
    bool EnterAwaitsAnswer = false;
};
