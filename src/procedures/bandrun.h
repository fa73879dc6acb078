#pragma once

#include "ZoOrbilite.h"
#include "comport.h"
#include "porterrors.h"
#include "porterrortext.h"
#include "portsession.h"

#include <QString>
#include <functional>

// What every band's Read or Save ends with: whether it did all it was asked, and the one
// message the outcome gets (empty when there is none).
struct TBandResult {
    bool Ok = false;
    QString Message;
    bool PortFailed = false; // the message is a port error text
    bool PortOpened = false; // the port was opened, so the device part started
    // The port error as a terminal tells it (PortErrorTerminalText).
    QString PortTerminalText{};
    // The outcome shows no message box, though it is no success: a trigger Read that has
    // the channel names on screen and stops at the pairs or the scripts.
    bool Quiet = false;

    // The message as a terminal or a report tells it: a port error in its terminal text.
    QString TerminalMessage() const {
        return PortFailed && !PortTerminalText.isEmpty() ? PortTerminalText : Message;
    }
};

// How one device step of a band ended. A step that a check or a port error kept from
// answering was not reached: a front end leaves what it shows for it alone.
enum class TStep { NotReached, Failed, Done };

inline TStep StepOf(bool confirmed) {
    return confirmed ? TStep::Done : TStep::Failed;
}

// Called with the result so far at the points where a front end shows part of it before
// the rest of the device work runs (each procedure says where).
template <typename Result> using TProgress = std::function<void(const Result&)>;

template <typename Result> void Report(const TProgress<Result>& progress, const Result& result) {
    if (progress)
        progress(result);
}

// Opens the box's port, runs the device part, and closes the port on every path. A port
// error ends the device part and becomes the result's message; so does a request left
// unanswered because the other side went away meanwhile (an unplugged lead): the port failed,
// not the box. A hang-up after the last answer changes nothing. Inside a port session the port is
// opened only when it is not open yet, and the session closes it.
template <typename Body> void RunOnPort(TZoOrbilite& box, TBandResult& result, Body body) {
    try {
        box.OpenOnPort(box.Port);
        result.PortOpened = true;
        box.LostToHangUp = false;
        body();
        if (box.LostToHangUp)
            throw EBadId(QStringLiteral("%1: the other side hung up").arg(box.Port->PortName()));
    } catch (const EPortError& error) {
        result.Ok = false;
        result.Message = PortErrorText(error);
        result.PortFailed = true;
        result.Quiet = false;
        result.PortTerminalText = PortErrorTerminalText(error);
    }
    if (!TPortSession::Holds(box))
        box.ClosePort();
}

// Ends a step with a failure message; returns false so the caller can stop.
inline bool Fail(TBandResult& result, const QString& message) {
    result.Ok = false;
    result.Message = message;
    return false;
}
