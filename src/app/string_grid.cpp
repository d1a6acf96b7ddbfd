/*
 * Keeps the grid's cell texts in a flat table model and lets the view show them, resize columns by
 * dragging, and show cut text in tool tips. The model stores texts one of two ways: as a vector of
 * rows, or as a Source function with a hash of cells set over it. Which way is used depends on
 * whether the source is empty. Every change of shape, fixed counts or storage is wrapped in a
 * model reset, while setting one cell signals only that cell. The view handles column sizing by
 * hand: a press near a column line starts a drag, each move resizes, and release ends it, with all
 * three sharing the sizing_ fields.
 */
#include "app/string_grid.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHash>
#include <QHeaderView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPalette>
#include <QStyle>
#include <QToolTip>
#include <algorithm>
#include <cstdlib>

namespace zor::ui {

// Only one storage is in use at a time: rows while source is empty, or source, sourceRows and
// overrides while it is set; cols holds for both.
class StringGridModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : rowTotal(); }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : cols; }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid()) return {};
        if (role == Qt::DisplayRole) return text(index.column(), index.row());
        // Fixed cells take the palette's button brush, so head rows and columns look like buttons.
        if (role == Qt::BackgroundRole && isFixed(index)) return QApplication::palette().button();
        return {};
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override {
        if (!index.isValid()) return Qt::NoItemFlags;
        if (isFixed(index)) return Qt::ItemIsEnabled;
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    }

    // A cell is fixed if it lies in a fixed column or a fixed row: with one of each, both (0,5)
    // and (5,0) are fixed.
    bool isFixed(const QModelIndex& index) const { return index.column() < fixedCols || index.row() < fixedRows; }

    int rowTotal() const { return source ? sourceRows : static_cast<int>(rows.size()); }

    QString text(int col, int row) const {
        if (col < 0 || col >= cols || row < 0 || row >= rowTotal()) return {};
        if (!source) return rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
        // An override wins, so the source is asked only for cells never set.
        const auto own = overrides.constFind(key(col, row));
        return own != overrides.constEnd() ? *own : source(col, row);
    }

    void put(int col, int row, const QString& value) {
        if (col < 0 || col >= cols || row < 0 || row >= rowTotal()) return;
        if (source) overrides.insert(key(col, row), value);
        else rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = value;
        const QModelIndex at = index(row, col);
        emit dataChanged(at, at, {Qt::DisplayRole});
    }

    // Negative counts become 0. With a source, overrides outside the new size are erased and the
    // rest kept; with held rows, surviving cells keep their texts and new cells start empty.
    void reshape(int newCols, int newRows) {
        beginResetModel();
        cols = std::max(newCols, 0);
        if (source) {
            sourceRows = std::max(newRows, 0);
            for (auto it = overrides.begin(); it != overrides.end();) {
                const int col = static_cast<int>(it.key() >> 32), row = static_cast<int>(it.key() & 0xFFFFFFFFu);
                if (col < cols && row < sourceRows) ++it;
                else it = overrides.erase(it);
            }
        } else {
            rows.resize(static_cast<std::size_t>(std::max(newRows, 0)));
            for (auto& row : rows) row.resize(static_cast<std::size_t>(cols));
        }
        endResetModel();
    }

    // Drops the source and its overrides and sets cols to the longest row. Rows of 2, 4 and 3
    // texts give cols 4, with the short rows padded by empty strings; an empty table gives 0 by 0.
    void replace(std::vector<std::vector<QString>> table) {
        beginResetModel();
        source = nullptr;
        overrides.clear();
        cols = 0;
        for (const auto& row : table) cols = std::max(cols, static_cast<int>(row.size()));
        rows = std::move(table);
        for (auto& row : rows) row.resize(static_cast<std::size_t>(cols));
        endResetModel();
    }

    void give(int newCols, int newRows, StringGrid::Source newSource) {
        beginResetModel();
        rows.clear();
        overrides.clear();
        cols = std::max(newCols, 0);
        sourceRows = std::max(newRows, 0);
        source = std::move(newSource);
        endResetModel();
    }

    void setFixed(int newCols, int newRows) {
        beginResetModel();
        fixedCols = newCols;
        fixedRows = newRows;
        endResetModel();
    }

    // Column in the high 32 bits, row in the low 32: column 3, row 5 gives (3 << 32) | 5, which
    // reshape splits back apart.
    static quint64 key(int col, int row) { return (static_cast<quint64>(col) << 32) | static_cast<quint32>(row); }

    std::vector<std::vector<QString>> rows;  // the texts, when the grid holds them
    StringGrid::Source source;               // or where they come from
    int sourceRows = 0;
    QHash<quint64, QString> overrides;       // cells set over the source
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
    // Hidden headers still hold the section sizes that set column widths and row heights; a
    // minimum of 1 lets a drag narrow a column almost away, while rows keep the default height.
    horizontalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setDefaultSectionSize(defaultColWidth);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(defaultRowHeight);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Without wrapping, long text is cut at the cell edge, which the tool tip in viewportEvent
    // makes up for.
    setWordWrap(false);
    setMouseTracking(true);  // the pointer turns into a sizing cursor over a column line
}

