// A grid of text cells addressed by column and row, with fixed (head) rows and columns
// drawn like buttons. The cells are read-only unless the grid is made editable; what is
// typed into a cell is kept there, and nothing reads it back unless asked.
//
// The texts are held by the grid (setRows: a table of many thousand rows is filled at
// once and drawn only where it is seen) or given by a source asked for a cell's text as
// the cell is shown (setSource: a table of a million rows then costs no more than the
// rows on the screen).
#pragma once

#include <QTableView>
#include <functional>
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

    // Replaces every cell by `cols` columns and `rows` rows whose texts the source gives.
    // A cell set afterwards (setCell, or typed) keeps its own text until the next
    // setSource or setRows; changing a count keeps the source.
    using Source = std::function<QString(int col, int row)>;
    void setSource(int cols, int rows, Source source);

    // Whether the cells that are not fixed can be typed into.
    void setEditable(bool editable);

private:
    StringGridModel* cells_;
};

}  // namespace zor::ui
