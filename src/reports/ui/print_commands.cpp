// The print commands of the analysis window and the load-combination window, and the
// section picture shown in the analysis window. The engine lays the pages out; these
// handlers read the windows, print the laid-out document and paint the picture.
#include <QCheckBox>
#include <QLineEdit>
#include <QPainter>

#include "app/dialogs.h"
#include "app/startup.h"
#include "reports/analysis_reports.h"
#include "reports/load_report.h"
#include "reports/ui/analysis_window.h"
#include "reports/ui/canvas_image.h"
#include "reports/ui/load_window.h"
#include "reports/ui/program_printer.h"
#include "reports/ui/step_painter.h"

using zor::ui::guard;
using zor::ui::model;
using zor::ui::printDocument;

zor::AnalysisReportInputs TForm3::reportInputs() const {
    return {sectionPicks(), Edit1->text().toStdString(), Edit2->text().toStdString(), loadMarks()};
}

void TForm3::Button1Click() {
    guard([this] {
        const zor::AnalysisReportInputs in = reportInputs();
        printDocument([&](zor::PageCanvas& canvas) { zor::layOutFigureReport(canvas, model(), in, PMM_DATA); });
    });
}

void TForm3::Button7Click() {
    guard([this] {
        const zor::AnalysisReportInputs in = reportInputs();
        printDocument([&](zor::PageCanvas& canvas) {
            zor::layOutTextReport(canvas, model(), in, PM_DATA_0, PM_DATA_90, PM_DATA_ANG, MM_DATA);
        });
    });
}

void TForm3::Button5Click() {
    guard([this] {
        const zor::SectionPicks picks = sectionPicks();
        printDocument([&](zor::PageCanvas& canvas) { zor::layOutSectionData(canvas, model(), picks, PMM_DATA); });
    });
}

// The section picture over the whole of Image1, in place of the chart.
void TForm3::Button6Click() {
    guard([this] {
        QImage& surface = Image1->canvas();
        zor::PageCanvas picture(zor::CanvasState{}, zor::ui::measureOn(&surface));
        zor::PRINT_DESIGN_SECTION(picture, model(), 0, 0, Image1->width(), Image1->height());
        QPainter painter(&surface);
        painter.setFont(Image1->canvasFont);
        zor::ui::paintSteps(painter, picture.pages().front());
        painter.end();
        Image1->update();
    });
}

void TForm9::Button8Click() {
    guard([this] {
        printDocument([this](zor::PageCanvas& canvas) {
            zor::forceReportLines(model(), FORCE_DATA);
            zor::PRINT_OUT_REPORT(canvas, FORCE_DATA);
        });
    });
}
