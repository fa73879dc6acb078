#pragma once

#include "image.h"
#include "panel.h"
#include <QLabel>
#include <QLineEdit>

#include "handlerlink.h"
#include "radiogroup.h"
#include "settingspanel.h"
#include "shape.h"

#include <QList>

class TZoOrbilite;
struct TTriggerResult;

// The trigger band: the amber and red levels over the traffic-light bars, the units, the
// channel that triggers the lights, with Read and Save.
class TTriggerPanel : public TSettingsPanel {
    Q_OBJECT
public:
    TTriggerPanel(TZoOrbilite& box, QWidget* parent);

    // As a port selection leaves the band: empty levels (their handlers run even when they
    // were empty already), no units, no channel, blank disabled channel items.
    void Reset();
    // Blank, disabled items, no channel, no units, empty level edits: the band before a read
    // has told it anything.
    void ShowCleared();
    // The box's channel names, each item enabled as its channel is.
    void ShowChannelNames();
    // Where a read that went on past the names ended.
    void ShowSetting(const TTriggerResult& result);
    // The levels in the texts a Save writes.
    void ShowLevels(const QString& amber, const QString& red);

    // The level edits, the channel group and their change handlers.
    void EnableEdits(bool enabled);
    bool EditHandlersAttached() const;

    QList<QWidget*> TabOrder() const;

signals:
    // A level or the channel changed in the box.
    void Edited();
    void HelpRequested();

private:
    void BindEvents();
    QList<THandlerLink*> Links();
    void ClearChannelItems();
    void SetItemCaption(int index, const QString& name);
    void ClearLevelEdit(QLineEdit* edit);
    void WarningEditChange();
    void AlertEditChange();
    void ChannelRGClick();

    TZoOrbilite& Box;
    TShape* OKBand;
    TShape* WarningBand;
    TShape* AlertBand;
    TShape* WarningMarker;
    TShape* AlertMarker;
    QLineEdit* WarningEdit;
    QLineEdit* AlertEdit;
    QLabel* UnitsLabel;
    TImage* TriggerHelpImage;
    QLabel* ChannelLabel;
    TPanel* ChannelPanel;
    TRadioGroup* ChannelRG;

    THandlerLink WarningLink, AlertLink, ChannelLink;
};
