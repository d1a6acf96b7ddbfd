#include "exchange/ui/tables_window.h"

#include <QEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cstdio>
#include <exception>

#include "app/fields.h"
#include "app/long_work.h"
#include "app/startup.h"
#include "app/string_grid.h"
#include "model/numbers.h"
#include "model/work_progress.h"
#include "model/text_file.h"
#include "reports/ui/analysis_window.h"

using zor::ui::guard;
using zor::ui::model;

namespace {

constexpr int kColumnWidth = 80;
constexpr int kRowHeight = 18;

template <typename T>
T* named(T* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

}  // namespace

TForm14::TForm14() : zor::ui::SecondaryWindow(QStringLiteral("Export Data"), 800, 520) {
    setObjectName(QStringLiteral("Form14"));
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    buildComponents();
    SaveDialog1.Filter = QStringLiteral("CSV File|*.csv");
    SaveDialog1.save = true;

    TreeView1->viewport()->installEventFilter(this);
    onClick(Button1, [this] { Button1Click(); });
    onClick(Button2, [this] { Button2Click(); });
    onClick(Button3, [this] { Button3Click(); });
    onClick(Button4, [this] { Button4Click(); });
    onClick(Button5, [this] { Button5Click(); });
    FormCreate();
}

void TForm14::buildComponents() {
    MainMenu1 = named(new QMenuBar(this), "MainMenu1");
    Export1 = named(MainMenu1->addMenu(QStringLiteral("Export")), "Export1");
    // The menu's items have no action of their own; the buttons run the exports.
    ExporttoAllTabletoExcel1 = named(Export1->addAction(QStringLiteral("Export to All Table to Excel")), "ExporttoAllTabletoExcel1");
    N1 = named(Export1->addSeparator(), "N1");
    ExportSelectedItemtoExcel1 =
        named(Export1->addAction(QStringLiteral("Export Selected Item to Excel")), "ExportSelectedItemtoExcel1");

    Label1 = named(new QLabel(QStringLiteral("Model Information"), this), "Label1");
    TreeView1 = named(new QTreeWidget(this), "TreeView1");
    TreeView1->setHeaderHidden(true);
    TreeView1->setColumnCount(1);
    TreeView1->setSelectionMode(QAbstractItemView::SingleSelection);
    TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TreeView1->setFixedWidth(230);
    for (const zor::TableNode& n : zor::tableNodes()) {
        QTreeWidgetItem* item = n.parent < 0
                                    ? new QTreeWidgetItem(TreeView1)
                                    : new QTreeWidgetItem(nodes_[static_cast<std::size_t>(n.parent)]);
        item->setText(0, QString::fromLatin1(n.text));
        nodes_.push_back(item);
    }
    TreeView1->expandAll();

    Label2 = named(new QLabel(QStringLiteral("Information"), this), "Label2");
    QFont bold = font();
    bold.setBold(true);
    bold.setPixelSize(16);
    Label2->setFont(bold);
    StringGrid1 = named(new zor::ui::StringGrid(this, kColumnWidth, kRowHeight), "StringGrid1");

    Button2 = zor::ui::makeButton(this, "Button2", QStringLiteral("Show Table"));
    Button4 = zor::ui::makeButton(this, "Button4", QStringLiteral("Export CSV File"));
    Button1 = zor::ui::makeButton(this, "Button1", QStringLiteral("Export All Tables to Excel"));
    Button5 = zor::ui::makeButton(this, "Button5", QStringLiteral("Export Selected Table to Excel"));
    Button3 = zor::ui::makeButton(this, "Button3", QStringLiteral("Close"));

    auto* left = new QVBoxLayout;
    left->addWidget(Label1);
    left->addWidget(TreeView1, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(Label2);
    right->addWidget(StringGrid1, 1);
    auto* tables = new QHBoxLayout;
    tables->addLayout(left);
    tables->addLayout(right, 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {Button2, Button4, Button1, Button5}) buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(Button3);
    auto* all = new QVBoxLayout(this);
    all->setMenuBar(MainMenu1);
    all->addLayout(tables, 1);
    all->addLayout(buttons);
}

// Until a node is clicked the grid is the form's empty grid, with a head row and column.
void TForm14::FormCreate() {
    StringGrid1->setRows(std::vector<std::vector<QString>>(5, std::vector<QString>(5)));
    StringGrid1->setFixedCols(1);
    StringGrid1->setFixedRows(1);
}

// ---- the tree ------------------------------------------------------------------------

QTreeWidgetItem* TForm14::node(int index) const {
    if (index < 0 || index >= static_cast<int>(nodes_.size())) return nullptr;
    return nodes_[static_cast<std::size_t>(index)];
}

int TForm14::selectedIndex() const {
    const QList<QTreeWidgetItem*> selected = TreeView1->selectedItems();
    if (selected.isEmpty()) return -1;
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        if (nodes_[i] == selected.front()) return static_cast<int>(i);
    }
    return -1;
}

// A left click anywhere in the tree is the tree's click; the press has already selected
// the node under the mouse, and a right press selects without a click. A click whose
// table is cancelled puts the selection back where the press found it.
bool TForm14::eventFilter(QObject* watched, QEvent* event) {
    if (watched == TreeView1->viewport() && event->type() == QEvent::MouseButtonPress) selectedBeforePress_ = selectedIndex();
    if (watched == TreeView1->viewport() && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        const int before = selectedBeforePress_;
        guard([this, before] {
            try {
                TreeView1Click();
            } catch (const zor::WorkCancelled&) {
                TreeView1->setCurrentItem(node(before));
                if (before < 0) TreeView1->clearSelection();
                throw;
            }
        });
    }
    return zor::ui::SecondaryWindow::eventFilter(watched, event);
}

void TForm14::TreeView1Click() {
    const int KI = selectedIndex();
    if (KI < 0) return;  // nothing selected yet: no node, no table
    showNodeTable(KI, true);
}

// ---- tables --------------------------------------------------------------------------

void TForm14::Button2Click() {
    const int KI = selectedIndex();
    if (KI < 0) return;
    showNodeTable(KI, false);
}

// CLEAR_TABLE and SHOW_TABLE, with Label2 naming the node first when asked. The table is
// built before the window changes: a cancelled build leaves the window as it was, while a
// failed one leaves the grid cleared, as the two steps would.
void TForm14::showNodeTable(int KI, bool relabel) {
    zor::TableRows rows;
    bool built = false;
    auto show = [&] {
        if (relabel) Label2->setText(node(KI)->text(0));
        CLEAR_TABLE();
        if (built) showRows(rows);
    };
    try {
        rows = tableRows(KI);
        built = true;
    } catch (const zor::WorkCancelled&) {
        throw;
    } catch (...) {
        show();
        throw;
    }
    show();
}

void TForm14::CLEAR_TABLE() {
    StringGrid1->setFixedRows(0);
    StringGrid1->setRows(std::vector<std::vector<QString>>(1, std::vector<QString>(3, QStringLiteral(" "))));
}

void TForm14::SHOW_TABLE(int KI) { showRows(tableRows(KI)); }

// Both analysis inputs are read for every table, so a wrong one stops even a table that
// does not use it. The curve tables run their curves again, which can take long: every
// table is built off the window thread, on a copy of the model.
zor::TableRows TForm14::tableRows(int KI) {
    const double angle = zor::ui::readFloat(Form3->Edit1);
    const double axialForce = zor::ui::readFloat(Form3->Edit2);
    zor::TableRows rows;
    zor::ui::runOnModel(this, QStringLiteral("Building the table"),
                        [&](zor::Model& m) { rows = zor::SHOW_TABLE(m, KI, angle, axialForce); });
    if (zor::tableOfFibreResults(model(), KI)) zor::ui::tellIfMeshOutOfDate();
    return rows;
}

void TForm14::showRows(const zor::TableRows& rows) {
    if (rows.empty()) return;
    std::vector<std::vector<QString>> cells;
    cells.reserve(rows.size());
    for (const auto& row : rows) {
        std::vector<QString> line;
        line.reserve(row.size());
        for (const std::string& text : row) line.push_back(QString::fromStdString(text));
        cells.push_back(std::move(line));
    }
    StringGrid1->setRows(std::move(cells));
}

zor::TableRows TForm14::gridRows() const {
    zor::TableRows rows(static_cast<std::size_t>(StringGrid1->RowCount()));
    for (int r = 0; r < StringGrid1->RowCount(); ++r) {
        auto& row = rows[static_cast<std::size_t>(r)];
        for (int c = 0; c < StringGrid1->ColCount(); ++c) row.push_back(StringGrid1->Cell(c, r).toStdString());
    }
    return rows;
}

void TForm14::Button3Click() { Close(); }

void TForm14::Button4Click() {
    if (!SaveDialog1.Execute()) return;
    // The file is in the program's single-byte code page, as its other text files.
    zor::TableRows rows(static_cast<std::size_t>(StringGrid1->RowCount()));
    for (int r = 0; r < StringGrid1->RowCount(); ++r) {
        for (int c = 0; c < StringGrid1->ColCount(); ++c) {
            rows[static_cast<std::size_t>(r)].push_back(StringGrid1->Cell(c, r).toLocal8Bit().toStdString());
        }
    }
    zor::writeTextLines(zor::ui::localFileName(SaveDialog1.FileName),
                        zor::tableCsvLines(rows, zor::numberSettings().decimalSeparator));
}

// ---- the workbook exports ------------------------------------------------------------

namespace {

// A sheet gets the texts as the grid shows them: a text passes through the grid's form.
std::string asShown(const std::string& text) { return QString::fromStdString(text).toStdString(); }

void addNamedSheet(zor::Workbook& book, const char* name) { book.addSheet().setName(name); }

void copyRowsToActiveSheet(zor::Spreadsheet& app, const zor::TableRows& rows) {
    zor::planWork(static_cast<long long>(rows.size()));
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const auto& row = rows[r];
        for (std::size_t c = 0; c < row.size(); ++c) app.setCell(static_cast<int>(r) + 1, static_cast<int>(c) + 1, row[c]);
        zor::workDone();
    }
}

}  // namespace

