#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

class QSettings;

// The settings file that QSettings reads (on Windows the native settings are the registry,
// where nothing here applies).

// Empty when the settings could be read; else what is wrong with their file, naming it.
QString SettingsFileProblem(const QSettings& settings);

struct TSettingsWrite {
    bool Written = false;
    QString Error;        // why not, a sentence naming the file and the system's reason
    QString LinkReplaced; // where a symbolic link in the file's place pointed; it is left as it is
    explicit operator bool() const { return Written; }
};

// Writes the settings with `values` set and `removed` taken out. The new content goes into a
// new file that only its owner may read and write (stricter rights of the old file are kept),
// which is then renamed into place: nothing is written through a symbolic link, and the
// folders made for it are the owner's alone (0700), whatever the umask. Refuses settings whose
// file could not be read, which it would otherwise replace with what little it understood.
// Changes made on `settings` and not yet synced are the caller's: they are not written here.
TSettingsWrite WriteOwnerOnly(QSettings& settings, const QVariantMap& values,
                              const QStringList& removed);
