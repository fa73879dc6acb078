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
// Whether a reply payload can answer the request: it echoes the command and the first echoLen
// characters of args. A payload that does not is another request's reply (a late or doubled
// one); it answers nothing here. Requests with the same address and command and no argument
// echo cannot be told apart this way: the reply to any of them passes.
bool EchoesRequest(const TByteArray& payload, const QString& cmd, int echoLen, const QString& args);
// Builds a reply frame as a device sends it: body is command echo, argument echo and data.
QByteArray BuildReplyFrame(const QString& replyAddress, const QByteArray& body);

// Whether text can go into a frame as given: printable ASCII, one byte per character on the
// wire, and none of "!", ":" or CR, which start or end a frame.
bool IsFrameText(const QString& text);
