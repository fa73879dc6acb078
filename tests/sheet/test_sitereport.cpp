/*
 * Builds reports from rows made by Box(), has WriteSiteReportPdf write them and reads the pages
 * back as text and as pixels. The tests rely on one page order: the summary first, then one sheet
 * for each row whose AsFound is set, in row order. Page numbers are worked out from that, so a
 * change in what Box() fills in also changes the expected page counts. The last test covers the
 * step before, SiteReportOf, which turns an audit into such rows, and writes no PDF.
 */
#include "lightcolours.h"
#include "popplertools.h"
#include "sheetfixture.h"
#include "sitereport.h"

#include <QImage>
#include <QTemporaryDir>
#include <QTest>

// The site report as a PDF, read back with poppler's tools: the summary's rows with their
// status words and light colours, over as many pages as they need, then each box read on an
// as-found sheet of its own; a file written whole or not at all.
class TestSiteReport : public QObject {
    Q_OBJECT
private slots:
    void summaryThenAsFoundSheets_data();
    void summaryThenAsFoundSheets();
    void rowsColouredLikeTheLights_data();
    void rowsColouredLikeTheLights();
    void existingFileKeptUnlessReplaced();
    void auditBecomesRows();

private:
    QTemporaryDir Dir;
};

namespace {
// The sample box under serial `serial` on `port`, read and compared as `status` says.
TSiteReportRow Box(int serial, TSiteStatus status, const QString& message = {}) {
    TBoxRecord found = SampleSheet().Record;
    // Zeros fill the serial up to four digits: 3 becomes "0003", and the identity "V0003" plus the
    // sample's suffix.
    found.Serial = QStringLiteral("%1").arg(serial, 4, 10, QChar(u'0'));
    found.Port = QStringLiteral("/dev/ttyUSB%1").arg(serial);
    const QString identity = QStringLiteral("V") + found.Serial + found.Suffix;
    TSiteReportRow row{identity, found.Port, status, {}, message, found};
    // Only a box that was compared has a record to name. The remainder keeps the day to one digit
    // after the 0: serial 16 gives 16 % 9 = 7, a name ending in "-07.json".
    if (status == TSiteStatus::Matches || status == TSiteStatus::Differs)
        row.RecordPath =
            QStringLiteral("/records/%1-2026-01-0%2.json").arg(identity).arg(serial % 9);
    // A box that gave no answer has neither an identity nor a record as found, so it adds a
    // summary row but no sheet.
    if (status == TSiteStatus::Unreadable) {
        row.Identity.clear();
        row.AsFound.reset();
    }
    return row;
}

TSiteReport Report(const QList<TSiteReportRow>& rows, TSheetPaper paper = TSheetPaper::A4) {
    TSiteReport report{rows, SampleSheet().Made, {}};
    report.Notes.Site = QStringLiteral("Quarry gate");
    report.Notes.Paper = paper;
    return report;
}

QList<TSiteReportRow> EachStatus() {
    return {Box(1, TSiteStatus::Matches),
            Box(2, TSiteStatus::Differs, "Amber level: 20 ug/m^3 in the box, 15.5 in the record"),
            Box(3, TSiteStatus::NoRecord, "No record of V0003abc in the folder"),
            Box(4, TSiteStatus::Unreadable, "'/dev/ttyUSB4' is held by another program")};
}

// The distinct colours of a page rendered at 72 dpi.
QSet<QRgb> PageColours(const QString& path, int page) {
    // The first and last page are the same, so one image comes back on standard output. If it
    // can't be decoded the image is null with height 0 and the set stays empty, which fails the
    // test because each of its data rows expects at least one colour.
    const QImage image =
        QImage::fromData(PopplerBytes("pdftoppm", {"-r", "72", "-f", QString::number(page), "-l",
                                                   QString::number(page), "-png", path}),
                         "PNG");
    QSet<QRgb> colours;
    // Setting the alpha byte makes each pixel comparable with QColor::rgb(), which is always
    // opaque.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y) | 0xFF000000);
    return colours;
}
} // namespace

Q_DECLARE_METATYPE(TSiteReport)

