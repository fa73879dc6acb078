#include "linklog.h"

#include <QDateTime>

Q_LOGGING_CATEGORY(lcLink, "lanterno.link", QtWarningMsg)

namespace {
TLinkObserver linkObserver;

QString Printable(const QByteArray& bytes) {
    QString text;
    for (char c : bytes) {
        const uchar u = uchar(c);
        if (u >= 0x20 && u < 0x7F && u != '\\')
            text += QChar(u);
        else if (u == '\r')
            text += QStringLiteral("\\r");
        else
            text += QStringLiteral("\\x%1").arg(u, 2, 16, QChar('0'));
    }
    return text;
}
} // namespace

void LogFrame(const char* direction, const QString& port, const QByteArray& bytes) {
    if (!lcLink().isDebugEnabled())
        return;
    qCDebug(lcLink).noquote() << QDateTime::currentDateTime().toString(u"HH:mm:ss.zzz") << port
                              << direction << Printable(bytes);
}

void SetLinkObserver(TLinkObserver observer) {
    linkObserver = std::move(observer);
}

void NotifyLinkObserver(TLinkEvent event, const QString& port, const QByteArray& bytes) {
    if (linkObserver)
        linkObserver(event, port, bytes);
}
