#include "benchsettings.h"

#include "advancedpassword.h"

#include <QSettings>

const QString TBenchSettings::Password = QStringLiteral("bench-password");

namespace {
// Where lanterno-cli reads its settings on Windows: HKEY_CURRENT_USER\Software\Lanterno\Lanterno.
const QString Organisation = QStringLiteral("Lanterno");
const QString Application = QStringLiteral("Lanterno");

QVariantMap AllValues(const QSettings& settings) {
    QVariantMap values;
    for (const QString& key : settings.allKeys())
        values.insert(key, settings.value(key));
    return values;
}
} // namespace

TBenchSettings::TBenchSettings(const QTemporaryDir&) {
    QSettings settings(Organisation, Application);
    Before = AllValues(settings);
    Ready = bool(TAdvancedPassword::Store(settings, Password));
    Environment.insert("LANTERNO_ADVANCED_PASSWORD", Password);
}

// Puts back what the bench changed (the password's keys) and leaves the rest as it is.
TBenchSettings::~TBenchSettings() {
    QSettings settings(Organisation, Application);
    for (const QString& key : settings.allKeys())
        if (!Before.contains(key))
            settings.remove(key);
    for (auto kept = Before.cbegin(); kept != Before.cend(); ++kept)
        if (settings.value(kept.key()) != kept.value())
            settings.setValue(kept.key(), kept.value());
    settings.sync();
}
