/*
 * Builds the curve analysis window in three columns: the chart picture with its load-mark boxes,
 * the run controls with the load-checking fields, and the text output with its buttons. A run
 * button first runs the engine on the shared model through runOnModel, then generates the curve
 * text into PMM_DATA. It shows that text in the memo, keeps a copy for the CSV file, records the
 * model's fibreSectionSerial and draws the chart. followFibreSection later compares that serial
 * with the model to clear output that no longer matches the section. The solver and report-text
 * members forward to the zor routines on model(), taking the grade picks from the main window.
 */
#include "reports/ui/analysis_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "analysis/curves.h"
#include "analysis/solver.h"
#include "app/fields.h"
#include "app/long_work.h"
#include "app/main_window.h"
#include "app/startup.h"
#include "model/numbers.h"
#include "model/text_file.h"
#include "reports/curve_text.h"
#include "reports/ui/canvas_image.h"
#include "reports/ui/radio_group.h"

using zor::Format;
using zor::ui::model;

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

template <typename T>
T* named(T* w, const char* name) {
    // Returns the widget it named, so a member can be created and named in one assignment.
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

}  // namespace

TForm3::TForm3() : zor::ui::SecondaryWindow(QStringLiteral("P-M/Myy-Mzz Curve Analysis"), 1040, 520) {
    setObjectName(QStringLiteral("Form3"));
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    // Creates the label as a child of the window and stores it through the referenced member
    // pointer.
    auto label = [this](QLabel*& l, const char* name, const QString& text) { l = named(new QLabel(text, this), name); };

    // Left: the chart and the image settings under it.
    Panel1 = named(new QFrame(this), "Panel1");
    // The frame and the picture share 534 by 439 and the picture sits at the frame's origin, so
    // the chart fills the frame exactly.
    Panel1->setFixedSize(534, 439);
    Image1 = named(new zor::ui::CanvasImage(534, 439, Panel1), "Image1");
    Image1->move(0, 0);
    QFont chartFont(QString::fromLatin1(zor::PM_CHART_FACE), zor::CHART_FONT_SIZE);
    // The TypeWriter hint makes Qt fall back to a fixed-pitch face when the chart face is not
    // installed.
    chartFont.setStyleHint(QFont::TypeWriter);
    Image1->canvasFont = chartFont;  // so that a Myy-Mzz chart drawn first has the P-M chart's face
    label(Label10, "Label10", QStringLiteral("Image Setting"));
    CheckBox1 = named(new QCheckBox(QStringLiteral("Critical Load Comb"), this), "CheckBox1");
    CheckBox2 = named(new QCheckBox(QStringLiteral("All Load Comb"), this), "CheckBox2");
    auto* imageSettings = new QHBoxLayout;
    imageSettings->addWidget(Label10);
    imageSettings->addWidget(CheckBox1);
    imageSettings->addWidget(CheckBox2);
    imageSettings->addStretch();
    auto* left = new QVBoxLayout;
    left->addWidget(Panel1);
    left->addLayout(imageSettings);
    left->addStretch();

    // Middle: the two runs and the load checking.
    RadioGroup1 = named(new zor::ui::TRadioGroup(QStringLiteral("P-M Curve Analysis"),
                                                 {QStringLiteral("Mxx"), QStringLiteral("Myy"), QStringLiteral("M with Angle")},
                                                 this),
                        "RadioGroup1");
    // "Mxx" starts selected, so a first P-M run uses angle 0.
    RadioGroup1->setItemIndex(0);
    // This angle is read only when "M with Angle" is selected.
    Edit1 = named(new QLineEdit(QStringLiteral("45"), this), "Edit1");
    label(Label1, "Label1", QStringLiteral("Moment Angle"));
    auto* angle = new QFormLayout;
    angle->addRow(Label1, Edit1);
    Button3 = named(new QPushButton(QStringLiteral("Run P-M Analysis"), this), "Button3");

    GroupBox1 = named(new QGroupBox(QStringLiteral("Myy-Mzz Curve Analysis"), this), "GroupBox1");
    // This axial force is read both by the Myy-Mzz run and again when the chart is drawn.
    Edit2 = named(new QLineEdit(QStringLiteral("1000"), GroupBox1), "Edit2");
    Label2 = named(new QLabel(QStringLiteral("Axial Force (kN)"), GroupBox1), "Label2");
    auto* axial = new QFormLayout(GroupBox1);
    axial->addRow(Label2, Edit2);
    Button4 = named(new QPushButton(QStringLiteral("Run Myy-Mzz Analysis"), this), "Button4");

    GroupBox2 = named(new QGroupBox(QStringLiteral("Load Checking"), this), "GroupBox2");
    auto* checking = new QFormLayout(GroupBox2);
    // Each call adds a label and an edit inside GroupBox2, and the order of the calls sets the row
    // order that setLoadChecking's edit list follows.
    auto field = [&](QLineEdit*& edit, const char* name, QLabel*& l, const char* labelName, const QString& text) {
        edit = named(new QLineEdit(GroupBox2), name);
        l = named(new QLabel(text, GroupBox2), labelName);
        checking->addRow(l, edit);
    };
    field(Edit3, "Edit3", Label4, "Label4", QStringLiteral("Critical LoadComb"));
    field(Edit7, "Edit7", Label5, "Label5", QStringLiteral("Comb Name"));
    field(Edit8, "Edit8", Label6, "Label6", QStringLiteral("Critical Load Fraction"));
    field(Edit4, "Edit4", Label7, "Label7", QStringLiteral("Axial Force P[kN]"));
    field(Edit5, "Edit5", Label8, "Label8", QStringLiteral("Moment Mxx[kNm]"));
    field(Edit6, "Edit6", Label9, "Label9", QStringLiteral("Moment Myy[kNm]"));

    auto* middle = new QVBoxLayout;
    middle->addWidget(RadioGroup1);
    middle->addLayout(angle);
    middle->addWidget(Button3);
    middle->addWidget(GroupBox1);
    middle->addWidget(Button4);
    middle->addWidget(GroupBox2);
    middle->addStretch();

    // Right: the text output and the print buttons.
    label(Label3, "Label3", QStringLiteral("Text Output"));
    Memo1 = named(new QPlainTextEdit(this), "Memo1");
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont memoFont(QStringLiteral("Courier New"), 8);
    memoFont.setStyleHint(QFont::TypeWriter);
    Memo1->setFont(memoFont);
    // The memo is at least as wide as 26 zeros in its own font, plus 30 pixels for the scroll bar
    // and margins.
    Memo1->setMinimumWidth(QFontMetrics(memoFont).horizontalAdvance(QString(26, QLatin1Char('0'))) + 30);
    Button2 = named(new QPushButton(QStringLiteral("Export CSV"), this), "Button2");
    Button6 = named(new QPushButton(QStringLiteral("Show Section Image"), this), "Button6");
    Button1 = named(new QPushButton(QStringLiteral("Print PMM Report(Fig)"), this), "Button1");
    Button5 = named(new QPushButton(QStringLiteral("Print Section Data"), this), "Button5");
    Button7 = named(new QPushButton(QStringLiteral("Print PMM Report(Txt)"), this), "Button7");
    auto* right = new QVBoxLayout;
    right->addWidget(Label3);
    right->addWidget(Memo1, 1);
    right->addWidget(Button2);
    for (QPushButton* b : {Button6, Button1, Button5, Button7}) right->addWidget(b);

    auto* all = new QHBoxLayout(this);
    all->addLayout(left);
    all->addLayout(middle);
    // The stretch factor of 1 gives the right column, and within it the memo, any extra width.
    all->addLayout(right, 1);

    SaveDialog1.Filter = QStringLiteral("csv_File|*.csv");
    SaveDialog1.save = true;

    // FormShow runs through onFormShow each time the window is shown.
    onFormShow = [this] { FormShow(); };
    onClick(Button2, [this] { Button2Click(); });
    onClick(Button3, [this] { Button3Click(); });
    onClick(Button4, [this] { Button4Click(); });
    onClick(Button1, [this] { Button1Click(); });
    onClick(Button7, [this] { Button7Click(); });
    onClick(Button5, [this] { Button5Click(); });
    onClick(Button6, [this] { Button6Click(); });
}

