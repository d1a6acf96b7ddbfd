#include "app/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/section_surface.h"
#include "app/startup.h"
#include "app/tool_pictures.h"
#include "model/grades.h"
#include "model/numbers.h"
#include "zor_version.h"

using zor::ui::guard;
using zor::ui::model;
using zor::ui::toolPicture;

namespace {

constexpr int kClientWidth = 1255;
constexpr int kClientHeight = 710;
constexpr int kPanelWidth = 276;

QToolButton* makeToolButton(QWidget* parent, const char* name, const QString& picture) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setIcon(toolPicture(picture));
    b->setIconSize(QSize(20, 20));
    b->setFixedSize(27, 26);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setProperty("picture", picture);
    return b;
}

QToolButton* makeSpeedButton(QWidget* parent, const char* name, const QString& caption, const QString& picture) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(caption);
    b->setIcon(toolPicture(picture));
    b->setIconSize(QSize(20, 20));
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    b->setMinimumHeight(30);
    b->setFocusPolicy(Qt::NoFocus);
    b->setProperty("picture", picture);
    return b;
}

QAction* makeItem(QMenu* menu, const char* name, const QString& caption, const QString& picture = QString()) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    if (!picture.isEmpty()) {
        a->setIcon(toolPicture(picture));
        a->setProperty("picture", picture);
    }
    return a;
}

}  // namespace

TForm1::TForm1() : QMainWindow(nullptr) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("ZOR Section v" ZOR_VERSION " (" ZOR_RELEASE_DATE ")"));
    FormCreate();

    surface_ = new zor::ui::SectionSurface(this);
    setCentralWidget(surface_);
    buildMenus();

    auto* column = new QVBoxLayout(surface_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    buildToolBar();
    column->addWidget(ToolBar1);
    auto* middle = new QHBoxLayout();
    middle->setContentsMargins(0, 0, 0, 0);
    middle->addStretch(1);  // the section view shows through here
    Panel1 = new QWidget(surface_);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedWidth(kPanelWidth);
    Panel1->setAutoFillBackground(true);
    buildPanel(Panel1);
    middle->addWidget(Panel1);
    column->addLayout(middle, 1);
    buildStatusBars();
    column->addWidget(StatusBar2);
    column->addWidget(StatusBar1);

    wireCommands();
    resize(kClientWidth, kClientHeight + menuBar()->sizeHint().height());
    qApp->installEventFilter(this);  // keyboard preview
}

TForm1::~TForm1() {
    qApp->removeEventFilter(this);
    FormDestroy();
}

void TForm1::FormCreate() { zor::FormCreateDefaults(model()); }

void TForm1::FormDestroy() {
    model().SEC_DATA.clear();
    model().DXF_DATA.clear();
}

int TForm1::outerWidth() const { return frameGeometry().width(); }
int TForm1::outerHeight() const { return frameGeometry().height(); }

