#pragma once

#include "devicewrites.h"
#include "zoinstrument.h"

#include <array>

// One instrument measurement channel as read from the instrument.
struct TChannel {
    bool Enabled = false;
    bool Alternate = false; // channels 1 to 4 only: descriptions come from the alternate set
    QString Name;           // 16 characters, blank-padded
    QString Units;          // 8 characters, blank-padded
    QString Format;         // display mask such as "#0.00   "
    float ScaleFactor = 0.0f;
    float OffsetValue = 0.0f;
    quint8 Decimals = 0;

    bool operator==(const TChannel&) const = default;
};

struct TConnectedInst {
    std::array<TChannel, 8> Channels{}; // channel k at index k - 1
    quint8 DisplayUpdate = 0;           // seconds, see IsDisplayUpdateInRange

    bool operator==(const TConnectedInst&) const = default;
};

// One of the Orbilite's alarm-script slots.
struct TAlarmScript {
    bool Enabled = false;
    bool Invert = false;
    bool Capital = false;
    quint8 Channel = 0;   // 0 to 8
    quint8 Condition = 0; // 0 to 4
    quint8 Combine = 0;   // 0 "M", 1 "A", 2 "O", 3 "X"
    quint16 Level = 0;

    bool operator==(const TAlarmScript&) const = default;
};

// The in-memory image of one Orbilite and the instrument it polls. Arrays are indexed from
// 0; the accessors Channel(k), Script(s), ScaleOf(k) take the device's numbers from 1.
class TZoOrbilite : public TZoInstrument {
    Q_OBJECT
public:
    // Type V and the port at 9600 baud; every other field zeroed until Reset.
    explicit TZoOrbilite(QObject* owner = nullptr);

    QString Suffix;     // at most 3 characters
    QString PollString; // up to 16 characters from the device
    quint16 HoldTime = 0;
    quint16 ClearTime = 0;
    quint16 PollRate = 0;
    quint16 PollAux = 0;
    qint32 AmberLevel = 0; // raw units; -1 unset
    qint32 RedLevel = 0;
    TConnectedInst ConnectedInst;
    std::array<quint16, 8> Scales{};
    std::array<quint16, 8> Offsets{};
    std::array<TAlarmScript, 16> Scripts{};
    quint8 AlarmChannel = 0; // 1 to 4; 0 none
    bool LightsCapital = false;

    TChannel& Channel(int k) { return ConnectedInst.Channels[size_t(k - 1)]; }
    const TChannel& Channel(int k) const { return ConnectedInst.Channels[size_t(k - 1)]; }
    TAlarmScript& Script(int s) { return Scripts[size_t(s - 1)]; }
    const TAlarmScript& Script(int s) const { return Scripts[size_t(s - 1)]; }

    // Model.
    void Reset(bool closeAndReset);
    void ResetChannels();
    void ResetScripts();
    bool PollStringUsable() const;
    quint8 PollInstType() const;
    QString PollInstSerial() const;

    // Requests.
    void InstRequest(const QString& cmd, int replyLen, const QString& args, int echoLen,
                     TReplyResult& reply);
    void BoxCommand(const QString& cmd, int replyLen, const QString& args, int echoLen,
                    TReplyResult& reply);
    void BoxCommandAny(const QString& cmd, int replyLen, const QString& args, int echoLen,
                       TReplyResult& reply);
    void InstCommand(const QString& cmd, int replyLen, const QString& args, int echoLen,
                     TReplyResult& reply);

    // Orbilite settings.
    bool ReadIdentity();
    bool WriteIdentity();
    bool ReadHoldClear();
    bool WriteHoldClear();
    bool ReadPollRate();
    bool WritePollRate();
    bool ReadPollString();
    bool WritePollString();

    // Instrument channel readout.
    bool ReadInstFlags();
    bool ReadChannelInfo();
    // The text blocks ReadChannelInfo reads, as the channels' description sets now stand.
    int ChannelInfoBlocks() const;
    // The instrument's display update period from its cell, whatever its value.
    bool ReadDisplayUpdate();
    bool WriteDisplayUpdate();

    // Scales and offsets.
    bool ReadScaleOffset(int n);
    bool ReadScaleOffsets(int count);
    bool WriteScaleOffset(int n);
    bool WriteScaleOffsets(int count);
    bool ComputeScaleOffset(int n);
    bool ComputeScaleOffsets(int count);
    bool ScaleOffsetsMatch(int count) const;

    // Alarm scripts and traffic-light levels.
    QString ScriptText(int s) const;
    bool ReadScript(int s);
    bool ReadScripts(int count);
    bool WriteScript(int s);
    bool WriteScripts(int count);
    // A slot's 8 characters exactly as the Orbilite holds them, read or written without
    // interpretation (ReadScript and WriteScript go through these).
    bool ReadScriptText(int s, QString& text);
    bool WriteScriptText(int s, const QString& text);
    bool LevelsValid() const;
    bool LevelsToScripts();
    bool ChannelFromScripts();
    bool LevelsFromScripts();

signals:
    // Each write the device confirmed, as it happens; `number` is the channel of a pair or
    // the slot of a script, else 0. For a front end that must tell, when stopped halfway,
    // what was written.
    void WriteConfirmed(TDeviceWrite write, int number);
    // Each write once it has ended, confirmed or not: how far a long save has got.
    void WriteEnded(TDeviceWrite write, int number, bool confirmed);
    // Each request of BoxCommand, BoxCommandAny or InstCommand once its attempts have ended,
    // answered or not: how far a long read has got.
    void RequestEnded();

private:
    bool Confirmed(bool confirmed, TDeviceWrite write, int number = 0);
};

// A slot's 8 characters read as the Orbilite's script fields, as ReadScript reads them; the
// cleared script for a text of another length.
TAlarmScript ScriptFromText(const QString& text);
// Decimal places of a display format mask such as "#0.00".
quint8 MaskDecimals(const QString& mask);
