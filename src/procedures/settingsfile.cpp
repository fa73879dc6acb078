#include "settingsfile.h"

#include "filemove.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSettings>
#include <QStringDecoder>
#include <QSysInfo>
#include <QTemporaryFile>

namespace {
// The owner's bits alone: the "user" bits QFileInfo gives tell what this process may do, which
// for root is anything.
constexpr QFile::Permissions OwnerOnly = QFile::ReadOwner | QFile::WriteOwner;
constexpr QFile::Permissions OwnerFolder = OwnerOnly | QFile::ExeOwner;

bool InRegistry(const QSettings& settings) {
    return settings.format() == QSettings::NativeFormat &&
           QSysInfo::kernelType() == QLatin1String("winnt");
}

// Makes the folder and those above it that are missing, each for its owner alone.
bool MakeOwnerFolders(const QString& path) {
    QStringList missing;
    for (QString folder = QDir::cleanPath(path); !QFileInfo::exists(folder);
         folder = QFileInfo(folder).path())
        missing.prepend(folder);
    for (const QString& folder : missing)
        if (!QDir().mkdir(folder) || !QFile::setPermissions(folder, OwnerFolder))
            return false;
    return true;
}

// The rights the new file gets: the owner's reading and writing, less what the old file
// (or the file a link in its place points at) did not allow.
QFile::Permissions NewRights(const QFileInfo& old) {
    if (!old.exists())
        return OwnerOnly;
    return old.permissions() & OwnerOnly;
}

// Fills the new file through a QSettings of its own: the same format, written in full.
bool FillWith(const QString& path, const QSettings& from, const QVariantMap& values,
              const QStringList& removed) {
    QSettings to(path, QSettings::IniFormat);
    for (const QString& key : from.allKeys())
        if (!removed.contains(key))
            to.setValue(key, from.value(key));
    for (auto it = values.begin(); it != values.end(); ++it)
        to.setValue(it.key(), it.value());
    to.sync();
    return to.status() == QSettings::NoError;
}

// A new, empty file beside `path` that only its owner may read and write; its name, or empty.
// The temporary-file object that made it is gone by the return, so nothing holds the file
// open when QSettings writes it (Windows refuses to replace a file that is open).
QString NewOwnerFile(const QString& path) {
    QTemporaryFile file(path + QStringLiteral(".XXXXXX"));
    if (!file.open())
        return {};
    file.setAutoRemove(false);
    return file.fileName();
}

TSettingsWrite Failed(const QString& path, const QString& reason = {}) {
    const QString text = QStringLiteral("Could not write the settings to %1").arg(path);
    return {
        false, reason.isEmpty() ? text + u'.' : QStringLiteral("%1: %2.").arg(text, reason), {}};
}

// The change made on the settings object itself, written where it reads from.
TSettingsWrite Apply(QSettings& settings, const QVariantMap& values, const QStringList& removed) {
    for (auto it = values.begin(); it != values.end(); ++it)
        settings.setValue(it.key(), it.value());
    for (const QString& key : removed)
        settings.remove(key);
    settings.sync();
    if (settings.status() != QSettings::NoError)
        return Failed(settings.fileName());
    return {true, {}, {}};
}
// QSettings reads much of what is not settings without a complaint. The files it writes are
// UTF-8 text: a NUL byte or a broken sequence is damage.
bool ReadsAsText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return true; // nothing there, or QSettings tells what keeps it from the file
    const QByteArray bytes = file.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(bytes);
    return !utf8.hasError() && !text.contains(QChar(0));
}
} // namespace

QString SettingsFileProblem(const QSettings& settings) {
    const QString path = settings.fileName();
    if (settings.status() == QSettings::NoError && ReadsAsText(path))
        return {};
    if (QFileInfo(path).isDir())
        return QStringLiteral("The settings file %1 is a folder, not a file").arg(path);
    QFile file(path);
    if (settings.status() == QSettings::AccessError && !file.open(QIODevice::ReadOnly))
        return QStringLiteral("The settings file %1 cannot be read (%2)")
            .arg(path, file.errorString());
    return QStringLiteral("The settings file %1 is damaged: it does not read as settings")
        .arg(path);
}

TSettingsWrite WriteOwnerOnly(QSettings& settings, const QVariantMap& values,
                              const QStringList& removed) {
    if (InRegistry(settings))
        return Apply(settings, values, removed);
    if (const QString problem = SettingsFileProblem(settings); !problem.isEmpty())
        return {false, problem + u'.', {}};
    const QFileInfo target(settings.fileName());
    if (!MakeOwnerFolders(target.path()))
        return Failed(target.filePath(), QStringLiteral("its folder could not be made"));
    const QString fresh = NewOwnerFile(target.filePath());
    if (fresh.isEmpty())
        return Failed(target.filePath(), QStringLiteral("no new file could be made beside it"));
    // The new file is removed on every path that does not move it into place.
    auto removeFresh = qScopeGuard([&fresh] { QFile::remove(fresh); });
    if (!FillWith(fresh, settings, values, removed) ||
        !QFile::setPermissions(fresh, NewRights(target)))
        return Failed(fresh);
    const QString linkTarget = target.isSymLink() ? target.symLinkTarget() : QString();
    const TFileMove move = MoveIntoPlace(fresh, target.filePath(), true);
    if (move.Result != TMoveResult::Moved)
        return Failed(target.filePath(), move.Error);
    removeFresh.dismiss();
    settings.sync(); // with nothing pending, reads the new file
    return {true, {}, linkTarget};
}
