/*
 * Checks how TAdvancedPassword reads a password from a settings file, coded as digits or hashed,
 * how it stores a new hash, and how TPasswordCheck answers typed text at once or later through a
 * signal. The fixture gives each test an empty temporary folder with its own lanterno.ini, so no
 * test sees another's settings. The usual path is to put values into Settings, build a gate with
 * FromSettings, and ask it Usable, Damaged and Matches. Tests of Store also read the file again,
 * raw or through a second QSettings, to see what reached the disk.
 */
#include "advancedpassword.h"
#include "passwordcheck.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

// The advanced-setup password from the settings, coded or hashed.
class TestAdvancedPassword : public QObject {
    Q_OBJECT
private slots:
    void init();
    void decodesCode_data();
    void decodesCode();
    void storedHashReplacesCode();
    void hashWinsOverCode();
    void damagedHashIsUnusable_data();
    void damagedHashIsUnusable();
    void storedForTheOwnerOnly_data();
    void storedForTheOwnerOnly();
    void damagedFileIsToldAsDamaged_data();
    void damagedFileIsToldAsDamaged();
    void refusesEmptyPassword();
    void hashIsCheckedAwayFromTheCaller();
    void cheapAnswersComeAtOnce();

private:
    std::unique_ptr<QTemporaryDir> Dir;
    std::unique_ptr<QSettings> Settings;
    QString Path() const { return Dir->filePath("lanterno.ini"); }
};

// Qt Test calls this before every data row as well as every plain test, so rows do not share a
// file. Settings is dropped first because its destructor may still write to the old folder.
void TestAdvancedPassword::init() {
    Settings.reset();
    Dir = std::make_unique<QTemporaryDir>();
    Settings = std::make_unique<QSettings>(Path(), QSettings::IniFormat);
}

// Each pair of digits stands for a character code less 100: 04 gives 104, h, and 10 gives 110, n.
// The rejected column holds a near miss that a usable gate must refuse; the unusable rows leave
// both texts empty.
void TestAdvancedPassword::decodesCode_data() {
    QTest::addColumn<QVariant>("code"); // invalid: the setting is missing
    QTest::addColumn<bool>("usable");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("rejected");
    // h i d d e n are 104 105 100 100 101 110.
    QTest::newRow("even") << QVariant("040500000110") << true << "hidden"
                          << "hidde";
    // Thirteen digits make six pairs and a leftover 7. Reading that 7 as a pair of its own would
    // give 107, k, hence the rejected hiddenk.
    QTest::newRow("odd count drops last digit") << QVariant("0405000001107") << true << "hidden"
                                                << "hiddenk";
    QTest::newRow("case matters") << QVariant("040500000110") << true << "hidden"
                                  << "Hidden";
    // Codes 128 to 159 are the window's printable Windows-1252 characters, not controls.
    QTest::newRow("128 is the euro sign") << QVariant("2899") << true << "\u20ac\u00c7"
                                          << "\u0080\u00c7";
    // 59 gives 159, which Windows-1252 shows as a letter where Latin-1 has a control character; 99
    // gives 199, the C with cedilla in both.
    QTest::newRow("159 is capital Y with diaeresis") << QVariant("5999") << true << "\u0178\u00c7"
                                                     << "\u009f\u00c7";
    QTest::newRow("non-digit") << QVariant("0405x0") << false << ""
                               << "";
    QTest::newRow("sign") << QVariant("+0405") << false << ""
                          << "";
    QTest::newRow("one digit") << QVariant("4") << false << ""
                               << "";
    QTest::newRow("empty") << QVariant("") << false << ""
                           << "";
    QTest::newRow("missing") << QVariant() << false << ""
                             << "";
}

void TestAdvancedPassword::decodesCode() {
    QFETCH(QVariant, code);
    QFETCH(bool, usable);
    QFETCH(QString, password);
    QFETCH(QString, rejected);
    if (code.isValid())
        Settings->setValue("AdvancedPasswordCode", code);
    const TAdvancedPassword gate = TAdvancedPassword::FromSettings(*Settings);
    QCOMPARE(gate.Usable(), usable);
    QCOMPARE(gate.Matches(password), usable);
    QVERIFY(!gate.Matches(rejected));
    QVERIFY(!gate.Matches(""));
}

