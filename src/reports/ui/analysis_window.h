// P-M/Myy-Mzz Curve Analysis: runs the interaction curves of the fibre section, shows
// them as text and as a chart, saves the text, and shows the critical load combination.
// The solver routines other windows call live here as thin entries into the engine.
#pragma once

#include <QString>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "app/dialogs.h"
#include "app/secondary_window.h"
#include "reports/analysis_reports.h"
#include "reports/curve_charts.h"
#include "reports/report_texts.h"

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPainter;
class QPlainTextEdit;
class QPushButton;

namespace zor::ui {
class CanvasImage;
class TRadioGroup;
}  // namespace zor::ui

class TForm3 : public zor::ui::SecondaryWindow {
    Q_OBJECT
public:
    TForm3();

    // ---- components ----------------------------------------------------------------
    QFrame* Panel1;
    zor::ui::CanvasImage* Image1;  // 534 x 439, the chart surface
    zor::ui::TRadioGroup* RadioGroup1;
    QGroupBox *GroupBox1, *GroupBox2;
    QLineEdit *Edit1, *Edit2, *Edit3, *Edit4, *Edit5, *Edit6, *Edit7, *Edit8;
    QPlainTextEdit* Memo1;
    QPushButton *Button1, *Button2, *Button3, *Button4, *Button5, *Button6, *Button7;
    QCheckBox *CheckBox1, *CheckBox2;
    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label8, *Label9, *Label10;
    zor::ui::FileDialog SaveDialog1;

    // The window's text lists: the curve text, then the report texts.
    std::vector<std::string> PMM_DATA, PM_DATA_0, PM_DATA_90, PM_DATA_ANG, MM_DATA;

    // ---- window events and commands ----------------------------------------------------
    // The handlers let the platform's error through; the buttons run them through the
    // error guard.
    void FormShow();
    // Fills the "Load Checking" group from the critical combination, or empties it when
    // there is none, whenever that changed since the group was last filled.
    void updateLoadChecking();
    // Empties the memo and the chart once the fibre section they were run on has been
    // emptied or replaced (the curve arrays stay).
    void followFibreSection();
    void Button2Click();  // Export CSV
    void Button3Click();  // Run P-M Analysis
    void Button4Click();  // Run Myy-Mzz Analysis
    void Button1Click();  // Print PMM Report(Fig)
    void Button7Click();  // Print PMM Report(Txt)
    void Button5Click();  // Print Section Data
    void Button6Click();  // Show Section Image

    // ---- solver (the engine's routines on the program's model) --------------------------
    // The curve runs run off the window thread, with a progress dialog when they take long.
    double CALC_LOAD_FRACTION(double P, double MX, double MY);
    void CALC_NMAX();
    void CALC_PMM_POINT(double SINA, double COSA, double NN, double& MX, double& MY);
    void RUN_PM_CURVE_ANALYSIS(double ANG);
    void RUN_MM_CURVE_ANALYSIS(double AXIAL_FORCE);

    // ---- curve texts and report texts ---------------------------------------------------
    void GEN_PM_CURVE_TEXT(std::vector<std::string>& DATA);
    void GEN_MM_CURVE_TEXT(std::vector<std::string>& DATA);
    void GEN_SECTION_DATA_TEXT(std::vector<std::string>& DATA);
    void GEN_SECTION_SUMMARY(std::vector<std::string>& DATA);
    void GEN_PM_analysis_result(std::vector<std::string>& data, double ANG);
    void GEN_MM_analysis_result(std::vector<std::string>& data, double AXIAL);
    // The main window's grade pickers and "Mesh Size" text as they stand now.
    zor::SectionPicks sectionPicks() const;
    // What the printed reports read from this window and the main window.
    zor::AnalysisReportInputs reportInputs() const;

    // ---- charts (reports/ui/interaction_charts.cpp) ----------------------------------
    void GEN_PM_CURVE_IMAGE(double SANG);
    void GEN_MM_CURVE_IMAGE();
    // Writes text turned counter-clockwise by angle degrees at size points, in the canvas's
    // face, on a transparent background; (X, Y) is the turned text's corner that was its
    // top left. The canvas keeps its font and is left with a transparent background.
    static void DrawRotatedText(QPainter& canvas, const QString& text, int X, int Y, int angle, int size);

private:
    // The six texts of "Load Checking" for the critical combination; empty without one.
    std::array<QString, 6> loadCheckingTexts() const;
    void setLoadChecking(const std::array<QString, 6>& texts);
    std::array<QString, 6> loadCheckingShown_;
    // The fibre section the memo and the chart show a run of (zor::Model::fibreSectionSerial),
    // none while they show none.
    std::optional<unsigned long long> curvesSerial_;
    // Shows the curve text in the memo and keeps it for the file.
    void showCurveText(const std::vector<std::string>& shown, std::vector<std::string> forFile);
    // The curve text as "Export CSV" saves it: the file's decimal separator where the memo
    // shows the user's.
    std::vector<std::string> curveFileLines_;
    zor::LoadMarks loadMarks() const;
    void drawPmChart(QPainter& canvas, const zor::ChartArea& area, double SANG);
    void drawMmChart(QPainter& canvas, const zor::ChartArea& area, double axialForce);
};
