/*
 * Runs the find band's port list, password box and buttons, and turns what the user does into
 * signals. A search is framed by BeginFind and EndFind, with AddPorts filling the list between
 * them; SettleAfterFind needs the Find button enabled again to give it the focus. These methods
 * change the list with its signals blocked, so their changes do not pass for a user's selection.
 * EnterAwaitsAnswer links the password box to EnableAdvancedSetup, whose call may come after Enter
 * was pressed.
 */
#include "findpanel.h"

#include "busyindicator.h"
#include "discovery.h"
#include "orbiliterules.h"
#include "portentry.h"
#include "uilog.h"

#include <QEvent>
#include <QSignalBlocker>

namespace {
// Each entry keeps its port's name: a path may itself contain " : ".
constexpr int PortNameRole = Qt::UserRole;
} // namespace

void TFindPanel::BindEvents() {
    LogClicks(FindBitBtn);
    connect(FindBitBtn, &QAbstractButton::clicked, this, &TFindPanel::FindRequested);
    LogClicks(AdvancedBitBtn);
    connect(AdvancedBitBtn, &QAbstractButton::clicked, this, &TFindPanel::AdvancedRequested);
    LogClicks(SetPasswordBitBtn);
    connect(SetPasswordBitBtn, &QAbstractButton::clicked, this, &TFindPanel::SetPasswordRequested);
    connect(PortsLB, &TPortsListBox::SelectionClicked, this, [this] {
        // Without a selected entry the log gets an empty name, and PortSelected still goes out.
        const QListWidgetItem* entry = PortsLB->SelectedEntry();
        LogUserAction(
            QStringLiteral("PortsLB selects \"%1\"").arg(entry ? entry->text() : QString()));
        emit PortSelected();
    });
    connect(PortsLB, &TPortsListBox::MenuRequested, this, &TFindPanel::MenuRequested);
    connect(AdvPassEdit, &QLineEdit::textChanged, this, [this] {
        // A later edit cancels the waiting Enter, so it cannot act on a text it was not pressed
        // for.
        EnterAwaitsAnswer = false;
        emit PasswordEdited();
    });
    AdvPassEdit->installEventFilter(this);
    connect(AdvPassEdit, &QLineEdit::returnPressed, this, [this] {
        // eventFilter makes the button the default while this box has the focus, so the flag
        // stands for that here; a hidden button means advanced setup was withdrawn.
        if (!AdvancedBitBtn->isDefault() || !AdvancedBitBtn->isVisible())
            return;
        if (AdvancedBitBtn->isEnabled())
            AdvancedBitBtn->click();
        else
            EnterAwaitsAnswer = true;
    });
    connect(FindHelpImage, &TImage::Clicked, this, &TFindPanel::HelpRequested);
    connect(CreditOvcURL, &TUrlLabel::Clicked, this, [this] {
        LogUserAction(QStringLiteral("CreditOvcURL"));
        emit CreditsRequested();
    });
}

// While the password box has the focus, Enter clicks Advanced Setup when it is enabled.
bool TFindPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == AdvPassEdit) {
        if (event->type() == QEvent::FocusIn)
            AdvancedBitBtn->setDefault(true);
        else if (event->type() == QEvent::FocusOut)
            AdvancedBitBtn->setDefault(false);
    }
    return TPanel::eventFilter(watched, event);
}

void TFindPanel::BeginFind() {
    FindBitBtn->setEnabled(false);
    PortsLB->setEnabled(false);
    AdvPassEdit->setEnabled(false);
    // Blocks until the method returns, so that emptying the list does not report a selection
    // change.
    const QSignalBlocker quiet(PortsLB);
    PortsLB->clearSelection();
    PortsLB->setCurrentRow(-1);
    PortsLB->clear();
}

void TFindPanel::ShowIndicator() {
    IndicPanel->show();
}

