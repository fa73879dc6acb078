#pragma once

// Reading a PDF back with poppler's tools (pdfinfo, pdftotext, pdftoppm), which run on Linux
// only, and looking at the files a write left.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

// A poppler tool's output for the file; fails the test when the tool is missing.
inline QByteArray PopplerBytes(const QString& tool, const QStringList& args) {
    QProcess process;
    process.start(tool, args);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        qFatal("%s failed (install poppler-utils): %s", qPrintable(tool),
               qPrintable(process.readAllStandardError()));
    return process.readAllStandardOutput();
}

inline QString Poppler(const QString& tool, const QStringList& args) {
    return QString::fromUtf8(PopplerBytes(tool, args));
}

// The text of pages `first` to `last` with every run of white space made one space, so that
// wrapped texts read as one line.
inline QString PdfText(const QString& path, int first, int last) {
    return Poppler("pdftotext", {"-layout", "-f", QString::number(first), "-l",
                                 QString::number(last), path, "-"})
        .replace(QRegularExpression("\\s+"), " ");
}

inline int PdfPages(const QString& path) {
    const QRegularExpressionMatch pages =
        QRegularExpression("\\nPages: +(\\d+)\\n").match(Poppler("pdfinfo", {path}));
    return pages.hasMatch() ? pages.captured(1).toInt() : 0;
}

inline QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Nothing beside the files the test put there: no half-written file left behind.
inline QStringList Entries(const QString& dir) {
    return QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}
