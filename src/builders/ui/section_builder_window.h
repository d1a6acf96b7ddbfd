// What the two section builders have in common: the shape list, the seven dimension
// rows, the legend picture and the "Gen Section" and "Close" buttons.
#pragma once

#include <QImage>
#include <QRect>
#include <array>
#include <span>

#include "app/fields.h"
#include "app/secondary_window.h"
#include "builders/dimension_rows.h"
#include "model/numbers.h"

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zor::ui {

class SectionBuilderWindow : public SecondaryWindow {
    Q_OBJECT
public:
    QLabel* Label1;
    QComboBox* ComboBox1;
    QGroupBox* GroupBox1;
    QLabel *KLabel1, *KLabel2, *KLabel3, *KLabel4, *KLabel5, *KLabel6, *KLabel7;
    QLineEdit *KEdit1, *KEdit2, *KEdit3, *KEdit4, *KEdit5, *KEdit6, *KEdit7;
    QFrame* Panel1;
    QLabel* Image1;
    QPushButton* Button1;  // "Gen Section"
    QPushButton* Button2;  // "Close"

    // The strip columns (left inclusive, right exclusive) and rows last copied into Image1.
    QRect legendSource() const { return legendSource_; }
    const QImage& legendStrip() const { return legendStrip_; }

    // "Close": hides the window; nothing else.
    void Button2Click();

protected:
    // The window's left column holds the shape list and the legend, the right column the
    // dimension rows; the caller places its own groups and the buttons.
    SectionBuilderWindow(const QString& caption, const QStringList& shapes, int clientWidth, int clientHeight);

    void setLegendStrip(QImage strip) { legendStrip_ = std::move(strip); }
    // Shows picture k of the legend strip in Image1.
    void showLegend(int k);

    // Empties every dimension label, hides every dimension edit with the text "0", then
    // gives each row of the shape its label and default text.
    template <typename Input>
    void relabelRows(std::span<const zor::DimensionRow<Input>> rows) {
        clearRows();
        for (std::size_t i = 0; i < rows.size(); ++i) setRow(static_cast<int>(i), rows[i].label, rows[i].text);
    }

    // Converts the rows' edits in row order into their dimensions.
    template <typename Input>
    void readRows(std::span<const zor::DimensionRow<Input>> rows, Input& in) const {
        for (std::size_t i = 0; i < rows.size(); ++i) in.*rows[i].value = readFloat(edits()[i]);
    }

    std::array<QLabel*, zor::DIMENSION_ROWS> labels() const;
    std::array<QLineEdit*, zor::DIMENSION_ROWS> edits() const;

private:
    void clearRows();
    // Row i gets its label and default text; an empty label leaves the edit hidden.
    void setRow(int i, const char* label, const char* text);

    QImage legendStrip_;
    QRect legendSource_;
};

}  // namespace zor::ui