// Shows the critical combination of the last member check; without one the fields keep
// what they showed.
void TForm3::FormShow() {
    if (!model().hasCriticalComb()) return;
    // setLoadChecking also records the texts, so a later updateLoadChecking rewrites nothing until
    // they change.
    setLoadChecking(loadCheckingTexts());
}

void TForm3::updateLoadChecking() {
    const std::array<QString, 6> texts = loadCheckingTexts();
    // All six strings are compared, so the edits are written only when at least one text differs
    // from what was last shown.
    if (texts != loadCheckingShown_) setLoadChecking(texts);
}

std::array<QString, 6> TForm3::loadCheckingTexts() const {
    const zor::Model& m = model();
    // Six empty strings; writing them through setLoadChecking empties every field of the group.
    if (!m.hasCriticalComb()) return {};
    const zor::TFORCE& c = m.FORCE[static_cast<std::size_t>(m.CRIT_COMB)];
    // The order here (number, name, load fraction, P, Mxx, Myy) is the order of the edits in
    // setLoadChecking.
    return {qs(Format("%D", {m.CRIT_COMB})), qs(Format("%s", {c.COMB_NAME})), qs(Format("%0.3f", {c.LOAD_FRACTION})),
            qs(Format("%0.3f", {c.P})),      qs(Format("%0.3f", {c.MX})),     qs(Format("%0.3f", {c.MY}))};
}

