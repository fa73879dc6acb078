#include "ZoOrbilite.h"
#include "orbiliterules.h"

#include "frames.h"
#include "tickwait.h"

namespace {
constexpr int Attempts = 5;

// Retries while no data has arrived: a valid reply without data does not end the loop.
template <typename Attempt> void Retry(TZoOrbilite& box, TReplyResult& reply, Attempt attempt) {
    for (int i = 0; i < Attempts && reply.Data.isEmpty(); ++i)
        attempt();
    emit box.RequestEnded();
}
} // namespace

void TZoOrbilite::InstRequest(const QString& cmd, int replyLen, const QString& args, int echoLen,
                              TReplyResult& reply) {
    // After a hang-up the attempt finds the port closed and ends at once: no pause before it.
    if (!CheckLineLost())
        TickWait(1);
    if (!IsFourDigits(Serial) || InstType == 0 || Busy)
        return;
    const TRequestFrame request = BuildPassThroughRequest(
        TypeLetter(InstType) + Serial, TypeLetter(PollInstType()) + PollInstSerial(), cmd, args);
    Transact(request.Frame, request.ExpectedStart, InstWaitTicks, cmd, replyLen, args, echoLen,
             reply);
}

void TZoOrbilite::BoxCommand(const QString& cmd, int replyLen, const QString& args, int echoLen,
                             TReplyResult& reply) {
    Retry(*this, reply,
          [&] { BoxRequest(cmd, replyLen, args, echoLen, BoxWaitTicks, false, reply); });
}

void TZoOrbilite::BoxCommandAny(const QString& cmd, int replyLen, const QString& args, int echoLen,
                                TReplyResult& reply) {
    Retry(*this, reply,
          [&] { BoxRequest(cmd, replyLen, args, echoLen, BoxWaitTicks, true, reply); });
}

void TZoOrbilite::InstCommand(const QString& cmd, int replyLen, const QString& args, int echoLen,
                              TReplyResult& reply) {
    Retry(*this, reply, [&] { InstRequest(cmd, replyLen, args, echoLen, reply); });
}
