#include "reports/ui/program_printer.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTemporaryFile>
#include <cstdio>

#include <sys/stat.h>

#include "app/dialogs.h"
#include "model/platform_error.h"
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

void paintDocument(QPrinter& printer, const zor::PageCanvas& canvas, const QString& failure) {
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
    for (std::size_t p = 0; p < pages.size(); ++p) {
        if (p > 0) printer.newPage();
        paintSteps(painter, pages[p]);
    }
    if (!painter.end()) throw zor::PlatformError(failure.toStdString());
}

// A temporary file is private to its owner; the document gets the permissions of the file
// it replaces, or those of a new file.
void keepPermissions(const QString& part, const QString& target) {
    struct stat st {};
    mode_t mode = 0;
    if (::stat(QFile::encodeName(target).constData(), &st) == 0) {
        mode = st.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    ::chmod(QFile::encodeName(part).constData(), mode);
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

bool printDocument(const std::function<void(zor::PageCanvas& canvas)>& layOut) {
    QPrinter& printer = programPrinter();
    const QString fileName = printer.outputFileName();
    QString target = fileName;
    if (toPdf(printer) && target.isEmpty()) {
        static FileDialog dialog;  // offers the last name again
        dialog.Filter = QStringLiteral("PDF File|*.pdf");
        dialog.DefaultExt = QStringLiteral("pdf");
        dialog.save = true;
        if (!dialog.Execute()) return false;
        target = dialog.FileName;
    }

    BusyCursor busy;
    zor::PageCanvas canvas(printerCanvasState(), measureOn(&printer));
    layOut(canvas);

    if (!toPdf(printer)) {
        paintDocument(printer, canvas, QStringLiteral("Printer selected is not valid"));
    } else {
        // Written beside the target and moved over it when complete: a print that fails
        // leaves neither a partial file nor a damaged earlier one.
        const QFileInfo info(target);
        QTemporaryFile part(info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".XXXXXX"));
        if (!part.open())
            throw zor::PlatformError("Cannot create file \"" + target.toStdString() + "\". " +
                                     part.errorString().toStdString());
        part.close();
        const QString cannotWrite = QStringLiteral("Cannot create file \"%1\".").arg(target);
        setPdfFileName(printer, part.fileName());
        try {
            paintDocument(printer, canvas, cannotWrite);
        } catch (...) {
            setPdfFileName(printer, fileName);
            throw;
        }
        setPdfFileName(printer, fileName);
        keepPermissions(part.fileName(), target);
        if (std::rename(QFile::encodeName(part.fileName()).constData(), QFile::encodeName(target).constData()) != 0)
            throw zor::PlatformError(cannotWrite.toStdString());
        part.setAutoRemove(false);  // it is the target now
    }
    printerCanvasState() = canvas.state;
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
