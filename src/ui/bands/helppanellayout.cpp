/*
 * Builds the help panel hidden and with empty help texts. The positions and sizes given here are
 * only a start: Toggle lays the panel out anew for each topic. BindEvents comes last because it
 * connects the labels, the link and the closing cross made before it.
 */
#include "glyphs.h"
#include "helppanel.h"
#include "layout.h"

using namespace Layout;

namespace {
// The maker's page of virtual COM port drivers for FTDI chips, which most USB-serial leads use.
const QString DriverDownloadsUrl = QStringLiteral("https://ftdichip.com/drivers/vcp-drivers/");

TClickLabel* HelpText(QWidget* panel, const char* name, int top) {
    auto* label = new TClickLabel(panel);
    label->setFont(WindowFont());
    return PlaceAuto(label, name, 8, top);
}
} // namespace

THelpPanel::THelpPanel(QWidget* parent) : TPanel(HelpYellow, parent) {
    Place(this, "HelpPanel", 0, 0, 342, 87);
    setFrameShape(QFrame::Box);
    setLineWidth(1);
    hide();
    HelpLabel = HelpText(this, "HelpLabel", 6);
    HelpLinkLabel = HelpText(this, "HelpLinkLabel", 14);
    HelpAfterLabel = HelpText(this, "HelpAfterLabel", 22);

    DownloadsOvcURL = new TUrlLabel(Qt::blue, Qt::red, this);
    // The underline goes on a local copy of the font, so the help texts stay plain.
    QFont linkFont = WindowFont();
    linkFont.setUnderline(true);
    DownloadsOvcURL->setFont(linkFont);
    DownloadsOvcURL->SetUrl(DriverDownloadsUrl);
    DownloadsOvcURL->setText(DriverDownloadsUrl);
    PlaceAuto(DownloadsOvcURL, "DownloadsOvcURL", 8, 34);
    SetHint(DownloadsOvcURL, QStringLiteral("Download drivers for the USB lead"),
            QStringLiteral("Driver downloads"));

    // x 327 is the start width 342 less 15, the same offset Toggle uses after each resize.
    HelpCloseImage = Place(new TImage(Glyphs::SmallCross(), this), "HelpCloseImage", 327, 3, 8, 8);
    SetHint(HelpCloseImage, QStringLiteral("Help"), QStringLiteral("Close help"));
    SetHint(this, QString(), QStringLiteral("Help"));

    BindEvents();
}
