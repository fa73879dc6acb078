#pragma once

#include <QByteArray>
#include <QString>
#include <array>

// One instrument channel as the instrument keeps it in its memory (texts blank-padded).
struct TSimChannel {
    bool Enabled = false;
    bool Alternate = false; // channels 1 to 4 only
    QString Name;           // 16 characters
    QString Format;         // 8, standard description
    QString Units;          // 8, standard description
    QString AltFormat;      // 8, alternate description (channels 1 to 4)
    QString AltUnits;       // 8
    QString ScaleFactor;    // 8-character number text, standard set
    QString AltScaleFactor; // 8-character number text, alternate set (block 0480, all 8)
    QString OffsetValue;    // 8-character number text
};

struct TSimInstrument {
    QString Address = QStringLiteral("T0042");
    std::array<TSimChannel, 8> Channels;
    QByteArray OtherFlagBytes = QByteArray(16, '\0'); // flag bytes 0 to 15
    quint8 DisplayUpdate = 15;                        // first byte of the cell at 01A4
    quint8 DisplayCellSecond = 7;                     // second byte, kept as written
    QByteArray LastCommandA;                          // data of the last "A" command
};

// Everything a simulated Orbilite holds, with its instrument behind it.
struct TSimState {
    QString Identity = QStringLiteral("V1234abc"); // type letter, serial, suffix
    quint16 HoldTime = 10;
    quint16 ClearTime = 5;
    quint16 PollRate = 10;
    quint16 PollAux = 1;
    QString PollString = QStringLiteral("!T004210170");
    std::array<quint16, 8> Scales{};
    std::array<quint16, 8> Offsets{};
    std::array<QString, 16> Scripts; // slot s at index s - 1
    TSimInstrument Instrument;

    TSimState();
    QString Address() const { return Identity.left(5); }
    // The instrument address the poll string names ("T0042"), or empty.
    QString PolledAddress() const;
};

// Fills the instrument with its default channels.
void SetDefaultChannels(TSimInstrument& instrument);