void TestAdvancedPassword::storedHashReplacesCode() {
    Settings->setValue("AdvancedPasswordCode", "040500000110");
    // The code has to be in the file before Store runs; otherwise its absence further down would
    // not show that Store removed it.
    Settings->sync();
    const TSettingsWrite stored = TAdvancedPassword::Store(*Settings, "n3w pass");
    QVERIFY2(stored.Written, qPrintable(stored.Error));
    Settings.reset();

    QFile file(Path());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    QVERIFY(!written.contains("n3w pass"));
    QVERIFY(!written.contains("AdvancedPasswordCode"));

    QSettings reread(Path(), QSettings::IniFormat);
    const TAdvancedPassword gate = TAdvancedPassword::FromSettings(reread);
    QVERIFY(gate.Usable());
    QVERIFY(gate.Matches("n3w pass"));
    QVERIFY(!gate.Matches("n3w pas"));
    QVERIFY(!gate.Matches("hidden"));
}

// The code is set after Store, since Store removes the code it finds. This way both settings stand
// side by side and the hash has to win.
void TestAdvancedPassword::hashWinsOverCode() {
    QVERIFY(TAdvancedPassword::Store(*Settings, "other", 1000));
    Settings->setValue("AdvancedPasswordCode", "040500000110");
    const TAdvancedPassword gate = TAdvancedPassword::FromSettings(*Settings);
    QVERIFY(gate.Matches("other"));
    QVERIFY(!gate.Matches("hidden"));
}

void TestAdvancedPassword::damagedHashIsUnusable_data() {
    QTest::addColumn<QString>("edit"); // what becomes of the stored hash
    QTest::newRow("other scheme") << "scheme";
    QTest::newRow("iterations zero") << "iterations";
    QTest::newRow("key cut short") << "key";
    QTest::newRow("not base 64") << "base64";
    QTest::newRow("empty salt") << "salt";
    QTest::newRow("negative iterations") << "negative";
    // Far more than set-password writes: a check would take many seconds.
    QTest::newRow("ten million iterations") << "many";
}

void TestAdvancedPassword::damagedHashIsUnusable() {
    QFETCH(QString, edit);
    QVERIFY(TAdvancedPassword::Store(*Settings, "other", 1000));
    // The stored text has four fields joined by $: scheme, iterations, salt and key. The size
    // check guards the indexing below against a change of that format.
    QStringList parts = Settings->value("AdvancedPasswordHash").toString().split('$');
    QCOMPARE(parts.size(), 4);
    // A row word without a branch of its own, such as base64, ends in the last else, which puts **
    // in the salt field; a new kind of damage needs its own branch.
    if (edit == "scheme")
        parts[0] = "pbkdf2-sha1";
    else if (edit == "iterations")
        parts[1] = "0";
    else if (edit == "key")
        parts[3].chop(8);
    else if (edit == "salt")
        parts[2].clear();
    else if (edit == "negative")
        parts[1] = "-1000";
    else if (edit == "many")
        parts[1] = "10000000";
    else
        parts[2] = "**";
    Settings->setValue("AdvancedPasswordHash", parts.join('$'));
    // A damaged hash does not fall back to the coded password either.
    Settings->setValue("AdvancedPasswordCode", "040500000110");
    const TAdvancedPassword gate = TAdvancedPassword::FromSettings(*Settings);
    QVERIFY(!gate.Usable());
    QVERIFY(gate.Damaged()); // not the same as no password set
    QVERIFY(!gate.Matches("other"));
    QVERIFY(!gate.Matches("hidden"));
}

void TestAdvancedPassword::storedForTheOwnerOnly_data() {
    QTest::addColumn<QString>("before"); // what stands in the settings file's place
    QTest::addColumn<int>("mode");       // its rights, or those of the file a link points at
    QTest::addColumn<int>("expected");   // the settings file's rights afterwards
    QTest::newRow("no settings file") << "none" << 0 << 0600;
    QTest::newRow("a file readable by all") << "file" << 0644 << 0600;
    // 0400 is already closed to others, and Store must not widen it to 0600 although it has to put
    // new content there.
    QTest::newRow("a read-only file stays read-only") << "file" << 0400 << 0400;
    QTest::newRow("a link to a file readable by all") << "link" << 0644 << 0600;
}

