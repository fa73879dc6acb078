#pragma once

#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QVariantMap>

// The password the advanced commands ask for, stored where the children's lanterno-cli reads
// its settings, for as long as this lives. On Linux the settings are a file in the bench's
// own home; on Windows they are the user's registry key, so whatever was there is put back
// at the end.
class TBenchSettings {
public:
    static const QString Password;

    explicit TBenchSettings(const QTemporaryDir& home);
    ~TBenchSettings();
    TBenchSettings(const TBenchSettings&) = delete;
    TBenchSettings& operator=(const TBenchSettings&) = delete;

    bool IsReady() const { return Ready; }
    // The environment a child runs in: it finds the settings and is not asked for the password.
    const QProcessEnvironment& ChildEnvironment() const { return Environment; }

private:
    QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
    bool Ready = false;
    QVariantMap Before; // the user's own settings as they were (Windows)
};
