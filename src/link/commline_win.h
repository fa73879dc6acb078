#pragma once

#include <QString>

#include <utility>

#include <windows.h>

// The device path of a port name: COM12 is \\.\COM12, which the system needs from COM10 on;
// a name that already starts with \\.\ stays as it is.
std::wstring CommDevicePath(const QString& name);

// A claim on a port by this program, held while the port is open: a named kernel object per
// port, as QSerialPort's lock file on Linux. Windows' serial drivers refuse a second opening
// themselves; Wine lets every program open a device, so without the claim two of ours could
// talk over one line at once. The object goes with the last handle, also when a program ends.
class TCommClaim {
public:
    TCommClaim() = default;
    ~TCommClaim() { Release(); }
    TCommClaim(const TCommClaim&) = delete;
    TCommClaim& operator=(const TCommClaim&) = delete;
    TCommClaim(TCommClaim&& other) noexcept : Handle(std::exchange(other.Handle, nullptr)) {}
    TCommClaim& operator=(TCommClaim&& other) noexcept {
        if (this != &other) {
            Release();
            Handle = std::exchange(other.Handle, nullptr);
        }
        return *this;
    }
    // Takes the claim on `name`; false when a program holds it already. A name the system
    // takes no object for leaves the refusal to the driver.
    bool Take(const QString& name);
    void Release();

private:
    HANDLE Handle = nullptr;
};

// How the system answered a request to open a COM port.
enum class TCommOpenResult { Opened, Missing, Held, TooManyOpenFiles, Other };

struct TCommOpening {
    HANDLE Handle = INVALID_HANDLE_VALUE; // owned by the caller when Opened
    TCommOpenResult Result = TCommOpenResult::Other;
    DWORD Error = ERROR_SUCCESS; // the system's error code when not Opened
    TCommClaim Claim;            // held with the handle
};

// Claims the port and opens it for overlapped reading and writing, shared with no other
// program. The handle is not set up for any line yet.
TCommOpening OpenCommDevice(const QString& name);

// Sets up an open port for the line the Orbilite speaks: `baud`, 8 data bits, no parity, one
// stop bit, no flow control of any kind, DTR and RTS raised, 4096-byte buffers, reads that wait
// for as many bytes as they ask for (no timeouts), both buffers emptied. Returns false, with
// the system's error code in `error`, when the driver refuses any of it.
bool SetUpCommLine(HANDLE handle, DWORD baud, DWORD& error);

// The system's own text for an error code, one line, without its closing full stop.
QString SystemErrorText(DWORD error);

// Throws the port error that a refused opening amounts to: EBadId for a port that is not
// there, EAlreadyOpen for one another program holds, EPortError otherwise.
[[noreturn]] void ThrowCommOpenError(const QString& name, const TCommOpening& opening);