// Whatever stood there, the hash lands in a file of the owner's alone, never through a link,
// and folders made for it are the owner's too, whatever the umask.
void TestAdvancedPassword::storedForTheOwnerOnly() {
#ifndef Q_OS_UNIX
    QSKIP("POSIX file modes; on Windows the setting is in the user's registry hive");
#else
    QFETCH(QString, before);
    QFETCH(int, mode);
    QFETCH(int, expected);
#ifdef Q_OS_WIN
    QSKIP("On Windows the setting lives in the user's own registry hive: no file mode applies.");
#endif
    const QString path = Dir->filePath("made/for/it/lanterno.ini");
    const QString other = Dir->filePath("other.ini");
    const QByteArray otherText = "[General]\nExtraPorts=/tmp/orbilite\n";
    if (before != "none") {
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QFile file(before == "link" ? other : path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(otherText) > 0);
        file.close();
        QVERIFY(::chmod(QFile::encodeName(file.fileName()).constData(), mode_t(mode)) == 0);
        if (before == "link")
            QVERIFY(QFile::link(other, path));
    }
    QSettings settings(path, QSettings::IniFormat);
    // With a umask of 0 nothing trims the rights Store asks for, so a file or folder made too open
    // shows up as such. The old value comes back before the first check, since a failing check
    // leaves the function.
    const mode_t saved = ::umask(0);
    const TSettingsWrite stored = TAdvancedPassword::Store(settings, "n3w", 1000);
    ::umask(saved);
    QVERIFY2(stored.Written, qPrintable(stored.Error));

    struct stat status = {};
    // lstat looks at the path itself rather than at what a link points to, so S_ISREG fails if the
    // link is still there.
    QCOMPARE(::lstat(QFile::encodeName(path).constData(), &status), 0);
    QVERIFY(S_ISREG(status.st_mode));
    QCOMPARE(int(status.st_mode & 07777), expected);
    // Folders are checked only where Store made them; in the other rows the test's own mkpath did,
    // under the ordinary umask.
    for (const QString folder : {"made", "made/for", "made/for/it"})
        if (before == "none") {
            QCOMPARE(::stat(QFile::encodeName(Dir->filePath(folder)).constData(), &status), 0);
            QCOMPARE(int(status.st_mode & 07777), 0700);
        }
    QCOMPARE(stored.LinkReplaced, before == "link" ? other : QString());
    if (before == "link") {
        QFile linked(other);
        QVERIFY(linked.open(QIODevice::ReadOnly));
        QCOMPARE(linked.readAll(), otherText);
        QCOMPARE(int(QFileInfo(other).permissions() & QFile::ReadOther), int(QFile::ReadOther));
    }
    QVERIFY(TAdvancedPassword::FromSettings(settings).Matches("n3w"));
    QSettings reread(path, QSettings::IniFormat);
    QVERIFY(TAdvancedPassword::FromSettings(reread).Matches("n3w"));
    if (before != "none")
        QCOMPARE(reread.value("ExtraPorts").toString(), QString("/tmp/orbilite"));
#endif
}

void TestAdvancedPassword::damagedFileIsToldAsDamaged_data() {
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("told");
    QTest::newRow("random bytes") << "bytes"
                                  << "is damaged: it does not read as settings";
    QTest::newRow("a folder in its place") << "folder"
                                           << "is a folder, not a file";
}

