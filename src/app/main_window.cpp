/*
 * Builds the program's main window and connects its commands. The window has a menu bar, a tool
 * bar, a right-hand panel of tabbed speed-button pages with material and section-property boxes,
 * and two status bars, all laid over the section drawing surface. Order matters: FormCreate fills
 * the shared model's defaults before any widget exists, and every member widget must be built
 * before wireCommands reads the pointers into its table. Each command's handler hangs on one
 * button and runs through guard; menu items and tool buttons only click that button. An
 * application-wide event filter previews key presses for FormKeyDown, and the grade pickers call
 * followMesh to refresh the mesh-state panel and the property fields.
 */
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

// Client area in pixels; the constructor adds the menu bar's height to the height so the part
// below the menu keeps 710.
constexpr int kClientWidth = 1255;
constexpr int kClientHeight = 710;
// Fixed width of the right-hand panel that holds the tabbed pages.
constexpr int kPanelWidth = 276;

// Icon-only tool bar button. NoFocus keeps keyboard focus on whatever control had it when the
// button is clicked, and the key preview depends on that focus. The picture name is kept in the
// "picture" property beside the icon loaded from it.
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

// Panel button with its caption beside the icon, expanding sideways so each button fills the page
// column, at least 30 pixels tall.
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

// Adds a named item to the menu; only a non-empty picture gives it an icon and a "picture"
// property, so the default empty picture leaves both unset.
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

// FormCreate runs before any widget is built, so the model defaults are in place for everything
// built after it.
TForm1::TForm1() : QMainWindow(nullptr) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("ZOR Section v" ZOR_VERSION " (" ZOR_RELEASE_DATE ")"));
    FormCreate();

    // The tool bar, panel and status bars are parented to surface_ and laid out inside it, so the
    // surface must exist before buildToolBar and buildStatusBars run.
    surface_ = new zor::ui::SectionSurface(this);
    setCentralWidget(surface_);
    buildMenus();

    // The layout is set on the surface itself, so the bars and panel sit over the drawing: tool
    // bar on top, then the middle row, then StatusBar2 above StatusBar1 at the bottom.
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
    // Filling its background keeps the drawing from showing behind the panel's controls.
    Panel1->setAutoFillBackground(true);
    buildPanel(Panel1);
    middle->addWidget(Panel1);
    column->addLayout(middle, 1);
    buildStatusBars();
    column->addWidget(StatusBar2);
    column->addWidget(StatusBar1);

    // The command table copies the button and item pointers as it is built, so this must follow
    // every build step above.
    wireCommands();
    // For example, with a 22-pixel menu bar the window asks for 1255 by 732.
    resize(kClientWidth, kClientHeight + menuBar()->sizeHint().height());
    // Every object's events in the application now pass through eventFilter; the destructor
    // removes the filter again.
    qApp->installEventFilter(this);  // keyboard preview
}

TForm1::~TForm1() {
    // The filter comes off first, so no key reaches eventFilter while the window is being torn
    // down.
    qApp->removeEventFilter(this);
    FormDestroy();
}

// Applies the model defaults to the shared program model, not to any copy.
void TForm1::FormCreate() { zor::FormCreateDefaults(model()); }

// Empties only the section and DXF data of the shared model; its other fields are left as they
// are.
void TForm1::FormDestroy() {
    model().SEC_DATA.clear();
    model().DXF_DATA.clear();
}

// Frame geometry includes the window frame, so these sizes are larger than the client area.
int TForm1::outerWidth() const { return frameGeometry().width(); }
int TForm1::outerHeight() const { return frameGeometry().height(); }

// Each menu and item gets an object name so it can be found by name. Each item uses the same
// picture name as the tool button for its command, so the two show one icon.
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
    // Ctrl+S here selects rebar fibres, and Ctrl+B assigns rebar properties; neither is a file
    // command.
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

// The tool bar can neither move nor float. Buttons appear left to right in the order of the add
// calls; the numbers in their names do not follow their positions.
void TForm1::buildToolBar() {
    ToolBar1 = new QToolBar(surface_);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);
    ToolBar1->setIconSize(QSize(20, 20));
    ToolBar1->setAutoFillBackground(true);
    // Stores the new button in the member passed by reference, then places it on the bar.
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

