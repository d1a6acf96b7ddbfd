#include "reports/ui/program_printer.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTransform>
#include <algorithm>
#include <memory>

#include "app/dialogs.h"
#include "app/long_work.h"
#include "app/main_window.h"
#include "app/startup.h"
#include "app/status_bar.h"
#include "model/platform_error.h"
#include "model/work_progress.h"
#include "model/text_file.h"
#include "reports/ui/printer_window.h"
#include "reports/ui/step_painter.h"

namespace zor::ui {

namespace {

bool toPdf(const QPrinter& printer) { return printer.outputFormat() == QPrinter::PdfFormat; }

// The PDF file name, keeping PDF output: Qt turns an empty name into native output.
void setPdfFileName(QPrinter& printer, const QString& name) {
    printer.setOutputFileName(name);
    if (!toPdf(printer)) printer.setOutputFormat(QPrinter::PdfFormat);
}

// What the setup dialog may change.
struct PrinterSettings {
    QPrinter::OutputFormat format;
    QString printerName;
    QString fileName;
    QPageLayout layout;
    int resolution;
    QPrinter::ColorMode colorMode;
    QPrinter::DuplexMode duplex;
    int copies;
    bool collate;
};

PrinterSettings settingsOf(const QPrinter& p) {
    return {p.outputFormat(), p.printerName(), p.outputFileName(), p.pageLayout(), p.resolution(),
            p.colorMode(),    p.duplex(),      p.copyCount(),      p.collateCopies()};
}

void restore(QPrinter& p, const PrinterSettings& s) {
    p.setOutputFormat(s.format);
    if (s.format == QPrinter::PdfFormat) {
        setPdfFileName(p, s.fileName);
    } else {
        p.setPrinterName(s.printerName);
        p.setOutputFileName(s.fileName);
    }
    p.setPageLayout(s.layout);
    p.setResolution(s.resolution);
    p.setColorMode(s.colorMode);
    p.setDuplex(s.duplex);
    p.setCopyCount(s.copies);
    p.setCollateCopies(s.collate);
}

// The pages are laid out in the pixels of a 1200 dpi landscape sheet a little larger than
// 11.45 by 7.84 inches. Where that lies on the paper they are printed as laid out (A4 and
// larger at 1200 dpi); on a smaller sheet (Letter, A5) or at a lower resolution they are
// scaled down, the same in both directions, to fit the printable area, rather than cut
// off at the paper's edge. The factor is the same for every page of a document.
qreal pageScale(QPrinter& printer, const std::vector<zor::PageSteps>& pages, const QFont& font) {
    QRect laidOut;
    for (const zor::PageSteps& page : pages) {
        zor::pollCancel();  // measuring thousands of pages takes a while
        laidOut |= stepsBounds(page, &printer, font);
    }
    if (laidOut.isEmpty()) return 1;
    const QPageLayout layout = printer.pageLayout();
    const QRect paper = layout.fullRectPixels(printer.resolution());
    const QRect printable = layout.paintRectPixels(printer.resolution());
    // The painter's origin is the printable area's corner.
    if (paper.contains(laidOut.translated(printable.topLeft()))) return 1;
    return std::min(static_cast<qreal>(printable.width()) / (laidOut.right() + 1),
                    static_cast<qreal>(printable.height()) / (laidOut.bottom() + 1));
}

// Paints the pages on the printer, a page at a time with the share done. A Cancel stops at
// the next page (or while the pages are measured) and aborts the print run.
void paintPages(QPrinter& printer, const zor::PageCanvas& canvas, const QString& failure) {
    QPainter painter;
    if (!painter.begin(&printer)) throw zor::PlatformError(failure.toStdString());
    // The printer's paint engine outlives a document and keeps its last pen, brush and
    // font, while the painter skips a setting equal to its own default: settings that
    // differ from both make the first steps hand over their own.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(1, 2, 3));
    QFont unused = painter.font();
    unused.setPointSize(1);
    painter.setFont(unused);
    const auto& pages = canvas.pages();
    try {
        const qreal scale = pageScale(printer, pages, painter.font());
        zor::planWork(static_cast<long long>(pages.size()));
        for (std::size_t p = 0; p < pages.size(); ++p) {
            if (p > 0) printer.newPage();
            if (scale < 1) painter.setTransform(QTransform::fromScale(scale, scale));
            paintSteps(painter, pages[p]);
            zor::workDone();
        }
    } catch (const zor::WorkCancelled&) {
        printer.abort();
        throw;
    }
    if (!painter.end()) throw zor::PlatformError(failure.toStdString());
}

// Many pages take long to print: they are painted off the window thread, with progress
// and Cancel; `check` runs there too, once they are, and the pages are freed there, which
// takes a while too. The window thread is the command's again when every page is
// printed, or on an error; a Cancel throws zor::WorkCancelled.
void paintDocument(QPrinter& printer, std::unique_ptr<zor::PageCanvas> canvas, const QString& failure,
                   const std::function<void()>& check = {}) {
    runLongWork(QApplication::activeWindow(), QStringLiteral("Printing the report"), [&] {
        const std::unique_ptr<zor::PageCanvas> pages = std::move(canvas);
        paintPages(printer, *pages, failure);
        if (check) check();
    }, {});
}

// Qt's PDF engine does not report a failed write, and its painter ends as if all went
// well: the file is whole only when it ends as the engine ends it, with "%%EOF" and a
// line break, and every object that the cross-reference table lists stands where the
// table says.
bool wholePdf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray pdf = file.readAll();
    if (!pdf.endsWith("%%EOF\n")) return false;
    const qsizetype start = pdf.lastIndexOf("startxref");
    if (start < 0) return false;
    bool ok = false;
    const qsizetype xref = pdf.mid(start + 9, 24).trimmed().split('\n').value(0).trimmed().toLongLong(&ok);
    if (!ok || xref < 0 || xref >= pdf.size() || !pdf.mid(xref).startsWith("xref")) return false;
    // Subsections "first count", each of count entries "offset generation n|f".
    const QList<QByteArray> lines = pdf.mid(xref, start - xref).split('\n');
    for (qsizetype i = 1; i < lines.size();) {
        const QList<QByteArray> head = lines[i].simplified().split(' ');
        if (head.value(0) == "trailer") return true;
        bool firstOk = false, countOk = false;
        const long long first = head.value(0).toLongLong(&firstOk);
        const long long count = head.value(1).toLongLong(&countOk);
        if (head.size() != 2 || !firstOk || !countOk || count < 0 || i + count >= lines.size()) return false;
        for (long long k = 0; k < count; ++k) {
            const QList<QByteArray> entry = lines[i + 1 + k].simplified().split(' ');
            if (entry.size() != 3) return false;
            if (entry[2] != "n") continue;
            const long long offset = entry[0].toLongLong(&ok);
            const QByteArray object = QByteArray::number(first + k) + ' ' + QByteArray::number(entry[1].toInt()) + " obj";
            if (!ok || offset < 0 || offset >= pdf.size() || !pdf.mid(offset, object.size()).startsWith(object)) return false;
        }
        i += 1 + count;
    }
    return false;
}

// The main window's status bar tells where the last print to a PDF file went; a print
// that has not (yet) written one leaves it empty.
void showWrittenPdf(const QString& path) {
    if (!Form1) return;
    Form1->StatusBar2->setPanelText(TForm1::PRINTED_FILE_PANEL,
                                    path.isEmpty() ? QString() : QStringLiteral("PDF written to \"%1\"").arg(path));
}

// "<model> <report>.pdf", the model's name cut short where the whole would be longer than
// the folder allows a file name to be.
QString reportFileName(QString model, const QString& report, const QString& folder) {
    const std::size_t limit = zor::longestFileName(localFileName(folder));
    auto name = [&] { return QStringLiteral("%1 %2.pdf").arg(model, report); };
    while (!model.isEmpty() && static_cast<std::size_t>(QFile::encodeName(name()).size()) > limit) {
        model.chop(model.back().isLowSurrogate() && model.size() > 1 ? 2 : 1);
        while (model.endsWith(QLatin1Char(' '))) model.chop(1);
    }
    return name();
}

// Asks where the PDF of a report goes; false when the user cancels. Each report proposes a
// name of its own, so that one print never silently replaces another's file.
bool choosePdfFile(const QPrinter& printer, const QString& report, QString& target) {
    const QString modelFile = Form1 ? Form1->modelFile : QString();
    const QString model = modelFile.isEmpty() ? QStringLiteral("Untitled") : QFileInfo(modelFile).completeBaseName();
    QString folder;  // none: the dialog opens in the working folder
    for (const QString& near : {Form10 ? Form10->lastPdf : QString(), printer.outputFileName()}) {
        if (near.isEmpty()) continue;
        folder = QFileInfo(near).dir().path();
        break;
    }
    FileDialog dialog;
    dialog.Filter = QStringLiteral("PDF File|*.pdf");
    dialog.save = true;
    dialog.FileName = reportFileName(model, report, folder.isEmpty() ? QDir::currentPath() : folder);
    if (!folder.isEmpty()) dialog.FileName = QDir(folder).filePath(dialog.FileName);
    if (!dialog.Execute()) return false;
    target = dialog.FileName;
    return true;
}

// Prints the laid-out pages on the printer, or writes them to the PDF file `target`.
void printLaidOut(QPrinter& printer, const QString& target, std::unique_ptr<zor::PageCanvas> canvas) {
    // The pages are laid out across a landscape sheet: every document is printed in
    // landscape, whatever orientation the printer is set to, which it keeps.
    if (!toPdf(printer)) {
        const QPageLayout chosen = printer.pageLayout();
        printer.setPageOrientation(QPageLayout::Landscape);
        try {
            paintDocument(printer, std::move(canvas), QStringLiteral("Printer selected is not valid"));
        } catch (...) {
            printer.setPageLayout(chosen);
            throw;
        }
        printer.setPageLayout(chosen);
        showWrittenPdf(QString());
    } else {
        // Written beside the target and moved over it once whole: a print that fails
        // leaves neither a partial file nor a damaged earlier one. Each document gets a
        // printer of its own with the program printer's settings, because Qt's PDF engine
        // writes nothing more, ever, once one of its writes has failed.
        zor::FileReplacement part(localFileName(target));
        const QString partName = QFile::decodeName(QByteArray::fromStdString(part.path()));
        QPrinter document(QPrinter::HighResolution);
        document.setOutputFormat(QPrinter::PdfFormat);
        document.setOutputFileName(partName);
        document.setPageLayout(printer.pageLayout());
        document.setPageOrientation(QPageLayout::Landscape);
        document.setResolution(printer.resolution());
        document.setColorMode(printer.colorMode());
        document.setDocName(printer.docName());
        document.setCreator(printer.creator());
        bool whole = false;
        paintDocument(document, std::move(canvas), QStringLiteral("Cannot save \"%1\": the PDF file could not be written").arg(target),
                      [&] { whole = wholePdf(partName); });
        if (!whole) part.fail("the PDF file could not be written completely");
        part.commit();
        const QString written = QFileInfo(target).absoluteFilePath();
        if (Form10) Form10->lastPdf = written;
        showWrittenPdf(written);
    }
}

}  // namespace

