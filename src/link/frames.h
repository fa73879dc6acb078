#pragma once

#include "replyresult.h"

inline const QString WildcardAddress = QStringLiteral("?####");

struct TRequestFrame {
    QByteArray Frame;         // "!" body checksum CR
    QByteArray ExpectedStart; // ":" and the reply address
};

// A request to the Orbilite at its own or the wildcard address.
TRequestFrame BuildBoxRequest(const QString& address, const QString& cmd, const QString& args);
// A request passed through the Orbilite at boxAddress to the instrument at instAddress.
TRequestFrame BuildPassThroughRequest(const QString& boxAddress, const QString& instAddress,
                                      const QString& cmd, const QString& args);
// Full reply length from ":" to CR when the data length is known; 0 when it is not.
int ReplyPacketSize(int cmdLen, int echoLen, int replyLen);
// Applies the reply rules to a payload (echoes, data and checksum) and fills reply.
void ValidateReply(const TByteArray& payload, int cmdLen, int echoLen, const QString& args,
                   TReplyResult& reply);
// Builds a reply frame as a device sends it: body is command echo, argument echo and data.
QByteArray BuildReplyFrame(const QString& replyAddress, const QByteArray& body);

// Whether text can go into a frame as given: printable ASCII, one byte per character on the
// wire, and none of "!", ":" or CR, which start or end a frame.
bool IsFrameText(const QString& text);
