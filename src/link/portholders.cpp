/*
 * Finds which other process holds a device by comparing the device and inode numbers from stat
 * with what /proc shows. A flock is looked up in /proc/locks, an open descriptor in the fd
 * directories of the processes. Both lookups yield a pid, which ProcessText turns into the text
 * shown. The scan of open devices is kept per thread while a TOpenDevicesSnapshot lives; without
 * one, each lookup scans again.
 */
#include "portholders.h"

#include <QDir>
#include <QFile>

#include <map>
#include <optional>
#include <utility>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {
QString ProcessText(const QString& pid) {
    QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
    // A process that has ended since its pid was read has no comm left, so the text falls back to
    // the pid alone.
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
        // In the sample line the inode is field 5 and the pid, 1234, is field 4 before it. The
        // line of a lock still waited for has "->" as field 1, so the FLOCK test passes over
        // processes that only wait.
        const qsizetype at = fields.indexOf(inode);
        if (at > 1 && fields.value(1) == QLatin1String("FLOCK"))
            return fields[at - 1];
    }
    return {};
}

using TFileId = std::pair<dev_t, ino_t>;

// Every character device another process has open, with the first process found holding it.
// Compared by the file itself, not by its name: a device of another pseudo-terminal instance
// (another container's /dev/pts) may carry the same name.
std::map<TFileId, QString> OpenCharacterDevices() {
    std::map<TFileId, QString> devices;
    const QString self = QString::number(::getpid());
    const QDir proc(QStringLiteral("/proc"));
    for (const QString& pid : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (pid == self || !pid.front().isDigit())
            continue;
        const QDir fds(proc.filePath(pid + QStringLiteral("/fd")));
        for (const QString& fd : fds.entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot)) {
            struct stat status = {};
            // stat follows the fd link to the device itself; a descriptor closed meanwhile or out
            // of reach fails here and is skipped.
            if (::stat(QFile::encodeName(fds.filePath(fd)).constData(), &status) == 0 &&
                S_ISCHR(status.st_mode))
                devices.try_emplace({status.st_dev, status.st_ino}, pid);
        }
    }
    return devices;
}

struct TSnapshotState {
    TOpenDevicesSnapshot* Active = nullptr;
    std::optional<std::map<TFileId, QString>> Devices; // read at the first look
};
thread_local TSnapshotState Snapshot;

// Read now, or once for the snapshot that is active.
TPortHold OtherProcessWithOpen(const struct stat& device) {
    std::optional<std::map<TFileId, QString>> now;
    // An empty scan still fills the optional, so a snapshot that found no devices does not read
    // /proc again.
    std::optional<std::map<TFileId, QString>>& devices = Snapshot.Active ? Snapshot.Devices : now;
    if (!devices)
        devices = OpenCharacterDevices();
    const auto found = devices->find({device.st_dev, device.st_ino});
    if (found == devices->end())
        return {};
    return {true, ProcessText(found->second)};
}
} // namespace

// A nested snapshot keeps what the outer one has read; only the outermost drops the devices, when
// it begins and when it ends.
TOpenDevicesSnapshot::TOpenDevicesSnapshot() : Outer(Snapshot.Active) {
    if (!Outer)
        Snapshot.Devices.reset();
    Snapshot.Active = this;
}

TOpenDevicesSnapshot::~TOpenDevicesSnapshot() {
    Snapshot.Active = Outer;
    if (!Outer)
        Snapshot.Devices.reset();
}

TPortHold OtherProcessWithOpen(int fd) {
    struct stat device = {};
    return ::fstat(fd, &device) == 0 ? OtherProcessWithOpen(device) : TPortHold{};
}

TPortHold OtherProcessWithOpen(const QString& device) {
    struct stat status = {};
    return ::stat(QFile::encodeName(device).constData(), &status) == 0
               ? OtherProcessWithOpen(status)
               : TPortHold{};
}

// Held is true on every path, even when fstat fails: this looks up the holder's name, not whether
// a lock exists.
TPortHold FlockHolder(int fd) {
    struct stat status = {};
    if (::fstat(fd, &status) != 0)
        return {true, {}};
    const QString pid = PidLockingInode(status);
    return {true, pid.isEmpty() ? QString() : ProcessText(pid)};
}