int StringGrid::ColCount() const { return cells_->cols; }
int StringGrid::RowCount() const { return cells_->rowTotal(); }
void StringGrid::setRowCount(int count) { cells_->reshape(ColCount(), count); }
int StringGrid::FixedCols() const { return cells_->fixedCols; }
int StringGrid::FixedRows() const { return cells_->fixedRows; }
void StringGrid::setFixedCols(int count) { cells_->setFixed(count, cells_->fixedRows); }
void StringGrid::setFixedRows(int count) { cells_->setFixed(cells_->fixedCols, count); }

QString StringGrid::Cell(int col, int row) const { return cells_->text(col, row); }

void StringGrid::setCell(int col, int row, const QString& text) { cells_->put(col, row, text); }

void StringGrid::setRows(std::vector<std::vector<QString>> rows) { cells_->replace(std::move(rows)); }

void StringGrid::setSource(int cols, int rows, Source source) { cells_->give(cols, rows, std::move(source)); }

namespace {
constexpr int GRIP = 3;  // pixels either side of a column line that take a drag
}

// Starts at the column under x - GRIP, so a line just left of x is found, and walks right until a
// line lies past the grip. With 80-pixel columns from 0 and x = 82, column 0's line is at 80, |82
// - 80| = 2, so 0 is returned.
int StringGrid::columnLineAt(int x) const {
    const QHeaderView* heads = horizontalHeader();
    for (int c = heads->logicalIndexAt(x - GRIP); c >= 0 && c < ColCount(); ++c) {
        const int line = columnViewportPosition(c) + columnWidth(c);
        if (std::abs(x - line) <= GRIP) return c;
        if (line > x + GRIP) break;
    }
    return -1;
}

bool StringGrid::textIsCut(const QModelIndex& index, const QString& text) const {
    // The cell keeps a margin beside its text on either side.
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    return fontMetrics().horizontalAdvance(text) > visualRect(index).width() - 2 * margin;
}

void StringGrid::mousePressEvent(QMouseEvent* event) {
    const int x = event->position().toPoint().x();
    // Only a left press on a column line starts sizing; any other press goes to the table view for
    // selection.
    const int c = event->button() == Qt::LeftButton ? columnLineAt(x) : -1;
    if (c < 0) {
        QTableView::mousePressEvent(event);
        return;
    }
    sizing_ = c;
    sizingFromX_ = x;
    sizingFromWidth_ = columnWidth(c);
    // Not passed on, so starting a resize does not also change the selection.
    event->accept();
}

void StringGrid::mouseMoveEvent(QMouseEvent* event) {
    const int x = event->position().toPoint().x();
    if (sizing_ >= 0) {
        // Width comes from the total distance dragged, floored at the minimum of 1: from width 80
        // at x = 100, moving to x = 70 gives 50.
        setColumnWidth(sizing_, std::max(horizontalHeader()->minimumSectionSize(), sizingFromWidth_ + x - sizingFromX_));
        event->accept();
        return;
    }
    // The sizing cursor shows only while no button is held, so dragging a selection across a line
    // leaves the cursor alone.
    if (event->buttons() == Qt::NoButton && columnLineAt(x) >= 0) {
        viewport()->setCursor(Qt::SplitHCursor);
    } else {
        viewport()->unsetCursor();
    }
    QTableView::mouseMoveEvent(event);
}

void StringGrid::mouseReleaseEvent(QMouseEvent* event) {
    if (sizing_ >= 0 && event->button() == Qt::LeftButton) {
        sizing_ = -1;
        event->accept();
        return;
    }
    QTableView::mouseReleaseEvent(event);
}

bool StringGrid::viewportEvent(QEvent* event) {
    // Every viewport tool tip event is consumed here, so the table view's own tool tip handling
    // never runs.
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex index = indexAt(help->pos());
        const QString text = index.isValid() ? Cell(index.column(), index.row()) : QString();
        if (!text.isEmpty() && textIsCut(index, text)) {
            // Passing the cell's rectangle hides the tip once the pointer leaves that cell;
            // otherwise the tip from an earlier cell is hidden.
            QToolTip::showText(help->globalPos(), text, viewport(), visualRect(index));
        } else {
            QToolTip::hideText();
        }
        return true;
    }
    return QTableView::viewportEvent(event);
}

}  // namespace zor::ui