void TForm1::buildMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));

    File1 = bar->addMenu(QStringLiteral("File"));
    File1->setObjectName(QStringLiteral("File1"));
    NewSection1 = makeItem(File1, "NewSection1", QStringLiteral("New Section"), QStringLiteral("new"));
    OpenSection1 = makeItem(File1, "OpenSection1", QStringLiteral("Open Section"), QStringLiteral("open"));
    SaveSection1 = makeItem(File1, "SaveSection1", QStringLiteral("Save Section"), QStringLiteral("save"));
    File1->addSeparator();
    Close1 = makeItem(File1, "Close1", QStringLiteral("Close"), QStringLiteral("close"));

    Define1 = bar->addMenu(QStringLiteral("Define"));
    Define1->setObjectName(QStringLiteral("Define1"));
    MaterialSetting1 = makeItem(Define1, "MaterialSetting1", QStringLiteral("Material Setting"), QStringLiteral("material"));
    DisplaySetting1 = makeItem(Define1, "DisplaySetting1", QStringLiteral("Display Setting"), QStringLiteral("display"));
    GeneralSetting1 = makeItem(Define1, "GeneralSetting1", QStringLiteral("General Setting"), QStringLiteral("general"));
    Define1->addSeparator();
    PrinterSetting1 = makeItem(Define1, "PrinterSetting1", QStringLiteral("Printer Setting"), QStringLiteral("printer"));

    Section1 = bar->addMenu(QStringLiteral("Section"));
    Section1->setObjectName(QStringLiteral("Section1"));
    BuildTypicalSection1 = makeItem(Section1, "BuildTypicalSection1", QStringLiteral("Build Typical Section"), QStringLiteral("typical"));
    BuildSteelSection1 = makeItem(Section1, "BuildSteelSection1", QStringLiteral("Build Steel Section"), QStringLiteral("steel"));
    MeshSection1 = makeItem(Section1, "MeshSection1", QStringLiteral("Mesh Section"), QStringLiteral("mesh"));
    Section1->addSeparator();
    DeleteAllSection1 = makeItem(Section1, "DeleteAllSection1", QStringLiteral("Delete All Section"), QStringLiteral("deletesection"));
    DeleteAllMesh1 = makeItem(Section1, "DeleteAllMesh1", QStringLiteral("Delete All Mesh"), QStringLiteral("deletemesh"));
    DeleteSteelSection1 = makeItem(Section1, "DeleteSteelSection1", QStringLiteral("Delete Steel Section"), QStringLiteral("deletesteel"));

    Rebar1 = bar->addMenu(QStringLiteral("Rebar"));
    Rebar1->setObjectName(QStringLiteral("Rebar1"));
    SelectRebarFibers1 = makeItem(Rebar1, "SelectRebarFibers1", QStringLiteral("Select Rebar Fibers"), QStringLiteral("select"));
    SelectRebarFibers1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    AssignRebarProperties1 = makeItem(Rebar1, "AssignRebarProperties1", QStringLiteral("Assign Rebar Properties"), QStringLiteral("assign"));
    AssignRebarProperties1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
    Rebar1->addSeparator();
    AddSinglePointRebar1 = makeItem(Rebar1, "AddSinglePointRebar1", QStringLiteral("Add Single Point Rebar"), QStringLiteral("addbar"));
    AddAlongLineRebar1 = makeItem(Rebar1, "AddAlongLineRebar1", QStringLiteral("Add Along Line Rebar"), QStringLiteral("addline"));
    DeleteSelectedRebar1 = makeItem(Rebar1, "DeleteSelectedRebar1", QStringLiteral("Delete Selected Rebar"), QStringLiteral("deletebars"));
    MoveReplicateRebars1 = makeItem(Rebar1, "MoveReplicateRebars1", QStringLiteral("Move/Replicate Rebars"), QStringLiteral("movebars"));
    Rebar1->addSeparator();
    AligningRebarsalongX1 = makeItem(Rebar1, "AligningRebarsalongX1", QStringLiteral("Aligning Rebars along X"), QStringLiteral("alignx"));
    AligningRebarsalongY1 = makeItem(Rebar1, "AligningRebarsalongY1", QStringLiteral("Aligning Rebars along Y"), QStringLiteral("aligny"));
    AligningRebarsAlongDir1 = makeItem(Rebar1, "AligningRebarsAlongDir1", QStringLiteral("Aligning Rebars Along Dir"), QStringLiteral("aligndir"));

    CAD1 = bar->addMenu(QStringLiteral("CAD"));
    CAD1->setObjectName(QStringLiteral("CAD1"));
    ImportCAD1 = makeItem(CAD1, "ImportCAD1", QStringLiteral("Import From AutoCAD"), QStringLiteral("autocad"));
    ImportDXF1 = makeItem(CAD1, "ImportDXF1", QStringLiteral("Import DXF File"), QStringLiteral("importdxf"));
    CAD1->addSeparator();
    ExportDXF1 = makeItem(CAD1, "ExportDXF1", QStringLiteral("Export DXF File"), QStringLiteral("exportdxf"));

    Analysis1 = bar->addMenu(QStringLiteral("Analysis"));
    Analysis1->setObjectName(QStringLiteral("Analysis1"));
    PMCurveAnalysis1 = makeItem(Analysis1, "PMCurveAnalysis1", QStringLiteral("P-M Curve Analysis"), QStringLiteral("analysis"));
    ImportLoading1 = makeItem(Analysis1, "ImportLoading1", QStringLiteral("Import Loading"), QStringLiteral("loads"));
    Analysis1->addSeparator();
    ShowTable1 = makeItem(Analysis1, "ShowTable1", QStringLiteral("Show Table"), QStringLiteral("tables"));

    Help1 = bar->addMenu(QStringLiteral("Help"));
    Help1->setObjectName(QStringLiteral("Help1"));
    AboutZORSection1 = makeItem(Help1, "AboutZORSection1", QStringLiteral("About ZOR-Section"), QStringLiteral("about"));
    Help2 = makeItem(Help1, "Help2", QStringLiteral("Help"), QStringLiteral("help"));
}

