/*
 * Builds the trigger band at fixed pixel positions and leaves it in the state a port selection
 * expects: empty edits and blank, disabled channel items. Two local helpers make the bars and the
 * level edits, so both edits share one size, font and input rule. The constructor must create the
 * edits and the channel group before BindEvents, which connects to them. TabOrder then gives the
 * caller the band's controls in focus order.
 */
#include "helpimage.h"
#include "layout.h"
#include "lightcolours.h"
#include "numericalinput.h"
#include "orbiliterules.h"
#include "triggerpanel.h"

using namespace Layout;

namespace {
TShape* Bar(QWidget* band, const char* name, TShape::TKind kind, const QColor& color, int x, int y,
            int w, int h, const QString& hint) {
    auto* bar = Place(new TShape(kind, band), name, x, y, w, h);
    bar->SetBrush(color);
    // Shapes ignore the mouse; the tool tip needs it.
    bar->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    SetHint(bar, hint);
    return bar;
}

QLineEdit* LevelEdit(QWidget* band, const char* name, int x, const QString& hint) {
    auto* edit = Place(new QLineEdit(band), name, x, 40, 54, 23);
    // The limit holds for text set from code too: QLineEdit cuts a longer setText to six
    // characters, so level texts shown after a read or save must fit.
    edit->setMaxLength(6);
    edit->setFont(EditFont());
    TNumericalInput::Install(edit);
    SetHint(edit, hint);
    return edit;
}
} // namespace

TTriggerPanel::TTriggerPanel(TZoOrbilite& box, QWidget* parent)
    : TSettingsPanel(Qt::white, parent), Box(box) {
    Place(this, "TriggerPanel", 0, 301, 476, 164);
    QWidget* band = this;
    using K = TShape::TKind;

    OKBand = Bar(band, "OKBand", K::RoundRect, LightColours::Green, 9, 10, 149, 15,
                 QStringLiteral("Particulates OK (green)"));
    WarningBand = Bar(band, "WarningBand", K::RoundRect, LightColours::Amber, 164, 10, 149, 15,
                      QStringLiteral("Particulates warning (amber)"));
    AlertBand = Bar(band, "AlertBand", K::RoundRect, LightColours::Red, 319, 10, 149, 15,
                    QStringLiteral("Particulates alert (red)"));
    const QString warningHint = QStringLiteral("Trigger level for warning (amber)");
    const QString alertHint = QStringLiteral("Trigger level for alert (red)");
    // The markers stand in the gaps between the bars. Green ends at 9 + 149 = 158 and amber starts
    // at 164, so a marker 4 wide at 159 leaves one pixel on each side; 314 does the same between
    // 313 and 319.
    WarningMarker =
        Bar(band, "WarningMarker", K::Rectangle, LightColours::Marker, 159, 27, 4, 9, warningHint);
    AlertMarker =
        Bar(band, "AlertMarker", K::Rectangle, LightColours::Marker, 314, 27, 4, 9, alertHint);

    WarningEdit = LevelEdit(band, "WarningEdit", 134, warningHint);
    AlertEdit = LevelEdit(band, "AlertEdit", 288, alertHint);

    UnitsLabel = Place(new QLabel(band), "UnitsLabel", 401, 43, 65, 13);
    UnitsLabel->setAlignment(Qt::AlignRight | Qt::AlignTop);
    // No accessible name: a screen reader then names the label by the units it shows.
    UnitsLabel->setAccessibleDescription(QStringLiteral("Units"));

    TriggerHelpImage =
        MakeHelpImage(band, "TriggerHelpImage", 8, 47, QStringLiteral("Help on trigger levels"));

    const QString channelHint = QStringLiteral("Measurement channel that triggers alerts");
    ChannelLabel = BoldLabel(band, "ChannelLabel", QStringLiteral("Channel"), 10, 73);
    SetHint(ChannelLabel, channelHint, ChannelLabel->text());

    // Parent of the channel group, so EnableEdits can block all the items through this one panel.
    // Enabling it again brings back only the items that are not disabled themselves.
    ChannelPanel = Place(new TPanel(Qt::white, band), "ChannelPanel", 4, 92, 237, 72);
    SetHint(ChannelPanel, channelHint, QStringLiteral("Channel"));
    // Shifted up and left so that the panel clips the group's frame and caption. Qt's group
    // draws its frame further in than the panel clips, and fills it: ChannelLabel is the only
    // heading, so the group draws no frame at all.
    ChannelRG = Place(new TRadioGroup(QStringLiteral(" Channel "), BandChannels, 2, ChannelPanel),
                      "ChannelRG", -2, -12, 242, 86);
    ChannelRG->SetFrameVisible(false);
    SetHint(ChannelRG, channelHint, QStringLiteral("Channel"));
    // The same state ClearChannelItems leaves. SetItemCaption runs last, so its accessible name is
    // the one that stays: item 0 is spoken as "Channel 1" while blank.
    for (int i = 0; i < ChannelRG->Count(); ++i) {
        QRadioButton* item = ChannelRG->Button(i);
        item->setObjectName(QStringLiteral("ChannelRGItem%1").arg(i));
        item->setEnabled(false);
        SetHint(item, channelHint);
        SetItemCaption(i, QString());
    }

    AddReadSave("TrigReadBitBtn", "TrigSaveBitBtn", 91);

    AddCover("TriggerCoverPanel", "TriggerCoverShape", "TriggerCoverLabel",
             QStringLiteral("Trigger Settings"), 75,
             QStringLiteral("Trigger level options (select a port/Orbilite to enable)"), Qt::white);

    // Nothing done to the controls above has reached Box or raised Edited, because the handlers
    // attach only here.
    BindEvents();
}

// Disabled channel items are listed too. Qt skips them while tabbing, so the order still holds
// after a read enables some.
QList<QWidget*> TTriggerPanel::TabOrder() const {
    QList<QWidget*> order{WarningEdit, AlertEdit};
    for (int i = 0; i < ChannelRG->Count(); ++i)
        order << ChannelRG->Button(i);
    return order << ReadButton << SaveButton;
}