// Fills the panel with a tab widget of three pages: Section, Rebar and CAD.
void TForm1::buildPanel(QWidget* host) {
    auto* layout = new QVBoxLayout(host);
    layout->setContentsMargins(2, 2, 2, 2);
    PageControl1 = new QTabWidget(host);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(PageControl1);

    // A page of speed buttons, one under the other, each {where the window keeps it, name,
    // caption, picture}; what else the page holds goes below them.
    struct SpeedButtonRow {
        // A pointer to member lets one lambda fill a different window field for each row.
        QToolButton* TForm1::*button;
        const char* name;
        const char* caption;
        const char* picture;
    };
    // Creates the sheet, adds it as a tab and stacks the rows' buttons, returning the column so
    // the caller can put more below them.
    auto page = [this](QWidget*& sheet, const char* name, const QString& title,
                       std::initializer_list<SpeedButtonRow> buttons) {
        sheet = new QWidget();
        sheet->setObjectName(QString::fromLatin1(name));
        PageControl1->addTab(sheet, title);
        auto* column = new QVBoxLayout(sheet);
        column->setSpacing(2);
        for (const SpeedButtonRow& row : buttons) {
            // Writes the new button into the window field that the row names, so later code
            // reaches it through that member.
            this->*row.button = makeSpeedButton(sheet, row.name, QString::fromLatin1(row.caption),
                                                QString::fromLatin1(row.picture));
            column->addWidget(this->*row.button);
        }
        return column;
    };

    QVBoxLayout* section = page(TabSheet1, "TabSheet1", QStringLiteral("Section"),
                                {{&TForm1::SpeedButton1, "SpeedButton1", "Build Typical Section", "typical"},
                                 {&TForm1::SpeedButton4, "SpeedButton4", "Build Steel Section", "steel"},
                                 {&TForm1::SpeedButton2, "SpeedButton2", "Run PMM Analysis", "analysis"},
                                 {&TForm1::SpeedButton3, "SpeedButton3", "Fiber Section Mesh", "mesh"},
                                 {&TForm1::SpeedButton5, "SpeedButton5", "Delete All Section", "deletesection"},
                                 {&TForm1::SpeedButton6, "SpeedButton6", "Delete All Mesh", "deletemesh"},
                                 {&TForm1::SpeedButton7, "SpeedButton7", "Delete Steel Section", "deletesteel"}});
    // The Section page gets its two group boxes below its buttons; the stretch then keeps
    // everything packed at the top.
    buildSectionBoxes(section);
    section->addStretch(1);

    page(TabSheet2, "TabSheet2", QStringLiteral("Rebar"),
         {{&TForm1::SpeedButton8, "SpeedButton8", "Select the Rebars", "select"},
          {&TForm1::SpeedButton9, "SpeedButton9", "Assign Rebar Properties", "assign"},
          {&TForm1::SpeedButton10, "SpeedButton10", "Delete Selected Rebars", "deletebars"},
          {&TForm1::SpeedButton11, "SpeedButton11", "Add Singln Point Rebar", "addbar"},
          {&TForm1::SpeedButton16, "SpeedButton16", "Add Along Line Rebars", "addline"},
          {&TForm1::SpeedButton12, "SpeedButton12", "Aligning Rebars along X", "alignx"},
          {&TForm1::SpeedButton13, "SpeedButton13", "Aligning Rebars along Y", "aligny"},
          {&TForm1::SpeedButton14, "SpeedButton14", "Aligning Rebar along Dir", "aligndir"},
          {&TForm1::SpeedButton15, "SpeedButton15", "Move/Replicate Rebars", "movebars"}})
        ->addStretch(1);

    page(TabSheet3, "TabSheet3", QStringLiteral("CAD"),
         {{&TForm1::SpeedButton17, "SpeedButton17", "Import Section From CAD (2016)", "autocad"},
          {&TForm1::SpeedButton18, "SpeedButton18", "Import From DXF File", "importdxf"},
          {&TForm1::SpeedButton19, "SpeedButton19", "Export to DXF File", "exportdxf"}})
        ->addStretch(1);
    // The Section page is the one shown at start.
    PageControl1->setCurrentIndex(0);
}

