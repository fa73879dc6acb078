#include "serialbackend.h"

#include "commline_win.h"
#include "porterrors.h"
#include "serialcommmap.h"
#include "serialcommregistry.h"
#include "serialdevices.h"

#include <QWinEventNotifier>

#include <memory>

namespace {
// How long a write may take beyond its bytes' time on the line before it counts as failed
// (a driver holding the bytes back); and how long closing waits for the pending read to end.
constexpr DWORD WriteSlackMs = 1000;
constexpr DWORD CancelWaitMs = 1000;
// Bytes the driver reports queued are there: reading them returns at once, or within this.
constexpr DWORD QueuedReadWaitMs = 100;

// One overlapped operation: its OVERLAPPED, a manual-reset event of its own, and the byte a
// one-byte read fills. It must outlive the operation, which the system may still complete.
struct TOverlapped {
    TOverlapped() { Io.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr); }
    ~TOverlapped() {
        if (Io.hEvent)
            CloseHandle(Io.hEvent);
    }
    TOverlapped(const TOverlapped&) = delete;
    TOverlapped& operator=(const TOverlapped&) = delete;
    OVERLAPPED Io{};
    char Byte = 0;
};

// What a failed read or write says about the line: the device or the other side is gone (an
// unplugged USB adapter, a closed pseudo-terminal under Wine).
bool IsHangUp(DWORD error) {
    switch (error) {
    case ERROR_BROKEN_PIPE:
    case ERROR_NOT_READY:
    case ERROR_DEVICE_NOT_CONNECTED:
    case ERROR_DEV_NOT_EXIST:
    case ERROR_BAD_COMMAND:
    case ERROR_GEN_FAILURE:
    case ERROR_FILE_NOT_FOUND:
    case ERROR_INVALID_HANDLE:
        return true;
    default:
        return false;
    }
}

// Waits for an overlapped operation to end, at most `waitMs`; one that does not end then is
// cancelled. Returns whether it ended by itself and succeeded; `error` then or otherwise says
// why not, and `transferred` counts its bytes either way.
bool Finish(HANDLE line, TOverlapped& op, DWORD waitMs, DWORD& transferred, DWORD& error) {
    transferred = 0;
    error = ERROR_SUCCESS;
    if (WaitForSingleObject(op.Io.hEvent, waitMs) != WAIT_OBJECT_0) {
        CancelIoEx(line, &op.Io);
        GetOverlappedResult(line, &op.Io, &transferred, TRUE);
        error = ERROR_TIMEOUT;
        return false;
    }
    if (GetOverlappedResult(line, &op.Io, &transferred, FALSE))
        return true;
    error = GetLastError();
    return false;
}

// A COM port through the Win32 communications API. One overlapped one-byte read is kept
// pending while the port is open; when it completes (its event, watched by a
// QWinEventNotifier, wakes the thread's event loop: no polling, no thread of its own), the
// byte and whatever the driver holds queued behind it are passed on and the next read is
// started. Wine completes no wait for line events on a pseudo-terminal, and some drivers
// none after a cancel, so none is used.
//
// A read or write that fails because the device or the other side went away closes the port
// and signals a hang-up, as the other backends do; a later write throws "port is not open".
class TWinSerialBackend : public TPortBackend {
public:
    ~TWinSerialBackend() override { Close(); }

    // Throws EBadId (no such port), EAlreadyOpen (another program holds it) or EPortError.
    void Open(const QString& name, qint32 baud) override {
        Close();
        TCommOpening opening = OpenCommDevice(name);
        if (opening.Result != TCommOpenResult::Opened)
            ThrowCommOpenError(name, opening);
        DWORD error = ERROR_SUCCESS;
        if (!SetUpCommLine(opening.Handle, DWORD(baud), error)) {
            CloseHandle(opening.Handle);
            throw EPortError(QStringLiteral("%1: the line could not be set up (%2)")
                                 .arg(name, SystemErrorText(error)));
        }
        Name = name;
        BaudRate = baud;
        Line = opening.Handle;
        Claim = std::move(opening.Claim);
        Reading = std::make_unique<TOverlapped>();
        ReadDone = std::make_unique<QWinEventNotifier>(Reading->Io.hEvent);
        QObject::connect(ReadDone.get(), &QWinEventNotifier::activated, this,
                         [this] { OnReadSignalled(); });
        StartRead();
    }

    void Close() override {
        if (!IsOpen())
            return;
        ReadDone.reset();
        if (ReadPending) {
            ReadPending = false;
            CancelIoEx(Line, &Reading->Io);
            DWORD ignored = 0;
            if (WaitForSingleObject(Reading->Io.hEvent, CancelWaitMs) == WAIT_OBJECT_0)
                GetOverlappedResult(Line, &Reading->Io, &ignored, TRUE);
            else
                (void)Reading.release(); // the system may still write into it: left to the process
        }
        Reading.reset();
        CloseHandle(Line);
        Line = INVALID_HANDLE_VALUE;
        Claim.Release();
    }

    bool IsOpen() const override { return Line != INVALID_HANDLE_VALUE; }

