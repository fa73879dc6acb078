/*
 * Takes a COM port from its name to an open, configured handle. OpenCommDevice rejects unusable
 * names, takes the claim and only then asks the system for the device; the outcome, the error code
 * and the claim travel together in TCommOpening. ThrowCommOpenError turns a refused outcome into
 * the port layer's exceptions. SetUpCommLine is a separate step that needs a handle already
 * opened.
 */
#include "commline_win.h"

#include "porterrors.h"

namespace {
constexpr DWORD BufferBytes = 4096;

TCommOpenResult ResultOf(DWORD error) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_BAD_UNIT:
    case ERROR_DEV_NOT_EXIST:
    case ERROR_FILENAME_EXCED_RANGE:
        return TCommOpenResult::Missing;
    // A COM port is opened by one program at a time: another one's opening is refused as
    // access denied (Windows) or as a sharing violation (Wine).
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
        return TCommOpenResult::Held;
    case ERROR_TOO_MANY_OPEN_FILES:
        return TCommOpenResult::TooManyOpenFiles;
    default:
        return TCommOpenResult::Other;
    }
}
// The claim object's name: one per port whatever its spelling (com5, \\.\COM5).
std::wstring ClaimName(const QString& name) {
    // For example, \\.\com5 and COM5 both end as Local\Lanterno-port-COM5.
    QString port = name.toUpper();
    if (port.startsWith(QStringLiteral("\\\\.\\")))
        port.remove(0, 4);
    // A backslash separates the namespace in a kernel object's name, so one left in the port's
    // part would make the name invalid.
    port.replace(u'\\', u'_');
    return (QStringLiteral("Local\\Lanterno-port-") + port).toStdWString();
}
} // namespace

bool TCommClaim::Take(const QString& name) {
    // An earlier claim goes first: otherwise taking the same port again would find this object's
    // own mutex and be refused.
    Release();
    Handle = CreateMutexW(nullptr, FALSE, ClaimName(name).c_str());
    // CreateMutexW also succeeds when the object exists, so only the error code tells the two
    // cases apart. The second handle must be closed, or it would keep the claim alive after its
    // holder has gone. The mutex is never locked; its existence is the claim.
    if (Handle && GetLastError() == ERROR_ALREADY_EXISTS) {
        Release();
        return false;
    }
    return true;
}

void TCommClaim::Release() {
    if (Handle)
        CloseHandle(Handle);
    Handle = nullptr;
}

std::wstring CommDevicePath(const QString& name) {
    std::wstring path = name.toStdWString();
    if (path.rfind(L"\\\\.\\", 0) != 0)
        path.insert(0, L"\\\\.\\");
    return path;
}

TCommOpening OpenCommDevice(const QString& name) {
    TCommOpening opening;
    // An embedded null would end the name early at c_str(), and the system would be asked for a
    // different port.
    if (name.isEmpty() || name.contains(QChar(u'\0'))) {
        opening.Result = TCommOpenResult::Missing;
        opening.Error = ERROR_INVALID_NAME;
        return opening;
    }
    if (!opening.Claim.Take(name)) {
        opening.Result = TCommOpenResult::Held;
        opening.Error = ERROR_SHARING_VIOLATION;
        return opening;
    }
    opening.Handle = CreateFileW(CommDevicePath(name).c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                                 nullptr, OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr);
    if (opening.Handle != INVALID_HANDLE_VALUE) {
        opening.Result = TCommOpenResult::Opened;
        return opening;
    }
    // Read at once, since a later system call may overwrite the code.
    opening.Error = GetLastError();
    opening.Result = ResultOf(opening.Error);
    return opening;
}

bool SetUpCommLine(HANDLE handle, DWORD baud, DWORD& error) {
    DCB dcb{};
    dcb.DCBlength = sizeof(dcb);
    COMMTIMEOUTS noTimeouts{};
    // The chain stops at the first call that fails, so GetLastError below belongs to that call.
    // Reading the state first keeps the driver's values in the fields not set here.
    const bool done =
        GetCommState(handle, &dcb) &&
        [&] {
            dcb.BaudRate = baud;
            dcb.ByteSize = 8;
            dcb.Parity = NOPARITY;
            dcb.StopBits = ONESTOPBIT;
            dcb.fBinary = TRUE;
            dcb.fParity = FALSE;
            dcb.fOutxCtsFlow = FALSE;
            dcb.fOutxDsrFlow = FALSE;
            dcb.fDtrControl = DTR_CONTROL_ENABLE;
            dcb.fDsrSensitivity = FALSE;
            dcb.fTXContinueOnXoff = TRUE;
            dcb.fOutX = FALSE;
            dcb.fInX = FALSE;
            dcb.fErrorChar = FALSE;
            dcb.fNull = FALSE;
            dcb.fRtsControl = RTS_CONTROL_ENABLE;
            // With this on, the driver would stop reads and writes after a line error until
            // ClearCommError is called.
            dcb.fAbortOnError = FALSE;
            return SetCommState(handle, &dcb) != 0;
        }() &&
        SetupComm(handle, BufferBytes, BufferBytes) && SetCommTimeouts(handle, &noTimeouts) &&
        PurgeComm(handle, PURGE_RXCLEAR | PURGE_TXCLEAR | PURGE_RXABORT | PURGE_TXABORT);
    error = done ? ERROR_SUCCESS : GetLastError();
    return done;
}

QString SystemErrorText(DWORD error) {
    wchar_t* text = nullptr;
    // With ALLOCATE_BUFFER the system stores a pointer to its own buffer in `text`, hence the cast
    // and the LocalFree.
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    // The message usually ends in a line break; simplified() removes it so that the loop below can
    // see the full stop.
    QString result = length ? QString::fromWCharArray(text, int(length)).simplified() : QString();
    if (text)
        LocalFree(text);
    while (result.endsWith(u'.'))
        result.chop(1);
    return result.isEmpty() ? QStringLiteral("system error %1").arg(error) : result;
}

void ThrowCommOpenError(const QString& name, const TCommOpening& opening) {
    switch (opening.Result) {
    case TCommOpenResult::Missing:
        throw EBadId(QStringLiteral("%1: no such port").arg(name));
    case TCommOpenResult::Held:
        throw EAlreadyOpen(QStringLiteral("%1: in use by another program").arg(name));
    case TCommOpenResult::TooManyOpenFiles:
        throw EPortError(QStringLiteral("%1: too many open files").arg(name),
                         TPortCause::TooManyOpenFiles);
    case TCommOpenResult::Opened:
    case TCommOpenResult::Other:
        break;
    }
    // Both arguments go in with one call, so a "%1" within the system's text is not replaced.
    throw EPortError(QStringLiteral("%1: %2").arg(name, SystemErrorText(opening.Error)));
}
