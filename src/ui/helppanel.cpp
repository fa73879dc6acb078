/*
 * Fills, sizes and places the single help panel that the three help images share, and shows the
 * credits. HelpImageClick sets the texts first, since the positions and the panel size are worked
 * out from the measured labels. ActiveHelpName holds the object name of the image whose help is
 * open and is empty while the panel is hidden. It must change together with the panel's
 * visibility, because it decides whether the next click opens or closes the help.
 */
#include "mainform.h"
#include "messagesink.h"
#include "uilog.h"

#include <QApplication>

namespace {
const QString FindHelpText = QStringLiteral(
    "Connect the USB cable to the Orbilite.\r\nMake sure the instrument is on and connected to "
    "the Orbilite.\r\n\r\nYou may need to make sure drivers for the USB lead are installed.\r\n"
    "If you did a full install of this software, they should be.");
const QString FindLinkText = QStringLiteral("If not, you can download them at ");
const QString FindAfterText = QStringLiteral(
    "Click \"Find Orbilite\". Results are shown in the box.\r\nClick a result to connect "
    "(Orbilite name will usually start with a V).");
const QString PollHelpText = QStringLiteral(
    "Click \"Read\" to check current settings.\r\n\r\nSelect the instrument serial number being "
    "used with the Orbilite.\r\nChoose 'Instant' (unless you only want to update every storage "
    "interval).\r\n\r\nClick \"Save\" to send the settings to the Orbilite.");
const QString TriggerHelpText = QStringLiteral(
    "Click \"Read\" to get current channels and levels.\r\n\r\nChoose the channel you want to "
    "trigger the lights.\r\n\r\nEnter the amber trigger level in the first box.\r\nEnter the red "
    "trigger level in the second box.\r\n\r\nClick \"Save\" to save the trigger levels on the "
    "Orbilite.");

const QString CreditsText = QStringLiteral(
    "Lanterno\r\n\r\nA tool for configuring Orbilite relay boxes for a traffic-light "
    "particulate alarm system.\r\n\r\nButton pictures: drawn by Lanterno's own code at run "
    "time; no icon set and no picture from another program is used.");

// A label shows CR LF pairs as line breaks and takes the size of its text.
void SetHelpText(QLabel* label, const QString& text) {
    // replace works in place, so it runs on a copy and leaves the constant intact. The label is
    // resized at once because HelpImageClick reads its width and height next.
    label->setText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    label->adjustSize();
}
} // namespace

void TMainForm::HelpImageClick(TImage* sender) {
    if (sender == FindHelpImage) {
        HelpLinkLabel->show();
        HelpAfterLabel->show();
        DownloadsOvcURL->show();
        SetHelpText(HelpLabel, FindHelpText);
        SetHelpText(HelpLinkLabel, FindLinkText);
        SetHelpText(HelpAfterLabel, FindAfterText);
        // Stacks the labels downwards, so each move needs the one before it. With HelpLabel 80
        // high the link text goes to y 87; if that is 15 high, the last label goes to 87 + 15 + 14
        // = 116.
        HelpLinkLabel->move(8, HelpLabel->height() + 7);
        HelpAfterLabel->move(8, HelpLinkLabel->y() + HelpLinkLabel->height() + 14);
        DownloadsOvcURL->adjustSize();
        // The link text starts at x 8, so its width + 9 puts the address one pixel after its end,
        // on the same line.
        DownloadsOvcURL->move(HelpLinkLabel->width() + 9, HelpLinkLabel->y());
        HelpPanel->resize(DownloadsOvcURL->x() + DownloadsOvcURL->width() + 8,
                          HelpAfterLabel->y() + HelpAfterLabel->height() + 16);
        HelpPanel->move(HelpPanel->x(), FindPanel->y() + FindPanel->height() - 3);
    } else {
        HelpLinkLabel->hide();
        HelpAfterLabel->hide();
        DownloadsOvcURL->hide();
        // An image that is neither the find nor the poll one gets the trigger text and place.
        SetHelpText(HelpLabel, sender == PollHelpImage ? PollHelpText : TriggerHelpText);
        HelpPanel->resize(HelpLabel->width() + 16, HelpLabel->height() + 16);
        // The poll help hangs below its band, overlapping it by 3 pixels. The trigger help opens
        // upwards and overlaps by 6, which needs the panel's new height, so the resize comes
        // first.
        if (sender == PollHelpImage)
            HelpPanel->move(HelpPanel->x(), PollStringPanel->y() + PollStringPanel->height() - 3);
        else
            HelpPanel->move(HelpPanel->x(), TriggerPanel->y() - HelpPanel->height() + 6);
    }
    // Centres the panel using its final width: 300 in a window 476 wide gives x 88.
    HelpPanel->move((width() - HelpPanel->width()) / 2, HelpPanel->y());
    HelpCloseImage->move(HelpPanel->width() - 15, 3); // kept at the top-right corner

    // A second click on the same image closes the help. A click on another image finds a different
    // name, so the panel stays open with the new text.
    const bool show = ActiveHelpName != sender->objectName();
    HelpPanel->setVisible(show);
    if (show)
        HelpPanel->raise();
    ActiveHelpName = show ? sender->objectName() : QString();
}

// The name is cleared too; otherwise the next click on the same image would count as a second
// click and keep the panel hidden.
void TMainForm::HelpPanelClick() {
    HelpPanel->hide();
    ActiveHelpName.clear();
}

// Override cursors stack in Qt, so the hand is set only when there is none, and moving between the
// help controls does not pile them up.
void TMainForm::HelpMouseEnter() {
    if (!QApplication::overrideCursor())
        QApplication::setOverrideCursor(Qt::PointingHandCursor);
}

// Empties the whole stack, so the next enter finds no override and sets the hand again.
void TMainForm::HelpMouseLeave() {
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

void TMainForm::CreditOvcURLClick() {
    Sink.ShowInformation(
        QStringLiteral("Information"),
        QString(CreditsText).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}
