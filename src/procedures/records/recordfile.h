#pragma once

// Record files on disk. A record is a few kilobytes of JSON in a regular file; anything else
// at the path (a device, a FIFO, a directory, a file far too large) is refused before it is
// opened, so reading can neither block nor fill memory, and writing never replaces it.

#include "boxrecord.h"

#include <QString>
#include <QTemporaryFile>
#include <memory>

inline constexpr qint64 MaxRecordFileBytes = 1024 * 1024;

struct TRecordFileRead {
    std::optional<TBoxRecord> Record;
    QString Error; // a sentence naming the file and why it is no record
};
TRecordFileRead ReadRecordFile(const QString& path);

// A file name for what a box holds on a day: "V1234xyz-2026-12-15.json" for the extension
// "json". Characters a file system may refuse or read as a folder become "_".
QString SuggestedFileName(const TBoxRecord& record, const QDate& day, const QString& extension);

// What a written file is, for its messages: what it is called, and what happens between Open
// and Commit.
struct TFileKind {
    QString Noun;      // "a record"
    QString Meanwhile; // "the Orbilite was read"
};
inline const TFileKind RecordFileKind{QStringLiteral("a record"),
                                      QStringLiteral("the Orbilite was read")};

// Why a file cannot be written at `path`, judged before anything is read for it: a name too
// long for the system, a folder that is not there, something other than a regular file at the
// path. Empty when nothing is there or a regular file (or a link to one) is.
QString RecordTargetProblem(const QString& path, const TFileKind& kind = RecordFileKind);
// What stands at `path` that a write without replacing would keep: "'x' exists", or
// "'x' is a symbolic link to 'y', which leads to no file (No such file or directory)". Empty
// when nothing is there.
QString ExistingTarget(const QString& path);

// Writes a record file (or any file of `kind`) whole, or not at all: into a new file next to it,
// every write checked and the data synced to the disk, then renamed into place. On any failure the
// old file is untouched and the new one removed. Open early, so that a place that cannot be written
// is found before the box is read. Without `replace`, a file that is at the path when the record is
// put there (another program or run wrote it meanwhile) is kept, and Commit says so.
class TRecordWriter {
public:
    TRecordWriter(const QString& path, bool replace, const TFileKind& kind = RecordFileKind);
    ~TRecordWriter();
    TRecordWriter(const TRecordWriter&) = delete;
    TRecordWriter& operator=(const TRecordWriter&) = delete;
    // Each returns why it failed, in a sentence naming the file; empty when it did not. Commit
    // once, after an Open that succeeded.
    QString Open();
    QString Commit(const QByteArray& text);

private:
    QString Failed(const QString& cause) const;

    QString Path;
    bool Replace;
    TFileKind Kind;
    std::unique_ptr<QTemporaryFile> File;
};
