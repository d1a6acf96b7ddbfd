// Export Data: the section model and the analysis results as tables, picked in a topic
// tree and shown in a grid, saved from there as a CSV file or copied into a workbook that
// opens in the desktop's spreadsheet application.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/dialogs.h"
#include "app/secondary_window.h"
#include "exchange/model_tables.h"
#include "exchange/workbook.h"

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace zor::ui {
class StringGrid;
}

class TForm14 : public zor::ui::SecondaryWindow {
    Q_OBJECT
public:
    TForm14();

    // ---- components ----------------------------------------------------------------
    QLabel *Label1, *Label2;
    QTreeWidget* TreeView1;
    zor::ui::StringGrid* StringGrid1;
    QPushButton *Button1, *Button2, *Button3, *Button4, *Button5;
    QMenuBar* MainMenu1;
    QMenu* Export1;
    QAction *ExporttoAllTabletoExcel1, *N1, *ExportSelectedItemtoExcel1;
    zor::ui::FileDialog SaveDialog1;

    // The tree's node of an absolute index (depth-first, parents first), or nullptr.
    QTreeWidgetItem* node(int index) const;
    // The absolute index of the selected node; -1 while none is selected.
    int selectedIndex() const;
    // The grid's cells, row by row.
    zor::TableRows gridRows() const;

    // ---- working routines ----------------------------------------------------------
    void CLEAR_TABLE();
    // Builds table KI (off the window thread: the curve tables run their curves again)
    // and fills the grid with it.
    void SHOW_TABLE(int KI);

    // ---- event handlers ------------------------------------------------------------
    // Handlers called from code let the platform's error through, as the handlers of a
    // click do; the buttons and the tree run them through the error guard.
    void FormCreate();
    void TreeView1Click();
    void Button1Click();  // Export All Tables to Excel
    void Button2Click();  // Show Table
    void Button3Click();  // Close
    void Button4Click();  // Export CSV File
    void Button5Click();  // Export Selected Table to Excel

    // The spreadsheet of the last export and its workbook; they stay after the export.
    std::unique_ptr<zor::Spreadsheet> myxlApp;
    zor::Workbook* myxlBook = nullptr;
    // The sheet last added, while an export runs.
    zor::Worksheet* myxlSheet11 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildComponents();
    zor::TableRows tableRows(int KI);
    void showNodeTable(int KI, bool relabel);
    void showRows(const zor::TableRows& rows);
    void exportToSpreadsheet(const std::function<void(zor::Spreadsheet& app)>& fill, const std::function<void()>& shown,
                             int parts);
    void openWorkbook(const std::string& path);

    std::vector<QTreeWidgetItem*> nodes_;  // by absolute index
    int selectedBeforePress_ = -1;
};