// Not "no password set", and set-password leaves it as it is rather than keep what little of
// it reads.
void TestAdvancedPassword::damagedFileIsToldAsDamaged() {
    QFETCH(QString, damage);
    QFETCH(QString, told);
    Settings.reset();
    QByteArray bytes;
    if (damage == "folder") {
        QVERIFY(QDir().mkpath(Path()));
    } else {
        // The bytes come from a formula, so each run sees the same ones: i = 0 gives 0, and i = 1
        // gives 7919 % 256 = 239.
        for (int i = 0; i < 4096; ++i)
            bytes += char((i * 7919 + i / 13) % 256);
        QFile file(Path());
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    }
    QSettings settings(Path(), QSettings::IniFormat);
    const TAdvancedPassword gate = TAdvancedPassword::FromSettings(settings);
    QVERIFY(gate.Damaged());
    QVERIFY2(gate.DamageText().contains(Path() + " " + told), qPrintable(gate.DamageText()));

    const TSettingsWrite stored = TAdvancedPassword::Store(settings, "n3w", 1000);
    QVERIFY(!stored.Written);
    QVERIFY2(stored.Error.contains(Path() + " " + told), qPrintable(stored.Error));
    if (damage == "folder") {
        QVERIFY(QFileInfo(Path()).isDir());
    } else {
        QFile file(Path());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), bytes);
    }
    // No extra file, such as a temporary copy, may be left beside the damaged one. In the folder
    // row the list is empty because only files are listed.
    QCOMPARE(QDir(Dir->path()).entryList(QDir::Files | QDir::NoDotAndDotDot),
             damage == "folder" ? QStringList() : QStringList{"lanterno.ini"});
}

// The refusal must come before anything is changed: no hash is written and the code still opens
// the gate.
void TestAdvancedPassword::refusesEmptyPassword() {
    Settings->setValue("AdvancedPasswordCode", "040500000110");
    QVERIFY(!TAdvancedPassword::Store(*Settings, ""));
    QVERIFY(!Settings->contains("AdvancedPasswordHash"));
    QVERIFY(TAdvancedPassword::FromSettings(*Settings).Matches("hidden"));
}

// Keystrokes faster than a derivation: the first text and the newest are derived, the ones
// between are never answered, and a text already answered is not derived again.
void TestAdvancedPassword::hashIsCheckedAwayFromTheCaller() {
    QVERIFY(TAdvancedPassword::Store(*Settings, "n3w", 1000));
    TPasswordCheck check(TAdvancedPassword::FromSettings(*Settings));
    QSignalSpy answers(&check, &TPasswordCheck::Checked);
    // No value means that the answer comes later through Checked. The text n is taken up at once,
    // n3 waits and is replaced by n3w, so the answers are n false and n3w true.
    for (const QString& typed : QStringList{"n", "n3", "n3w"})
        QVERIFY(!check.Check(typed).has_value());
    QTRY_COMPARE(answers.size(), 2);
    QCOMPARE(answers[0], (QVariantList{"n", false}));
    QCOMPARE(answers[1], (QVariantList{"n3w", true}));
    // n3w is the last text answered, so its answer is at hand; n3 was skipped earlier and needs a
    // derivation of its own, which brings the third signal.
    QCOMPARE(check.Check("n3w"), std::optional<bool>(true));
    QVERIFY(!check.Check("n3").has_value());
    QTRY_COMPARE(answers.size(), 3);
    QCOMPARE(answers[2], (QVariantList{"n3", false}));
}

// Coded passwords, empty text and an unset password need no derivation, so Check returns a value
// instead of leaving it to the signal.
void TestAdvancedPassword::cheapAnswersComeAtOnce() {
    TPasswordCheck coded(TAdvancedPassword::FromCode("040500000110"));
    QCOMPARE(coded.Check("hidden"), std::optional<bool>(true));
    QCOMPARE(coded.Check("hidde"), std::optional<bool>(false));
    QVERIFY(TAdvancedPassword::Store(*Settings, "n3w", 1000));
    TPasswordCheck hashed(TAdvancedPassword::FromSettings(*Settings));
    QCOMPARE(hashed.Check(""), std::optional<bool>(false));
    // The braces matter: with parentheses this would declare a function, not an object.
    TPasswordCheck none{TAdvancedPassword()};
    QCOMPARE(none.Check("anything"), std::optional<bool>(false));
}

QTEST_GUILESS_MAIN(TestAdvancedPassword)
#include "test_advancedpassword.moc"
