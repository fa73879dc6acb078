#pragma once

#include "replyresult.h"

#include <functional>

class TComPort;

// Whether a packet (as the matcher delivers it, without its start string) can be the reply.
using TReplyFilter = std::function<bool(const QByteArray& packet)>;

// Sends one complete frame on an open port and captures the one reply packet that belongs
// to it, waiting at most maxTicks one-tick steps (ending early once the packet is complete).
// packetSize > 0: the reply is exactly that many characters from the start of startText;
// otherwise it ends at endText. reply.Data gets the body between start and end string (or
// the whole packet with prependStart) only when a packet was captured. A closed port sends
// nothing. Errors of the port while sending pass to the caller.
//
// What was received before the frame is sent is dropped unseen: it answers an earlier request.
// A packet that isReply refuses is dropped too, and the wait goes on for the reply within the
// same steps; an empty filter takes the first packet.
void SendAndCapture(TComPort* port, const QByteArray& text, const QByteArray& startText,
                    int maxTicks, int packetSize, const QByteArray& endText, bool prependStart,
                    TReplyResult& reply, const TReplyFilter& isReply = {});
