/*
 * Builds the find band. The constructor creates each control at fixed coordinates inside the 476
 * by 105 band, sets its start state and hint, and calls BindEvents last, because the control
 * pointers have no value until they are assigned here. The password box and the "Set password..."
 * button share one spot, and the button starts hidden, so a new band offers the password box.
 */
#include "busyindicator.h"
#include "findpanel.h"
#include "glyphs.h"
#include "helpimage.h"
#include "layout.h"

#include <QProxyStyle>

using namespace Layout;

namespace {
// The password box shows "*" for every character, not the platform's bullet.
class TPasswordStarStyle : public QProxyStyle {
public:
    // QWidget::setStyle does not take ownership of a style, so the style becomes a child of its
    // owner and is deleted with it.
    explicit TPasswordStarStyle(QObject* owner) { setParent(owner); }
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override {
        // The hint is a character code returned as an int. Other hints must go on to the proxied
        // style, or the box would lose the platform's look.
        if (hint == SH_LineEdit_PasswordCharacter)
            return '*';
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};
} // namespace

TFindPanel::TFindPanel(QWidget* parent) : TPanel(Qt::white, parent) {
    Place(this, "FindPanel", 0, -1, 476, 105);

    FindBitBtn = Place(new TBitBtn(QStringLiteral("Find Orbilite "), Glyphs::Binoculars(), this),
                       "FindBitBtn", 8, 10, 132, 33);
    SetHint(FindBitBtn, QStringLiteral("Find ports and connected Orbilites"), FindBitBtn->text());

    IndicPanel = Place(new TBusyIndicator(this), "IndicPanel", 29, 52, 90, 22);
    // Hidden explicitly, since a child widget otherwise appears together with its parent.
    IndicPanel->hide();

    FindHelpImage = MakeHelpImage(this, "FindHelpImage", 123, 80,
                                  QStringLiteral("Help on finding the Orbilite"));

    // Covers x 9 to 137 and y 83 to 93, so its last 15 columns lie over the help image, which
    // starts at x 123. A sibling created later is stacked on top.
    CreditOvcURL = Place(new TUrlLabel(Qt::gray, Qt::gray, this), "CreditOvcURL", 9, 83, 129, 11);
    CreditOvcURL->setFont(WindowFont(9));
    CreditOvcURL->setText(QStringLiteral("Made by Lanterno"));
    SetHint(CreditOvcURL, QStringLiteral("Show full credits"), CreditOvcURL->text());
    // The credit line's area reaches under the help image: the image must get its clicks.
    FindHelpImage->raise();

    PortsLB = Place(new TPortsListBox(this), "PortsLB", 154, 10, 168, 86);
    PortsLB->setFont(WindowFont(13));
    SetHint(PortsLB, QStringLiteral("List of ports and connected Orbilites (click to select)"),
            QStringLiteral("Ports and connected Orbilites"));

    AdvancedBitBtn = Place(new TBitBtn(QStringLiteral("Advanced Setup "), Glyphs::Spanner(), this),
                           "AdvancedBitBtn", 336, 10, 132, 33);
    AdvancedBitBtn->setEnabled(false);
    SetHint(AdvancedBitBtn, QStringLiteral("Open advanced setup panel"), AdvancedBitBtn->text());

    const QString passHint = QStringLiteral("Enter password to enable advanced setup access");
    AdvPassLabel = Place(new QLabel(QStringLiteral("(requires password)"), this), "AdvPassLabel",
                         339, 49, 128, 13);
    AdvPassLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    SetHint(AdvPassLabel, passHint, AdvPassLabel->text());

    AdvPassEdit = Place(new QLineEdit(this), "AdvPassEdit", 339, 71, 128, 21);
    AdvPassEdit->setEchoMode(QLineEdit::Password);
    AdvPassEdit->setStyle(new TPasswordStarStyle(AdvPassEdit));
    AdvPassEdit->setFont(EditFont());
    SetHint(AdvPassEdit, passHint, QStringLiteral("Advanced setup password"));

    // In the password box's place while no password is set.
    SetPasswordBitBtn = Place(new TBitBtn(QStringLiteral("Set password..."), QPixmap(), this),
                              "SetPasswordBitBtn", 339, 68, 128, 27);
    SetHint(SetPasswordBitBtn, QStringLiteral("Set the advanced setup password"),
            SetPasswordBitBtn->text());
    // It spans y 68 to 94 and so lies over the password box at y 71 to 91; only one of the two
    // should be visible at a time.
    SetPasswordBitBtn->hide();

    BindEvents();
}

QList<QWidget*> TFindPanel::TabOrder() const {
    // The list is fixed and includes controls that are hidden or disabled at the moment; Qt passes
    // over those when the user tabs.
    return {FindBitBtn, PortsLB, AdvancedBitBtn, AdvPassEdit, SetPasswordBitBtn};
}
