#include "remoteportname.h"

#include <algorithm>

namespace {
const QString Separator = QStringLiteral("://");
const QString Forms = QStringLiteral("a remote port is tcp://HOST:PORT or rfc2217://HOST:PORT");

// ASCII only: the resolver would read look-alikes (full-width letters) as other names, so an
// international name is given in its ASCII form (xn--...).
bool IsHostCharacter(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
           c == u'.' || c == u'-' || c == u'_';
}

// Splits HOST:PORT, where HOST may be a bracketed IPv6 address ([::1]:2000).
bool SplitHostAndPort(const QString& rest, QString& host, QString& port) {
    // For "[::1]:2000" the bracket closes at 4, so the host is "::1" and the port "2000".
    if (rest.startsWith(u'[')) {
        const qsizetype close = rest.indexOf(u']');
        if (close < 0)
            return false;
        host = rest.mid(1, close - 1);
        const QString after = rest.mid(close + 1);
        if (!after.isEmpty() && !after.startsWith(u':'))
            return false;
        port = after.mid(1);
        return true;
    }
    // Without brackets the last colon splits: "::1:2000" gives the host "::1", which HostError
    // then refuses for its colons.
    const qsizetype colon = rest.lastIndexOf(u':');
    host = colon < 0 ? rest : rest.left(colon);
    port = colon < 0 ? QString() : rest.mid(colon + 1);
    return true;
}

QString HostError(const QString& host, bool bracketed) {
    if (host.isEmpty())
        return QStringLiteral("no host");
    for (const QChar c : host) {
        if (c.unicode() > 0x7E)
            return QStringLiteral("a host with '%1' in it (host names are ASCII; give an "
                                  "international name in its xn-- form)")
                .arg(c);
        // Shown by its code, as the character itself would not be readable: a line feed appears as
        // \x0a.
        if (c.unicode() < 0x20)
            return QStringLiteral("a host with the control character \\x%1 in it")
                .arg(c.unicode(), 2, 16, QLatin1Char('0'));
        if (!IsHostCharacter(c) && !(bracketed && c == u':'))
            return QStringLiteral("a host with '%1' in it").arg(c);
    }
    return {};
}

// Fills in the host and port of HOST:PORT, or says what is wrong with it.
QString ReadHostAndPort(const QString& rest, TRemotePortName& result) {
    QString host;
    QString port;
    if (!SplitHostAndPort(rest, host, port))
        return QStringLiteral("a malformed host");
    if (const QString problem = HostError(host, rest.startsWith(u'[')); !problem.isEmpty())
        return problem;
    if (port.isEmpty())
        return QStringLiteral("no port number");
    // Signs and blanks are refused here, and five digits cannot overflow. Text that fails becomes
    // 0 and is refused by the range check, as 70000 is.
    const bool digits = port.size() <= 5 && std::all_of(port.cbegin(), port.cend(), [](QChar c) {
                            return c >= u'0' && c <= u'9';
                        });
    const uint number = digits ? port.toUInt() : 0;
    if (number < 1 || number > 65535)
        return QStringLiteral("port number '%1', which is not 1 to 65535").arg(port);
    result.Host = host;
    result.Port = quint16(number);
    return {};
}
} // namespace

bool IsRemotePortName(const QString& name) {
    // The separator alone decides, so a name with a mistyped scheme gets a remote port's error and
    // is not taken for a local port.
    return name.contains(Separator);
}

TRemotePortName ParseRemotePortName(const QString& name) {
    TRemotePortName result;
    const qsizetype at = name.indexOf(Separator);
    const QString scheme = at < 0 ? QString() : name.left(at);
    // Schemes are compared case-sensitively: "TCP" is unknown. A name without the separator has an
    // empty scheme and ends in the same error.
    if (scheme == QLatin1String("tcp"))
        result.Scheme = TRemoteScheme::RawTcp;
    else if (scheme == QLatin1String("rfc2217"))
        result.Scheme = TRemoteScheme::Rfc2217;
    else {
        result.Error = QStringLiteral("The remote port '%1' has an unknown scheme '%2': %3.")
                           .arg(name, scheme, Forms);
        return result;
    }
    const QString problem = ReadHostAndPort(name.mid(at + Separator.size()), result);
    if (!problem.isEmpty())
        result.Error = QStringLiteral("The remote port '%1' has %2: %3.").arg(name, problem, Forms);
    return result;
}

QString RemotePortNameError(const QString& name) {
    // A local port's name gives an empty text, as a well-formed remote name does.
    return IsRemotePortName(name) ? ParseRemotePortName(name).Error : QString();
}
