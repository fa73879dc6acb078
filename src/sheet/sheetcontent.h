#pragma once

// What the sheet says, decided once for the page and for SheetLines. Pure.

#include "assheet.h"

#include <QList>

struct TSheetRow {
    QString Label;
    QString Value; // empty: a line left to write on
};

struct TSheetSection {
    QString Title;
    QList<TSheetRow> Rows;
};

struct TSheetContent {
    QString Title;
    QString Identity; // "V1234abc"
    QList<TSheetRow> Times;
    TSheetSection Lights; // trigger channel, amber and red level
    QString AmberMark;    // under the markers: "15 ug/m3" or "not set"
    QString RedMark;
    TSheetSection Instrument;
    TSheetSection Settings;
    TSheetSection Channels;
    TSheetSection Scripts; // the 16 slots as on the wire, quoted
    TSheetSection Notes;
    QString MadeBy; // the program and its version
};

TSheetContent SheetContent(const TSheetSource& source);
// A text from the box as it is when every character prints (Latin-1 without control
// characters), else quoted with \xNN for the others, so that no byte can break a line.
QString ShownText(const QString& text);