// Builds the Section page's two boxes: the grade pickers with the mesh size, and the read-only
// section properties.
void TForm1::buildSectionBoxes(QVBoxLayout* page) {
    // A labelled row of a box: {where the window keeps the label, its name, caption} and the control.
    auto row = [](QFormLayout* box, QLabel*& label, const char* name, const QString& caption, QWidget* control) {
        // The label's parent is the box's own widget, so it lives and is deleted with the box.
        label = new QLabel(caption, box->parentWidget());
        label->setObjectName(QString::fromLatin1(name));
        box->addRow(label, control);
    };

    GroupBox1 = new QGroupBox(QStringLiteral("Material and Mesh Setting"), TabSheet1);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* grades = new QFormLayout(GroupBox1);
    ComboBox2 = new QComboBox(GroupBox1);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    // For i from 1 to 17, the text is C(5i+15), giving C20 to C100 in steps of 5, each with a
    // trailing tab. pickedGrades maps index i-1 back to i, so C20 is grade 1 and C100 is grade 17.
    for (int i = 1; i <= 17; ++i) ComboBox2->addItem(QStringLiteral("C%1\t").arg(5 * i + 15));
    ComboBox3 = new QComboBox(GroupBox1);
    ComboBox3->setObjectName(QStringLiteral("ComboBox3"));
    ComboBox1 = new QComboBox(GroupBox1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // Rebar and steel pickers list the same five grades, STEEL1 to STEEL5.
    for (int i = 1; i <= 5; ++i) {
        ComboBox3->addItem(QStringLiteral("STEEL%1").arg(i));
        ComboBox1->addItem(QStringLiteral("STEEL%1").arg(i));
    }
    // This runs before wireCommands connects currentIndexChanged, so setting these indices does
    // not call followMesh.
    for (QComboBox* c : {ComboBox1, ComboBox2, ComboBox3}) c->setCurrentIndex(0);
    Edit1 = new QLineEdit(QStringLiteral("100"), GroupBox1);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    row(grades, Label1, "Label1", QStringLiteral("Concrete Grade"), ComboBox2);
    row(grades, Label2, "Label2", QStringLiteral("Rebar Grade"), ComboBox3);
    row(grades, Label3, "Label3", QStringLiteral("Steel Grade"), ComboBox1);
    row(grades, Label4, "Label4", QStringLiteral("Mesh Size"), Edit1);
    page->addWidget(GroupBox1);

    GroupBox2 = new QGroupBox(QStringLiteral("Section Properties"), TabSheet1);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    auto* props = new QFormLayout(GroupBox2);
    // The fields are read-only: only showSectionProperties writes to them.
    auto field = [&](QLineEdit*& edit, const char* name, QLabel*& label, const char* labelName, const QString& text) {
        edit = new QLineEdit(GroupBox2);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setReadOnly(true);
        row(props, label, labelName, text, edit);
    };
    // The field names do not follow row order: Edit5 holds the steel area and Edit4 the rebar
    // ratio, and showSectionProperties uses the same mapping.
    field(Edit2, "Edit2", Label5, "Label5", QStringLiteral("Section Area(mm2)"));
    field(Edit3, "Edit3", Label6, "Label6", QStringLiteral("Rebar Area(mm2)"));
    field(Edit5, "Edit5", Label7, "Label7", QStringLiteral("Steel Area(mm2)"));
    field(Edit4, "Edit4", Label8, "Label8", QStringLiteral("Rebar Ratio(%)"));
    field(Edit6, "Edit6", Label9, "Label9", QStringLiteral("Steel Ratio(%)"));
    page->addWidget(GroupBox2);
}

// On StatusBar1 a captioned panel of width 100 is mostly followed by a blank value panel of width
// 50. The last, uncaptioned panel is the one the trailing comment names, and followMesh writes the
// mesh state there.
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
    // The save dialog is set up here in save mode, with a filter of the form description|pattern
    // for .sec files.
    SaveDialog1.save = true;
    SaveDialog1.Filter = QStringLiteral("SectionModel|*.sec");
}

