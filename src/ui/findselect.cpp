/*
 * Runs the search for Orbilites, fills the port list with the replies and turns the selected entry
 * into the port Box talks through. Each entry carries two things: its text, from which the serial
 * is cut, and the port name stored beside it, which goes to Box. The search empties the list with
 * its signals blocked and then calls PortsLBClick itself, so port name and band controls are reset
 * once, at a known point. Busy is held from the first step until EndBusy.
 */
#include "ZoOrbilite.h"
#include "comport.h"
#include "discovery.h"
#include "mainform.h"
#include "portentry.h"
#include "porterrors.h"
#include "porterrortext.h"
#include "startvalues.h"
#include "uilog.h"

#include <QApplication>
#include <QSignalBlocker>

namespace {
// Each entry keeps its port's name: a path may itself contain " : ".
constexpr int PortNameRole = Qt::UserRole;
} // namespace

void TMainForm::FindBitBtnClick() {
    if (Busy)
        return;
    // Set before processEvents below, which can deliver another click while this one is still
    // running; that click then returns at the check above.
    Busy = true;
    FindBitBtn->setEnabled(false);
    PortsLB->setEnabled(false);
    AdvPassEdit->setEnabled(false);
    {
        const QSignalBlocker quiet(PortsLB);
        PortsLB->clearSelection();
        PortsLB->setCurrentRow(-1);
        PortsLB->clear();
    }
    // With nothing selected this gives Box an empty port name and puts the band edits back to
    // their defaults.
    PortsLBClick();
    ControlsUpdate();
    QApplication::processEvents();
    IndicPanel->show();

    QString failure;
    TPortsReplies replies;
    try {
        FindBoxes(false, replies);
        for (const TPortReply& reply : replies) {
            auto* entry = new QListWidgetItem(PortEntryText(reply));
            entry->setData(PortNameRole, reply.PortName);
            const QSignalBlocker quiet(PortsLB);
            PortsLB->addItem(entry);
        }
    } catch (const EPortError& error) {
        // Find has no message of its own, but a port list that cannot be read is reported
        // rather than shown as an empty list.
        failure = PortErrorText(error);
    }

    IndicPanel->hide();
    FindBitBtn->setEnabled(true);
    PortsLB->setEnabled(true);
    AdvPassEdit->setEnabled(true);
    ControlsUpdate();
    {
        // Leaves no entry current, so the list agrees with the empty port name Box was given
        // before the search.
        const QSignalBlocker quiet(PortsLB);
        PortsLB->clearSelection();
        PortsLB->setCurrentRow(-1);
    }
    if (FindBitBtn->isVisible())
        FindBitBtn->setFocus();
    // A window that is about to close shows no message, but EndBusy still runs.
    if (!CloseRequested)
        ReportMessage(failure);
    EndBusy();
}

QString TMainForm::SelectedPortName() const {
    const QListWidgetItem* entry = PortsLB->SelectedEntry();
    if (!entry)
        return {};
    return entry->data(PortNameRole).toString();
}

QString TMainForm::SelectedBoxSerial() const {
    const QListWidgetItem* entry = PortsLB->SelectedEntry();
    if (!entry)
        return {};
    const QString text = entry->text();
    // The first " : " must stand at index 5, which leaves exactly four characters after the "V":
    // "V1234 : COM3" gives "1234", while "V123 : COM3" has it at index 4 and gives an empty
    // serial.
    if (text.startsWith('V') && text.indexOf(QStringLiteral(" : ")) == 5)
        return text.mid(1, 4);
    return {};
}

void TMainForm::RewriteSelectedEntry(const QString& text) {
    QListWidgetItem* entry = PortsLB->SelectedEntry();
    if (!entry)
        return;
    const QSignalBlocker quiet(PortsLB);
    // Only the text changes. The port name stored in the entry stays, but SelectedBoxSerial reads
    // the new text from now on.
    entry->setText(text);
}

void TMainForm::PortsLBClick() {
    Box->Port->SetPortName(SelectedPortName());
    ResetBandControls(SelectedBoxSerial());
    ControlsUpdate();
}

// Every band's edits back to their defaults. The change handlers are attached here, so each
// change carries its value into Box.
void TMainForm::ResetBandControls(const QString& serial) {
    const TAdvancedEditTexts advanced = AdvancedSelectionTexts(serial);
    SerialPrefixEdit->setText(advanced.Prefix);
    SerialME->setText(advanced.Serial);
    SerialSuffixEdit->setText(advanced.Suffix);
    PollRateME->setText(advanced.PollRate);
    DisplayUpdateME->setText(advanced.DisplayUpdate);
    SustainME->setText(advanced.Sustain);

    InstTypeCB->setCurrentIndex(-1);
    InstSerialME->setText(QString());
    for (QRadioButton* button : {DisplayRB, StorageRB}) {
        // An exclusive group refuses to uncheck its checked button, so exclusivity is off while
        // the button is cleared.
        button->setAutoExclusive(false);
        button->setChecked(false);
        button->setAutoExclusive(true);
    }

    ClearLevelEdit(WarningEdit);
    ClearLevelEdit(AlertEdit);
    UnitsLabel->clear();
    ChannelRG->SetItemIndex(-1);
    for (int i = 0; i < ChannelRG->Count(); ++i) {
        ChannelRG->Button(i)->setEnabled(false);
        ChannelRG->Button(i)->setText(QStringLiteral(" "));
    }
}
