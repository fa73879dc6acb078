#pragma once

#include "discovery.h"

#include <QString>

// How a port is named in lists: "COM 3" for a Windows port name (COM3), the device path
// otherwise (/dev/ttyUSB0).
QString PortListName(const QString& portName);

// The list entry for one discovery result: "busy : COM 3", "COM 3", "V1234 : COM 3" or
// "unset : COM 3" (with the device path in place of "COM n" for other port names).
QString PortEntryText(const TPortReply& reply);

// How a port that was probed answered when no Orbilite identity came back: "no answer" or
// "answered with damaged frames". Empty for a valid answer and for a port not probed.
QString PortAnswerNote(const TPortReply& reply);

// The entry's tool tip in the window: the records menu for an Orbilite, the refusal for a port
// that could not be opened (PortRefusalLine), otherwise the answer note.
QString PortEntryToolTip(const TPortReply& reply);

// Why the system refused the port, in one line that names it (PortRefusalText, with the
// dialout hint for a port denied on Linux); empty when it did not refuse.
QString PortRefusalLine(const TPortReply& reply);
