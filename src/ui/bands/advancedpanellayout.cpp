/*
 * Builds the advanced band at fixed coordinates and gives the tab order of its controls. The
 * constructor creates the widgets row by row, fills the edits with the design texts, then lays the
 * cover over them and raises Close above it. Binding the change handlers waits until the end, so
 * the design texts run none of them. The members set here, such as SustainHint and
 * SustainClearLabel, are what the band's other methods work on later.
 */
#include "advancedpanel.h"
#include "frametextvalidator.h"
#include "glyphs.h"
#include "layout.h"
#include "startvalues.h"

using namespace Layout;

namespace {
QLabel* MakeLabel(QWidget* band, const char* name, const QString& text, int x, int y,
                  const QString& hint) {
    auto* label = PlaceAuto(new QLabel(text, band), name, x, y);
    SetHint(label, hint, text);
    return label;
}

// An edit in the band's own colour, as the identity's fixed parts show.
void UseBandColour(QLineEdit* edit) {
    // Changes a copy of the palette and sets it back; ShowOrigin later alters just the text
    // colour, so this background stays.
    QPalette colors = edit->palette();
    colors.setColor(QPalette::Base, AdvancedGrey);
    edit->setPalette(colors);
}
} // namespace

TAdvancedPanel::TAdvancedPanel(TZoOrbilite& box, QWidget* parent)
    : TSettingsPanel(AdvancedGrey, parent), Box(box) {
    const TAdvancedEditTexts design = AdvancedDesignTexts();
    Place(this, "AdvancedPanel", 0, 105, 476, 114);
    QWidget* band = this;
    AdvBGShape = Place(new TShape(TShape::TKind::Rectangle, band), "AdvBGShape", 0, 0, 476, 114);
    AdvBGShape->SetBrush(Qt::white, Qt::BDiagPattern);

    const QString identityHint = QStringLiteral("Orbilite identity");
    SerialLabel =
        MakeLabel(band, "SerialLabel", QStringLiteral("Orbilite serial"), 9, 11, identityHint);

    // The three identity edits overlap by one pixel and so share their borders: this one ends at
    // 91 + 13 = 104 while the serial starts at 103, and the serial ends at 139 while the suffix
    // starts at 138.
    SerialPrefixEdit = Place(new QLineEdit(design.Prefix, band), "SerialPrefixEdit", 91, 9, 13, 20);
    SerialPrefixEdit->setMaxLength(1);
    UseBandColour(SerialPrefixEdit);
    SetHint(SerialPrefixEdit, QStringLiteral("Orbilite identity: type (should always be 'V')"));

    SerialME =
        Place(new TMaskedEdit(QStringLiteral("!0000;1; "), band), "SerialME", 103, 9, 36, 20);
    SerialME->setText(design.Serial);
    SetHint(SerialME, QStringLiteral("Orbilite identity: 4-digit serial"));

    SerialSuffixEdit =
        Place(new QLineEdit(design.Suffix, band), "SerialSuffixEdit", 138, 9, 28, 20);
    SerialSuffixEdit->setMaxLength(3);
    // The validator judges typed input; setText bypasses it, while the maximum length still cuts a
    // set text to three characters.
    SerialSuffixEdit->setValidator(new TFrameTextValidator(SerialSuffixEdit));
    UseBandColour(SerialSuffixEdit);
    SetHint(SerialSuffixEdit,
            QStringLiteral("Orbilite identity: additional (any 3 chars, default 'abc')"));

    const QString pollHint =
        QStringLiteral("How often Orbilite polls instrument (default = 10; polling off = 0)");
    PollRateLabel = MakeLabel(band, "PollRateLabel", QStringLiteral("Poll every"), 9, 51, pollHint);
    PollRateME =
        Place(new TMaskedEdit(QStringLiteral("!9999;1; "), band), "PollRateME", 60, 47, 35, 20);
    PollRateME->setText(design.PollRate);
    SetHint(PollRateME, pollHint, QStringLiteral("Poll every (sec)"));
    PollRateSecLabel =
        MakeLabel(band, "PollRateSecLabel", QStringLiteral("sec"), 101, 51, pollHint);

    const QString displayHint =
        QStringLiteral("Instrument display update speed (default = 15; "
                       "will be applied when instrument settings are saved)");
    DisplayUpdateLabel =
        MakeLabel(band, "DisplayUpdateLabel", QStringLiteral("(Set instrument display update to "),
                  129, 51, displayHint);
    DisplayUpdateME = Place(new TMaskedEdit(QStringLiteral("!999;1; "), band), "DisplayUpdateME",
                            293, 47, 31, 20);
    DisplayUpdateME->setText(design.DisplayUpdate);
    SetHint(DisplayUpdateME, displayHint, QStringLiteral("Instrument display update (sec)"));
    DisplaySecLabel =
        MakeLabel(band, "DisplaySecLabel", QStringLiteral("sec)"), 330, 51, displayHint);

    const QString sustainHint = QStringLiteral(
        "Alarm condition must hold this long before changes (default (immediate) = 0)");
    SustainLabel = MakeLabel(band, "SustainLabel", QStringLiteral("Sustain condition for"), 9, 88,
                             sustainHint);
    SustainME =
        Place(new TMaskedEdit(QStringLiteral("!9999;1; "), band), "SustainME", 110, 85, 35, 21);
    SustainME->setText(design.Sustain);
    SetHint(SustainME, sustainHint, QStringLiteral("Sustain condition for (sec)"));
    SustainSecLabel = MakeLabel(band, "SustainSecLabel", QStringLiteral("sec before alarm/clear"),
                                151, 88, sustainHint);
    // Kept before a clear time hint is added: ShowClearTimeNote builds each tooltip from this base
    // text, so hints do not pile up.
    SustainHint = SustainME->toolTip();
    // Shown only when the Orbilite's clear time differs from its hold time; after the label
    // however wide the system's font makes it.
    const int noteLeft = qMax(266, SustainSecLabel->x() + SustainSecLabel->width() + 7);
    // With a label 100 wide, 151 + 100 + 7 = 258, so the note stays at 266; a label 130 wide gives
    // 288 and pushes it right.
    SustainClearLabel = PlaceAuto(new QLabel(band), "SustainClearLabel", noteLeft, 88);
    QPalette noteColours = SustainClearLabel->palette();
    noteColours.setColor(QPalette::WindowText, QColor(0xBA, 0x1B, 0x1B));
    SustainClearLabel->setPalette(noteColours);
    QFont noteFont = SustainClearLabel->font();
    noteFont.setItalic(true);
    SustainClearLabel->setFont(noteFont);
    // Hidden until ShowClearTimeNote has a text for it; that method also resizes it, as it is
    // empty when placed here.
    SustainClearLabel->hide();

    for (QLineEdit* edit :
         {SerialPrefixEdit, static_cast<QLineEdit*>(SerialME), SerialSuffixEdit,
          static_cast<QLineEdit*>(PollRateME), static_cast<QLineEdit*>(DisplayUpdateME),
          static_cast<QLineEdit*>(SustainME)})
        edit->setFont(EditFont());

    AddReadSave("AdvReadBitBtn", "AdvSaveBitBtn", 8);
    AdvCloseBitBtn = Place(new TBitBtn(QStringLiteral("Close "), Glyphs::RedCross(), band),
                           "AdvCloseBitBtn", 386, 78, 82, 29);
    SetHint(AdvCloseBitBtn, QStringLiteral("Close advanced setup panel"), QStringLiteral("Close"));

    // The cover comes after the controls because new siblings stack on top; raising Close has to
    // follow it for the same reason.
    AddCover("AdvCoverPanel", "AdvCoverShape", "AdvCoverLabel", QStringLiteral("Advanced Settings"),
             50, QStringLiteral("Advanced setup options (select a port/Orbilite to enable)"),
             AdvancedGrey);
    AdvCloseBitBtn->raise(); // Close stays usable over the cover

    // Needs the edits to exist, as the links capture their pointers. ShowOrigins then copies the
    // tooltips into the accessible descriptions, so it has to run after the hints are set.
    BindEvents();
    ShowOrigins();
}

// Follows the rows from top to bottom, then the buttons. The order is just returned; no tab order
// is set here.
QList<QWidget*> TAdvancedPanel::TabOrder() const {
    return {SerialPrefixEdit, SerialME,   SerialSuffixEdit, PollRateME,    DisplayUpdateME,
            SustainME,        ReadButton, SaveButton,       AdvCloseBitBtn};
}