void TestSiteReport::summaryThenAsFoundSheets_data() {
    QTest::addColumn<TSiteReport>("report");
    QTest::addColumn<int>("summaryPages");
    // Three of the four rows carry a record as found, so this file has 1 + 3 = 4 pages.
    QTest::newRow("each status, A4") << Report(EachStatus()) << 1;
    QTest::newRow("each status, Letter") << Report(EachStatus(), TSheetPaper::Letter) << 1;
    // A long message wraps in its cell and is cut after a few lines, never over the next row.
    QList<TSiteReportRow> wordy = EachStatus();
    // The 47 characters repeated 8 times make 376; the test looks only for the first 20 of them.
    wordy[2].Message = QString("The records folder holds no record of this box ").repeated(8);
    QTest::newRow("a message longer than its cell") << Report(wordy) << 1;
    QList<TSiteReportRow> site;
    // Serials 7, 14 and so on up to 56 differ, 8 boxes in all. Each of the sixty has a record as
    // found, so the file has 2 + 60 = 62 pages.
    for (int serial = 1; serial <= 60; ++serial)
        site << Box(serial, serial % 7 == 0 ? TSiteStatus::Differs : TSiteStatus::Matches);
    QTest::newRow("sixty boxes: the summary goes on") << Report(site) << 2;
    QTest::newRow("no box listed") << Report({}) << 1;
}

void TestSiteReport::summaryThenAsFoundSheets() {
    QFETCH(TSiteReport, report);
    QFETCH(int, summaryPages);
    const QString path = Dir.filePath(QStringLiteral("%1.pdf").arg(QTest::currentDataTag()));
    QCOMPARE(WriteSiteReportPdf(report, path, false), QString());
    // These point into report.Rows, so the list must not change until the last sheet is checked.
    QList<const TSiteReportRow*> read;
    for (const TSiteReportRow& row : report.Rows)
        if (row.AsFound)
            read << &row;
    QCOMPARE(PdfPages(path), summaryPages + int(read.size()));
    QVERIFY(Poppler("pdfinfo", {path})
                .contains(report.Notes.Paper == TSheetPaper::Letter ? "(letter)" : "(A4)"));

    const QString summary = PdfText(path, 1, summaryPages);
    QVERIFY(summary.contains("Site: Quarry gate"));
    if (report.Rows.isEmpty())
        QVERIFY(summary.contains("No Orbilite was listed."));
    for (const TSiteReportRow& row : report.Rows) {
        const QString identity = row.Identity.isEmpty() ? "no answer" : row.Identity;
        const QString record = row.RecordPath.isEmpty() ? "none" : row.RecordPath.section('/', -1);
        // The row's cells in reading order, the message at least begun.
        const QString cells = QRegularExpression::escape(identity) + " .*?" +
                              QRegularExpression::escape(row.Port) + " .*?" +
                              SiteStatusWord(row.Status);
        QVERIFY2(summary.contains(QRegularExpression(cells)), qPrintable(cells + "\n" + summary));
        QVERIFY2(summary.contains(record), qPrintable(record + "\n" + summary));
        // Only the start is compared, since the cell may cut the rest. An empty message is found
        // in any text, so rows without one pass here.
        QVERIFY2(summary.contains(row.Message.left(20).trimmed()), qPrintable(row.Message));
    }
    if (summaryPages > 1)
        QVERIFY(
            PdfText(path, 2, 2).contains("ORBILITE SITE REPORT, CONTINUED Orbilite Port Status"));
    // Then each box read, in the summary's order, on a sheet of its own titled as found.
    for (int i = 0; i < read.size(); ++i) {
        // Pages count from 1: after two summary pages the first box is on page 3 and the sixtieth
        // on page 62.
        const QString sheet = PdfText(path, summaryPages + 1 + i, summaryPages + 1 + i);
        QVERIFY2(sheet.startsWith(" ORBILITE AS-FOUND SHEET " + read[i]->Identity) ||
                     sheet.startsWith("ORBILITE AS-FOUND SHEET " + read[i]->Identity),
                 qPrintable(sheet.left(80)));
        QVERIFY(sheet.contains("Site Quarry gate"));
    }
}

