/*
 * Has WriteSheetPdf write sheets built from SampleSheet() and reads them back through pdfinfo and
 * pdftotext. Most of the values looked for come from SheetLines, so the page is held against the
 * same source in text form. WriteSheetPdf returns an empty string on success and a reason
 * otherwise, hence the comparisons with QString(). The data rows share Dir; the two file tests use
 * directories of their own because they compare the whole listing.
 */
#include "popplertools.h"
#include "sheetfixture.h"

#include <QTemporaryDir>
#include <QTest>

// The sheet as a PDF, read back with poppler's tools: every value in its units on one page,
// and a file written whole or not at all.
class TestSheetPdf : public QObject {
    Q_OBJECT
private slots:
    void everyValueOnOnePage_data();
    void everyValueOnOnePage();
    void existingFileKeptUnlessReplaced();
    void directoryRefused();

private:
    QTemporaryDir Dir;
};

Q_DECLARE_METATYPE(TSheetSource)

void TestSheetPdf::everyValueOnOnePage_data() {
    QTest::addColumn<TSheetSource>("source");
    QTest::addColumn<QStringList>("alsoShown");
    TSheetSource filled = SampleSheet();
    filled.Notes = {"Quarry gate, north fence", "A. Tech", "Amber raised after the complaint"};
    QTest::newRow("levels with decimals, notes") << filled << QStringList{"15 s"};
    TSheetSource odd = SampleSheet();
    odd.Record.PollRate = 0;
    // Latin-1 maps the byte 0x85 to the control character U+0085, so this name holds a line feed
    // and a control character outside ASCII.
    odd.Record.Channels[0].Name = QString::fromLatin1("PM\n10\x85");
    odd.Record.Channels[3].Name = QString(4, QChar(0x7f)).leftJustified(16);
    odd.Record.Scripts[5] = QString::fromLatin1("\x01\x02\x03\x04\x05\x06\x07\x08", 8);
    odd.Notes.Note = QString("A long note ").repeated(40);
    QTest::newRow("odd bytes, polling off, a note longer than its line")
        << odd << QStringList{"A long note A long note"};
    // Texts as long as the notes dialog takes wrap whole onto the page, on either paper.
    TSheetSource longest = SampleSheet();
    // One copy more than the quotient covers the length before the cut: 14 characters for a length
    // of 30 make 30 / 14 + 1 = 3 copies, 42 characters cut to 30. A cut that ends on a space gets
    // shorter by the trimming.
    const auto words = [](const QString& word, int length) {
        return word.repeated(length / int(word.size()) + 1).left(length).trimmed();
    };
    longest.Notes = {words("Quarry gate north fence ", SheetSiteLength),
                     words("A. Technician ", SheetTechnicianLength),
                     words("Amber raised after the complaint; ", SheetNoteLength)};
    QTest::newRow("notes at their longest, A4") << longest << QStringList{};
    longest.Notes.Paper = TSheetPaper::Letter;
    QTest::newRow("notes at their longest, Letter") << longest << QStringList{};
}

void TestSheetPdf::everyValueOnOnePage() {
    QFETCH(TSheetSource, source);
    QFETCH(QStringList, alsoShown);
    // Each row writes a file named after its tag, so none meets an earlier row's file, which it
    // may not replace.
    const QString path = Dir.filePath(QStringLiteral("%1.pdf").arg(QTest::currentDataTag()));
    QCOMPARE(WriteSheetPdf(source, path, false), QString());
    const QString info = Poppler("pdfinfo", {path});
    QVERIFY(info.contains(QRegularExpression("\\nPages: +1\\n")));
    QVERIFY2(info.contains(source.Notes.Paper == TSheetPaper::Letter ? "(letter)" : "(A4)"),
             qPrintable(info));
    // Wrapped texts read as one line once the line breaks and the indents are gone.
    const QString text =
        Poppler("pdftotext", {"-layout", path, "-"}).replace(QRegularExpression("\\s+"), " ");
    // Every value the sheet names is on the page whole, but a note too long for the page.
    QStringList values = alsoShown;
    // The value begins two characters after the first ": ", so later colons stay in it. For "Note:
    // abc" its length is 9 - 4 - 2 = 3; a note of exactly SheetNoteLength is still looked for.
    for (const QString& line : SheetLines(source))
        if (const qsizetype colon = line.indexOf(": ");
            colon > 0 && (!line.startsWith("Note:") || line.size() - colon - 2 <= SheetNoteLength))
            values << line.mid(colon + 2).replace(QRegularExpression("\\s+"), " ");
    // The three literals are looked for in every row, so a new row must leave the sample values
    // behind them alone.
    values << source.Record.Serial << "15.5 ug/m^3"
           << "50 ug/m^3"
           << "PM1 (mg/m^3)";
    for (const QString& value : values)
        QVERIFY2(text.contains(value), qPrintable(value + "\nnot in:\n" + text));
}

void TestSheetPdf::existingFileKeptUnlessReplaced() {
    QTemporaryDir dir;
    const QString path = dir.filePath("sheet.pdf");
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
    old.close();
    const QString kept = WriteSheetPdf(SampleSheet(), path, false);
    QVERIFY2(kept.contains(path) && kept.contains("kept"), qPrintable(kept));
    QCOMPARE(Contents(path), QByteArray("old"));
    QCOMPARE(WriteSheetPdf(SampleSheet(), path, true), QString());
    QVERIFY(Contents(path).startsWith("%PDF"));
    // The listing also shows that writing left no helper file beside the sheet.
    QCOMPARE(Entries(dir.path()), QStringList{"sheet.pdf"});
}

void TestSheetPdf::directoryRefused() {
    QTemporaryDir dir;
    const QString path = dir.filePath("taken");
    QVERIFY(QDir(dir.path()).mkdir("taken"));
    // Replacing is allowed here, so the refusal can only come from what stands at the path.
    const QString refused = WriteSheetPdf(SampleSheet(), path, true);
    QVERIFY2(refused.contains("'" + path + "' is not a regular file"), qPrintable(refused));
    QVERIFY(QFileInfo(path).isDir());
    QCOMPARE(Entries(dir.path()), QStringList{"taken"});
}

QTEST_MAIN(TestSheetPdf)
#include "test_sheetpdf.moc"
