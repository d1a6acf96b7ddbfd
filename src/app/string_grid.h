// A grid of text cells addressed by column and row, with fixed (head) rows and columns
// drawn like buttons. The cells are read-only: they show what the program puts there.
//
// The columns can be widened (or narrowed) by dragging their right-hand line; a cell whose
// text is cut shows it whole in a tool tip.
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
    // A cell set afterwards (setCell) keeps its own text until the next
    // setSource or setRows; changing a count keeps the source.
    using Source = std::function<QString(int col, int row)>;
    void setSource(int cols, int rows, Source source);

protected:
    bool viewportEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // The column whose right-hand line lies within a grip of x (viewport pixels), or -1.
    int columnLineAt(int x) const;
    // Whether the cell's text is wider than the cell shows.
    bool textIsCut(const QModelIndex& index, const QString& text) const;

    StringGridModel* cells_;
    int sizing_ = -1;  // the column being widened by a drag
    int sizingFromX_ = 0;
    int sizingFromWidth_ = 0;
};

}  // namespace zor::ui