    void Write(const QByteArray& bytes) override {
        if (!IsOpen())
            throw EPortError(QStringLiteral("%1: port is not open").arg(Name));
        TOverlapped op;
        DWORD written = 0;
        DWORD error = ERROR_SUCCESS;
        const bool started =
            WriteFile(Line, bytes.constData(), DWORD(bytes.size()), nullptr, &op.Io) ||
            GetLastError() == ERROR_IO_PENDING;
        if (!started)
            error = GetLastError();
        else if (Finish(Line, op, LineTimeMs(bytes.size()) + WriteSlackMs, written, error) &&
                 written == DWORD(bytes.size()))
            return;
        if (IsHangUp(error)) {
            HangUp();
            return;
        }
        if (error == ERROR_SUCCESS || error == ERROR_TIMEOUT)
            throw EPortError(QStringLiteral("%1: %2 of %3 bytes written in time")
                                 .arg(Name)
                                 .arg(written)
                                 .arg(bytes.size()));
        throw EPortError(QStringLiteral("%1: %2").arg(Name, SystemErrorText(error)));
    }

    // Empties the driver's input buffer; a byte the pending read took already is passed on
    // while TComPort drops what arrives.
    void DiscardInput() override {
        if (!IsOpen())
            return;
        PurgeComm(Line, PURGE_RXCLEAR);
        if (ReadPending && HasOverlappedIoCompleted(&Reading->Io))
            OnReadSignalled();
    }

private:
    // The time `count` bytes take on the line: ten bits each.
    DWORD LineTimeMs(qsizetype count) const {
        return DWORD(count * 10 * 1000 / qMax(BaudRate, 1) + 1);
    }

    void StartRead() {
        ReadPending = true;
        // Completed at once or pending, the read's event tells; only a refusal is seen here.
        if (!ReadFile(Line, &Reading->Byte, 1, nullptr, &Reading->Io) &&
            GetLastError() != ERROR_IO_PENDING) {
            ReadPending = false;
            HangUp();
        }
    }

    void OnReadSignalled() {
        if (!IsOpen() || !ReadPending)
            return;
        DWORD got = 0;
        if (!GetOverlappedResult(Line, &Reading->Io, &got, FALSE)) {
            const DWORD error = GetLastError();
            if (error == ERROR_IO_INCOMPLETE)
                return; // the signal of a read since started again
            ReadPending = false;
            if (error == ERROR_OPERATION_ABORTED)
                StartRead(); // cancelled by a purge: the line is still there
            else
                HangUp();
            return;
        }
        ReadPending = false;
        QByteArray bytes;
        if (got == 1)
            bytes.append(Reading->Byte);
        bytes += TakeQueued();
        if (!IsOpen())
            return;
        // The next read is pending before anyone hears of these bytes: a wait they start
        // must be able to receive the next ones.
        StartRead();
        if (!bytes.isEmpty())
            emit BytesArrived(bytes);
    }

    // What the driver holds queued behind the byte just read.
    QByteArray TakeQueued() {
        COMSTAT status{};
        DWORD lineErrors = 0;
        if (!ClearCommError(Line, &lineErrors, &status) || status.cbInQue == 0)
            return {};
        QByteArray queued(qsizetype(status.cbInQue), '\0');
        TOverlapped op;
        DWORD got = 0;
        DWORD error = ERROR_SUCCESS;
        if (ReadFile(Line, queued.data(), status.cbInQue, nullptr, &op.Io) ||
            GetLastError() == ERROR_IO_PENDING)
            Finish(Line, op, QueuedReadWaitMs, got, error);
        else
            error = GetLastError();
        queued.truncate(qsizetype(got));
        if (IsHangUp(error))
            HangUp();
        return queued;
    }

    void HangUp() {
        Close();
        emit HungUp();
    }

    QString Name;
    qint32 BaudRate = 9600;
    HANDLE Line = INVALID_HANDLE_VALUE;
    TCommClaim Claim;
    std::unique_ptr<TOverlapped> Reading; // the one-byte read pending while open
    std::unique_ptr<QWinEventNotifier> ReadDone;
    bool ReadPending = false;
};
} // namespace

std::unique_ptr<TPortBackend> TSerialPortProvider::CreateBackend(TRemoteHeadStart*) {
    return std::make_unique<TWinSerialBackend>();
}

TPortState TSerialPortProvider::Probe(const QString& name) {
    const TCommOpening opening = OpenCommDevice(name);
    switch (opening.Result) {
    case TCommOpenResult::Opened:
        CloseHandle(opening.Handle);
        return TPortState::Free;
    case TCommOpenResult::Held:
        return TPortState::Held;
    default:
        return TPortState::Missing;
    }
}

QList<TPortInfo> TSerialPortProvider::SystemPorts() {
    QList<TSerialCommValue> values;
    for (const TSerialCommEntry& entry : ReadSerialCommRegistry())
        values.append({QString::fromStdWString(entry.Name),
                       entry.IsText ? QVariant(QString::fromStdWString(entry.Text)) : QVariant()});
    QList<TSerialDeviceText> devices;
    for (const TSerialDevice& device : ReadSerialDevices())
        devices.append({QString::fromStdWString(device.PortName),
                        QString::fromStdWString(device.Description),
                        QString::fromStdWString(device.Manufacturer)});
    return DescribePorts(PortsFromSerialCommMap(values), devices);
}
