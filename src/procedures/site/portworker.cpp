/*
 * Does the link work of one port on that port's thread: reads and writes are posted there as jobs,
 * and their answers are posted back to the owner's thread. Jobs run one after another, so the box
 * and its session need no lock. A read may leave the session open for the write that follows; a
 * write closes it at its end.
 */
#include "portworker.h"

#include "ZoOrbilite.h"
#include "comport.h"
#include "identifiedread.h"
#include "portsession.h"
#include "startvalues.h"

#include <QThread>

TPortWorker::TPortWorker(QString port, QThread& thread, std::shared_ptr<std::atomic<bool>> stop)
    : Port(std::move(port)), Stopped(std::move(stop)) {
    // An object with a parent cannot change threads, so the worker is given none.
    moveToThread(&thread);
}

TPortWorker::~TPortWorker() {
    Session.reset();
}

// The session is built on the box, so it has to go before the box is replaced.
void TPortWorker::NewBox() {
    Session.reset();
    Box = std::make_unique<TZoOrbilite>();
    Box->Reset(false);
    ApplyStartValues(*Box);
    Box->Port->SetPortName(Port);
}

void TPortWorker::Read(const QString& listedSerial, bool withChannels, bool keepOpen,
                       QObject* owner, TReadDone done) {
    // The job carries copies of the arguments, as the caller has moved on by the time it runs.
    QMetaObject::invokeMethod(this, [=, this, done = std::move(done)] {
        NewBox();
        Session = std::make_unique<TPortSession>(*Box);
        const TRecordReadResult read = ReadIdentifiedBox(*Box, listedSerial, withChannels);
        if (!keepOpen)
            Session.reset();
        QMetaObject::invokeMethod(
            owner, [done, read] { done(read); }, Qt::QueuedConnection);
    });
}

void TPortWorker::Write(const TBoxRecord& record, const QList<TWriteStep>& steps, QObject* owner,
                        TWritesDone done) {
    QMetaObject::invokeMethod(this, [=, this, done = std::move(done)] {
        TPortWrites writes;
        writes.Tally.Planned = steps;
        if (!Box)
            NewBox();
        if (!Session)
            Session = std::make_unique<TPortSession>(*Box);
        for (const TWriteStep& step : steps) {
            if (*Stopped) {
                writes.Message = QStringLiteral("Stopped before the %1.").arg(WriteStepName(step));
                break;
            }
            // One write a call, so that a stop is heard between them; the session keeps the
            // port open across them.
            const TRestoreResult one = RecordRestore(*Box, record, {step});
            if (!one.Ok) {
                writes.Message = one.TerminalMessage();
                break;
            }
            // Only confirmed steps count: if the second of three fails, Written holds one and
            // Planned three, which the run reports as partly written.
            writes.Tally.Written.append(step);
        }
        Session.reset();
        QMetaObject::invokeMethod(
            owner, [done, writes] { done(writes); }, Qt::QueuedConnection);
    });
}

void TPortWorker::Close() {
    QMetaObject::invokeMethod(this, [this] { Session.reset(); });
}