void TestSiteReport::rowsColouredLikeTheLights_data() {
    QTest::addColumn<QList<TSiteReportRow>>("rows");
    QTest::addColumn<QList<QColor>>("shown");
    QTest::addColumn<QList<QColor>>("notShown");
    using S = TSiteStatus;
    // Declared as QColor because QList{green} below takes its element type from the variable and
    // must match the column's QList<QColor>.
    const QColor green = LightColours::Green, amber = LightColours::Amber, red = LightColours::Red;
    QTest::newRow("every box matches")
        << QList{Box(1, S::Matches), Box(2, S::Matches)} << QList{green} << QList{amber, red};
    QTest::newRow("one differs") << QList{Box(1, S::Matches), Box(2, S::Differs)}
                                 << QList{green, amber} << QList{red};
    QTest::newRow("no record") << QList{Box(3, S::NoRecord)} << QList{red} << QList{green, amber};
    QTest::newRow("unreadable") << QList{Box(4, S::Unreadable)} << QList{red}
                                << QList{green, amber};
}

void TestSiteReport::rowsColouredLikeTheLights() {
    QFETCH(QList<TSiteReportRow>, rows);
    QFETCH(QList<QColor>, shown);
    QFETCH(QList<QColor>, notShown);
    // The prefix keeps these files apart from those the summary test writes into the same Dir.
    const QString path =
        Dir.filePath(QStringLiteral("colours %1.pdf").arg(QTest::currentDataTag()));
    QCOMPARE(WriteSiteReportPdf(Report(rows), path, false), QString());
    const QSet<QRgb> colours = PageColours(path, 1);
    // The match is exact, so an expected colour must fill at least one whole pixel; a shade
    // blended at an edge does not count.
    for (const QColor& colour : shown)
        QVERIFY2(colours.contains(colour.rgb()), qPrintable(colour.name()));
    for (const QColor& colour : notShown)
        QVERIFY2(!colours.contains(colour.rgb()), qPrintable(colour.name()));
}

void TestSiteReport::existingFileKeptUnlessReplaced() {
    QTemporaryDir dir;
    const QString path = dir.filePath("site.pdf");
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
    old.close();
    const QString kept = WriteSiteReportPdf(Report(EachStatus()), path, false);
    QVERIFY2(kept.contains(path) && kept.contains("kept"), qPrintable(kept));
    QCOMPARE(Contents(path), QByteArray("old"));
    QCOMPARE(WriteSiteReportPdf(Report(EachStatus()), path, true), QString());
    QVERIFY(Contents(path).startsWith("%PDF"));
    QCOMPARE(Entries(dir.path()), QStringList{"site.pdf"});
    // A folder in the way is refused and nothing is left beside it.
    QVERIFY(QDir(dir.path()).mkdir("taken"));
    const QString refused = WriteSiteReportPdf(Report(EachStatus()), dir.filePath("taken"), true);
    QVERIFY2(refused.contains("is not a regular file"), qPrintable(refused));
    // The outer parentheses keep the comma in the list from splitting the macro's arguments.
    QCOMPARE(Entries(dir.path()), (QStringList{"site.pdf", "taken"}));
}

// Each audited box a row in the audit's order, what differs in words after its message; a box
// read only part way gets no as-found sheet.
void TestSiteReport::auditBecomesRows() {
    const TBoxRecord found = SampleSheet().Record;
    TSiteAudit audit;
    // In each difference the second text is the record's value and the third the box's; true at
    // the end marks a value that was not read, which turns the wording into "not read".
    audit.Boxes = {{"V1234abc",
                    "COM3",
                    TSiteStatus::Differs,
                    "/r/V1234abc-2026-01-01.json",
                    {{"Amber level", "15.5 ug/m^3", "20 ug/m^3", {}, false},
                     {"Poll rate", "10 s", {}, {}, true}},
                    {},
                    found},
                   {"V0007abc",
                    "COM4",
                    TSiteStatus::Unreadable,
                    {},
                    {},
                    "The Orbilite went away part way.",
                    found}};
    const TSiteReport report = SiteReportOf(audit, SampleSheet().Made, {});
    QCOMPARE(report.Rows.size(), 2);
    QCOMPARE(report.Rows[0].Message,
             QString("Amber level: 15.5 ug/m^3 in the record, 20 ug/m^3 in the box; Poll rate: "
                     "not read"));
    QCOMPARE(report.Rows[0].RecordPath, QString("/r/V1234abc-2026-01-01.json"));
    QVERIFY(report.Rows[0].AsFound == found);
    QCOMPARE(report.Rows[1].Message, QString("The Orbilite went away part way."));
    // The audit did hand over a record for this box, so SiteReportOf itself has to leave it out.
    QVERIFY(!report.Rows[1].AsFound);
}

QTEST_MAIN(TestSiteReport)
#include "test_sitereport.moc"
