/*
 * Drives the main window as a technician would, saves the instrument, trigger and advanced
 * settings to a simulated box, then makes the same saves with the command-line program and
 * compares the requests. The window's requests are caught from the lanterno.link logging category
 * by a message handler; the command line's are read from its log file. Both are cut down to the
 * text after the arrow, so times and port names play no part. One simulator serves both halves, so
 * the command line saves to a box the window has already set.
 */
#include "ZoOrbilite.h"
#include "addedportsonly.h"
#include "comport.h"
#include "mainform.h"
#include "bitbtn.h"
#include "maskededit.h"
#include "portslistbox.h"
#include "radiogroup.h"
#include "windowcontrol.h"

#include "messagesink.h"
#include "simprocess.h"
#include <QComboBox>

#include <QLoggingCategory>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

// The technician's whole job in the window against lanterno-sim over a real pseudo-terminal,
// and the frames the box receives for each Save next to those lanterno-cli sends for the
// same settings.
class TestE2eBands : public QObject {
    Q_OBJECT
private slots:
    void windowSavesAsTheCommandLineDoes();
};

namespace {
// Puts both kinds of message in one list, so a single size check covers whatever the window told
// the user.
class TRecordingSink : public TMessageSink {
public:
    QStringList Messages;
    void ShowMessage(const QString& text) override { Messages << text; }
    void ShowInformation(const QString&, const QString& text) override { Messages << text; }
};

// The requests the link logs while it is on, as "!V1234yI..\r" texts.
QStringList sentFrames;
QtMessageHandler previousHandler = nullptr;

// Collects the link's requests; its other messages are dropped, and messages of other categories
// go on to the earlier handler.
void RecordFrames(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (!context.category || QLatin1String(context.category) != QLatin1String("lanterno.link"))
        return previousHandler(type, context, text);
    // The arrow with its two blanks is four characters long, so "... -> !V1234yI" is cut to
    // "!V1234yI".
    const qsizetype arrow = text.indexOf(QStringLiteral(" -> "));
    if (arrow >= 0)
        sentFrames << text.mid(arrow + 4);
}

// A log that cannot be opened gives an empty list, as happens after set-password, which runs
// without --log.
QStringList RequestsInLog(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList frames;
    for (const QString& line : QString::fromUtf8(file.readAll()).split('\n')) {
        const qsizetype arrow = line.indexOf(QStringLiteral(" -> "));
        if (arrow >= 0)
            frames << line.mid(arrow + 4);
    }
    return frames;
}

const QString Password = QStringLiteral("defgh");
} // namespace

