#include "recordfile.h"

#include <QFile>
#include <QFileInfo>
#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {
QString NotRegular(const QString& path) {
    return QStringLiteral("'%1' is not a regular file; a record is one.").arg(path);
}

// Pushes what the system still holds of the file to the disk, where the system can.
bool SyncToDisk(QFileDevice& file) {
#ifdef Q_OS_UNIX
    return ::fsync(file.handle()) == 0;
#else
    Q_UNUSED(file);
    return true;
#endif
}
} // namespace

TRecordFileRead ReadRecordFile(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists())
        return {std::nullopt, QStringLiteral("Cannot read '%1': no such file.").arg(path)};
    if (!info.isFile())
        return {std::nullopt, NotRegular(path)};
    const QString tooLarge = QStringLiteral("'%1' is larger than %2 bytes; a record is a few "
                                            "kilobytes.")
                                 .arg(path)
                                 .arg(MaxRecordFileBytes);
    if (info.size() > MaxRecordFileBytes)
        return {std::nullopt, tooLarge};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {std::nullopt,
                QStringLiteral("Cannot read '%1': %2.").arg(path, file.errorString())};
    // It may have grown since it was looked at: read one byte past the bound at most.
    const QByteArray text = file.read(MaxRecordFileBytes + 1);
    if (text.size() > MaxRecordFileBytes)
        return {std::nullopt, tooLarge};
    const TRecordParse parse = ParseRecord(text);
    if (!parse.Record)
        return {std::nullopt,
                QStringLiteral("'%1' is not an Orbilite record this program reads. %2")
                    .arg(path, parse.Error)};
    return {parse.Record, {}};
}

QString RecordTargetProblem(const QString& path) {
    const QFileInfo info(path);
    return info.exists() && !info.isFile() ? NotRegular(path) : QString();
}

TRecordWriter::TRecordWriter(const QString& path) : Path(path), File(path) {}

QString TRecordWriter::Failed(const QString& cause) const {
    return QStringLiteral("Cannot write '%1': %2.").arg(Path, cause);
}

QString TRecordWriter::Open() {
    if (const QString problem = RecordTargetProblem(Path); !problem.isEmpty())
        return problem;
    // Unbuffered, so that a write the disk refuses fails here and not in a flush whose error
    // the rename would not see.
    if (!File.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return Failed(File.errorString());
    return {};
}

QString TRecordWriter::Commit(const QByteArray& text) {
    if (File.write(text) != text.size()) {
        const QString cause = File.errorString();
        File.cancelWriting();
        return Failed(cause);
    }
    if (!SyncToDisk(File)) {
        const QString cause = qt_error_string();
        File.cancelWriting();
        return Failed(cause);
    }
    if (!File.commit())
        return Failed(File.errorString());
    return {};
}
