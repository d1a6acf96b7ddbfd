// The main window: menus, tool bar, the section view on its own surface, the command
// panel with its three pages, and the status bars.
#pragma once

#include <QImage>
#include <QMainWindow>
#include <QPoint>
#include <string>
#include <vector>

#include "app/dialogs.h"
#include "app/status_bar.h"
#include "mesh/mesh_section.h"

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPainter;
class QTabWidget;
class QToolBar;
class QToolButton;
class QVBoxLayout;

namespace zor::ui {
class SectionSurface;
}

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    TForm1();
    ~TForm1() override;

    // ---- components ----------------------------------------------------------------
    QMenu *File1, *Define1, *Section1, *Rebar1, *CAD1, *Analysis1, *Help1;
    QAction *NewSection1, *OpenSection1, *SaveSection1, *Close1;
    QAction *MaterialSetting1, *DisplaySetting1, *GeneralSetting1, *PrinterSetting1;
    QAction *BuildTypicalSection1, *BuildSteelSection1, *MeshSection1, *DeleteAllSection1, *DeleteAllMesh1,
        *DeleteSteelSection1;
    QAction *SelectRebarFibers1, *AssignRebarProperties1, *AddSinglePointRebar1, *AddAlongLineRebar1,
        *DeleteSelectedRebar1, *MoveReplicateRebars1, *AligningRebarsalongX1, *AligningRebarsalongY1,
        *AligningRebarsAlongDir1;
    QAction *ImportCAD1, *ImportDXF1, *ExportDXF1;
    QAction *PMCurveAnalysis1, *ImportLoading1, *ShowTable1;
    QAction *AboutZORSection1, *Help2;

    QToolBar* ToolBar1;
    QToolButton *ToolButton1, *ToolButton2, *ToolButton3, *ToolButton6, *ToolButton17, *ToolButton12;
    QToolButton *ToolButton16, *ToolButton7, *ToolButton9, *ToolButton10, *ToolButton11, *ToolButton15;
    QToolButton *ToolButton13, *ToolButton24, *ToolButton20;
    QToolButton *ToolButton18, *ToolButton21, *ToolButton23;
    QToolButton *ToolButton14, *ToolButton37, *ToolButton38, *ToolButton25, *ToolButton8, *ToolButton34;
    QToolButton *ToolButton33, *ToolButton27, *ToolButton36, *ToolButton31, *ToolButton32, *ToolButton35,
        *ToolButton29, *ToolButton30, *ToolButton28;

    QWidget* Panel1;
    QTabWidget* PageControl1;
    QWidget *TabSheet1, *TabSheet2, *TabSheet3;
    QToolButton *SpeedButton1, *SpeedButton2, *SpeedButton3, *SpeedButton4, *SpeedButton5, *SpeedButton6,
        *SpeedButton7;
    QToolButton *SpeedButton8, *SpeedButton9, *SpeedButton10, *SpeedButton11, *SpeedButton12, *SpeedButton13,
        *SpeedButton14, *SpeedButton15, *SpeedButton16;
    QToolButton *SpeedButton17, *SpeedButton18, *SpeedButton19;
    QGroupBox *GroupBox1, *GroupBox2;
    QComboBox *ComboBox1, *ComboBox2, *ComboBox3;
    QLineEdit *Edit1, *Edit2, *Edit3, *Edit4, *Edit5, *Edit6;
    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label8, *Label9;

    zor::ui::TStatusBar* StatusBar1;
    zor::ui::TStatusBar* StatusBar2;
    // The panel of StatusBar2 that tells where the last print to a PDF file was written.
    static constexpr int PRINTED_FILE_PANEL = 2;
    // The panel of StatusBar1 that tells when the mesh no longer matches the section.
    static constexpr int MESH_STATE_PANEL = 10;

    zor::ui::FileDialog OpenDialog1;
    zor::ui::FileDialog SaveDialog1;
    // The model file last opened or saved; empty for a new model. Printed reports are
    // named after it.
    QString modelFile;

    // The drawing surface: the client area below the menu, under the tool bar, panel
    // and status bars.
    zor::ui::SectionSurface* surface() const { return surface_; }
    // The window's outer width and height, as the view transform uses them.
    int outerWidth() const;
    int outerHeight() const;

    // ---- window events -------------------------------------------------------------
    void FormCreate();
    void FormDestroy();
    void FormPaint(QPainter& canvas);
    void FormMouseWheelUp();
    void FormMouseWheelDown();
    void FormMouseDown(Qt::MouseButton button, int X, int Y);
    void FormMouseMove(int X, int Y);
    void FormMouseUp(Qt::MouseButton button, int X, int Y);
    // Sees every key pressed in the window before the focused control does; may clear Key.
    void FormKeyDown(int& Key);

    // ---- model routines ------------------------------------------------------------
    void GEN_MAT();
    void CLEAR_MODEL();
    void CALC_POLY_CENTER_POINT();
    void CALC_AREA_RATIO();
    // The grade numbers picked on the "Section" page (position + 1).
    zor::MeshGrades pickedGrades() const;
    // After every command and grade pick: the mesh learns whether its grades are still those
    // picked, the status bar tells whether it is out of date, and "Section Properties" shows
    // the areas of the mesh that exists, nothing without one, once the fibres were replaced.
    void followMesh();

    // ---- section view (workspace/ui/section_view.cpp) -------------------------------
    // Paints the whole view and its status counters anew, at once.
    void DRAW_STRU();
    // The same painting, asked for by no command: after one that stopped on an error.
    void showModel();
    void CALC_POLY_ZONE();
    void ToolButton7Click();   // fit
    void ToolButton9Click();   // zoom in
    void ToolButton10Click();  // zoom out
    void ToolButton11Click();  // redraw

    // ---- mouse tools (workspace/ui/mouse_tools.cpp) -----------------------------------
    void ToolButton16Click();  // move view
    void SpeedButton8Click();  // select bars
    void SpeedButton11Click(); // add single bar

    // ---- bar and section editing (workspace/ui/bar_commands.cpp) ----------------------
    void ADD_SINGLE_REBAR(double PX, double PY, double DB);
    void DELETE_SINGLE_BAR(double PX, double PY);
    void DELETE_REBARS();
    void REMOVE_REP_REBAR();
    void SpeedButton10Click(); // delete selected bars
    void SpeedButton12Click(); // align along X
    void SpeedButton13Click(); // align along Y
    void SpeedButton14Click(); // redistribute along the direction
    void SpeedButton5Click();  // delete all section
    void SpeedButton7Click();  // delete steel section

    // ---- model file (model/ui/model_file_commands.cpp) --------------------------------
    void ToolButton1Click();   // new model
    void ToolButton2Click();   // open
    void ToolButton3Click();   // save
    void SAVE_ZOR_SEC_DATA(std::vector<std::string>& DATA);

    // ---- mesh (mesh/ui/mesh_command.cpp) ----------------------------------------------
    void SpeedButton3Click();  // mesh
    void SpeedButton6Click();  // delete all mesh

    // ---- CAD page (exchange/ui/cad_commands.cpp) ---------------------------------------
    void SpeedButton17Click(); // import from a CAD drawing
    void SpeedButton18Click(); // import a DXF file
    void SpeedButton19Click(); // export a DXF file

    // ---- commands that show windows (app/window_commands.cpp) ------------------------
    void ToolButton6Click();   // general settings
    void ToolButton17Click();  // material settings
    void ToolButton12Click();  // printer settings
    void ToolButton15Click();  // display settings
    void SpeedButton1Click();  // build typical section
    void SpeedButton4Click();  // build steel section
    void SpeedButton2Click();  // analysis window
    void ToolButton8Click();   // load combinations
    void ToolButton34Click();  // tables
    void SpeedButton9Click();  // assign bar properties
    void SpeedButton15Click(); // move or replicate bars
    void SpeedButton16Click(); // add bars along a line
    void AboutZORSection1Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    void buildToolBar();
    void buildPanel(QWidget* host);
    // The "Section" page's grade pickers, mesh size and section properties.
    void buildSectionBoxes(QVBoxLayout* page);
    void buildStatusBars();
    void wireCommands();

    zor::ui::SectionSurface* surface_ = nullptr;
    void showSectionProperties(const zor::AreaRatio* values);
    // The fibre section whose areas "Section Properties" shows (zor::Model::fibreSectionSerial).
    unsigned long long propertiesSerial_ = 0;

    // ---- mouse tools (workspace/ui/mouse_tools.cpp) -----------------------------------
    // While a rubber band is dragged, the section as it was when the band started: the
    // band is drawn over this picture, so dragging does not repaint the section.
    QImage bandPicture_;
    void takeBandPicture();
    bool paintRubberBand(QPainter& canvas);
};