void TForm3::setLoadChecking(const std::array<QString, 6>& texts) {
    // The edits follow the row order of the "Load Checking" group, matching the order of the
    // texts.
    QLineEdit* const edits[] = {Edit3, Edit7, Edit8, Edit4, Edit5, Edit6};
    for (std::size_t k = 0; k < texts.size(); ++k) edits[k]->setText(texts[k]);
    loadCheckingShown_ = texts;
}

void TForm3::followFibreSection() {
    // Nothing happens when no run is shown or the shown run's serial still matches. For example,
    // if a run was made at serial 4 and the section is replaced to give 5, the output is cleared
    // and the serial reset, so later calls return at once until the next run.
    if (!curvesSerial_ || *curvesSerial_ == model().fibreSectionSerial) return;
    curvesSerial_.reset();
    Memo1->clear();
    curveFileLines_.clear();
    Image1->clear();
}

void TForm3::Button3Click() {
    // "Myy" runs at -90, and "M with Angle" negates the typed value, so 45 runs at -45.
    double angle = 0;  // "Mxx"
    if (RadioGroup1->ItemIndex() == 1) angle = -90;
    if (RadioGroup1->ItemIndex() == 2) angle = -zor::ui::readFloat(Edit1);
    // The text and the chart below are built from the model's curve arrays after this run call.
    RUN_PM_CURVE_ANALYSIS(angle);
    GEN_PM_CURVE_TEXT(PMM_DATA);
    showCurveText(PMM_DATA, PMM_DATA);  // its numbers carry '.' on the screen too
    // The serial is stored only after the text is shown, and it marks both memo and chart as
    // belonging to the current fibre section.
    curvesSerial_ = model().fibreSectionSerial;
    // The chart is drawn at the same angle the run used.
    GEN_PM_CURVE_IMAGE(angle);
    zor::ui::tellIfMeshOutOfDate();
}

void TForm3::Button4Click() {
    // GEN_MM_CURVE_IMAGE reads this edit again, so both the run and the chart use its current
    // text.
    const double a = zor::ui::readFloat(Edit2);
    RUN_MM_CURVE_ANALYSIS(a);
    GEN_MM_CURVE_TEXT(PMM_DATA);
    std::vector<std::string> forFile;
    // A second copy of the text is generated with the file's decimal separator, while the memo
    // shows the window's own copy.
    zor::GEN_MM_CURVE_TEXT(model(), forFile, zor::FILE_DECIMAL_SEPARATOR);
    showCurveText(PMM_DATA, std::move(forFile));
    curvesSerial_ = model().fibreSectionSerial;
    GEN_MM_CURVE_IMAGE();
    zor::ui::tellIfMeshOutOfDate();
}

