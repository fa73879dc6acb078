#pragma once

#include <QString>

// A port on a serial-device server: tcp://HOST:PORT (the line's bytes as they are) or
// rfc2217://HOST:PORT (telnet with the COM-port option, which also sets up the line).
enum class TRemoteScheme { RawTcp, Rfc2217 };

struct TRemotePortName {
    TRemoteScheme Scheme = TRemoteScheme::RawTcp;
    QString Host; // a name, an IPv4 address, or an IPv6 address without its brackets
    quint16 Port = 0;
    QString Error; // why the name is not a usable remote port; empty when it is
    bool IsValid() const { return Error.isEmpty(); }
};

// Whether the name is meant as a remote port (SCHEME://...), well-formed or not. Serial port
// names never contain "://".
bool IsRemotePortName(const QString& name);

// Reads a remote port name; Error says what is wrong with a malformed one.
TRemotePortName ParseRemotePortName(const QString& name);

// Empty for a serial port name or a well-formed remote one; otherwise why the remote name
// cannot be used.
QString RemotePortNameError(const QString& name);