void TForm14::Button1Click() {
    // What a click on each node would read, converted where the click converts it.
    const std::string angleText = Form3->Edit1->text().toStdString();
    const std::string forceText = Form3->Edit2->text().toStdString();
    zor::Model m = model();
    int reached = -1;    // the node last clicked on the way
    bool built = false;  // whether its table was built, and shows in the grid
    zor::TableRows shown;
    exportToSpreadsheet(
        [&](zor::Spreadsheet& app) {
            zor::Workbook& book = app.ActiveWorkbook();
            for (int i = 1; i < zor::TABLE_NODE_COUNT; ++i) {
                if (const char* name = zor::tableSheetName(i)) addNamedSheet(book, name);
            }
            // Backwards, as a user would click the nodes: the curve tables run their
            // analyses again, and the first table is the one left shown.
            for (int i = zor::TABLE_NODE_COUNT - 1; i >= 1; --i) {
                const char* name = zor::tableSheetName(i);
                if (!name) continue;
                reached = i;
                built = false;
                const double angle = zor::StrToFloat(angleText);
                const double axialForce = zor::StrToFloat(forceText);
                shown = zor::SHOW_TABLE(m, i, angle, axialForce);
                for (auto& row : shown) {
                    for (std::string& text : row) text = asShown(text);
                }
                built = true;
                app.Worksheets(name).Activate();
                copyRowsToActiveSheet(app, shown);
                zor::nextWorkPart();
            }
        },
        [&] {
            model() = std::move(m);
            if (reached < 0) return;
            TreeView1->setCurrentItem(node(reached));
            Label2->setText(node(reached)->text(0));
            CLEAR_TABLE();
            if (built) showRows(shown);
        },
        zor::TABLE_SHEET_COUNT);
    zor::ui::tellIfMeshOutOfDate();
}

