#pragma once

#include "settingsfile.h"

#include <QByteArray>
#include <QString>

class QSettings;

// The password that opens the advanced setup. It comes from the settings, either as
// AdvancedPasswordHash (PBKDF2-SHA256, salted) or, from older installations, as the
// reversible AdvancedPasswordCode; the hash wins when both are present. Never print or log
// what this holds or what is compared with it. A hash that is there but cannot be used (cut,
// edited, of another scheme, or asking for far more work than set-password ever asks) is
// damaged: no password opens it, and it is not the same as no password set. So is a settings
// file that cannot be read (random bytes, a folder in its place).
class TAdvancedPassword {
public:
    static constexpr int DefaultIterations = 100000;
    // The most a stored hash may ask for: a damaged or hostile setting must not stall a check.
    static constexpr int MaxIterations = DefaultIterations * 4;

    static TAdvancedPassword FromSettings(QSettings& settings);
    // Decodes a run of digits, two per character (code = 100 + the pair, Latin-1). Unusable
    // when the text is not digits only or has fewer than two; a final odd digit is ignored.
    static TAdvancedPassword FromCode(const QString& code);

    bool Usable() const { return Kind == TKind::Code || Kind == TKind::Hash; }
    bool Damaged() const { return Kind == TKind::Damaged; }
    // What is damaged, naming the file, and how to mend it; empty unless Damaged.
    QString DamageText() const { return Damage; }
    // Whether Matches derives a key (a tenth of a second or more) rather than comparing.
    bool SlowToCheck() const { return Kind == TKind::Hash; }
    // Compares in constant time; an empty text never matches.
    bool Matches(const QString& typed) const;

    // Writes the password as a salted hash and removes the coded form, in a settings file only
    // its owner may read (WriteOwnerOnly). Refuses an empty password.
    static TSettingsWrite Store(QSettings& settings, const QString& password,
                                int iterations = DefaultIterations);

private:
    enum class TKind { None, Code, Hash, Damaged };
    static TAdvancedPassword FromHash(const QString& stored);
    static TAdvancedPassword DamagedBy(const QString& text);

    TKind Kind = TKind::None;
    QByteArray Secret; // the decoded password (UTF-8) or the derived key
    QByteArray Salt;
    int Iterations = 0;
    QString Damage;
};
