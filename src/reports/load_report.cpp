#include "reports/load_report.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "model/numbers.h"
#include "model/work_progress.h"
#include "reports/load_combinations.h"
#include "zor_version.h"

namespace zor {

namespace {

constexpr int COLUMN_PITCH = 4400;
constexpr int LINE_PITCH = 120;
constexpr int TOP_OFFSET = 1000;

void line(PageCanvas& canvas, long long x1, long long y1, long long x2, long long y2) {
    canvas.MoveTo(x1, y1);
    canvas.LineTo(x2, y2);
}

// A rectangle as four strokes.
void box(PageCanvas& canvas, long long x1, long long y1, long long x2, long long y2) {
    line(canvas, x1, y1, x2, y1);
    line(canvas, x2, y1, x2, y2);
    line(canvas, x2, y2, x1, y2);
    line(canvas, x1, y2, x1, y1);
}

// One group of five columns under the heads.
struct ColumnGroup {
    int left, right;
    int rules[4];  // x of the rules between the columns
    int heads[5];  // x of the heads
};
constexpr ColumnGroup GROUPS[] = {
    {425, 4725, {1269, 2113, 2957, 3801}, {487, 1331, 2175, 3019, 3863}},
    {4838, 9133, {5682, 6526, 7370, 8214}, {4900, 5744, 6588, 7433, 8277}},
    {9246, 13553, {10090, 10934, 11778, 12622}, {9308, 10152, 10996, 11840, 12685}},
};
// "Myy" stands over MX and "Mxx" over MY, as in the window's grid.
const char* const HEADS[] = {"LOAD COMB", "P(kN)", "Myy(kNm)", "Mxx(kNm)", "LoadFraction"};

// ---- the logo -------------------------------------------------------------------------
// An interaction diagram beside the name: "ZOR" in three-line letters, "SECTION" under a
// rule, all straight strokes. The diagram's curve takes the strokes the rest leaves of 225.

constexpr int LOGO_STROKES = 225;
constexpr int LOGO_LEFT = 525, LOGO_TOP = 509, LOGO_RIGHT = 2199, LOGO_BOTTOM = 772;

using Segment = std::array<double, 4>;  // x1, y1, x2, y2 in a letter's unit box

// Letters in a unit box (x right, y down), chamfered corners at 0.2.
const std::vector<Segment>& letter(char c) {
    static const std::vector<Segment> Z = {{0, 0, 1, 0}, {1, 0, 0, 1}, {0, 1, 1, 1}};
    static const std::vector<Segment> O = {{0.2, 0, 0.8, 0}, {0.8, 0, 1, 0.2}, {1, 0.2, 1, 0.8}, {1, 0.8, 0.8, 1},
                                           {0.8, 1, 0.2, 1}, {0.2, 1, 0, 0.8}, {0, 0.8, 0, 0.2}, {0, 0.2, 0.2, 0}};
    static const std::vector<Segment> R = {{0, 1, 0, 0},       {0, 0, 0.8, 0},     {0.8, 0, 1, 0.2},   {1, 0.2, 1, 0.35},
                                           {1, 0.35, 0.8, 0.55}, {0.8, 0.55, 0, 0.55}, {0.45, 0.55, 1, 1}};
    static const std::vector<Segment> S = {{1, 0, 0, 0}, {0, 0, 0, 0.5}, {0, 0.5, 1, 0.5}, {1, 0.5, 1, 1}, {1, 1, 0, 1}};
    static const std::vector<Segment> E = {{1, 0, 0, 0}, {0, 0, 0, 1}, {0, 1, 1, 1}, {0, 0.5, 0.8, 0.5}};
    static const std::vector<Segment> C = {{1, 0, 0, 0}, {0, 0, 0, 1}, {0, 1, 1, 1}};
    static const std::vector<Segment> T = {{0, 0, 1, 0}, {0.5, 0, 0.5, 1}};
    static const std::vector<Segment> I = {{0.5, 0, 0.5, 1}};
    static const std::vector<Segment> SQUARE_O = {{0, 0, 1, 0}, {1, 0, 1, 1}, {1, 1, 0, 1}, {0, 1, 0, 0}};
    static const std::vector<Segment> N = {{0, 1, 0, 0}, {0, 0, 1, 1}, {1, 1, 1, 0}};
    switch (c) {
        case 'Z': return Z;
        case 'R': return R;
        case 'S': return S;
        case 'E': return E;
        case 'C': return C;
        case 'T': return T;
        case 'I': return I;
        case 'o': return SQUARE_O;  // the small lettering's O
        case 'N': return N;
        default: return O;
    }
}

ChartPoint logoPoint(long double x, long double y) { return {Round(x), Round(y)}; }

// A word of letters w by h with gaps between them from (x, y); each letter drawn
// `copies` times, shifted by `shift` pixels down and to the right each time.
void word(std::vector<Stroke>& strokes, const std::string& letters, double x, double y, double w, double h, double gap,
          int copies, double shift) {
    for (char c : letters) {
        for (int k = 0; k < copies; ++k)
            for (const Segment& s : letter(c))
                strokes.push_back({logoPoint(x + s[0] * w + k * shift, y + s[1] * h + k * shift),
                                   logoPoint(x + s[2] * w + k * shift, y + s[3] * h + k * shift)});
        x += w + gap;
    }
}

std::vector<Stroke> makeLogo() {
    std::vector<Stroke> strokes;
    // The name.
    word(strokes, "ZOR", 830, LOGO_TOP, 150, 251, 57, 3, 6);
    strokes.push_back({{1440, 640}, {LOGO_RIGHT - 5, 640}});
    word(strokes, "SECTIoN", 1440, 672, 80, 100, 32.5, 1, 0);

    // The diagram: axes with eight ticks each, then the curve.
    strokes.push_back({{656, LOGO_TOP}, {656, LOGO_BOTTOM}});
    strokes.push_back({{LOGO_LEFT, 709}, {788, 709}});
    for (int i = 0; i < 8; ++i) {
        const long long y = 529 + 30LL * i;
        strokes.push_back({{650, y}, {656, y}});
        const long long x = 541 + 30LL * i + (i >= 4 ? 10 : 0);
        strokes.push_back({{x, 709}, {x, 715}});
    }
    // A closed curve, pointed at the squash load on top and at the tension load below,
    // widest at the balance point above P = 0; the right half down, the left half up.
    const int segments = LOGO_STROKES - static_cast<int>(strokes.size());
    const long double cx = 656, top = 515, balance = 640, bottom = 765, widest = 120;
    auto curve = [&](int i) {
        const long double f = static_cast<long double>(i) / segments;
        const long double y = top + (bottom - top) * (f <= 0.5L ? 2 * f : 2 - 2 * f);
        const long double M = y <= balance ? widest * (1 - std::pow((balance - y) / (balance - top), 2.2L))
                                           : widest * (1 - std::pow((y - balance) / (bottom - balance), 1.7L));
        return logoPoint(f <= 0.5L ? cx + M : cx - M, y);
    };
    for (int i = 0; i < segments; ++i) strokes.push_back({curve(i), curve(i + 1)});
    return strokes;
}

}  // namespace

std::string PadRight(int width, const std::string& text) {
    if (static_cast<long long>(text.size()) >= width) return text;
    return text + std::string(static_cast<std::size_t>(width) - text.size(), ' ');
}

void forceReportLines(const Model& m, std::vector<std::string>& FORCE_DATA) {
    FORCE_DATA.clear();
    planWork(m.NFORCE);
    for (int i = 1; i <= m.NFORCE; ++i) {
        const TFORCE& f = m.FORCE[static_cast<std::size_t>(i)];
        FORCE_DATA.push_back(PadRight(12, Format("COMB_%D", {i})) + PadRight(12, Format("%0.3F", {f.P})) +
                             PadRight(12, Format("%0.3F", {f.MX})) + PadRight(12, Format("%0.3F", {f.MY})) +
                             PadRight(12, loadFractionText(f, numberSettings().decimalSeparator)));
        workDone();
    }
}

int reportPageCount(int lines) { return lines <= 0 ? 0 : (lines + REPORT_LINES_PER_PAGE - 1) / REPORT_LINES_PER_PAGE; }

ReportLinePlace reportLinePlace(int k) {
    const int onPage = (k - 1) % REPORT_LINES_PER_PAGE;
    const int column = onPage / REPORT_LINES_PER_COLUMN;
    const int row = onPage % REPORT_LINES_PER_COLUMN + 1;
    return {(k - 1) / REPORT_LINES_PER_PAGE + 1,
            {500 + static_cast<long long>(column) * COLUMN_PITCH, TOP_OFFSET + 500 + static_cast<long long>(LINE_PITCH) * row}};
}

void PRINT_OUT_REPORT(PageCanvas& canvas, const std::vector<std::string>& FORCE_DATA) {
    canvas.state.brush.reset();
    canvas.state.font.size = 7;
    canvas.state.font.face = COURIER_NEW;
    const int lines = static_cast<int>(FORCE_DATA.size());
    const int pages = reportPageCount(lines);
    planWork(pages);
    for (int p = 1; p <= pages; ++p) {
        PRINT_PROGRAM_LOGO(canvas);
        PRINT_OUT_TABLE_GRID(canvas);
        for (int k = (p - 1) * REPORT_LINES_PER_PAGE + 1; k <= std::min(lines, p * REPORT_LINES_PER_PAGE); ++k) {
            const ReportLinePlace place = reportLinePlace(k);
            canvas.TextOut(place.at.x, place.at.y, FORCE_DATA[static_cast<std::size_t>(k - 1)]);
        }
        if (lines > REPORT_LINES_PER_PAGE * p) canvas.NewPage();
        workDone();
    }
}

void PRINT_OUT_TABLE_GRID(PageCanvas& canvas) {
    canvas.state.pen = ChartColour::Black;
    canvas.state.font.face = ARIAL;
    box(canvas, 262, 162, 13740, 9060);  // page frame
    box(canvas, 425, 324, 13553, 1212);  // title band
    for (int x : {2289, 11212, 12237}) line(canvas, x, 324, x, 1212);
    for (int y : {552, 779, 995}) line(canvas, 11212, y, 13553, y);
    for (const ColumnGroup& g : GROUPS) {
        box(canvas, g.left, 1355, g.right, 8912);
        for (int x : g.rules) line(canvas, x, 1355, x, 8912);
        line(canvas, g.left, 1535, g.right, 1535);
    }

    canvas.TextOut(514, 914, "SECTION ANLAYSIS");
    canvas.TextOut(514, 1081, "AND DESIGN");
    canvas.TextOut(11553, 404, "Date");
    canvas.TextOut(11459, 620, "Calc. by");
    canvas.TextOut(11341, 841, "Reviewed. by");
    canvas.TextOut(11346, 1040, "Checked. by");
    for (const ColumnGroup& g : GROUPS)
        for (int i = 0; i < 5; ++i) canvas.TextOut(g.heads[i], 1415, HEADS[i]);
    canvas.TextOut(12614, 9131, "ZOR SECTION V" ZOR_VERSION);
    canvas.TextOut(12822, 9291, "HK-COP-2013");

    canvas.state.pen = ChartColour::Black;
    canvas.state.font.face = COURIER_NEW;
}

void PRINT_PROGRAM_LOGO(PageCanvas& canvas) {
    for (const Stroke& s : programLogoStrokes()) {
        canvas.MoveTo(s.from.x, s.from.y);
        canvas.LineTo(s.to.x, s.to.y);
    }
}

const std::vector<Stroke>& programLogoStrokes() {
    static const std::vector<Stroke> strokes = makeLogo();
    return strokes;
}

}  // namespace zor
