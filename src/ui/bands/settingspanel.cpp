/*
 * Gives the settings bands their common parts: Read and Save buttons that pass clicks on as
 * signals, tool tips that say why a button is disabled, and the cover. A derived band must call
 * AddReadSave and AddCover in its constructor before the other methods are used, since those go
 * straight to ReadButton, SaveButton and Cover.
 */
#include "settingspanel.h"

#include "glyphs.h"
#include "layout.h"
#include "uilog.h"

using namespace Layout;

namespace {
const QString ReadHint = QStringLiteral("Read settings from Orbilite");
const QString SaveHint = QStringLiteral("Save settings to Orbilite");

// A tool tip shows its lines as they are: a long reason goes on lines of about this length.
constexpr int ReasonLineLength = 60;

QString WrappedReason(const QString& reason) {
    QStringList lines{QString()};
    for (const QString& word : reason.split(u' ', Qt::SkipEmptyParts)) {
        // The 1 counts the joining blank: a line of 54 characters takes a 5-letter word (60) but
        // not a 6-letter one (61). A word longer than the limit gets a line of its own, uncut.
        if (!lines.last().isEmpty() && lines.last().size() + 1 + word.size() > ReasonLineLength)
            lines.append(QString());
        lines.last() += (lines.last().isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    return lines.join(u'\n');
}

// Enables the button, or disables it with `block` shown after its hint.
void EnableWithReason(TBitBtn* button, const QString& hint, const QString& block) {
    // An empty block means enabled. With "No port" as the block, the tool tip is the hint and then
    // "(No port)" on the next line.
    button->setEnabled(block.isEmpty());
    const QString told =
        block.isEmpty() ? hint : hint + QStringLiteral("\n(") + WrappedReason(block) + u')';
    button->setToolTip(told);
    button->setAccessibleDescription(told);
}
} // namespace

TSettingsPanel::TSettingsPanel(const QColor& background, QWidget* parent)
    : TPanel(background, parent) {}

void TSettingsPanel::AddReadSave(const char* readName, const char* saveName, int top) {
    ReadButton = Place(new TBitBtn(QStringLiteral("Read "), Glyphs::OpenBook(), this), readName,
                       386, top, 82, 29);
    SetHint(ReadButton, ReadHint, QStringLiteral("Read"));
    SaveButton = Place(new TBitBtn(QStringLiteral("Save "), Glyphs::FloppyDisk(), this), saveName,
                       386, top + 35, 82, 29);
    SaveButton->setEnabled(false);
    SetHint(SaveButton, SaveHint, QStringLiteral("Save"));

    // Connected before the request, so the log entry precedes whatever the request sets off.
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
    // Raising puts the cover above the children that exist now, so a band adds its cover after its
    // other controls.
    Cover->raise();
}

void TSettingsPanel::EnableButtons(const QString& readBlock, const QString& saveBlock) {
    EnableRead(readBlock);
    EnableSave(saveBlock);
}

void TSettingsPanel::EnableRead(const QString& block) {
    EnableWithReason(ReadButton, ReadHint, block);
}

void TSettingsPanel::EnableSave(const QString& block) {
    EnableWithReason(SaveButton, SaveHint, block);
}

void TSettingsPanel::SetCovered(bool covered) {
    Cover->setVisible(covered);
}

bool TSettingsPanel::Covers(const QWidget* control) const {
    // isHidden asks for the cover's own state, so the answer does not change when the window
    // itself is off screen. The cover and the widgets inside it do not count as covered.
    return !Cover->isHidden() && control != Cover && isAncestorOf(control) &&
           !Cover->isAncestorOf(control);
}
