#include "reports/ui/load_window.h"

#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <algorithm>
#include <cmath>
#include <optional>

#include "app/long_work.h"
#include "app/startup.h"
#include "app/string_grid.h"
#include "model/numbers.h"
#include "model/text_file.h"

using zor::ui::model;

namespace {

const char* const kHeads[] = {"No.", "LoadComb", "P", "Myy", "Mxx", "LoadFraction"};
constexpr int kColumns = 6;
constexpr int kRowHeight = 18;
constexpr int kColumnWidth = 75;

QString qs(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

TForm9::TForm9() : zor::ui::SecondaryWindow(QStringLiteral("Import Column internal Force"), 760, 480) {
    setObjectName(QStringLiteral("Form9"));
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    buildComponents();
    OpenDialog1.Filter = QStringLiteral("CSV File|*.csv");
    SaveDialog1.Filter = QStringLiteral("CSV File|*.csv");
    SaveDialog1.save = true;

    onClick(Button1, [this] { Button1Click(); });
    onClick(Button2, [this] { Button2Click(); });
    onClick(Button3, [this] { Button3Click(); });
    onClick(Button4, [this] { Button4Click(); });
    onClick(Button5, [this] { Button5Click(); });
    onClick(Button6, [this] { Button6Click(); });
    onClick(Button8, [this] { Button8Click(); });
    onFormShow = [this] { FormShow(); };
    FormCreate();
}

TForm9::~TForm9() { FormDestroy(); }

void TForm9::buildComponents() {
    auto label = [](QWidget* parent, const char* name, const QString& caption, int x, int y) {
        auto* l = new QLabel(caption, parent);
        l->setObjectName(QString::fromLatin1(name));
        l->move(x, y);
        return l;
    };
    auto edit = [](QWidget* parent, const char* name, int x, int y, int w) {
        auto* e = new QLineEdit(parent);
        e->setObjectName(QString::fromLatin1(name));
        e->setGeometry(x, y, w, 21);
        return e;
    };
    auto button = [this](const char* name, const QString& caption, int x, int y) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(x, y, 115, 28);
        return b;
    };

    Label1 = label(this, "Label1", QStringLiteral("Number of Load Comb"), 10, 12);
    Edit1 = edit(this, "Edit1", 145, 9, 60);
    Edit1->setText(QStringLiteral("0"));

    // The heads are an ordinary row of cells; the first column is fixed. No command reads
    // the cells back, so none takes typing that would be lost.
    StringGrid1 = new zor::ui::StringGrid(this, kColumnWidth, kRowHeight);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setGeometry(10, 38, 490, 432);
    StringGrid1->setFixedCols(1);
    StringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    GroupBox1 = new QGroupBox(QStringLiteral("Critical Load Comb"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(512, 8, 238, 212);
    const struct {
        const char* label;
        const char* edit;
        QLineEdit** target;
        QLabel** labelTarget;
        const char* caption;
    } rows[] = {
        {"Label2", "Edit2", &Edit2, &Label2, "Critical Load Comb"}, {"Label3", "Edit4", &Edit4, &Label3, "Comb Name"},
        {"Label4", "Edit3", &Edit3, &Label4, "Min Load Fraction"},  {"Label5", "Edit5", &Edit5, &Label5, "Axial Force P[kN]"},
        {"Label6", "Edit6", &Edit6, &Label6, "Moment Mxx[kNm]"},    {"Label7", "Edit7", &Edit7, &Label7, "Moment Myy[kNm]"},
    };
    int y = 26;
    for (const auto& row : rows) {
        *row.labelTarget = label(GroupBox1, row.label, QString::fromLatin1(row.caption), 10, y + 3);
        *row.target = edit(GroupBox1, row.edit, 128, y, 100);
        y += 30;
    }

    Button1 = button("Button1", QStringLiteral("Import CSV File"), 512, 232);
    Button6 = button("Button6", QStringLiteral("Export CSV File"), 635, 232);
    Button3 = button("Button3", QStringLiteral("Refresh"), 512, 268);
    Button2 = button("Button2", QStringLiteral("Clear Table"), 635, 268);
    Button4 = button("Button4", QStringLiteral("Check Member"), 512, 304);
    Button8 = button("Button8", QStringLiteral("Print Report"), 635, 304);
    Button7 = button("Button7", QStringLiteral("Modify"), 512, 340);
    Button5 = button("Button5", QStringLiteral("Close"), 635, 340);
}

// ---- working routines ----------------------------------------------------------------

void TForm9::getstr(const std::string& a) { zor::getstr(CSV_STRS, a); }

void TForm9::SAVE_FORCE_CSV_FILE() { zor::SAVE_FORCE_CSV_FILE(model(), FORCE_DATA); }

// The grid laid out for the combinations in shown_: the heads in row 0, a row per
// combination, formatted as they are shown. A column is as wide as laid out, or wider
// when its head needs it in the font the platform has.
void TForm9::layOutGrid() {
    StringGrid1->setSource(kColumns, static_cast<int>(shown_.size()) + 1, [this](int col, int row) { return cell(row, col); });
    const QFontMetricsF metrics(StringGrid1->font());
    // A cell keeps a margin beside its text on either side; the grid line takes a pixel.
    const int padding = 2 * (StringGrid1->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, StringGrid1) + 1) + 1;
    for (int c = 0; c < kColumns; ++c) {
        const QString head = QString::fromLatin1(kHeads[c]);
        const int laidOut = c == 0 ? 35 : c == 1 ? 130 : kColumnWidth;
        const int text = static_cast<int>(std::ceil(metrics.horizontalAdvance(head)));
        StringGrid1->setColumnWidth(c, std::max(laidOut, text + padding));
    }
}

QString TForm9::cell(int row, int col) const {
    if (row == 0) return QString::fromLatin1(kHeads[col]);
    const zor::TFORCE& f = shown_[static_cast<std::size_t>(row) - 1];
    switch (col) {
        case 0: return qs(zor::Format("%D", {row}));
        case 1: return qs(f.COMB_NAME);
        case 2: return qs(zor::Format("%0.3F", {f.P}));
        case 3: return qs(zor::Format("%0.3F", {f.MX}));  // MX under "Myy", as the table always showed it
        case 4: return qs(zor::Format("%0.3F", {f.MY}));
        default: return qs(zor::loadFractionText(f, zor::numberSettings().decimalSeparator));
    }
}

void TForm9::UPDATE_FORCE_TABLE() {
    const zor::Model& m = model();
    Edit1->setText(qs(zor::Format("%D", {m.NFORCE})));
    shown_.assign(m.FORCE.begin() + 1, m.FORCE.begin() + 1 + std::max(m.NFORCE, 0));
    layOutGrid();
}

void TForm9::SHOW_FORCE_DATA() {
    if (model().NFORCE > 0) UPDATE_FORCE_TABLE();
}

// The group box describes the critical combination of the model, or is empty when there is none.
void TForm9::showCriticalComb() {
    const zor::Model& m = model();
    if (!m.hasCriticalComb()) {
        for (QLineEdit* e : {Edit2, Edit4, Edit3, Edit5, Edit6, Edit7}) e->clear();
        return;
    }
    const zor::TFORCE& f = m.FORCE[static_cast<std::size_t>(m.CRIT_COMB)];
    Edit2->setText(qs(zor::Format("%D", {m.CRIT_COMB})));
    Edit4->setText(qs(zor::Format("%s", {f.COMB_NAME})));
    Edit3->setText(qs(zor::Format("%0.3f", {f.LOAD_FRACTION})));
    Edit5->setText(qs(zor::Format("%0.3f", {f.P})));
    Edit6->setText(qs(zor::Format("%0.3f", {f.MX})));
    Edit7->setText(qs(zor::Format("%0.3f", {f.MY})));
}

void TForm9::followLoadCheck() {
    showCriticalComb();
    const zor::Model& m = model();
    if (m.hasCriticalComb()) return;
    for (std::size_t k = 0; k < shown_.size(); ++k) {
        const int i = static_cast<int>(k) + 1;
        if (shown_[k].LOAD_FRACTION != 0 && i <= m.NFORCE && m.FORCE[static_cast<std::size_t>(i)].LOAD_FRACTION == 0) {
            UPDATE_FORCE_TABLE();
            return;
        }
    }
}

// ---- event handlers ------------------------------------------------------------------

void TForm9::FormCreate() {
    shown_.clear();
    layOutGrid();
    FORCE_DATA.clear();
}

void TForm9::FormShow() {
    SHOW_FORCE_DATA();
    showCriticalComb();
}

void TForm9::FormDestroy() { FORCE_DATA.clear(); }

// A file of many combinations takes a while to read: it is read off the window thread, into
// a copy of the model and of the window's buffers, which replace them when done.
void TForm9::Button1Click() {
    if (!OpenDialog1.Execute()) return;
    const std::string file = zor::ui::localFileName(OpenDialog1.FileName);
    std::optional<std::vector<std::string>> lines;  // the file, once read
    zor::CsvFields fields = CSV_STRS;
    zor::ui::runOnModel(
        this, QStringLiteral("Importing the load combinations"),
        [&](zor::Model& m) {
            lines = zor::readTextLines(file);
            zor::LOAD_FORCE_CSV_FILE(m, *lines, fields);
        },
        [&] {
            if (lines) FORCE_DATA = std::move(*lines);
            CSV_STRS = fields;
        });
    UPDATE_FORCE_TABLE();
    showCriticalComb();
}

void TForm9::Button2Click() { Button3Click(); }

void TForm9::Button3Click() { SHOW_FORCE_DATA(); }

// Many combinations on a fine mesh take long: the check runs off the window thread.
void TForm9::Button4Click() {
    if (model().NFORCE < 1) return;
    zor::ui::runOnModel(this, QStringLiteral("Checking the member"), [](zor::Model& m) { zor::checkMember(m); });
    UPDATE_FORCE_TABLE();
    showCriticalComb();
    // Once the table shows them, the user learns which combinations were not checked.
    const std::string note = zor::noLoadNote(model());
    if (!note.empty()) zor::ui::showMessage(qs(note));
    zor::ui::tellIfMeshOutOfDate();
}

void TForm9::Button5Click() { Close(); }

void TForm9::Button6Click() {
    if (!SaveDialog1.Execute()) return;
    SAVE_FORCE_CSV_FILE();
    zor::writeTextLines(zor::ui::localFileName(SaveDialog1.FileName), FORCE_DATA);
}
