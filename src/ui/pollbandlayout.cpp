/*
 * Builds the instrument band of the main window: type, serial, reading source, help, Read and
 * Save, and the cover laid over them. The widgets go straight into the form's members, which the
 * poll handlers later read and fill. Nothing is connected here, and the controls start in their
 * "nothing chosen" state: no type row, a blank serial and neither radio button checked.
 */
#include "glyphs.h"
#include "layout.h"
#include "mainform.h"

using namespace Layout;

namespace {
QLabel* BoldLabel(QWidget* band, const char* name, const QString& text, int x, int y) {
    auto* label = new QLabel(text, band);
    QFont font = WindowFont();
    font.setBold(true);
    label->setFont(font);
    SetHint(label, QString(), text);
    return PlaceAuto(label, name, x, y);
}
} // namespace

void TMainForm::BuildPollBand() {
    PollStringPanel = Place(new TPanel(Qt::white, this), "PollStringPanel", 0, 220, 476, 80);
    QWidget* band = PollStringPanel;

    InstLabel = BoldLabel(band, "InstLabel", QStringLiteral("Instrument"), 9, 9);
    InstTypeCB = Place(new QComboBox(band), "InstTypeCB", 9, 28, 51, 21);
    InstTypeCB->addItems({QStringLiteral("KRA"), QStringLiteral("KRB"), QStringLiteral("HV5")});
    // Filling an empty combo box makes Qt select its first row, so the selection is cleared after
    // the items are added; before them it would be lost and KRA would show as chosen.
    InstTypeCB->setCurrentIndex(-1);
    SetHint(InstTypeCB, QStringLiteral("Instrument type"));

    InstSerialME =
        Place(new TMaskedEdit(QStringLiteral("!0000;1; "), band), "InstSerialME", 63, 28, 36, 21);
    InstSerialME->setFont(EditFont());
    // Four blanks are the edit's empty value, one for each digit, the same width SerialFullText
    // pads to.
    InstSerialME->setText(QStringLiteral("    "));
    SetHint(InstSerialME, QStringLiteral("4-digit instrument serial number"));

    ReadingsLabel = BoldLabel(band, "ReadingsLabel", QStringLiteral("Readings"), 118, 9);
    // Both buttons have the band as parent, so Qt makes them exclusive without a group. Until one
    // is checked, ChosenSource returns None.
    DisplayRB = Place(new QRadioButton(QStringLiteral(" Instant (from display)"), band),
                      "DisplayRB", 118, 30, 134, 17);
    SetHint(DisplayRB, QStringLiteral("Trigger from readings on instrument display"),
            DisplayRB->text());
    StorageRB = Place(new QRadioButton(QStringLiteral(" Sample (last stored)"), band), "StorageRB",
                      249, 30, 134, 17);
    SetHint(StorageRB, QStringLiteral("Trigger from last stored reading in sample"),
            StorageRB->text());

    PollHelpImage = Place(new TImage(Glyphs::HelpDisc(), band), "PollHelpImage", 8, 57, 16, 16);
    SetHint(PollHelpImage, QStringLiteral("Help on instrument settings"));

    PollReadBitBtn = Place(new TBitBtn(QStringLiteral("Read "), Glyphs::OpenBook(), band),
                           "PollReadBitBtn", 386, 8, 82, 29);
    SetHint(PollReadBitBtn, QStringLiteral("Read settings from Orbilite"), QStringLiteral("Read"));
    PollSaveBitBtn = Place(new TBitBtn(QStringLiteral("Save "), Glyphs::FloppyDisk(), band),
                           "PollSaveBitBtn", 386, 43, 82, 29);
    PollSaveBitBtn->setEnabled(false);
    SetHint(PollSaveBitBtn, QStringLiteral("Save settings to Orbilite"), QStringLiteral("Save"));

    // Made after the controls, since Qt stacks a later sibling above the earlier ones and the
    // cover has to lie over them.
    const TCover cover =
        MakeCover(band, "PollCoverPanel", "PollCoverShape", "PollCoverLabel",
                  QStringLiteral("Instrument Settings"), 33,
                  QStringLiteral("Instrument options (select a port/Orbilite to enable)"));
    PollCoverPanel = cover.Panel;
    PollCoverShape = cover.Shape;
    PollCoverLabel = cover.Label;
}
