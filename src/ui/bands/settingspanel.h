#pragma once

#include "bitbtn.h"
#include "panel.h"

// A settings band: its Read and Save buttons at the right edge, and a cover that lies over
// the whole band while no port is chosen. The window runs the Read or Save a button asks for.
class TSettingsPanel : public TPanel {
    Q_OBJECT
public:
    // Each button enabled exactly when it has no reason against it; a disabled one tells
    // its reason under its hint.
    void EnableButtons(const QString& readBlock, const QString& saveBlock);
    void EnableRead(const QString& block);
    void EnableSave(const QString& block);
    void SetCovered(bool covered);
    // Whether `control` is one of the band's own controls and the cover lies over it.
    bool Covers(const QWidget* control) const;

signals:
    void ReadRequested(QAbstractButton* clicked);
    void SaveRequested(QAbstractButton* clicked);

protected:
    TSettingsPanel(const QColor& background, QWidget* parent);
    // Read at `top`, Save 35 pixels below it and disabled until the band's values allow it;
    // each click is logged with the button's name, then requested.
    void AddReadSave(const char* readName, const char* saveName, int top);
    // The cover filling the band, in `color`, with its grey caption centred at `labelTop`.
    void AddCover(const char* panelName, const char* shapeName, const char* labelName,
                  const QString& caption, int labelTop, const QString& hint, const QColor& color);

    TBitBtn* ReadButton = nullptr;
    TBitBtn* SaveButton = nullptr;
    TPanel* Cover = nullptr;
};
