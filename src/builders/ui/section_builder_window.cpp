/*
 * Builds the widgets both section builders share at fixed positions: the shape list and legend on
 * the left, seven dimension rows on the right, and the two buttons, of which only "Close" is wired
 * here. The rows are created once and afterwards only relabelled; labels() and edits() return them
 * in row order, so the relabelRows and readRows templates can index them by row number. showLegend
 * records which strip columns it copied into Image1.
 */
#include "builders/ui/section_builder_window.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "builders/legend_tiles.h"
#include "builders/ui/legend_pictures.h"

namespace zor::ui {

SectionBuilderWindow::SectionBuilderWindow(const QString& caption, const QStringList& shapes, int clientWidth,
                                           int clientHeight)
    : SecondaryWindow(caption, clientWidth, clientHeight) {
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    setFixedSize(clientWidth, clientHeight);

    Label1 = new QLabel(QStringLiteral("Section Shape"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(12, 10, 226, 16);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setGeometry(12, 28, 226, 22);
    ComboBox1->addItems(shapes);
    ComboBox1->setCurrentIndex(0);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setLineWidth(1);
    Panel1->setGeometry(12, 60, 226, 176);
    Image1 = new QLabel(Panel1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(2, 2, 222, LEGEND_HEIGHT);

    GroupBox1 = new QGroupBox(QStringLiteral("Section Dimension"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(250, 10, 260, 226);
    // The slot tables let one loop create every row and store it in its named member;
    // DIMENSION_ROWS must not exceed their seven entries.
    QLabel** labelSlots[] = {&KLabel1, &KLabel2, &KLabel3, &KLabel4, &KLabel5, &KLabel6, &KLabel7};
    QLineEdit** editSlots[] = {&KEdit1, &KEdit2, &KEdit3, &KEdit4, &KEdit5, &KEdit6, &KEdit7};
    for (int i = 0; i < DIMENSION_ROWS; ++i) {
        // Rows are 28 px apart from y 22, so the seventh starts at 190 inside the 226 px high
        // group.
        const int y = 22 + 28 * i;
        auto* label = new QLabel(GroupBox1);
        label->setObjectName(QStringLiteral("KLabel%1").arg(i + 1));
        label->setGeometry(10, y + 3, 150, 16);
        auto* edit = new QLineEdit(QStringLiteral("0"), GroupBox1);
        edit->setObjectName(QStringLiteral("KEdit%1").arg(i + 1));
        edit->setGeometry(166, y, 82, 22);
        edit->setAlignment(Qt::AlignRight);
        // Hidden edits keep their place, so the rows never move.
        QSizePolicy keep = edit->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        edit->setSizePolicy(keep);
        *labelSlots[i] = label;
        *editSlots[i] = edit;
    }

    Button1 = new QPushButton(QStringLiteral("Gen Section"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    // As default button, "Gen Section" is pressed by Enter.
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("Close"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    // Only "Close" is connected here; each builder connects "Gen Section" to its own build.
    onClick(Button2, [this] { Button2Click(); });
}

void SectionBuilderWindow::Button2Click() { Close(); }

void SectionBuilderWindow::showLegend(int k) {
    const zor::LegendTile tile = zor::legendTile(k);
    // Records the same half-open column range that cutLegendTile copies for tile k.
    legendSource_ = QRect(tile.left, 0, tile.right - tile.left, LEGEND_HEIGHT);
    Image1->setPixmap(cutLegendTile(legendStrip_, k));
}

void SectionBuilderWindow::clearRows() {
    for (int i = 0; i < DIMENSION_ROWS; ++i) {
        labels()[i]->setText(QString());
        edits()[i]->hide();
        // Resetting the text leaves no earlier shape's value in an edit that has no row now.
        edits()[i]->setText(QStringLiteral("0"));
    }
}

void SectionBuilderWindow::setRow(int i, const char* label, const char* text) {
    labels()[i]->setText(QString::fromLatin1(label));
    edits()[i]->setText(QString::fromLatin1(text));
    // The edit is shown only for a non-empty label, so a row with an empty label stays hidden.
    edits()[i]->setVisible(*label != '\0');
}

// Row i is KLabel(i+1) and KEdit(i+1).
std::array<QLabel*, DIMENSION_ROWS> SectionBuilderWindow::labels() const {
    return {KLabel1, KLabel2, KLabel3, KLabel4, KLabel5, KLabel6, KLabel7};
}

std::array<QLineEdit*, DIMENSION_ROWS> SectionBuilderWindow::edits() const {
    return {KEdit1, KEdit2, KEdit3, KEdit4, KEdit5, KEdit6, KEdit7};
}

}  // namespace zor::ui
