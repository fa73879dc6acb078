#include "portholders.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {
QString ProcessText(const QString& pid) {
    QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
    const QString name = comm.open(QIODevice::ReadOnly)
                             ? QString::fromLocal8Bit(comm.readAll()).trimmed()
                             : QString();
    return name.isEmpty() ? QStringLiteral("process %1").arg(pid)
                          : QStringLiteral("process %1 (%2)").arg(pid, name);
}

// "1: FLOCK  ADVISORY  WRITE 1234 00:05:91 0 EOF": the pid, then device (hex) and inode.
QString PidLockingInode(const struct stat& status) {
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly))
        return {};
    const QString inode = QStringLiteral("%1:%2:%3")
                              .arg(major(status.st_dev), 2, 16, QLatin1Char('0'))
                              .arg(minor(status.st_dev), 2, 16, QLatin1Char('0'))
                              .arg(status.st_ino);
    for (const QByteArray& line : locks.readAll().split('\n')) {
        const QStringList fields = QString::fromLatin1(line).simplified().split(u' ');
        const qsizetype at = fields.indexOf(inode);
        if (at > 1 && fields.value(1) == QLatin1String("FLOCK"))
            return fields[at - 1];
    }
    return {};
}

bool OpensDevice(const QString& fdFolder, const QString& device) {
    const QDir folder(fdFolder);
    for (const QString& fd : folder.entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot))
        if (QFile::symLinkTarget(folder.filePath(fd)) == device)
            return true;
    return false;
}
} // namespace

TPortHold FlockHolder(int fd) {
    struct stat status = {};
    if (::fstat(fd, &status) != 0)
        return {true, {}};
    const QString pid = PidLockingInode(status);
    return {true, pid.isEmpty() ? QString() : ProcessText(pid)};
}

TPortHold OtherProcessWithOpen(const QString& device) {
    const QString self = QString::number(::getpid());
    const QDir proc(QStringLiteral("/proc"));
    for (const QString& pid : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (pid == self || !pid.front().isDigit())
            continue;
        if (OpensDevice(proc.filePath(pid + QStringLiteral("/fd")), device))
            return {true, ProcessText(pid)};
    }
    return {};
}
