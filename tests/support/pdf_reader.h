// Reading printed PDF files back with poppler-utils: the text laid out as on the page,
// the page count, and a page rendered to a picture; and the drawing of each page as the
// file holds it.
#pragma once

#include <QFile>
#include <QImage>
#include <QList>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <zlib.h>

namespace zor::test {

inline QString runTool(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The text of one page (or of all pages when page is 0), laid out as printed.
inline QString pdfText(const QString& file, int page = 0) {
    QStringList args{QStringLiteral("-layout")};
    if (page > 0) args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    return runTool(QStringLiteral("pdftotext"), args << file << QStringLiteral("-"));
}

inline int pdfPageCount(const QString& file) {
    const QString info = runTool(QStringLiteral("pdfinfo"), {file});
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Page (from 1) rendered in colour at dpi dots per inch.
inline QImage pdfPage(const QString& file, int page, int dpi) {
    QTemporaryDir dir;
    const QString stem = dir.filePath(QStringLiteral("page"));
    runTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"),
                                         QString::number(page), QStringLiteral("-l"), QString::number(page),
                                         QStringLiteral("-singlefile"), QStringLiteral("-png"), file, stem});
    return QImage(stem + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

// What the pages draw: each page's content stream, inflated, in page order.
inline QList<QByteArray> pdfPageContents(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray pdf = f.readAll();
    QList<QByteArray> contents;
    const QRegularExpression reference(QStringLiteral("/Contents (\\d+) 0 R"));
    for (auto m = reference.globalMatch(QString::fromLatin1(pdf)); m.hasNext();) {
        const QByteArray object = "\n" + m.next().captured(1).toLatin1() + " 0 obj";
        qsizetype start = pdf.indexOf(object);
        if (start < 0 || (start = pdf.indexOf("stream\n", start)) < 0) return {};
        start += 7;
        const qsizetype end = pdf.indexOf("endstream", start);
        if (end < 0) return {};
        QByteArray inflated(static_cast<qsizetype>(1) << 16, Qt::Uninitialized);
        for (;;) {
            uLongf size = static_cast<uLongf>(inflated.size());
            const int status = uncompress(reinterpret_cast<Bytef*>(inflated.data()), &size,
                                          reinterpret_cast<const Bytef*>(pdf.constData() + start), static_cast<uLong>(end - start));
            if (status == Z_BUF_ERROR && inflated.size() < (static_cast<qsizetype>(1) << 30)) {
                inflated.resize(inflated.size() * 4);
                continue;
            }
            if (status != Z_OK) return {};
            inflated.resize(static_cast<qsizetype>(size));
            break;
        }
        contents.push_back(inflated);
    }
    return contents;
}

}  // namespace zor::test