// Each command has one handler, on one button; menu items and tool buttons that run a page
// command click that page's speed button (some menu items click the tool button that does).
void TForm1::wireCommands() {
    // Says whether a row's menu item clicks the speed button or the page's tool button.
    enum class ItemClicks { Button, ToolButton };
    // {the button that runs the handler, the handler, the tool button that clicks that button,
    // the menu item that clicks it (or the tool button, where so marked)}; nullptr for none.
    struct CommandRow {
        QToolButton* button;
        void (TForm1::*handler)();
        QToolButton* toolButton;
        QAction* item;
        ItemClicks itemClicks = ItemClicks::Button;
    };
    constexpr ItemClicks viaToolButton = ItemClicks::ToolButton;
    // Row order sets connection order only; each button gets exactly one handler connection from
    // its row.
    const CommandRow commands[] = {
        // model file
        {ToolButton1, &TForm1::ToolButton1Click, nullptr, NewSection1},
        {ToolButton2, &TForm1::ToolButton2Click, nullptr, OpenSection1},
        {ToolButton3, &TForm1::ToolButton3Click, nullptr, SaveSection1},
        // settings windows
        {ToolButton6, &TForm1::ToolButton6Click, nullptr, GeneralSetting1},
        {ToolButton17, &TForm1::ToolButton17Click, nullptr, MaterialSetting1},
        {ToolButton12, &TForm1::ToolButton12Click, nullptr, PrinterSetting1},
        {ToolButton15, &TForm1::ToolButton15Click, nullptr, DisplaySetting1},
        // view
        {ToolButton16, &TForm1::ToolButton16Click, nullptr, nullptr},
        {ToolButton7, &TForm1::ToolButton7Click, nullptr, nullptr},
        {ToolButton9, &TForm1::ToolButton9Click, nullptr, nullptr},
        {ToolButton10, &TForm1::ToolButton10Click, nullptr, nullptr},
        {ToolButton11, &TForm1::ToolButton11Click, nullptr, nullptr},
        // page "Section"
        {SpeedButton1, &TForm1::SpeedButton1Click, ToolButton13, BuildTypicalSection1},
        {SpeedButton4, &TForm1::SpeedButton4Click, ToolButton24, BuildSteelSection1},
        {SpeedButton3, &TForm1::SpeedButton3Click, ToolButton20, MeshSection1},
        {SpeedButton5, &TForm1::SpeedButton5Click, ToolButton18, DeleteAllSection1},
        {SpeedButton7, &TForm1::SpeedButton7Click, ToolButton21, DeleteSteelSection1},
        {SpeedButton6, &TForm1::SpeedButton6Click, ToolButton23, DeleteAllMesh1},
        {SpeedButton2, &TForm1::SpeedButton2Click, ToolButton25, PMCurveAnalysis1},
        // page "CAD"
        {SpeedButton17, &TForm1::SpeedButton17Click, ToolButton14, ImportCAD1},
        {SpeedButton18, &TForm1::SpeedButton18Click, ToolButton38, ImportDXF1},
        {SpeedButton19, &TForm1::SpeedButton19Click, ToolButton37, ExportDXF1},
        // analysis menu windows
        {ToolButton8, &TForm1::ToolButton8Click, nullptr, ImportLoading1},
        {ToolButton34, &TForm1::ToolButton34Click, nullptr, ShowTable1},
        // page "Rebar"
        {SpeedButton8, &TForm1::SpeedButton8Click, ToolButton33, SelectRebarFibers1},
        {SpeedButton11, &TForm1::SpeedButton11Click, ToolButton27, AddSinglePointRebar1, viaToolButton},
        {SpeedButton16, &TForm1::SpeedButton16Click, ToolButton36, AddAlongLineRebar1, viaToolButton},
        {SpeedButton9, &TForm1::SpeedButton9Click, ToolButton31, AssignRebarProperties1},
        {SpeedButton10, &TForm1::SpeedButton10Click, ToolButton32, DeleteSelectedRebar1, viaToolButton},
        {SpeedButton15, &TForm1::SpeedButton15Click, ToolButton35, MoveReplicateRebars1, viaToolButton},
        {SpeedButton12, &TForm1::SpeedButton12Click, ToolButton29, AligningRebarsalongX1, viaToolButton},
        {SpeedButton13, &TForm1::SpeedButton13Click, ToolButton30, AligningRebarsalongY1, viaToolButton},
        {SpeedButton14, &TForm1::SpeedButton14Click, ToolButton28, AligningRebarsAlongDir1, viaToolButton},
    };
    for (const CommandRow& c : commands) {
        // The handler runs through guard. The inner lambda captures the handler copied into the
        // outer lambda, which lives as long as the connection.
        connect(c.button, &QToolButton::clicked, this,
                [this, handler = c.handler] { guard([&] { (this->*handler)(); }); });
        // The tool button only clicks the speed button, so the handler still runs once, through
        // the button's own clicked signal.
        if (c.toolButton) connect(c.toolButton, &QToolButton::clicked, c.button, &QToolButton::click);
        if (c.item) {
            // For rows marked viaToolButton the path is item, then tool button, then speed button,
            // then handler; for example, Add Single Point Rebar clicks ToolButton27, which clicks
            // SpeedButton11. Other items click the button directly.
            QToolButton* target = c.itemClicks == ItemClicks::ToolButton ? c.toolButton : c.button;
            connect(c.item, &QAction::triggered, target, &QToolButton::click);
        }
    }

    // Close goes straight to QWidget::close and so to closeEvent, without guard.
    connect(Close1, &QAction::triggered, this, &QWidget::close);
    // Picking a grade changes no model: what follows the mesh catches up at once.
    for (QComboBox* picker : {ComboBox1, ComboBox2, ComboBox3})
        connect(picker, &QComboBox::currentIndexChanged, this, [this] { followMesh(); });
    // About has no button, so its item calls the handler itself, through guard.
    connect(AboutZORSection1, &QAction::triggered, this, [this] { guard([&] { AboutZORSection1Click(); }); });
}

