#pragma once

#include "handlerlink.h"
#include "pollstring.h"
#include "widgets.h"

#include <QList>

class QComboBox;
class TZoOrbilite;
struct TInstrumentResult;

// The instrument band: the instrument's type and serial and where its readings come from,
// which together make the box's poll string, with Read and Save.
class TInstrumentPanel : public TPanel {
    Q_OBJECT
public:
    TInstrumentPanel(TZoOrbilite& box, QWidget* parent);

    // No type, no serial, no readings source: the band before anything was read.
    void Clear();
    // The parts of the poll string a read brought.
    void ShowPollString(const TInstrumentResult& result);

    void EnableReadSave(bool read, bool save);
    // The band's edits and their change handlers.
    void EnableEdits(bool enabled);
    void SetCovered(bool covered);
    bool EditHandlersAttached() const { return InstSerialLink.Attached(); }

    QList<QWidget*> TabOrder() const;

signals:
    // The poll string in the box changed.
    void Edited();
    void ReadRequested(QAbstractButton* clicked);
    void SaveRequested(QAbstractButton* clicked);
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
    TBitBtn* PollReadBitBtn;
    TBitBtn* PollSaveBitBtn;
    TPanel* PollCoverPanel;

    THandlerLink InstTypeLink, InstSerialLink, DisplayReadingLink, StorageReadingLink;
};
