#pragma once

// One port of a site run: its own Orbilite object on its own thread, kept by TSiteRun. Every
// call is queued to that thread, and every answer is queued back to `owner`'s; nothing here
// waits on another thread.
// What runs on these threads keeps off two things that break a Windows build (mingw-w64) once
// such a thread has ended: a thread_local with a destructor (the heap was corrupted) and a
// QRegularExpression match (Qt's per-thread JIT stack kept the program from ending). The
// suites that run a site under Wine show either at once.

#include "recordband.h"

#include <QObject>
#include <atomic>
#include <functional>
#include <memory>

class TZoOrbilite;
class TPortSession;
class QThread;

// How the writes to one port ended.
struct TPortWrites {
    TWriteTally Tally;
    QString Message; // why they stopped; empty when every write was confirmed
};

class TPortWorker : public QObject {
    Q_OBJECT
public:
    using TReadDone = std::function<void(const TRecordReadResult&)>;
    using TWritesDone = std::function<void(const TPortWrites&)>;

    // Moves itself to `thread`; `stop` is shared by every port of the run.
    TPortWorker(QString port, QThread& thread, std::shared_ptr<std::atomic<bool>> stop);
    ~TPortWorker() override;

    // Reads the box on the port as backup reads it (it must be `listedSerial` when that is
    // given). With `keepOpen` the port stays open for Write or Close.
    void Read(const QString& listedSerial, bool withChannels, bool keepOpen, QObject* owner,
              TReadDone done);
    // Writes the steps from the record, each confirmed, in order; stops at the first that is
    // not confirmed, or before the next one once the run is stopped. Closes the port after.
    void Write(const TBoxRecord& record, const QList<TWriteStep>& steps, QObject* owner,
               TWritesDone done);
    // Closes the port if Read kept it open.
    void Close();

private:
    void NewBox();

    QString Port;
    std::shared_ptr<std::atomic<bool>> Stopped;
    std::unique_ptr<TZoOrbilite> Box;
    std::unique_ptr<TPortSession> Session; // ends before the box
};