void TFindPanel::AddPorts(const QList<TPortReply>& replies) {
    for (const TPortReply& reply : replies) {
        auto* entry = new QListWidgetItem(PortEntryText(reply));
        entry->setData(PortNameRole, reply.PortName);
        // A port that could not be opened says why, with what to do about it where that is
        // known (a port the system denies: the dialout group on Linux); one without an
        // Orbilite says whether anything answered at all.
        entry->setToolTip(PortEntryToolTip(reply));
        if (const QString refused = PortRefusalLine(reply); !refused.isEmpty())
            LogPortRefusal(refused);
        const QSignalBlocker quiet(PortsLB);
        // The list takes ownership of the entry.
        PortsLB->addItem(entry);
    }
}

void TFindPanel::EndFind() {
    IndicPanel->hide();
    FindBitBtn->setEnabled(true);
    PortsLB->setEnabled(true);
    AdvPassEdit->setEnabled(true);
}

void TFindPanel::SettleAfterFind() {
    {
        const QSignalBlocker quiet(PortsLB);
        PortsLB->clearSelection();
        PortsLB->setCurrentRow(-1);
    }
    if (FindBitBtn->isVisible())
        FindBitBtn->setFocus();
}

void TFindPanel::EnableSearch(bool enabled) {
    FindBitBtn->setEnabled(enabled);
    PortsLB->setEnabled(enabled);
    IndicPanel->setVisible(!enabled);
}

QString TFindPanel::SelectedPortName() const {
    const QListWidgetItem* entry = PortsLB->SelectedEntry();
    if (!entry)
        return {};
    // Read from the entry's data, so it survives RewriteSelectedEntry, which changes the text
    // alone.
    return entry->data(PortNameRole).toString();
}

QString TFindPanel::SelectedBoxSerial() const {
    const QListWidgetItem* entry = PortsLB->SelectedEntry();
    if (!entry)
        return {};
    const QString text = entry->text();
    // A separator at index 5 leaves four characters after the 'V': a text starting "V0123 : "
    // gives "0123". A serial part of another length, or no separator, gives an empty string.
    if (text.startsWith('V') && text.indexOf(QStringLiteral(" : ")) == 5)
        return text.mid(1, 4);
    return {};
}

void TFindPanel::RewriteSelectedEntry(const QString& text) {
    QListWidgetItem* entry = PortsLB->SelectedEntry();
    if (!entry)
        return;
    const QSignalBlocker quiet(PortsLB);
    entry->setText(text);
}

QString TFindPanel::PasswordText() const {
    return AdvPassEdit->text();
}

// Enter pressed while the typed text was still being checked counts once the text is found
// right, as long as nothing was typed since and the box still has the focus.
void TFindPanel::EnableAdvancedSetup(bool enabled) {
    AdvancedBitBtn->setEnabled(enabled);
    if (enabled && EnterAwaitsAnswer && AdvPassEdit->hasFocus() && AdvancedBitBtn->isDefault()) {
        // Cleared before the click, so that a further call made while the click is handled does
        // not click again.
        EnterAwaitsAnswer = false;
        AdvancedBitBtn->click();
    }
}

void TFindPanel::WithdrawAdvancedSetup() {
    AdvancedBitBtn->hide();
    AdvPassLabel->setText(QStringLiteral("Advanced setup disabled"));
    AdvPassEdit->hide();
    SetPasswordBitBtn->show();
}

void TFindPanel::RestoreAdvancedSetup() {
    SetPasswordBitBtn->hide();
    AdvPassLabel->setText(QStringLiteral("(requires password)"));
    // Clearing a box that holds text emits textChanged, which drops a waiting Enter and sends
    // PasswordEdited.
    AdvPassEdit->clear();
    AdvPassEdit->show();
    AdvancedBitBtn->show();
}

void TFindPanel::ClickFind() {
    // click() does nothing on a disabled button, so a call between BeginFind and EndFind starts no
    // second search.
    FindBitBtn->click();
}

bool TFindPanel::SelectFirstOrbilite() {
    for (int row = 0; row < PortsLB->count(); ++row) {
        // Takes the topmost such row. No signals are blocked here, unlike in the resets above, so
        // the list's own signals go out.
        if (PortsLB->item(row)->text().startsWith('V')) {
            PortsLB->setCurrentRow(row);
            return true;
        }
    }
    return false;
}
