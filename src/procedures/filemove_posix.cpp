#include "filemove.h"

#include <QFile>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
TFileMove FromErrno() {
    if (errno == EEXIST)
        return {TMoveResult::TargetExists, {}};
    return {TMoveResult::Failed, qt_error_string(errno)};
}

// Where renameat2 or its flag is missing (an older kernel or C library, a file system that
// does not offer it): a second name for the file, which fails when the target exists, then
// the first name goes.
TFileMove LinkThenUnlink(const QByteArray& from, const QByteArray& to) {
    if (::link(from.constData(), to.constData()) != 0)
        return FromErrno();
    ::unlink(from.constData());
    return {TMoveResult::Moved, {}};
}
} // namespace

TFileMove MoveIntoPlace(const QString& from, const QString& to, bool replace) {
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (replace)
        return ::rename(source.constData(), target.constData()) == 0
                   ? TFileMove{TMoveResult::Moved, {}}
                   : FromErrno();
#if defined(RENAME_NOREPLACE)
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) ==
        0)
        return {TMoveResult::Moved, {}};
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
        return FromErrno();
#endif
    return LinkThenUnlink(source, target);
}

void GiveDefaultRights(const QString& path) {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::chmod(QFile::encodeName(path).constData(), 0666 & ~mask);
}