void chooseStartPrinter(QPrinter& printer) {
    const QString defaultPrinter = QPrinterInfo::defaultPrinterName();
    if (!defaultPrinter.isEmpty()) {
        printer.setPrinterName(defaultPrinter);
    } else if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
    }
}

QPrinter& programPrinter() {
    // Lives until the program ends, past the application object.
    static QPrinter* printer = [] {
        auto* p = new QPrinter(QPrinter::HighResolution);
        chooseStartPrinter(*p);
        return p;
    }();
    return *printer;
}

zor::CanvasState& printerCanvasState() {
    static zor::CanvasState state;
    return state;
}

bool printDocument(const QString& report, const std::function<void(zor::PageCanvas& canvas)>& layOut) {
    QPrinter& printer = programPrinter();
    QString target;
    if (toPdf(printer) && !choosePdfFile(printer, report, target)) return false;

    auto canvas = std::make_unique<zor::PageCanvas>(printerCanvasState(), measureOn(&printer));
    // A print the user cancelled leaves everything as it was, the status bar too.
    try {
        layOut(*canvas);
        const zor::CanvasState after = canvas->state;
        printLaidOut(printer, target, std::move(canvas));
        printerCanvasState() = after;
    } catch (const zor::WorkCancelled&) {
        throw;
    } catch (...) {
        showWrittenPdf(QString());
        throw;
    }
    return true;
}

bool PrinterSetupDialog::Execute() {
    QPrinter& printer = programPrinter();
    const PrinterSettings before = settingsOf(printer);
    bool chosen = false;
    if (dialogHooks().printerSetup) {
        chosen = dialogHooks().printerSetup(printer);
    } else {
        QPrintDialog dialog(&printer, QApplication::activeWindow());
        dialog.setWindowTitle(QStringLiteral("Printer Setup"));
        dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
        // It sets the printer up; it does not print.
        if (auto* buttons = dialog.findChild<QDialogButtonBox*>())
            if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok)) ok->setText(QStringLiteral("OK"));
        chosen = dialog.exec() == QDialog::Accepted;
    }
    if (!chosen) restore(printer, before);
    return chosen;
}

void resetPrinterDefaults(QPrinter& printer) {
    QPrinter fresh(QPrinter::HighResolution);
    if (toPdf(printer)) {
        fresh.setOutputFormat(QPrinter::PdfFormat);
    } else {
        fresh.setPrinterName(printer.printerName());
    }
    printer.setPageLayout(fresh.pageLayout());
    printer.setResolution(fresh.resolution());
    printer.setColorMode(fresh.colorMode());
    printer.setDuplex(fresh.duplex());
}

}  // namespace zor::ui
