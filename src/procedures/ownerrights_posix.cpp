/*
 * Creates or opens the file, then narrows its rights through the same descriptor, so both steps
 * act on one file.
 */
#include "ownerrights.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

void KeepToOwner(const QString& path) {
    if (path.isEmpty())
        return;
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return; // the settings' own write reports what is wrong
    struct stat status = {};
    // The mask only removes rights: 0644 becomes 0600, and 0400 stays.
    if (::fstat(fd, &status) == 0)
        ::fchmod(fd, status.st_mode & 0600);
    ::close(fd);
}
