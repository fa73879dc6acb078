/*
 * Gives a settings panel its Read and Save buttons and a cover to lay over its contents. Clicks go
 * out as signals that carry the pressed button; the panel reads and saves nothing itself.
 * AddReadSave must run before EnableButtons, and AddCover before SetCovered, since these use the
 * pointers set there.
 */
#include "settingspanel.h"

#include "glyphs.h"
#include "layout.h"
#include "uilog.h"

using namespace Layout;

TSettingsPanel::TSettingsPanel(const QColor& background, QWidget* parent)
    : TPanel(background, parent) {}

void TSettingsPanel::AddReadSave(const char* readName, const char* saveName, int top) {
    ReadButton = Place(new TBitBtn(QStringLiteral("Read "), Glyphs::OpenBook(), this), readName,
                       386, top, 82, 29);
    SetHint(ReadButton, QStringLiteral("Read settings from Orbilite"), QStringLiteral("Read"));
    // Save starts 35 below Read's top: with a height of 29 that leaves a gap of 6.
    SaveButton = Place(new TBitBtn(QStringLiteral("Save "), Glyphs::FloppyDisk(), this), saveName,
                       386, top + 35, 82, 29);
    SaveButton->setEnabled(false);
    SetHint(SaveButton, QStringLiteral("Save settings to Orbilite"), QStringLiteral("Save"));

    LogClicks(ReadButton);
    connect(ReadButton, &QAbstractButton::clicked, this,
            [this] { emit ReadRequested(ReadButton); });
    LogClicks(SaveButton);
    connect(SaveButton, &QAbstractButton::clicked, this,
            [this] { emit SaveRequested(SaveButton); });
}

void TSettingsPanel::AddCover(const char* panelName, const char* shapeName, const char* labelName,
                              const QString& caption, int labelTop, const QString& hint,
                              const QColor& color) {
    const TCover cover = MakeCover(this, panelName, shapeName, labelName, caption, labelTop, hint);
    MakeCoverOpaque(cover, color);
    Cover = cover.Panel;
    // Lifts the cover above the widgets already in the panel; one added later would lie on top of
    // it.
    Cover->raise();
}

void TSettingsPanel::EnableButtons(bool read, bool save) {
    ReadButton->setEnabled(read);
    SaveButton->setEnabled(save);
}

void TSettingsPanel::SetCovered(bool covered) {
    Cover->setVisible(covered);
}