void TForm1::buildToolBar() {
    ToolBar1 = new QToolBar(surface_);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);
    ToolBar1->setIconSize(QSize(20, 20));
    ToolBar1->setAutoFillBackground(true);
    auto add = [&](QToolButton*& slot, const char* name, const char* picture) {
        slot = makeToolButton(ToolBar1, name, QString::fromLatin1(picture));
        ToolBar1->addWidget(slot);
    };
    add(ToolButton1, "ToolButton1", "new");
    add(ToolButton2, "ToolButton2", "open");
    add(ToolButton3, "ToolButton3", "save");
    add(ToolButton6, "ToolButton6", "general");
    add(ToolButton17, "ToolButton17", "material");
    add(ToolButton12, "ToolButton12", "printer");
    ToolBar1->addSeparator();
    add(ToolButton16, "ToolButton16", "moveview");
    add(ToolButton7, "ToolButton7", "fit");
    add(ToolButton9, "ToolButton9", "zoomin");
    add(ToolButton10, "ToolButton10", "zoomout");
    add(ToolButton11, "ToolButton11", "redraw");
    add(ToolButton15, "ToolButton15", "display");
    ToolBar1->addSeparator();
    add(ToolButton13, "ToolButton13", "typical");
    add(ToolButton24, "ToolButton24", "steel");
    add(ToolButton20, "ToolButton20", "mesh");
    ToolBar1->addSeparator();
    add(ToolButton18, "ToolButton18", "deletesection");
    add(ToolButton21, "ToolButton21", "deletesteel");
    add(ToolButton23, "ToolButton23", "deletemesh");
    ToolBar1->addSeparator();
    add(ToolButton14, "ToolButton14", "autocad");
    add(ToolButton37, "ToolButton37", "exportdxf");
    add(ToolButton38, "ToolButton38", "importdxf");
    add(ToolButton25, "ToolButton25", "analysis");
    add(ToolButton8, "ToolButton8", "loads");
    add(ToolButton34, "ToolButton34", "tables");
    ToolBar1->addSeparator();
    add(ToolButton33, "ToolButton33", "select");
    add(ToolButton27, "ToolButton27", "addbar");
    add(ToolButton36, "ToolButton36", "addline");
    add(ToolButton31, "ToolButton31", "assign");
    add(ToolButton32, "ToolButton32", "deletebars");
    add(ToolButton35, "ToolButton35", "movebars");
    add(ToolButton29, "ToolButton29", "alignx");
    add(ToolButton30, "ToolButton30", "aligny");
    add(ToolButton28, "ToolButton28", "aligndir");
}

