#pragma once

#include "image.h"
#include <QLabel>

#include "handlerlink.h"
#include "maskededit.h"
#include "pollstring.h"
#include "settingspanel.h"

#include <QList>
#include <QRadioButton>

class QComboBox;
class TZoOrbilite;
struct TInstrumentResult;

// The instrument band: the instrument's type and serial and where its readings come from,
// which together make the box's poll string, with Read and Save.
class TInstrumentPanel : public TSettingsPanel {
    Q_OBJECT
public:
    TInstrumentPanel(TZoOrbilite& box, QWidget* parent);

    // No type, no serial, no readings source: the band before anything was read.
    void Clear();
    // The parts of the poll string a read brought.
    void ShowPollString(const TInstrumentResult& result);

    // The band's edits and their change handlers.
    void EnableEdits(bool enabled);
    bool EditHandlersAttached() const { return InstSerialLink.Attached(); }

    QList<QWidget*> TabOrder() const;

signals:
    // The poll string in the box changed.
    void Edited();
    void HelpRequested();

private:
    void BindEvents();
    QList<THandlerLink*> Links();
    TReadingSource ChosenSource() const;
    void ChooseSource(TReadingSource source);
    void PollUpdate();

    TZoOrbilite& Box;
    QLabel* InstLabel;
    QComboBox* InstTypeCB;
    TMaskedEdit* InstSerialME;
    QLabel* ReadingsLabel;
    QRadioButton* DisplayRB;
    QRadioButton* StorageRB;
    TImage* PollHelpImage;

    THandlerLink InstTypeLink, InstSerialLink, DisplayReadingLink, StorageReadingLink;
};