void TForm3::Button2Click() {
    // Cancelling writes nothing; otherwise the lines kept by the last run are written, and these
    // are empty after followFibreSection has cleared them.
    if (!SaveDialog1.Execute()) return;
    zor::writeTextLines(zor::ui::localFileName(SaveDialog1.FileName), curveFileLines_);
}

void TForm3::showCurveText(const std::vector<std::string>& shown, std::vector<std::string> forFile) {
    QStringList text;
    for (const std::string& line : shown) text << qs(line);
    // The lines are joined with newlines and replace everything the memo held.
    Memo1->setPlainText(text.join(QLatin1Char('\n')));
    curveFileLines_ = std::move(forFile);
}

// ---- solver ------------------------------------------------------------------------------

double TForm3::CALC_LOAD_FRACTION(double P, double MX, double MY) { return zor::CALC_LOAD_FRACTION(model(), P, MX, MY); }
// Each of these wrappers passes the program's model to the engine routine of the same name.
void TForm3::CALC_NMAX() { zor::CALC_NMAX(model()); }
void TForm3::CALC_PMM_POINT(double SINA, double COSA, double NN, double& MX, double& MY) {
    zor::CALC_PMM_POINT(model(), SINA, COSA, NN, MX, MY);
}
// The curve runs can take long: they run off the window thread, with their progress shown.
void TForm3::RUN_PM_CURVE_ANALYSIS(double ANG) {
    // The angle is captured by value, so the run does not read the window while it works.
    zor::ui::runOnModel(this, QStringLiteral("Running the P-M curve"),
                        [ANG](zor::Model& m) { zor::RUN_PM_CURVE_ANALYSIS(m, ANG); });
}
void TForm3::RUN_MM_CURVE_ANALYSIS(double AXIAL_FORCE) {
    zor::ui::runOnModel(this, QStringLiteral("Running the Myy-Mzz curve"),
                        [AXIAL_FORCE](zor::Model& m) { zor::RUN_MM_CURVE_ANALYSIS(m, AXIAL_FORCE); });
}

// ---- texts -------------------------------------------------------------------------------

void TForm3::GEN_PM_CURVE_TEXT(std::vector<std::string>& DATA) { zor::GEN_PM_CURVE_TEXT(model(), DATA); }
void TForm3::GEN_MM_CURVE_TEXT(std::vector<std::string>& DATA) { zor::GEN_MM_CURVE_TEXT(model(), DATA); }

zor::SectionPicks TForm3::sectionPicks() const {
    zor::SectionPicks picks;
    // A picker position plus one gives the grade number, so a picker with nothing selected (-1)
    // gives 0. Concrete comes from ComboBox2, rebar from ComboBox3 and steel from ComboBox1.
    picks.concreteGrade = Form1->ComboBox2->currentIndex() + 1;
    picks.rebarGrade = Form1->ComboBox3->currentIndex() + 1;
    picks.steelGrade = Form1->ComboBox1->currentIndex() + 1;
    // The text is passed as typed, without being parsed.
    picks.meshSizeText = Form1->Edit1->text().toStdString();
    return picks;
}

void TForm3::GEN_SECTION_DATA_TEXT(std::vector<std::string>& DATA) {
    // The picks are read at each call, so a report without a mesh names the pickers as they stand
    // when it is generated.
    zor::GEN_SECTION_DATA_TEXT(model(), sectionPicks(), DATA);
}
void TForm3::GEN_SECTION_SUMMARY(std::vector<std::string>& DATA) {
    zor::GEN_SECTION_SUMMARY(model(), sectionPicks(), DATA);
}
void TForm3::GEN_PM_analysis_result(std::vector<std::string>& data, double ANG) {
    zor::GEN_PM_analysis_result(model(), data, ANG);
}
void TForm3::GEN_MM_analysis_result(std::vector<std::string>& data, double AXIAL) {
    zor::GEN_MM_analysis_result(model(), data, AXIAL);
}
