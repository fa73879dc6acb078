#include "recordfile.h"

#include "filemove.h"
#include "unfinishedfiles.h"

#include <QFile>
#include <QFileInfo>
#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {
QString NotRegular(const QString& path, const TFileKind& kind = RecordFileKind) {
    return QStringLiteral("'%1' is not a regular file; %2 is one.").arg(path, kind.Noun);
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
// Why the system finds no file at `path`, in its words ("Too many levels of symbolic links"),
// where the path is a link that leads nowhere; the plain "no such file" otherwise.
QString WhyNoFile(const QString& path) {
    if (!QFileInfo(path).isSymLink())
        return QStringLiteral("no such file");
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QStringLiteral("no such file") : file.errorString();
}
} // namespace

TRecordFileRead ReadRecordFile(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists())
        return {std::nullopt, QStringLiteral("Cannot read '%1': %2.").arg(path, WhyNoFile(path))};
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

// The new file's name is the target's and ".XXXXXX.part"; the longest a file name and a path
// may be on the systems we run on.
constexpr qsizetype PartSuffixBytes = 12;
constexpr qsizetype MaxNameBytes = 255;
constexpr qsizetype MaxPathBytes = 4095;

QString RecordTargetProblem(const QString& path, const TFileKind& kind) {
    const QFileInfo info(path);
    if (QFile::encodeName(info.fileName()).size() + PartSuffixBytes > MaxNameBytes ||
        QFile::encodeName(info.absoluteFilePath()).size() + PartSuffixBytes > MaxPathBytes)
        return QStringLiteral("Cannot write '%1': the file name is too long.").arg(path);
    if (info.exists() && !info.isFile())
        return NotRegular(path, kind);
    if (!QFileInfo(info.absolutePath()).isDir())
        return QStringLiteral("Cannot write '%1': the folder '%2' does not exist.")
            .arg(path, info.path());
    return {};
}

QString ExistingTarget(const QString& path) {
    const QFileInfo info(path);
    if (info.isSymLink() && !info.exists())
        return QStringLiteral("'%1' is a symbolic link to '%2', which leads to no file (%3)")
            .arg(path, info.symLinkTarget(), WhyNoFile(path));
    return info.exists() || info.isSymLink() ? QStringLiteral("'%1' exists").arg(path) : QString();
}

TRecordWriter::TRecordWriter(const QString& path, bool replace, const TFileKind& kind)
    : Path(path), Replace(replace), Kind(kind),
      File(std::make_unique<QTemporaryFile>(path + QStringLiteral(".XXXXXX.part"))) {}

TRecordWriter::~TRecordWriter() {
    if (File)
        DropUnfinishedFile(File->fileName()); // QTemporaryFile removes it
}

QString TRecordWriter::Failed(const QString& cause) const {
    return QStringLiteral("Cannot write '%1': %2.").arg(Path, cause);
}

QString TRecordWriter::Open() {
    if (const QString problem = RecordTargetProblem(Path, Kind); !problem.isEmpty())
        return problem;
    if (!File->open())
        return Failed(File->errorString());
    AddUnfinishedFile(File->fileName());
    GiveDefaultRights(File->fileName());
    return {};
}

// The new file is removed on every path but a move into place.
QString TRecordWriter::Commit(const QByteArray& text) {
    // Flushed here, so that a write the disk refuses fails before anything is renamed.
    if (File->write(text) != text.size() || !File->flush())
        return Failed(File->errorString());
    if (!SyncToDisk(*File))
        return Failed(qt_error_string());
    // QTemporaryFile keeps its handle open after close(), and Windows renames no open file: the
    // handle goes with the object.
    const QString written = File->fileName();
    File->setAutoRemove(false);
    File.reset();
    const TFileMove move = MoveIntoPlace(written, Path, Replace);
    if (move.Result != TMoveResult::Moved)
        QFile::remove(written);
    DropUnfinishedFile(written);
    switch (move.Result) {
    case TMoveResult::Moved:
        return {};
    case TMoveResult::TargetExists:
        return QStringLiteral("'%1' appeared while %2; it is kept as it is.")
            .arg(Path, Kind.Meanwhile);
    case TMoveResult::Failed:
        break;
    }
    return Failed(move.Error);
}

QString SuggestedFileName(const TBoxRecord& record, const QDate& day, const QString& extension) {
    QString identity = RecordAddress(record);
    for (QChar& c : identity)
        if (c.unicode() > 0x7F || !(c.isLetterOrNumber() || c == u'-' || c == u'_'))
            c = u'_';
    return QStringLiteral("%1-%2.%3").arg(identity, day.toString(Qt::ISODate), extension);
}
