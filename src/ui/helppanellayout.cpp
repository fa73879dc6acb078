#include "glyphs.h"
#include "layout.h"
#include "mainform.h"

using namespace Layout;

namespace {
// The maker's page of virtual COM port drivers for FTDI chips, which most USB-serial leads use.
const QString DriverDownloadsUrl = QStringLiteral("https://ftdichip.com/drivers/vcp-drivers/");

TClickLabel* HelpText(QWidget* panel, const char* name, int top) {
    auto* label = new TClickLabel(panel);
    // The font is set before PlaceAuto, which takes the label's size from its text.
    label->setFont(WindowFont());
    return PlaceAuto(label, name, 8, top);
}
} // namespace

void TMainForm::BuildHelpPanel() {
    HelpPanel = Place(new TPanel(HelpYellow, this), "HelpPanel", 0, 0, 342, 87);
    HelpPanel->setFrameShape(QFrame::Box);
    HelpPanel->setLineWidth(1);
    HelpPanel->hide();
    HelpLabel = HelpText(HelpPanel, "HelpLabel", 6);
    HelpLinkLabel = HelpText(HelpPanel, "HelpLinkLabel", 14);
    HelpAfterLabel = HelpText(HelpPanel, "HelpAfterLabel", 22);

    DownloadsOvcURL = new TUrlLabel(Qt::blue, Qt::red, HelpPanel);
    QFont linkFont = WindowFont();
    linkFont.setUnderline(true);
    DownloadsOvcURL->setFont(linkFont);
    DownloadsOvcURL->SetUrl(DriverDownloadsUrl);
    DownloadsOvcURL->setText(DriverDownloadsUrl);
    PlaceAuto(DownloadsOvcURL, "DownloadsOvcURL", 8, 34);
    SetHint(DownloadsOvcURL, QStringLiteral("Download drivers for the USB lead"),
            QStringLiteral("Driver downloads"));

    HelpCloseImage =
        Place(new TImage(Glyphs::SmallCross(), HelpPanel), "HelpCloseImage", 327, 3, 8, 8);
    SetHint(HelpCloseImage, QStringLiteral("Help"), QStringLiteral("Close help"));
    SetHint(HelpPanel, QString(), QStringLiteral("Help"));
}
