#include "app/string_grid.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QPalette>
#include <algorithm>

namespace zor::ui {

class StringGridModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : static_cast<int>(rows.size());
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : cols; }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid()) return {};
        if (role == Qt::DisplayRole) return rows[static_cast<std::size_t>(index.row())][static_cast<std::size_t>(index.column())];
        if (role == Qt::BackgroundRole && isFixed(index)) return QApplication::palette().button();
        return {};
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override {
        if (!index.isValid()) return Qt::NoItemFlags;
        if (isFixed(index)) return Qt::ItemIsEnabled;
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    }

    bool isFixed(const QModelIndex& index) const { return index.column() < fixedCols || index.row() < fixedRows; }

    void reshape(int newCols, int newRows) {
        beginResetModel();
        cols = std::max(newCols, 0);
        rows.resize(static_cast<std::size_t>(std::max(newRows, 0)));
        for (auto& row : rows) row.resize(static_cast<std::size_t>(cols));
        endResetModel();
    }

    void replace(std::vector<std::vector<QString>> table) {
        beginResetModel();
        cols = 0;
        for (const auto& row : table) cols = std::max(cols, static_cast<int>(row.size()));
        rows = std::move(table);
        for (auto& row : rows) row.resize(static_cast<std::size_t>(cols));
        endResetModel();
    }

    void setFixed(int newCols, int newRows) {
        beginResetModel();
        fixedCols = newCols;
        fixedRows = newRows;
        endResetModel();
    }

    std::vector<std::vector<QString>> rows;
    int cols = 0;
    int fixedCols = 0;
    int fixedRows = 0;
};

StringGrid::StringGrid(QWidget* parent, int defaultColWidth, int defaultRowHeight)
    : QTableView(parent), cells_(new StringGridModel(this)) {
    setModel(cells_);
    // The heads are ordinary cells (a fixed row or column is drawn like a head), so
    // neither header is shown.
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setDefaultSectionSize(defaultColWidth);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(defaultRowHeight);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
}

int StringGrid::ColCount() const { return cells_->cols; }
int StringGrid::RowCount() const { return static_cast<int>(cells_->rows.size()); }
void StringGrid::setColCount(int count) { cells_->reshape(count, RowCount()); }
void StringGrid::setRowCount(int count) { cells_->reshape(ColCount(), count); }
int StringGrid::FixedCols() const { return cells_->fixedCols; }
int StringGrid::FixedRows() const { return cells_->fixedRows; }
void StringGrid::setFixedCols(int count) { cells_->setFixed(count, cells_->fixedRows); }
void StringGrid::setFixedRows(int count) { cells_->setFixed(cells_->fixedCols, count); }

QString StringGrid::Cell(int col, int row) const {
    if (col < 0 || col >= ColCount() || row < 0 || row >= RowCount()) return {};
    return cells_->rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
}

void StringGrid::setCell(int col, int row, const QString& text) {
    if (col < 0 || col >= ColCount() || row < 0 || row >= RowCount()) return;
    cells_->rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = text;
    const QModelIndex index = cells_->index(row, col);
    emit cells_->dataChanged(index, index, {Qt::DisplayRole});
}

void StringGrid::setRows(std::vector<std::vector<QString>> rows) { cells_->replace(std::move(rows)); }

}  // namespace zor::ui
