#include "simfaults.h"

QList<TTimedChunk> ShapeReply(const QByteArray& frame, const TSimFaults& faults) {
    // Completed by the simulator's timing-fault work; the plain case sends the frame at once.
    return {{faults.DelayMs, QByteArray(faults.NoiseBytes, '~') + frame}};
}
