#include "helpimage.h"
#include "instrumentpanel.h"
#include "layout.h"

#include <QComboBox>
#include <QProxyStyle>

using namespace Layout;

namespace {
// The two readings buttons stand 131 pixels apart, a width made for a 13-pixel indicator
// with a narrow gap before the caption. Qt's indicator is wider and its gap larger, which
// pushed "Instant (from display)" against the next indicator: a smaller gap gives the caption
// back its room. The captions' own leading blank still separates them from the indicator.
class TReadingsButtonStyle : public QProxyStyle {
public:
    explicit TReadingsButtonStyle(QObject* owner) { setParent(owner); }
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        if (metric == PM_RadioButtonLabelSpacing)
            return 2;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};
} // namespace

TInstrumentPanel::TInstrumentPanel(TZoOrbilite& box, QWidget* parent)
    : TSettingsPanel(Qt::white, parent), Box(box) {
    Place(this, "PollStringPanel", 0, 220, 476, 80);

    InstLabel = BoldLabel(this, "InstLabel", QStringLiteral("Instrument"), 9, 9);
    SetHint(InstLabel, QString(), InstLabel->text());
    InstTypeCB = Place(new QComboBox(this), "InstTypeCB", 9, 28, 51, 21);
    InstTypeCB->addItems({QStringLiteral("KRA"), QStringLiteral("KRB"), QStringLiteral("HV5")});
    InstTypeCB->setCurrentIndex(-1);
    SetHint(InstTypeCB, QStringLiteral("Instrument type"));

    InstSerialME =
        Place(new TMaskedEdit(QStringLiteral("!0000;1; "), this), "InstSerialME", 63, 28, 36, 21);
    InstSerialME->setFont(EditFont());
    InstSerialME->setText(QStringLiteral("    "));
    SetHint(InstSerialME, QStringLiteral("4-digit instrument serial number"));

    ReadingsLabel = BoldLabel(this, "ReadingsLabel", QStringLiteral("Readings"), 118, 9);
    SetHint(ReadingsLabel, QString(), ReadingsLabel->text());
    DisplayRB = Place(new QRadioButton(QStringLiteral(" Instant (from display)"), this),
                      "DisplayRB", 118, 30, 134, 17);
    SetHint(DisplayRB, QStringLiteral("Trigger from readings on instrument display"),
            DisplayRB->text());
    StorageRB = Place(new QRadioButton(QStringLiteral(" Sample (last stored)"), this), "StorageRB",
                      249, 30, 134, 17);
    SetHint(StorageRB, QStringLiteral("Trigger from last stored reading in sample"),
            StorageRB->text());

    auto* readingsStyle = new TReadingsButtonStyle(this);
    DisplayRB->setStyle(readingsStyle);
    StorageRB->setStyle(readingsStyle);

    PollHelpImage =
        MakeHelpImage(this, "PollHelpImage", 8, 57, QStringLiteral("Help on instrument settings"));

    AddReadSave("PollReadBitBtn", "PollSaveBitBtn", 8);

    AddCover("PollCoverPanel", "PollCoverShape", "PollCoverLabel",
             QStringLiteral("Instrument Settings"), 33,
             QStringLiteral("Instrument options (select a port/Orbilite to enable)"), Qt::white);

    BindEvents();
}

QList<QWidget*> TInstrumentPanel::TabOrder() const {
    return {InstTypeCB, InstSerialME, DisplayRB, StorageRB, ReadButton, SaveButton};
}
