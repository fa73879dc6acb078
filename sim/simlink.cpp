/*
 * Replaces a link by making a temporary one and renaming it over the old, so that a client opening
 * the path meets the old target or the new one, not a gap.
 */
#include "simlink.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {
QByteArray Path(const QString& path) {
    return QFile::encodeName(path);
}

QString SystemError(const QString& path) {
    return QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(strerror(errno)));
}
} // namespace

bool PointLink(const QString& link, const QString& target, QString& error) {
    const QFileInfo existing(link);
    if ((existing.exists() || existing.isSymLink()) && !existing.isSymLink()) {
        error = QStringLiteral("%1: exists and is not a symbolic link; not replacing it").arg(link);
        return false;
    }
    // The temporary name lies beside the link because rename works only within one file system. A
    // leftover of the same name would make symlink fail.
    const QString temporary = QStringLiteral("%1.%2.tmp").arg(link).arg(::getpid());
    ::unlink(Path(temporary).constData());
    if (::symlink(Path(target).constData(), Path(temporary).constData()) != 0) {
        error = SystemError(temporary);
        return false;
    }
    if (::rename(Path(temporary).constData(), Path(link).constData()) != 0) {
        // errno is read before unlink can overwrite it.
        error = SystemError(link);
        ::unlink(Path(temporary).constData());
        return false;
    }
    return true;
}

void RemoveLink(const QString& link, const QString& target) {
    const QFileInfo info(link);
    // symLinkTarget gives an absolute path, so the target is made absolute before comparing.
    if (info.isSymLink() && info.symLinkTarget() == QFileInfo(target).absoluteFilePath())
        ::unlink(Path(link).constData());
}
