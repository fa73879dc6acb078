/*
 * Connects ports to simulated boxes without any device. The provider keeps the boxes by name and
 * creates backends; Open ties a backend to its box, Write feeds the box's responder, and the
 * replies come back later from timers as BytesArrived. Lock guards the provider's lists and is
 * held just while they are read or changed.
 */
#include "memorylink.h"

#include "porterrors.h"
#include "tickwait.h"

#include <QTimer>

// Responder is given State, which the class declares first and so constructs first.
TSimulatedBox::TSimulatedBox(TSimFaults faults) : Responder(State, std::move(faults)) {}

TMemoryPortProvider::TMemoryPortProvider() = default;

TMemoryPortProvider::~TMemoryPortProvider() = default;

TSimulatedBox& TMemoryPortProvider::Add(const QString& name, TSimFaults faults) {
    auto box = std::make_shared<TSimulatedBox>(std::move(faults));
    const QMutexLocker locked(&Lock);
    // A name added again gets a new box but keeps its place in Order. A backend that is already
    // open holds on to the old box through its shared pointer.
    Boxes.insert(name, box);
    if (!Order.contains(name))
        Order.append(name);
    return *box;
}

TSimulatedBox* TMemoryPortProvider::Box(const QString& name) const {
    const QMutexLocker locked(&Lock);
    return Boxes.value(name).get();
}

void TMemoryPortProvider::HangUp(const QString& name) {
    QList<QPointer<TMemoryBackend>> backends;
    {
        // Works on a copy with Lock released: a slot on HungUp may call the provider again, and
        // locking this mutex twice on one thread would deadlock.
        const QMutexLocker locked(&Lock);
        backends = Backends;
    }
    for (const QPointer<TMemoryBackend>& backend : backends)
        if (backend && backend->IsOpen() && backend->Name() == name)
            backend->HangUp();
}

std::unique_ptr<TPortBackend> TMemoryPortProvider::CreateBackend(TRemoteHeadStart*) {
    auto backend = std::make_unique<TMemoryBackend>(*this);
    const QMutexLocker locked(&Lock);
    // Destroyed backends leave null pointers behind; clearing them here keeps the list from
    // growing.
    Backends.removeIf([](const QPointer<TMemoryBackend>& gone) { return gone.isNull(); });
    Backends.append(backend.get());
    return backend;
}

TPortState TMemoryPortProvider::Probe(const QString& name) {
    const auto box = [&] {
        const QMutexLocker locked(&Lock);
        return Boxes.value(name);
    }();
    const TPortState state = box ? box->PortState : TPortState::Missing;
    if (state == TPortState::Free) {
        ++Opens;
        ++Closes;
    }
    return state;
}

QList<TPortInfo> TMemoryPortProvider::SystemPorts() {
    const QMutexLocker locked(&Lock);
    QList<TPortInfo> ports;
    for (const QString& name : Order)
        ports.append({name, QStringLiteral("simulated Orbilite"), QStringLiteral("Lanterno")});
    return ports;
}

void TMemoryBackend::Open(const QString& name, qint32) {
    {
        const QMutexLocker locked(&Provider.Lock);
        Box = Provider.Boxes.value(name);
    }
    if (!Box || Box->PortState == TPortState::Missing)
        throw EBadId(QStringLiteral("%1: no such port").arg(name));
    if (Box->PortState == TPortState::Held)
        throw EAlreadyOpen(QStringLiteral("%1: port in use").arg(name));
    if (Box->DeniesAccess)
        throw EPortError(QStringLiteral("%1: permission denied").arg(name),
                         TPortCause::PermissionDenied);
    PortName = name;
    Opened = true;
    ++Provider.Opens;
}

void TMemoryBackend::Close() {
    // After a hang-up Opened is already false, so a Close that follows is not counted.
    if (Opened)
        ++Provider.Closes;
    Opened = false;
}

void TMemoryBackend::HangUp() {
    Opened = false;
    emit HungUp();
}

void TMemoryBackend::Schedule(const TTimedChunk& chunk) {
    QPointer<TMemoryBackend> self(this);
    const qint64 due = TickClockMs() + chunk.AtMs;
    // Tells a later discard from an earlier one. A chunk with AtMs 0 scheduled in the same
    // millisecond as the discard before it has due equal to DiscardedAt, and the time alone would
    // drop it. A chunk due at 1005 is dropped by a later discard at 1010, but not by one at 1003.
    const int discards = Discards;
    QTimer::singleShot(chunk.AtMs, Qt::PreciseTimer, this,
                       [self, bytes = chunk.Bytes, due, discards] {
                           if (!self || !self->Opened)
                               return;
                           // On the line before a later request was sent: discarded.
                           if (self->Discards > discards && due <= self->DiscardedAt)
                               return;
                           emit self->BytesArrived(bytes);
                       });
}

void TMemoryBackend::DiscardInput() {
    ++Discards;
    DiscardedAt = TickClockMs();
}

void TMemoryBackend::Write(const QByteArray& bytes) {
    if (!Opened)
        throw EPortError(QStringLiteral("%1: write on a closed port").arg(PortName));
    Box->Received.append(bytes);
    const TSimFaults& faults = Box->Responder.Faults();
    QList<QByteArray> replies = Box->Responder.Feed(bytes);
    // The first write gets no answer, as nothing is held yet; the second gets the first one's
    // replies, and so on.
    if (faults.OneBehind)
        std::swap(replies, Box->HeldReplies);
    for (const QByteArray& frame : replies) {
        for (const TTimedChunk& chunk : ShapeReply(frame, faults))
            Schedule(chunk);
        // Counts frames over the backend's whole life, not per Write. With a limit of 2, the
        // second frame is scheduled and the remaining ones are dropped.
        if (faults.HangUpAfterFrames > 0 && ++FramesSent >= faults.HangUpAfterFrames) {
            // Hangs up from the event loop, so HungUp is not emitted inside the caller's Write.
            // Chunks still waiting at that point are lost, because Opened is then false.
            QTimer::singleShot(0, this, [this] { HangUp(); });
            break;
        }
    }
}