void TestE2eBands::windowSavesAsTheCommandLineDoes() {
    TSimProcess sim;
    QVERIFY2(sim.Start(), qPrintable(sim.ErrorText()));
    ClearExtraPorts();
    AddExtraPort(sim.LinkPath());
    TAddedPortsOnlyProvider addedOnly;
    // Takes the provider's address, so the provider is declared first and destroyed last.
    TScopedPortProvider use(&addedOnly);
    QLoggingCategory::setFilterRules(QStringLiteral("lanterno.link.debug=true"));
    previousHandler = qInstallMessageHandler(RecordFrames);

    // Declared before the window that is given a reference to it, so it outlives the window even
    // when a check returns early.
    TRecordingSink sink;
    auto form = std::make_unique<TMainForm>(
        TAdvancedPassword::FromCode(QStringLiteral("0001020304")), sink);
    TMainForm& w = *form;
    w.show();
    FindControl<TBitBtn>(w, "FindBitBtn")->click();
    QCOMPARE(FindControl<TPortsListBox>(w, "PortsLB")->count(), 1);
    QCOMPARE(FindControl<TPortsListBox>(w, "PortsLB")->item(0)->text().left(8),
             QStringLiteral("V1234 : "));
    FindControl<TPortsListBox>(w, "PortsLB")->setCurrentRow(0);

    // Instrument band: KRA 0042, instant readings; display update as at start (15).
    FindControl<QComboBox>(w, "InstTypeCB")->setCurrentIndex(0);
    // Qt emits activated() for a user's choice but not for setCurrentIndex(), so the test emits it
    // itself.
    emit FindControl<QComboBox>(w, "InstTypeCB")->activated(0);
    FindControl<TMaskedEdit>(w, "InstSerialME")->setText(QStringLiteral("0042"));
    FindControl<QRadioButton>(w, "DisplayRB")->click();
    // Emptied just before the click, so the copy taken after it lacks the requests of Find. The
    // other two Saves do the same to leave out their Reads.
    sentFrames.clear();
    FindControl<TBitBtn>(w, "PollSaveBitBtn")->click();
    const QStringList instrumentSave = sentFrames;

    // Trigger band: read the channels, then channel 2 (PM2.5) at 15 and 50.
    FindControl<TBitBtn>(w, "TrigReadBitBtn")->click();
    // Buttons count from 0: Button(1) is channel 2, and ItemIndex() gives 1 for it further down.
    FindControl<TRadioGroup>(w, "ChannelRG")->Button(1)->click();
    FindControl<QLineEdit>(w, "WarningEdit")->setText(QStringLiteral("15"));
    FindControl<QLineEdit>(w, "AlertEdit")->setText(QStringLiteral("50"));
    sentFrames.clear();
    FindControl<TBitBtn>(w, "TrigSaveBitBtn")->click();
    const QStringList triggerSave = sentFrames;

    // Advanced band: read (Save sends only what the box gave or was typed), then poll every
    // 20 s, sustain 3 s.
    FindControl<QLineEdit>(w, "AdvPassEdit")->setText(Password);
    FindControl<TBitBtn>(w, "AdvancedBitBtn")->click();
    FindControl<TBitBtn>(w, "AdvReadBitBtn")->click();
    FindControl<TMaskedEdit>(w, "PollRateME")->setText(QStringLiteral("20"));
    FindControl<TMaskedEdit>(w, "SustainME")->setText(QStringLiteral("3"));
    sentFrames.clear();
    FindControl<TBitBtn>(w, "AdvSaveBitBtn")->click();
    const QStringList advancedSave = sentFrames;
    QCOMPARE(sink.Messages.size(), 1); // the advanced Save's success text, nothing else
    QVERIFY(sink.Messages[0].startsWith(QStringLiteral("Orbilite settings saved.")));

    // A Read shows what was saved.
    FindControl<TBitBtn>(w, "TrigReadBitBtn")->click();
    QCOMPARE(FindControl<TRadioGroup>(w, "ChannelRG")->ItemIndex(), 1);
    QCOMPARE(FindControl<QLineEdit>(w, "WarningEdit")->text() + ' ' +
                 FindControl<QLineEdit>(w, "AlertEdit")->text(),
             QStringLiteral("15 50"));
    // The window is gone before the command line uses the same port, and the handler stays in
    // place until the window has been destroyed.
    form.reset();
    qInstallMessageHandler(previousHandler);
    QLoggingCategory::setFilterRules(QString());

    // The same settings through lanterno-cli; each Save's requests end its log.
    QTemporaryDir home;
    // A device command addresses the simulator's box; set-password addresses none.
    const auto cli = [&](const QStringList& args, bool device = true) {
        const QString log = home.filePath(QStringLiteral("link.log"));
        // The log path is the same for each run, so the old file goes first; otherwise a failed
        // run could show the frames of the one before.
        QFile::remove(log);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home.path());
        env.insert("XDG_CONFIG_HOME", home.path());
        env.insert("LANTERNO_ADVANCED_PASSWORD", Password);
        QProcess process;
        process.setProcessEnvironment(env);
        const QStringList target{"--port", sim.LinkPath(), "--serial", "1234", "--log", log};
        process.start(LANTERNO_CLI, (device ? target : QStringList()) + args);
        process.write((Password + '\n' + Password + '\n').toUtf8());
        process.closeWriteChannel();
        if (!process.waitForFinished(60000) || process.exitCode() != 0)
            qWarning() << args << process.readAllStandardError();
        return RequestsInLog(log);
    };
    cli({"set-password"}, false);
    QCOMPARE(cli({"instrument-save", "--type", "KRA", "--instrument-serial", "0042", "--source",
                  "instant"}),
             instrumentSave);
    const QStringList cliTrigger =
        cli({"trigger-save", "--channel", "2", "--amber", "15", "--red", "50"});
    // The command line may send other requests before those of the Save, so the tails are
    // compared: with 20 requests logged and 12 from the window, mid(8) leaves the last 12.
    QCOMPARE(cliTrigger.mid(cliTrigger.size() - triggerSave.size()), triggerSave);
    const QStringList cliAdvanced = cli({"advanced-save", "--poll-rate", "20", "--sustain", "3"});
    QCOMPARE(cliAdvanced.mid(cliAdvanced.size() - advancedSave.size()), advancedSave);
    // Two empty lists would also compare equal, so the sizes are checked as well.
    QCOMPARE(triggerSave.size(), 12); // four pairs, eight script slots
    QCOMPARE(advancedSave.size(), 3);
    QVERIFY(sim.Stop());
}

QTEST_MAIN(TestE2eBands)
#include "test_e2e_bands.moc"
