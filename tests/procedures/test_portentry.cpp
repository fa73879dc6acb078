/*
 * Checks the texts shown for ports: find list entries, their tool tips, and port errors as worded
 * for the window and for the terminal. Entries and tips are built from a TPortReply, error texts
 * from an EPortError held by shared pointer. The terminal test also calls the window's function on
 * the same error, so a change to one wording can't slip into the other unnoticed.
 */
#include "portentry.h"
#include "porterrortext.h"

#include <QTest>

namespace {
// A kind of its own, derived from EBadId: shown as any other kind, with its name.
class EBadIdVariant : public EBadId {
public:
    using EBadId::EBadId;
    // Reporting Other takes this class out of the wording for EBadId although it derives from it,
    // so the text must be chosen by Kind and not by the C++ type.
    TPortErrorKind Kind() const override { return TPortErrorKind::Other; }
    QString KindName() const override { return QStringLiteral("EBadIdVariant"); }
};
} // namespace

// Lets a test column carry the error. The pointer keeps the derived object whole; a column of
// EPortError values would cut it down to the base and lose its own Kind and KindName.
Q_DECLARE_METATYPE(std::shared_ptr<EPortError>)

// The texts the find list and the port errors show.
class TestPortEntry : public QObject {
    Q_OBJECT
private slots:
    void entryText_data();
    void entryText();
    void toolTip_data();
    void toolTip();
    void errorText_data();
    void errorText();
    void terminalText_data();
    void terminalText();
};

void TestPortEntry::entryText_data() {
    QTest::addColumn<QString>("port");
    QTest::addColumn<bool>("available");
    QTest::addColumn<QString>("identity");
    QTest::addColumn<QString>("text");
    QTest::newRow("busy") << "COM7" << false << ""
                          << "busy : COM 7";
    // Availability is looked at before identity, so an identity left in the reply doesn't hide
    // that the port is busy.
    QTest::newRow("busy wins over identity") << "COM7" << false << "V1234"
                                             << "busy : COM 7";
    QTest::newRow("nothing answered") << "COM4" << true << ""
                                      << "COM 4";
    QTest::newRow("orbilite") << "COM3" << true << "V1234"
                              << "V1234 : COM 3";
    QTest::newRow("serial zero") << "COM12" << true << "V0000"
                                 << "V0000 : COM 12";
    // The number after COM is shown without leading zeros, so COM03 reads as COM 3.
    QTest::newRow("leading zero in port name") << "COM03" << true << ""
                                               << "COM 3";
    // An identity that is present but isn't V followed by four digits shows as unset, while an
    // empty one leaves just the port name.
    QTest::newRow("not type V") << "COM4" << true << "T1234"
                                << "unset : COM 4";
    QTest::newRow("letter in serial") << "COM4" << true << "V12a4"
                                      << "unset : COM 4";
    QTest::newRow("negative serial") << "COM4" << true << "V-123"
                                     << "unset : COM 4";
    QTest::newRow("too short") << "COM4" << true << "V123"
                               << "unset : COM 4";
    // Five characters long like a good identity, so a length check alone would let it pass.
    QTest::newRow("blank after the digits") << "COM4" << true << "V123 "
                                            << "unset : COM 4";
    // Names that aren't COM and a number are shown unchanged, with no blank put in.
    QTest::newRow("device path busy") << "/dev/ttyUSB0" << false << ""
                                      << "busy : /dev/ttyUSB0";
    QTest::newRow("device path orbilite") << "/dev/pts/3" << true << "V1234"
                                          << "V1234 : /dev/pts/3";
    QTest::newRow("device path unset") << "/dev/pts/3" << true << "X"
                                       << "unset : /dev/pts/3";
    // COM3 at the end of a path doesn't count; the name has to begin with COM to be split.
    QTest::newRow("COM-like path") << "/dev/COM3" << true << ""
                                   << "/dev/COM3";
}

void TestPortEntry::entryText() {
    QFETCH(QString, port);
    QFETCH(bool, available);
    QFETCH(QString, identity);
    QFETCH(QString, text);
    // The braces fill port, rate, availability and identity in that order; the rate is 9600 for an
    // available port and 0 for a busy one.
    QCOMPARE(PortEntryText({port, available ? 9600 : 0, available, identity}), text);
}

// What an entry's tool tip says, first words only.
void TestPortEntry::toolTip_data() {
    QTest::addColumn<bool>("available");
    QTest::addColumn<QString>("identity");
    QTest::addColumn<bool>("answered");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("tip");
    QTest::newRow("silent") << true << "" << false << false << "no answer";
    QTest::newRow("damaged") << true << "" << true << false << "answered with damaged frames";
    QTest::newRow("orbilite") << true << "V1234" << true << false << "Right-click";
    // A device that answered properly but is no Orbilite gets no tip, unlike one whose answer was
    // damaged.
    QTest::newRow("another device") << true << "T1234" << true << false << "";
    // The tip starts with the name in its spaced form, COM 4, though the error's own message says
    // COM4.
    QTest::newRow("refused") << false << "" << false << true << "COM 4: ";
    QTest::newRow("not probed, no reason known") << false << "" << false << false << "";
}