void TForm14::Button5Click() {
    const int KI = selectedIndex();
    if (KI < 0) return;  // no node selected: nothing to export
    const char* name = zor::tableSheetName(KI);
    // the grid as it stands: the selected node's table after a click on it
    const zor::TableRows rows = name ? gridRows() : zor::TableRows{};
    exportToSpreadsheet(
        [&](zor::Spreadsheet& app) {
            if (!name) return;
            addNamedSheet(app.ActiveWorkbook(), name);
            app.Worksheets(name).Activate();
            copyRowsToActiveSheet(app, rows);
            zor::nextWorkPart();
        },
        {}, 1);
    if (zor::tableOfFibreResults(model(), KI)) zor::ui::tellIfMeshOutOfDate();
}

// A new spreadsheet session with a new workbook, filled by `fill`; the workbook is then
// written to a file and opened, also when `fill` stops with an error, so that what it
// received so far is not lost. The filling and the writing run off the window thread;
// when they end the session becomes the window's and `shown` brings the window up to
// date (after an error too). A cancel leaves the window, the session and the model as
// they were, and no file behind. `parts`: the parts of the filling's progress.
void TForm14::exportToSpreadsheet(const std::function<void(zor::Spreadsheet& app)>& fill,
                                  const std::function<void()>& shown, int parts) {
    auto app = std::make_unique<zor::Spreadsheet>();
    app->connect(zor::numberSettings().decimalSeparator);
    app->setVisible(true);
    app->addWorkbook();
    std::exception_ptr fillError, saveError;
    std::string path;
    try {
        zor::ui::runLongWork(
            this, QStringLiteral("Exporting the tables to a workbook"),
            [&] {
                try {
                    fill(*app);
                } catch (const zor::WorkCancelled&) {
                    throw;
                } catch (...) {
                    fillError = std::current_exception();
                }
                try {
                    path = zor::freshWorkbookPath();
                    zor::saveWorkbookXlsx(app->ActiveWorkbook(), path);
                } catch (...) {
                    saveError = std::current_exception();
                    if (!path.empty()) std::remove(path.c_str());  // the name it had kept: nothing is left and nothing opens
                }
            },
            [&] {
                myxlApp = std::move(app);
                myxlBook = &myxlApp->ActiveWorkbook();
                myxlSheet11 = nullptr;
                if (shown) shown();
            },
            parts + 1);
    } catch (const zor::WorkCancelled&) {
        // The workbook goes with everything else, also when the Cancel came once it was written.
        if (!path.empty()) std::remove(path.c_str());
        throw;
    }
    if (!fillError) {
        if (saveError) std::rethrow_exception(saveError);
        openWorkbook(path);
        return;
    }
    // What the filling received is shown before the error that stopped it.
    guard([&] {
        if (saveError) std::rethrow_exception(saveError);
        openWorkbook(path);
    });
    std::rethrow_exception(fillError);
}

// The workbook stays unsaved in a spreadsheet program; here it went to a new file of the
// temporary folder, which the desktop's spreadsheet application then shows.
void TForm14::openWorkbook(const std::string& path) {
    zor::ui::openDocument(QFile::decodeName(QByteArray::fromStdString(path)), QStringLiteral("workbook"),
                          QStringLiteral("Excel Workbook|*.xlsx"));
}
