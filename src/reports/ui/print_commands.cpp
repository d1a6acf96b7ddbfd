// The print commands of the analysis window and the load-combination window, and the
// section picture shown in the analysis window. The engine lays the pages out; these
// handlers read the windows, print the laid-out document and paint the picture.
#include <QCheckBox>
#include <QLineEdit>
#include <QPainter>
#include <tuple>

#include "app/dialogs.h"
#include "app/long_work.h"
#include "app/startup.h"
#include "model/work_progress.h"
#include "reports/analysis_reports.h"
#include "reports/load_report.h"
#include "reports/ui/analysis_window.h"
#include "reports/ui/canvas_image.h"
#include "reports/ui/load_window.h"
#include "reports/ui/program_printer.h"
#include "reports/ui/step_painter.h"

using zor::ui::model;
using zor::ui::printDocument;

zor::AnalysisReportInputs TForm3::reportInputs() const {
    return {sectionPicks(), Edit1->text().toStdString(), Edit2->text().toStdString(), loadMarks()};
}

// The reports re-run the curves: their pages are laid out off the window thread, on a copy
// of the model and of the window's text lists, which replace the originals when done.
void TForm3::Button1Click() {
    const zor::AnalysisReportInputs in = reportInputs();
    const bool printed = printDocument(QStringLiteral("figure report"), [&](zor::PageCanvas& canvas) {
        std::vector<std::string> data = PMM_DATA;
        zor::ui::runOnModel(
            this, QStringLiteral("Running the curves of the report"),
            [&](zor::Model& m) { zor::layOutFigureReport(canvas, m, in, data); }, [&] { PMM_DATA = std::move(data); },
            zor::REPORT_CURVE_RUNS);
    });
    if (printed) zor::ui::tellIfMeshOutOfDate();
}

void TForm3::Button7Click() {
    const zor::AnalysisReportInputs in = reportInputs();
    const bool printed = printDocument(QStringLiteral("text report"), [&](zor::PageCanvas& canvas) {
        auto lists = std::tie(PM_DATA_0, PM_DATA_90, PM_DATA_ANG, MM_DATA);
        auto data = std::make_tuple(PM_DATA_0, PM_DATA_90, PM_DATA_ANG, MM_DATA);
        zor::ui::runOnModel(
            this, QStringLiteral("Running the curves of the report"),
            [&](zor::Model& m) {
                auto& [pm0, pm90, pmAngle, mm] = data;
                zor::layOutTextReport(canvas, m, in, pm0, pm90, pmAngle, mm);
            },
            [&] { lists = std::move(data); }, zor::REPORT_CURVE_RUNS);
    });
    if (printed) zor::ui::tellIfMeshOutOfDate();
}

void TForm3::Button5Click() {
    const zor::SectionPicks picks = sectionPicks();
    const bool printed = printDocument(QStringLiteral("section data"), [&](zor::PageCanvas& canvas) {
        zor::layOutSectionData(canvas, model(), picks, PMM_DATA);
    });
    if (printed) zor::ui::tellIfMeshOutOfDate();
}

// The section picture over the whole of Image1, in place of the chart.
void TForm3::Button6Click() {
    QImage& surface = Image1->canvas();
    zor::PageCanvas picture(zor::CanvasState{}, zor::ui::measureOn(&surface));
    zor::PRINT_DESIGN_SECTION(picture, model(), 0, 0, Image1->width(), Image1->height());
    QPainter painter(&surface);
    painter.setFont(Image1->canvasFont);
    zor::ui::paintSteps(painter, picture.pages().front());
    painter.end();
    Image1->update();
}

// A report of many combinations takes long to lay out: its lines and pages are made off
// the window thread, and the lines replace the window's buffer when done.
void TForm9::Button8Click() {
    const bool printed = printDocument(QStringLiteral("load report"), [this](zor::PageCanvas& canvas) {
        std::vector<std::string> lines;
        zor::ui::runLongWork(
            this, QStringLiteral("Laying out the report"),
            [&] {
                zor::forceReportLines(model(), lines);
                zor::nextWorkPart();
                zor::PRINT_OUT_REPORT(canvas, lines);
            },
            [&] { FORCE_DATA = std::move(lines); }, 2);
    });
    // The report prints the load fractions of the last member check.
    if (printed && model().hasCriticalComb()) zor::ui::tellIfMeshOutOfDate();
}