// Accepting the close and then closing all other windows before quitting means no open window is
// left when the event loop stops.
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
    // Only key presses aimed at widgets are previewed; all other events pass through untouched.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        auto* w = static_cast<QWidget*>(watched);
        // Qt delivers a key first to the window's focus widget, or to the window when no widget
        // has focus, so only that delivery counts.
        QWidget* first = focusWidget() ? focusWidget() : this;
        if (w == first) {
            auto* key = static_cast<QKeyEvent*>(event);
            int code = key->key();
            // FormKeyDown runs through guard, and code is read again after the call.
            guard([&] { FormKeyDown(code); });
            // A code of 0 stops the key here; any other value lets it go on to the control.
            if (code == 0) return true;  // the handler swallowed the key
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// These wrappers run the model functions on the shared program model.
void TForm1::GEN_MAT() { zor::GEN_MAT(model()); }
void TForm1::CLEAR_MODEL() { zor::CLEAR_MODEL(model()); }
void TForm1::CALC_POLY_CENTER_POINT() { zor::CALC_POLY_CENTER_POINT(model()); }

// Computes the area ratios from the model and shows them at once; showing them also records which
// fibre section they belong to.
void TForm1::CALC_AREA_RATIO() {
    const zor::AreaRatio r = zor::CALC_AREA_RATIO(model());
    showSectionProperties(&r);
}

void TForm1::showSectionProperties(const zor::AreaRatio* r) {
    // Recording the serial lets followMesh skip refreshing these fields until the fibre section
    // changes.
    propertiesSerial_ = model().fibreSectionSerial;
    auto show = [r](QLineEdit* field, const char* format, double zor::AreaRatio::*value) {
        // A null r clears all five fields. The formats give the three areas no decimals and the
        // two ratios two decimals.
        field->setText(r ? QString::fromStdString(zor::Format(format, {r->*value})) : QString());
    };
    show(Edit2, "%0.0F", &zor::AreaRatio::areaConc);
    show(Edit3, "%0.0F", &zor::AreaRatio::areaRebar);
    show(Edit5, "%0.0F", &zor::AreaRatio::areaSteel);
    show(Edit4, "%0.2F", &zor::AreaRatio::ratioRebar);
    show(Edit6, "%0.2F", &zor::AreaRatio::ratioSteel);
}

zor::MeshGrades TForm1::pickedGrades() const {
    // Each index plus one gives a grade number counted from 1, in the order ComboBox2, ComboBox1,
    // ComboBox3. For example, C35 at index 3 gives concrete grade 4.
    return {ComboBox2->currentIndex() + 1, ComboBox1->currentIndex() + 1, ComboBox3->currentIndex() + 1};
}

// Compares the picked grades with the mesh's grades and sets the mesh-state panel. It then
// refreshes the property fields only when the fibre section has changed since they were last
// shown.
void TForm1::followMesh() {
    zor::Model& m = model();
    const zor::MeshGrades picked = pickedGrades();
    zor::compareMeshGrades(m, picked.concrete, picked.steel, picked.bar);
    // An empty text clears the panel when the mesh matches the picked grades.
    StatusBar1->setPanelText(MESH_STATE_PANEL, zor::meshOutOfDate(m) ? QStringLiteral("Mesh out of date") : QString());
    if (m.fibreSectionSerial == propertiesSerial_) return;
    // With no mesh, the fields are cleared; the serial is still recorded, so the next call with
    // the same serial returns early.
    if (!m.meshOrigin.meshed) {
        showSectionProperties(nullptr);
        return;
    }
    // After a mesh, the model's stored areas and ratios are shown as they are, without computing
    // them again.
    const zor::AreaRatio stored{m.AREA_CONC, m.AREA_REBAR, m.AREA_STEEL, m.RATIO_REBAR, m.RATIO_STEEL};
    showSectionProperties(&stored);
}