void TForm1::buildPanel(QWidget* host) {
    auto* layout = new QVBoxLayout(host);
    layout->setContentsMargins(2, 2, 2, 2);
    PageControl1 = new QTabWidget(host);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(PageControl1);

    // Page "Section"
    TabSheet1 = new QWidget();
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    auto* page1 = new QVBoxLayout(TabSheet1);
    page1->setSpacing(2);
    SpeedButton1 = makeSpeedButton(TabSheet1, "SpeedButton1", QStringLiteral("Build Typical Section"), QStringLiteral("typical"));
    SpeedButton4 = makeSpeedButton(TabSheet1, "SpeedButton4", QStringLiteral("Build Steel Section"), QStringLiteral("steel"));
    SpeedButton2 = makeSpeedButton(TabSheet1, "SpeedButton2", QStringLiteral("Run PMM Analysis"), QStringLiteral("analysis"));
    SpeedButton3 = makeSpeedButton(TabSheet1, "SpeedButton3", QStringLiteral("Fiber Section Mesh"), QStringLiteral("mesh"));
    SpeedButton5 = makeSpeedButton(TabSheet1, "SpeedButton5", QStringLiteral("Delete All Section"), QStringLiteral("deletesection"));
    SpeedButton6 = makeSpeedButton(TabSheet1, "SpeedButton6", QStringLiteral("Delete All Mesh"), QStringLiteral("deletemesh"));
    SpeedButton7 = makeSpeedButton(TabSheet1, "SpeedButton7", QStringLiteral("Delete Steel Section"), QStringLiteral("deletesteel"));
    for (QToolButton* b : {SpeedButton1, SpeedButton4, SpeedButton2, SpeedButton3, SpeedButton5, SpeedButton6, SpeedButton7})
        page1->addWidget(b);

    GroupBox1 = new QGroupBox(QStringLiteral("Material and Mesh Setting"), TabSheet1);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* grades = new QFormLayout(GroupBox1);
    ComboBox2 = new QComboBox(GroupBox1);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    for (int i = 1; i <= 17; ++i) ComboBox2->addItem(QStringLiteral("C%1\t").arg(5 * i + 15));
    ComboBox3 = new QComboBox(GroupBox1);
    ComboBox3->setObjectName(QStringLiteral("ComboBox3"));
    ComboBox1 = new QComboBox(GroupBox1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    for (int i = 1; i <= 5; ++i) {
        ComboBox3->addItem(QStringLiteral("STEEL%1").arg(i));
        ComboBox1->addItem(QStringLiteral("STEEL%1").arg(i));
    }
    for (QComboBox* c : {ComboBox1, ComboBox2, ComboBox3}) c->setCurrentIndex(0);
    Edit1 = new QLineEdit(QStringLiteral("100"), GroupBox1);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Label1 = new QLabel(QStringLiteral("Concrete Grade"), GroupBox1);
    Label2 = new QLabel(QStringLiteral("Rebar Grade"), GroupBox1);
    Label3 = new QLabel(QStringLiteral("Steel Grade"), GroupBox1);
    Label4 = new QLabel(QStringLiteral("Mesh Size"), GroupBox1);
    grades->addRow(Label1, ComboBox2);
    grades->addRow(Label2, ComboBox3);
    grades->addRow(Label3, ComboBox1);
    grades->addRow(Label4, Edit1);
    page1->addWidget(GroupBox1);

    GroupBox2 = new QGroupBox(QStringLiteral("Section Properties"), TabSheet1);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    auto* props = new QFormLayout(GroupBox2);
    auto field = [&](QLineEdit*& edit, const char* name, QLabel*& label, const char* labelName, const QString& text) {
        edit = new QLineEdit(GroupBox2);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setReadOnly(true);
        label = new QLabel(text, GroupBox2);
        label->setObjectName(QString::fromLatin1(labelName));
        props->addRow(label, edit);
    };
    field(Edit2, "Edit2", Label5, "Label5", QStringLiteral("Section Area(mm2)"));
    field(Edit3, "Edit3", Label6, "Label6", QStringLiteral("Rebar Area(mm2)"));
    field(Edit5, "Edit5", Label7, "Label7", QStringLiteral("Steel Area(mm2)"));
    field(Edit4, "Edit4", Label8, "Label8", QStringLiteral("Rebar Ratio(%)"));
    field(Edit6, "Edit6", Label9, "Label9", QStringLiteral("Steel Ratio(%)"));
    page1->addWidget(GroupBox2);
    page1->addStretch(1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2->setObjectName(QStringLiteral("Label2"));
    Label3->setObjectName(QStringLiteral("Label3"));
    Label4->setObjectName(QStringLiteral("Label4"));
    PageControl1->addTab(TabSheet1, QStringLiteral("Section"));

    // Page "Rebar"
    TabSheet2 = new QWidget();
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    auto* page2 = new QVBoxLayout(TabSheet2);
    page2->setSpacing(2);
    SpeedButton8 = makeSpeedButton(TabSheet2, "SpeedButton8", QStringLiteral("Select the Rebars"), QStringLiteral("select"));
    SpeedButton9 = makeSpeedButton(TabSheet2, "SpeedButton9", QStringLiteral("Assign Rebar Properties"), QStringLiteral("assign"));
    SpeedButton10 = makeSpeedButton(TabSheet2, "SpeedButton10", QStringLiteral("Delete Selected Rebars"), QStringLiteral("deletebars"));
    SpeedButton11 = makeSpeedButton(TabSheet2, "SpeedButton11", QStringLiteral("Add Singln Point Rebar"), QStringLiteral("addbar"));
    SpeedButton16 = makeSpeedButton(TabSheet2, "SpeedButton16", QStringLiteral("Add Along Line Rebars"), QStringLiteral("addline"));
    SpeedButton12 = makeSpeedButton(TabSheet2, "SpeedButton12", QStringLiteral("Aligning Rebars along X"), QStringLiteral("alignx"));
    SpeedButton13 = makeSpeedButton(TabSheet2, "SpeedButton13", QStringLiteral("Aligning Rebars along Y"), QStringLiteral("aligny"));
    SpeedButton14 = makeSpeedButton(TabSheet2, "SpeedButton14", QStringLiteral("Aligning Rebar along Dir"), QStringLiteral("aligndir"));
    SpeedButton15 = makeSpeedButton(TabSheet2, "SpeedButton15", QStringLiteral("Move/Replicate Rebars"), QStringLiteral("movebars"));
    for (QToolButton* b : {SpeedButton8, SpeedButton9, SpeedButton10, SpeedButton11, SpeedButton16, SpeedButton12,
                           SpeedButton13, SpeedButton14, SpeedButton15})
        page2->addWidget(b);
    page2->addStretch(1);
    PageControl1->addTab(TabSheet2, QStringLiteral("Rebar"));

    // Page "CAD"
    TabSheet3 = new QWidget();
    TabSheet3->setObjectName(QStringLiteral("TabSheet3"));
    auto* page3 = new QVBoxLayout(TabSheet3);
    page3->setSpacing(2);
    SpeedButton17 = makeSpeedButton(TabSheet3, "SpeedButton17", QStringLiteral("Import Section From CAD (2016)"), QStringLiteral("autocad"));
    SpeedButton18 = makeSpeedButton(TabSheet3, "SpeedButton18", QStringLiteral("Import From DXF File"), QStringLiteral("importdxf"));
    SpeedButton19 = makeSpeedButton(TabSheet3, "SpeedButton19", QStringLiteral("Export to DXF File"), QStringLiteral("exportdxf"));
    for (QToolButton* b : {SpeedButton17, SpeedButton18, SpeedButton19}) page3->addWidget(b);
    page3->addStretch(1);
    PageControl1->addTab(TabSheet3, QStringLiteral("CAD"));
    PageControl1->setCurrentIndex(0);
}

void TForm1::buildStatusBars() {
    StatusBar1 = new zor::ui::TStatusBar(surface_);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->addPanel(100, QStringLiteral("Operation"));
    StatusBar1->addPanel(150);
    StatusBar1->addPanel(100, QStringLiteral("Num of Fibers"));
    StatusBar1->addPanel(50);
    StatusBar1->addPanel(100, QStringLiteral("Points of Poly"));
    StatusBar1->addPanel(50);
    StatusBar1->addPanel(100, QStringLiteral("Num of Rebars"));
    StatusBar1->addPanel(50);
    StatusBar1->addPanel(100, QStringLiteral("Select Bars"));
    StatusBar1->addPanel(50);
    StatusBar1->addPanel(150);  // MESH_STATE_PANEL
    StatusBar2 = new zor::ui::TStatusBar(surface_);
    StatusBar2->setObjectName(QStringLiteral("StatusBar2"));
    StatusBar2->addPanel(100, QStringLiteral("Mouse Point"));
    StatusBar2->addPanel(200);
    StatusBar2->addPanel(200);  // PRINTED_FILE_PANEL
    SaveDialog1.save = true;
    SaveDialog1.Filter = QStringLiteral("SectionModel|*.sec");
}

// Each command has one handler; menu items and tool buttons that run a page command
// click that page's speed button (some menu items click the tool button that does).
void TForm1::wireCommands() {
    auto on = [this](QToolButton* b, void (TForm1::*handler)()) {
        connect(b, &QToolButton::clicked, this, [this, handler] { guard([&] { (this->*handler)(); }); });
    };
    auto clicks = [](QAction* item, QToolButton* b) { QObject::connect(item, &QAction::triggered, b, &QToolButton::click); };
    auto alsoClicks = [](QToolButton* from, QToolButton* to) { QObject::connect(from, &QToolButton::clicked, to, &QToolButton::click); };

    // model file
    on(ToolButton1, &TForm1::ToolButton1Click);
    on(ToolButton2, &TForm1::ToolButton2Click);
    on(ToolButton3, &TForm1::ToolButton3Click);
    clicks(NewSection1, ToolButton1);
    clicks(OpenSection1, ToolButton2);
    clicks(SaveSection1, ToolButton3);
    connect(Close1, &QAction::triggered, this, &QWidget::close);

    // settings windows
    on(ToolButton6, &TForm1::ToolButton6Click);
    clicks(GeneralSetting1, ToolButton6);
    on(ToolButton17, &TForm1::ToolButton17Click);
    clicks(MaterialSetting1, ToolButton17);
    on(ToolButton12, &TForm1::ToolButton12Click);
    clicks(PrinterSetting1, ToolButton12);
    on(ToolButton15, &TForm1::ToolButton15Click);
    clicks(DisplaySetting1, ToolButton15);

    // view
    on(ToolButton16, &TForm1::ToolButton16Click);
    on(ToolButton7, &TForm1::ToolButton7Click);
    on(ToolButton9, &TForm1::ToolButton9Click);
    on(ToolButton10, &TForm1::ToolButton10Click);
    on(ToolButton11, &TForm1::ToolButton11Click);

    // page "Section"
    on(SpeedButton1, &TForm1::SpeedButton1Click);
    alsoClicks(ToolButton13, SpeedButton1);
    clicks(BuildTypicalSection1, SpeedButton1);
    on(SpeedButton4, &TForm1::SpeedButton4Click);
    alsoClicks(ToolButton24, SpeedButton4);
    clicks(BuildSteelSection1, SpeedButton4);
    // Picking a grade changes no model: what follows the mesh catches up at once.
    for (QComboBox* picker : {ComboBox1, ComboBox2, ComboBox3})
        connect(picker, &QComboBox::currentIndexChanged, this, [this] { followMesh(); });
    on(SpeedButton3, &TForm1::SpeedButton3Click);
    alsoClicks(ToolButton20, SpeedButton3);
    clicks(MeshSection1, SpeedButton3);
    on(SpeedButton5, &TForm1::SpeedButton5Click);
    alsoClicks(ToolButton18, SpeedButton5);
    clicks(DeleteAllSection1, SpeedButton5);
    on(SpeedButton7, &TForm1::SpeedButton7Click);
    alsoClicks(ToolButton21, SpeedButton7);
    clicks(DeleteSteelSection1, SpeedButton7);
    on(SpeedButton6, &TForm1::SpeedButton6Click);
    alsoClicks(ToolButton23, SpeedButton6);
    clicks(DeleteAllMesh1, SpeedButton6);
    on(SpeedButton2, &TForm1::SpeedButton2Click);
    alsoClicks(ToolButton25, SpeedButton2);
    clicks(PMCurveAnalysis1, SpeedButton2);

    // page "CAD"
    on(SpeedButton17, &TForm1::SpeedButton17Click);
    alsoClicks(ToolButton14, SpeedButton17);
    clicks(ImportCAD1, SpeedButton17);
    on(SpeedButton18, &TForm1::SpeedButton18Click);
    alsoClicks(ToolButton38, SpeedButton18);
    clicks(ImportDXF1, SpeedButton18);
    on(SpeedButton19, &TForm1::SpeedButton19Click);
    alsoClicks(ToolButton37, SpeedButton19);
    clicks(ExportDXF1, SpeedButton19);

    // analysis menu windows
    on(ToolButton8, &TForm1::ToolButton8Click);
    clicks(ImportLoading1, ToolButton8);
    on(ToolButton34, &TForm1::ToolButton34Click);
    clicks(ShowTable1, ToolButton34);

    // page "Rebar"
    on(SpeedButton8, &TForm1::SpeedButton8Click);
    alsoClicks(ToolButton33, SpeedButton8);
    clicks(SelectRebarFibers1, SpeedButton8);
    on(SpeedButton11, &TForm1::SpeedButton11Click);
    alsoClicks(ToolButton27, SpeedButton11);
    clicks(AddSinglePointRebar1, ToolButton27);
    on(SpeedButton16, &TForm1::SpeedButton16Click);
    alsoClicks(ToolButton36, SpeedButton16);
    clicks(AddAlongLineRebar1, ToolButton36);
    on(SpeedButton9, &TForm1::SpeedButton9Click);
    alsoClicks(ToolButton31, SpeedButton9);
    clicks(AssignRebarProperties1, SpeedButton9);
    on(SpeedButton10, &TForm1::SpeedButton10Click);
    alsoClicks(ToolButton32, SpeedButton10);
    clicks(DeleteSelectedRebar1, ToolButton32);
    on(SpeedButton15, &TForm1::SpeedButton15Click);
    alsoClicks(ToolButton35, SpeedButton15);
    clicks(MoveReplicateRebars1, ToolButton35);
    on(SpeedButton12, &TForm1::SpeedButton12Click);
    alsoClicks(ToolButton29, SpeedButton12);
    clicks(AligningRebarsalongX1, ToolButton29);
    on(SpeedButton13, &TForm1::SpeedButton13Click);
    alsoClicks(ToolButton30, SpeedButton13);
    clicks(AligningRebarsalongY1, ToolButton30);
    on(SpeedButton14, &TForm1::SpeedButton14Click);
    alsoClicks(ToolButton28, SpeedButton14);
    clicks(AligningRebarsAlongDir1, ToolButton28);

    // help
    connect(AboutZORSection1, &QAction::triggered, this, [this] { guard([&] { AboutZORSection1Click(); }); });
}

void TForm1::closeEvent(QCloseEvent* event) {
    // Closing the main window ends the program: nothing is asked, nothing is saved.
    event->accept();
    QApplication::closeAllWindows();
    QApplication::quit();
}

// Keyboard preview: the window sees each key press before the focused control does.
// A key goes first to the window's focus widget (or to the window when none has the
// focus) and, when that control ignores it, on to its parents; only that first delivery
// is previewed, so a key is seen once.
bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        auto* w = static_cast<QWidget*>(watched);
        QWidget* first = focusWidget() ? focusWidget() : this;
        if (w == first) {
            auto* key = static_cast<QKeyEvent*>(event);
            int code = key->key();
            guard([&] { FormKeyDown(code); });
            if (code == 0) return true;  // the handler swallowed the key
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::GEN_MAT() { zor::GEN_MAT(model()); }
void TForm1::CLEAR_MODEL() { zor::CLEAR_MODEL(model()); }
void TForm1::CALC_POLY_CENTER_POINT() { zor::CALC_POLY_CENTER_POINT(model()); }

void TForm1::CALC_AREA_RATIO() {
    const zor::AreaRatio r = zor::CALC_AREA_RATIO(model());
    showSectionProperties(&r);
}

void TForm1::showSectionProperties(const zor::AreaRatio* r) {
    propertiesSerial_ = model().fibreSectionSerial;
    auto show = [r](QLineEdit* field, const char* format, double zor::AreaRatio::*value) {
        field->setText(r ? QString::fromStdString(zor::Format(format, {r->*value})) : QString());
    };
    show(Edit2, "%0.0F", &zor::AreaRatio::areaConc);
    show(Edit3, "%0.0F", &zor::AreaRatio::areaRebar);
    show(Edit5, "%0.0F", &zor::AreaRatio::areaSteel);
    show(Edit4, "%0.2F", &zor::AreaRatio::ratioRebar);
    show(Edit6, "%0.2F", &zor::AreaRatio::ratioSteel);
}

zor::MeshGrades TForm1::pickedGrades() const {
    return {ComboBox2->currentIndex() + 1, ComboBox1->currentIndex() + 1, ComboBox3->currentIndex() + 1};
}

void TForm1::followMesh() {
    zor::Model& m = model();
    const zor::MeshGrades picked = pickedGrades();
    zor::compareMeshGrades(m, picked.concrete, picked.steel, picked.bar);
    StatusBar1->setPanelText(MESH_STATE_PANEL, zor::meshOutOfDate(m) ? QStringLiteral("Mesh out of date") : QString());
    if (m.fibreSectionSerial == propertiesSerial_) return;
    if (!m.meshOrigin.meshed) {
        showSectionProperties(nullptr);
        return;
    }
    const zor::AreaRatio stored{m.AREA_CONC, m.AREA_REBAR, m.AREA_STEEL, m.RATIO_REBAR, m.RATIO_STEEL};
    showSectionProperties(&stored);
}
