/*
 * Loads the advanced setup password from the settings, checks typed text against it and stores a
 * new one. FromSettings looks at the state of the file, then the hash, then the coded form, and
 * the kind it finds decides how Matches compares. Store writes the four fields that FromHash
 * parses, so the two must change together; another scheme name or key length turns hashes already
 * stored into damaged ones.
 */
#include "advancedpassword.h"

#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QSettings>

namespace {
const QString CodeKey = QStringLiteral("AdvancedPasswordCode");
const QString HashKey = QStringLiteral("AdvancedPasswordHash");
const QString HashScheme = QStringLiteral("pbkdf2-sha256");
constexpr int KeyLength = 32;
constexpr int SaltLength = 16;
const QString NewPasswordAdvice =
    QStringLiteral("set a new password with 'lanterno-cli set-password'.");

QByteArray DeriveKey(const QString& password, const QByteArray& salt, int iterations) {
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt,
                                              iterations, KeyLength);
}

bool EqualInConstantTime(const QByteArray& a, const QByteArray& b) {
    // Covers the longer of the two and never stops at the first difference, so the time does not
    // tell where that is. Missing bytes count as 0, which is why the size difference goes into
    // diff beforehand: a text and the same text with a zero byte appended stay unequal.
    const qsizetype n = qMax(a.size(), b.size());
    unsigned diff = unsigned(a.size() != b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const uchar x = i < a.size() ? uchar(a[i]) : 0;
        const uchar y = i < b.size() ? uchar(b[i]) : 0;
        diff |= unsigned(x ^ y);
    }
    return diff == 0;
}

// The window's 8-bit character set is Windows-1252: codes 128 to 159 are printable there
// (the euro sign and the rest); its five unassigned codes keep their Latin-1 meaning.
QChar Windows1252(int code) {
    static constexpr char16_t High[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    return code >= 0x80 && code < 0xA0 ? QChar(High[code - 0x80]) : QChar(code);
}

QByteArray RandomSalt() {
    QByteArray salt(SaltLength, Qt::Uninitialized);
    // The array starts uninitialized, so every byte must be written here. The bound is exclusive,
    // which gives 0 to 255.
    for (char& byte : salt)
        byte = char(QRandomGenerator::system()->bounded(256));
    return salt;
}
} // namespace

TAdvancedPassword TAdvancedPassword::FromSettings(QSettings& settings) {
    // Comes before any key is looked up, since a file that cannot be read could otherwise pass for
    // one with no password set.
    if (const QString problem = SettingsFileProblem(settings); !problem.isEmpty())
        return DamagedBy(problem + QStringLiteral("; move it away, then ") + NewPasswordAdvice);
    if (settings.contains(HashKey)) {
        TAdvancedPassword password = FromHash(settings.value(HashKey).toString());
        // FromHash does not know the settings file, so the text that names it is filled in here.
        if (password.Damaged())
            password.Damage = QStringLiteral("The advanced setup password setting in %1 is "
                                             "damaged; %2")
                                  .arg(settings.fileName(), NewPasswordAdvice);
        return password;
    }
    if (settings.contains(CodeKey))
        return FromCode(settings.value(CodeKey).toString());
    return {};
}

TAdvancedPassword TAdvancedPassword::FromCode(const QString& code) {
    TAdvancedPassword password;
    // Unlike a bad hash, an unusable code keeps the kind None, the same as no password set.
    if (code.size() < 2)
        return password;
    for (QChar c : code)
        if (c < u'0' || c > u'9')
            return password;
    QString decoded;
    // Pairs 00 to 99 reach codes 100 to 199: "0912" gives 109 and 112, which is "mp". Pairs 28 to
    // 59 land on codes 128 to 159, where the Windows-1252 table applies.
    for (qsizetype i = 0; i + 1 < code.size(); i += 2)
        decoded += Windows1252(100 + code[i].digitValue() * 10 + code[i + 1].digitValue());
    password.Kind = TKind::Code;
    // UTF-8, because Matches compares with the typed text in UTF-8.
    password.Secret = decoded.toUtf8();
    return password;
}

TAdvancedPassword TAdvancedPassword::DamagedBy(const QString& text) {
    TAdvancedPassword password;
    password.Kind = TKind::Damaged;
    password.Damage = text;
    return password;
}

// "pbkdf2-sha256$iterations$salt$key", salt and key in base 64. Anything else is damaged:
// a damaged hash does not fall back to an older coded password.
TAdvancedPassword TAdvancedPassword::FromHash(const QString& stored) {
    TAdvancedPassword password;
    // Assumed damaged until every field has passed, so each early return below reports damage.
    password.Kind = TKind::Damaged;
    const QStringList parts = stored.split(u'$');
    if (parts.size() != 4 || parts[0] != HashScheme)
        return password;
    bool ok = false;
    const int iterations = parts[1].toInt(&ok);
    // Without this option Qt skips characters that are not base 64, and an edited field could
    // decode to other bytes unnoticed.
    const auto decode = QByteArray::AbortOnBase64DecodingErrors;
    const auto salt = QByteArray::fromBase64Encoding(parts[2].toLatin1(), decode);
    const auto key = QByteArray::fromBase64Encoding(parts[3].toLatin1(), decode);
    if (!ok || iterations < 1 || iterations > MaxIterations || !salt || !key ||
        salt.decoded.isEmpty() || key.decoded.size() != KeyLength)
        return password;
    password.Kind = TKind::Hash;
    password.Iterations = iterations;
    password.Salt = salt.decoded;
    password.Secret = key.decoded;
    return password;
}

bool TAdvancedPassword::Matches(const QString& typed) const {
    if (typed.isEmpty())
        return false;
    switch (Kind) {
    case TKind::Code:
        return EqualInConstantTime(typed.toUtf8(), Secret);
    case TKind::Hash:
        // Uses the count stored with the hash, so a change of DefaultIterations leaves existing
        // passwords working.
        return EqualInConstantTime(DeriveKey(typed, Salt, Iterations), Secret);
    case TKind::None:
    case TKind::Damaged:
        break;
    }
    return false;
}

TSettingsWrite TAdvancedPassword::Store(QSettings& settings, const QString& password,
                                        int iterations) {
    if (password.isEmpty())
        return {false, QStringLiteral("The password is empty; nothing was changed."), {}};
    // The bounds FromHash checks: a hash written outside them would read back as damaged.
    if (iterations < 1 || iterations > MaxIterations)
        return {false, QStringLiteral("No such work for a hash; nothing was changed."), {}};
    const QByteArray salt = RandomSalt();
    const QByteArray key = DeriveKey(password, salt, iterations);
    const QString hash =
        QStringList{HashScheme, QString::number(iterations), QString::fromLatin1(salt.toBase64()),
                    QString::fromLatin1(key.toBase64())}
            .join(u'$');
    return WriteOwnerOnly(settings, {{HashKey, hash}}, {CodeKey});
}
