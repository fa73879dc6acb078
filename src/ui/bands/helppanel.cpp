/*
 * Fills, sizes and places the floating help panel and opens or closes it. Toggle lets ShowFindText
 * or ShowBandText set the texts, the size and the height at which the panel stands, then centres
 * it and decides from ActiveName whether to show or hide. Close clears ActiveName along with
 * hiding, so the next Toggle for the same topic opens the panel again.
 */
#include "helppanel.h"

#include "helpimage.h"
#include "uilog.h"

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

// A label shows CR LF pairs as line breaks and takes the size of its text.
void SetHelpText(QLabel* label, const QString& text) {
    label->setText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    label->adjustSize();
}
} // namespace

void THelpPanel::BindEvents() {
    // The download link is not in this list: its click is logged below and not connected to Close.
    const QList<TClickLabel*> closers{this, HelpLabel, HelpLinkLabel, HelpAfterLabel,
                                      HelpCloseImage};
    for (TClickLabel* label : closers) {
        connect(label, &TClickLabel::Clicked, this, &THelpPanel::Close);
        connect(label, &TClickLabel::MouseEntered, this, &ShowHandCursor);
        connect(label, &TClickLabel::MouseLeft, this, &ShowNormalCursor);
    }
    connect(DownloadsOvcURL, &TUrlLabel::Clicked, this,
            [] { LogUserAction(QStringLiteral("DownloadsOvcURL")); });
}

void THelpPanel::ShowFindText(const QWidget* band) {
    // ShowBandText may have hidden these three, so they are shown again each time.
    HelpLinkLabel->show();
    HelpAfterLabel->show();
    DownloadsOvcURL->show();
    SetHelpText(HelpLabel, FindHelpText);
    SetHelpText(HelpLinkLabel, FindLinkText);
    SetHelpText(HelpAfterLabel, FindAfterText);
    // The texts must be set first, as each position follows from the size of the label before it.
    // With HelpLabel 80 high the link line goes to y 87; if that line is 13 high, the last text
    // goes to 87 + 13 + 14 = 114.
    HelpLinkLabel->move(8, HelpLabel->height() + 7);
    HelpAfterLabel->move(8, HelpLinkLabel->y() + HelpLinkLabel->height() + 14);
    DownloadsOvcURL->adjustSize();
    DownloadsOvcURL->move(HelpLinkLabel->width() + 9, HelpLinkLabel->y());
    resize(DownloadsOvcURL->x() + DownloadsOvcURL->width() + 8,
           HelpAfterLabel->y() + HelpAfterLabel->height() + 16);
    // Overlaps the band's lower edge by 3 pixels: a band at y -1 and 105 high puts the panel at y
    // 101. Toggle sets x afterwards.
    move(x(), band->y() + band->height() - 3);
}

// The instrument's help hangs below its band, the trigger's stands above its band.
void THelpPanel::ShowBandText(TTopic topic, const QWidget* band) {
    HelpLinkLabel->hide();
    HelpAfterLabel->hide();
    DownloadsOvcURL->hide();
    SetHelpText(HelpLabel, topic == TTopic::Instrument ? PollHelpText : TriggerHelpText);
    // The size must be set before the move below, which uses the new height() to stand the panel
    // above the trigger's band, reaching 6 pixels into it.
    resize(HelpLabel->width() + 16, HelpLabel->height() + 16);
    if (topic == TTopic::Instrument)
        move(x(), band->y() + band->height() - 3);
    else
        move(x(), band->y() - height() + 6);
}

void THelpPanel::Toggle(TTopic topic, const QWidget* band) {
    if (topic == TTopic::Find)
        ShowFindText(band);
    else
        ShowBandText(topic, band);
    // Centring waits until here because the width depends on the topic's text: a panel 300 wide in
    // a window 476 wide goes to x 88. The y just chosen is kept.
    move((parentWidget()->width() - width()) / 2, y());
    HelpCloseImage->move(width() - 15, 3); // kept at the top-right corner

    const QString name = topic == TTopic::Find         ? QStringLiteral("FindHelpImage")
                         : topic == TTopic::Instrument ? QStringLiteral("PollHelpImage")
                                                       : QStringLiteral("TriggerHelpImage");
    // The same topic again hides the panel; a different one leaves it open with the new text.
    const bool show = ActiveName != name;
    setVisible(show);
    if (show)
        raise();
    ActiveName = show ? name : QString();
}

void THelpPanel::Close() {
    hide();
    ActiveName.clear();
}
