#include "ZoPortComms.h"
#include "simprocess.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSerialPort>
#include <QTest>
#include <memory>
#include <vector>

// FindBoxes over several simulator programs at once, each on its own pseudo-terminal. Only
// the added ports are listed, so the machine's own serial ports are never probed.
class TestE2eDiscovery : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void findsEachKindOfPort();

private:
    // Starts a simulator with these options (and this identity, when given) and adds its link.
    TSimProcess& StartSim(const QStringList& options, const QString& identity = {});
    std::vector<std::unique_ptr<TSimProcess>> Sims;
};

void TestE2eDiscovery::cleanup() {
    ClearExtraPorts();
    Sims.clear();
}

TSimProcess& TestE2eDiscovery::StartSim(const QStringList& options, const QString& identity) {
    auto sim = std::make_unique<TSimProcess>();
    if (!identity.isEmpty()) {
        QFile state(sim->StateFile());
        if (state.open(QIODevice::WriteOnly))
            state.write(QJsonDocument(QJsonObject{{"Identity", identity}}).toJson());
    }
    if (!sim->Start(options))
        qWarning("%s", qPrintable(sim->ErrorText()));
    AddExtraPort(sim->LinkPath());
    Sims.push_back(std::move(sim));
    return *Sims.back();
}

void TestE2eDiscovery::findsEachKindOfPort() {
    struct TCase {
        const char* What;
        QStringList Options;
        QString StateIdentity; // given to the simulator through its state file
        bool Available;
        QString Identity; // what FindBoxes reports
    };
    const QList<TCase> cases{
        {"silent", {"--silent"}, {}, true, {}},
        {"held by another program", {}, {}, false, {}},
        {"wrong checksum", {"--corrupt-checksum"}, {}, true, {}},
        {"own address instead of the wildcard", {"--reply-address", "V9999"}, {}, true, {}},
        {"Orbilite", {}, {}, true, "V1234"},
        {"second Orbilite", {}, "V0777xyz", true, "V0777"},
    };
    QStringList links;
    for (const TCase& c : cases)
        links.append(StartSim(c.Options, c.StateIdentity).LinkPath());
    for (const auto& sim : Sims)
        QVERIFY2(sim->IsRunning(), qPrintable(sim->ErrorText()));

    QSerialPort holder(Sims[1]->DevicePath()); // the port of the second case
    QVERIFY2(holder.open(QIODevice::ReadWrite), qPrintable(holder.errorString()));
    TAddedPortsOnlyProvider addedOnly;
    TScopedPortProvider use(&addedOnly);
    QCOMPARE(ListSerialPorts(), links);

    TPortsReplies replies;
    FindBoxes(false, replies);
    QCOMPARE(replies.size(), cases.size());
    for (qsizetype i = 0; i < replies.size(); ++i) {
        const TPortReply& reply = replies[i];
        const TCase& c = cases[i];
        QVERIFY2(reply.PortName == links[i], c.What);
        QVERIFY2(reply.Available == c.Available, c.What);
        QVERIFY2(reply.Identity == c.Identity, qPrintable(c.What + (": " + reply.Identity)));
        QVERIFY2(reply.Baud == (c.Identity.isEmpty() ? 0 : 9600), c.What);
    }
}

QTEST_GUILESS_MAIN(TestE2eDiscovery)
#include "test_e2e_discovery.moc"
