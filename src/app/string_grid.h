// A grid of text cells addressed by column and row, with fixed (head) rows and columns
// drawn like buttons; the cells are read-only. It holds its texts itself, so a table of
// many thousand rows is filled at once and drawn only where it is seen.
#pragma once

#include <QTableView>
#include <vector>

namespace zor::ui {

class StringGridModel;

class StringGrid : public QTableView {
    Q_OBJECT
public:
    StringGrid(QWidget* parent, int defaultColWidth, int defaultRowHeight);

    int ColCount() const;
    int RowCount() const;
    // Changing a count keeps the cells that remain and empties the new ones.
    void setColCount(int count);
    void setRowCount(int count);
    int FixedCols() const;
    int FixedRows() const;
    void setFixedCols(int count);
    void setFixedRows(int count);

    QString Cell(int col, int row) const;
    void setCell(int col, int row, const QString& text);
    // Replaces every cell: rows.size() rows, as many columns as the longest row.
    void setRows(std::vector<std::vector<QString>> rows);

private:
    StringGridModel* cells_;
};

}  // namespace zor::ui
