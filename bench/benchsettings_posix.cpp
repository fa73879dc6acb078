/*
 * Stores the password in a settings file under the bench's own home and points child processes at
 * it through their environment.
 */
#include "benchsettings.h"

#include "advancedpassword.h"

#include <QSettings>

const QString TBenchSettings::Password = QStringLiteral("bench-password");

TBenchSettings::TBenchSettings(const QTemporaryDir& home) {
    QSettings settings(home.filePath("Lanterno/Lanterno.conf"), QSettings::IniFormat);
    const bool stored = bool(TAdvancedPassword::Store(settings, Password));
    // Writes the file now, so that status() also reports a failed write.
    settings.sync();
    Ready = stored && settings.status() == QSettings::NoError;
    Environment.insert("XDG_CONFIG_HOME", home.path());
    Environment.insert("LANTERNO_ADVANCED_PASSWORD", Password);
}

TBenchSettings::~TBenchSettings() = default;