void TestPortEntry::toolTip() {
    QFETCH(bool, available);
    QFETCH(QString, identity);
    QFETCH(bool, answered);
    QFETCH(bool, refused);
    QFETCH(QString, tip);
    TPortReply reply{"COM4", 0, available, identity};
    reply.Answered = answered;
    // A refusal travels in the reply as a stored exception, so its type is still there when the
    // tip is made from it.
    if (refused)
        reply.Refusal = std::make_exception_ptr(EAlreadyOpen("COM4: held"));
    // Every string starts with the empty string, so a row that expects no tip has to test for
    // emptiness, or it could not fail.
    const QString shown = PortEntryToolTip(reply);
    QVERIFY2(tip.isEmpty() ? shown.isEmpty() : shown.startsWith(tip), qPrintable(shown));
}

void TestPortEntry::errorText_data() {
    QTest::addColumn<std::shared_ptr<EPortError>>("error");
    QTest::addColumn<QString>("text");
    // The rows convert to a pointer to the base explicitly, because the type streamed in must be
    // exactly the column's; make_shared of a derived class would give another type.
    QTest::newRow("bad id") << std::shared_ptr<EPortError>(new EBadId("COM9: not found"))
                            << "Port not accessible. Make sure Orbilite is on and cable is "
                               "plugged in.";
    QTest::newRow("already open")
        << std::shared_ptr<EPortError>(new EAlreadyOpen("COM9: in use"))
        << "Port is already open. Make sure no other program is using it.";
    // A kind without wording of its own shows three lines: a heading, the kind's name and the
    // error's message.
    QTest::newRow("other kind") << std::shared_ptr<EPortError>(new EPortError("COM9: gone"))
                                << "Error accessing port\r\nEPortError\r\nCOM9: gone";
    QTest::newRow("derived kind") << std::shared_ptr<EPortError>(new EBadIdVariant("odd"))
                                  << "Error accessing port\r\nEBadIdVariant\r\nodd";
}

void TestPortEntry::errorText() {
    QFETCH(std::shared_ptr<EPortError>, error);
    QFETCH(QString, text);
    QCOMPARE(PortErrorText(*error), text);
}

void TestPortEntry::terminalText_data() {
    QTest::addColumn<std::shared_ptr<EPortError>>("error");
    QTest::addColumn<QString>("terminal");
    QTest::addColumn<QString>("refusal"); // the line find prints for the port
    const QString notAccessible =
        "Port not accessible. Make sure Orbilite is on and cable is plugged in.";
    // The cause decides here, not the class: this is a plain EPortError, yet it gets the text for
    // an inaccessible port plus advice on permissions.
    QTest::newRow("permission denied")
        << std::make_shared<EPortError>("/dev/ttyUSB0: permission denied",
                                        TPortCause::PermissionDenied)
        << notAccessible +
               "\nThe system denied access to the port (permission denied). On Linux, add your "
               "user to the dialout group."
        << "/dev/ttyUSB0: the system denied access (permission denied). On Linux, add your user "
           "to the dialout group (sudo usermod -aG dialout $USER), then log in again.";
    // The terminal text adds the error's message and a full stop, while the refusal line uses
    // fixed words after the port name.
    QTest::newRow("missing") << std::shared_ptr<EPortError>(new EBadId("/dev/ttyUSB0: gone"))
                             << notAccessible + "\n/dev/ttyUSB0: gone."
                             << "/dev/ttyUSB0: missing; no such port.";
    QTest::newRow("held") << std::shared_ptr<EPortError>(new EAlreadyOpen("/dev/ttyUSB0: held"))
                          << "Port is already open. Make sure no other program is using it."
                          << "/dev/ttyUSB0: in use by another program.";
    // The second argument names the holder, and both texts then use it in place of the general
    // wording.
    QTest::newRow("held, the holder named")
        << std::shared_ptr<EPortError>(new EAlreadyOpen(
               "/dev/ttyUSB0: held by process 81 (picocom)", "process 81 (picocom)"))
        << "Port is already open. Make sure no other program is using it.\nIt is held by "
           "process 81 (picocom)."
        << "/dev/ttyUSB0: in use by process 81 (picocom).";
    // The refusal is the error's own message with a full stop. The test passes /dev/ttyUSB0 as the
    // port in each row, so this one also shows that the port isn't put in front.
    QTest::newRow("other kind, in words")
        << std::make_shared<EPortError>("tcp://box:3001: connection refused")
        << "Error accessing port tcp://box:3001: connection refused."
        << "tcp://box:3001: connection refused.";
}

// The terminal says what happened in words; the window's text for the same error stays as the
// window shows it.
void TestPortEntry::terminalText() {
    QFETCH(std::shared_ptr<EPortError>, error);
    QFETCH(QString, terminal);
    QFETCH(QString, refusal);
    QCOMPARE(PortErrorTerminalText(*error), terminal);
    QCOMPARE(PortRefusalText("/dev/ttyUSB0", *error), refusal);
    // The names of exception classes belong to the window's text and must not reach the terminal.
    QVERIFY(!PortErrorTerminalText(*error).contains(error->KindName()));
    // For plain EPortError rows the window still shows its three lines, even for a denied
    // permission, where the terminal explains the cause instead.
    if (error->KindName() == "EPortError")
        QCOMPARE(PortErrorText(*error),
                 "Error accessing port\r\nEPortError\r\n" + error->Message());
}

QTEST_GUILESS_MAIN(TestPortEntry)
#include "test_portentry.moc"
