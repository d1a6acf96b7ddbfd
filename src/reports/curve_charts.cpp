#include "reports/curve_charts.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "model/numbers.h"
#include "reports/curve_text.h"

namespace zor {

long double ChartScales::X(double v) const {
    return static_cast<long double>(area.x0) + area.margin() + (static_cast<long double>(v) - xlo) * sx;
}

long double ChartScales::Y(double v) const {
    return static_cast<long double>(area.y0) + area.H - area.margin() - (static_cast<long double>(v) - ylo) * sy;
}

namespace {

struct Range {
    double lo = 0, hi = 0;
    bool any = false;
};

Range rangeOf(const std::vector<double>& values, int first, int last) {
    Range r;
    for (int k = first; k <= last; ++k) {
        const double v = curveValue(values, k);
        r.lo = r.any ? std::min(r.lo, v) : v;
        r.hi = r.any ? std::max(r.hi, v) : v;
        r.any = true;
    }
    return r;
}

// 500 * ceil(larger absolute end / 500): an axis symmetric about 0.
double symmetricExtent(const Range& r) {
    return 500.0 * std::ceil(std::max(std::fabs(r.hi), std::fabs(r.lo)) / 500.0);
}

void setScales(ChartScales& c) {
    const int m = c.area.margin();
    c.drawable = c.xhi > c.xlo && c.yhi > c.ylo;
    if (!c.drawable) return;
    c.sx = (c.area.W - 2.0 * m) / (c.xhi - c.xlo);
    c.sy = (c.area.H - 2.0 * m) / (c.yhi - c.ylo);
    c.stepX = (c.xhi - c.xlo) / 8;
    c.stepY = (c.yhi - c.ylo) / 8;
}

// Positions far off the chart (an absurd load) are held at the pixel limit.
ChartPoint at(long double x, long double y) { return {RoundPixel(x), RoundPixel(y)}; }

ChartItem step(ChartItem::Kind kind, std::vector<ChartPoint> points, ChartColour pen = ChartColour::Black) {
    ChartItem item;
    item.kind = kind;
    item.pen = pen;
    item.points = std::move(points);
    return item;
}

// What sets the two charts apart.
struct ChartStyle {
    std::string title;
    int titleOffset = 0;        // from the chart's top-left corner
    std::string acrossCaption;  // centred under the plot area
    std::string cornerCaption;  // right-aligned above the plot area
    int cornerGap = 0;          // between the corner caption and the plot area
    std::string upCaption;      // turned 90 degrees, left of the plot area
    bool captionsOpaque = false;
    bool gridLabelsOpaque = false;
    int acrossLabelGap = 0;      // under the zero line
    std::string upLabelSuffix;   // after each up-axis label
    int upLabelGap = 0;          // between an up-axis label and the zero line
    int tickLength = 0;
};

struct ChartMarks {
    std::vector<std::pair<double, double>> all;  // grey circles at these values
    bool hasCritical = false;
    std::pair<double, double> critical;          // blue circle
};

// The surface a text covers: left and top inclusive, right and bottom exclusive.
struct TextBox {
    long long left = 0, top = 0, right = 0, bottom = 0;
    // Whether two texts on one line would run together: they overlap, or stand closer than
    // `gap` side by side.
    bool meets(const TextBox& o, long long gap) const {
        return left - gap < o.right && o.left < right + gap && top < o.bottom && o.top < bottom;
    }
};

// A text to write at `at` (its top-left corner), and the box it covers.
struct PlacedText {
    std::string text;
    ChartPoint at;
    TextBox box;
    bool opaque = false;
    bool shown = true;
};

class Planner {
public:
    Planner(const ChartArea& area, const MeasureText& measure)
        : a_(area), measure_(measure), gap_(measure(" ").width) {}

    std::vector<ChartItem> plan(const ChartScales& c, const ChartStyle& style, const std::vector<double>& across,
                                const std::vector<double>& up, int first, int last, const ChartMarks& marks) {
        const int S = a_.S;
        const int m = a_.margin();
        ChartItem frame = step(ChartItem::Rectangle, {{a_.x0, a_.y0}, {a_.x0 + a_.W, a_.y0 + a_.H}});
        frame.brush = ChartColour::White;
        add(std::move(frame));

        const PlacedText title = place(style.title, a_.x0 + style.titleOffset, a_.y0 + style.titleOffset, style.captionsOpaque);
        TextExtent e = measure_(style.acrossCaption);
        PlacedText acrossCaption = place(style.acrossCaption, a_.x0 + Round(a_.W / 2.0L) - e.width / 2,
                                         a_.y0 + a_.H - m + e.height, style.captionsOpaque);
        e = measure_(style.cornerCaption);
        const PlacedText cornerCaption = place(style.cornerCaption, a_.x0 + a_.W - m - e.width,
                                               a_.y0 + m - e.height - style.cornerGap, style.captionsOpaque);
        e = measure_(style.upCaption);
        // Turned a quarter counter-clockwise about its lower-left corner: th wide, tw high.
        const ChartPoint corner = at(a_.x0 + m - e.height - 20 * S, a_.y0 + Round(a_.H / 2.0L) + e.width / 2);
        PlacedText upCaption{style.upCaption, corner, {corner.x, corner.y - e.width, corner.x + e.height, corner.y}};

        std::vector<PlacedText> acrossLabels, upLabels;
        if (c.drawable) {
            for (int i = 0; i <= 8; ++i) {
                const double v = c.xlo + i * c.stepX;
                const std::string label = Format("%0.0F", {v});
                e = measure_(label);
                acrossLabels.push_back(place(label, at(c.X(v) - e.width / 2, c.Y(0) + style.acrossLabelGap), style.gridLabelsOpaque));
            }
            for (int j = 0; j <= 8; ++j) {
                const double v = c.ylo + j * c.stepY;
                const std::string label = Format("%0.0F", {v}) + style.upLabelSuffix;
                e = measure_(label);
                upLabels.push_back(place(label, at(c.X(0) - e.width - style.upLabelGap, c.Y(v) - e.height / 2),
                                         style.gridLabelsOpaque));
            }
            layOutLabels(c, acrossLabels, upLabels, {&title, &cornerCaption}, acrossCaption, upCaption);
        }

        text(title);
        text(acrossCaption);
        text(cornerCaption);
        ChartItem turned = step(ChartItem::RotatedText, {upCaption.at});
        turned.angle = 90;
        turned.text = style.upCaption;
        add(std::move(turned));

        if (!c.drawable) {
            e = measure_(NO_CURVE_NOTE);
            text(place(NO_CURVE_NOTE, a_.x0 + Round(a_.W / 2.0L) - e.width / 2,
                       a_.y0 + Round(a_.H / 2.0L) - e.height / 2, false));
            return std::move(items_);
        }

        // Grid lines with their labels: under the horizontal zero line, left of the vertical one.
        for (int i = 0; i <= 8; ++i) {
            const double v = c.xlo + i * c.stepX;
            line(at(c.X(v), a_.y0 + m), at(c.X(v), a_.y0 + a_.H - m), ChartColour::Grey, true);
            if (acrossLabels[static_cast<std::size_t>(i)].shown) text(acrossLabels[static_cast<std::size_t>(i)]);
        }
        for (int j = 0; j <= 8; ++j) {
            const double v = c.ylo + j * c.stepY;
            line(at(a_.x0 + m, c.Y(v)), at(a_.x0 + a_.W - m, c.Y(v)), ChartColour::Grey, true);
            if (upLabels[static_cast<std::size_t>(j)].shown) text(upLabels[static_cast<std::size_t>(j)]);
        }
        // Minor ticks: five to a grid step, outside the zero lines.
        for (int k = 0; k <= 40; ++k) {
            const double v = c.ylo + k * c.stepY / 5;
            line(at(c.X(0), c.Y(v)), at(c.X(0) - style.tickLength, c.Y(v)), ChartColour::Blue, true);
        }
        for (int k = 0; k <= 40; ++k) {
            const double v = c.xlo + k * c.stepX / 5;
            line(at(c.X(v), c.Y(0)), at(c.X(v), c.Y(0) + style.tickLength), ChartColour::Blue, true);
        }
        line(at(c.X(0), a_.y0 + m), at(c.X(0), a_.y0 + a_.H - m), ChartColour::Black, false);
        line(at(a_.x0 + m, c.Y(0)), at(a_.x0 + a_.W - m, c.Y(0)), ChartColour::Black, false);

        ChartItem curve = step(ChartItem::Polyline, {}, ChartColour::Red);
        for (int k = first; k <= last; ++k) curve.points.push_back(at(c.X(curveValue(across, k)), c.Y(curveValue(up, k))));
        add(std::move(curve));

        // Load combinations, unclipped.
        const long double r = 4 * S;
        auto circle = [&](const std::pair<double, double>& v, ChartColour pen) {
            const long double x = c.X(v.first), y = c.Y(v.second);
            add(step(ChartItem::Circle, {at(x - r, y - r), at(x + r, y + r)}, pen));
        };
        for (const auto& v : marks.all) circle(v, ChartColour::Grey);
        if (marks.hasCritical) circle(marks.critical, ChartColour::Blue);
        return std::move(items_);
    }

private:
    // Keeps every tick label clear of the others and of the captions. Labels too wide (or
    // too high) for their grid step are thinned out evenly along their axis, the zero line's
    // kept. The caption under the plot area moves down below the across labels it would
    // meet, and the turned caption left of them, where the chart has room; a label that
    // still meets a caption goes, and so does an up label that meets an across label (near
    // the origin, where the two rows cross).
    void layOutLabels(const ChartScales& c, std::vector<PlacedText>& acrossLabels, std::vector<PlacedText>& upLabels,
                      std::initializer_list<const PlacedText*> fixedCaptions, PlacedText& acrossCaption,
                      PlacedText& upCaption) const {
        thinOut(acrossLabels, zeroIndex(c.xlo, c.stepX));
        thinOut(upLabels, zeroIndex(c.ylo, c.stepY));
        long long below = acrossCaption.box.top, leftOf = upCaption.box.right;
        for (const PlacedText& l : acrossLabels) {
            if (!l.shown) continue;
            if (l.box.meets(acrossCaption.box, gap_)) below = std::max(below, l.box.bottom);
            if (l.box.meets(upCaption.box, gap_)) leftOf = std::min(leftOf, l.box.left - gap_);
        }
        if (acrossCaption.box.bottom + (below - acrossCaption.box.top) <= a_.y0 + a_.H - 1)
            moveBy(acrossCaption, 0, below - acrossCaption.box.top);
        if (upCaption.box.left - (upCaption.box.right - leftOf) > a_.x0) moveBy(upCaption, leftOf - upCaption.box.right, 0);

        std::vector<const PlacedText*> captions(fixedCaptions);
        captions.push_back(&acrossCaption);
        captions.push_back(&upCaption);
        auto meetsAny = [&](const PlacedText& l, const std::vector<PlacedText>& others) {
            return std::any_of(others.begin(), others.end(), [&](const PlacedText& o) { return o.shown && l.box.meets(o.box, gap_); });
        };
        for (PlacedText& l : acrossLabels)
            for (const PlacedText* caption : captions) l.shown = l.shown && !l.box.meets(caption->box, gap_);
        for (PlacedText& l : upLabels) {
            for (const PlacedText* caption : captions) l.shown = l.shown && !l.box.meets(caption->box, gap_);
            l.shown = l.shown && !meetsAny(l, acrossLabels);
        }
    }

    // The grid line of value 0 (0 to 8), or 0 when no line is at 0.
    static int zeroIndex(double lo, double stepSize) {
        for (int i = 0; i <= 8; ++i)
            if (std::fabs(lo + i * stepSize) <= 1e-9 * 8 * stepSize) return i;
        return 0;
    }

    // Shows every k-th label counted from the anchor's, k the least of 1, 2, 4 and 8 that
    // keeps each shown label clear of the next; at worst the anchor's alone.
    void thinOut(std::vector<PlacedText>& labels, int anchor) const {
        for (int k = 1;; k *= 2) {
            for (int i = 0; i < static_cast<int>(labels.size()); ++i)
                labels[static_cast<std::size_t>(i)].shown = (i - anchor) % k == 0;
            if (k > 8) return;
            const PlacedText* previous = nullptr;
            bool clear = true;
            for (const PlacedText& l : labels) {
                if (!l.shown) continue;
                clear = clear && !(previous && previous->box.meets(l.box, gap_));
                previous = &l;
            }
            if (clear) return;
        }
    }

    static void moveBy(PlacedText& t, long long dx, long long dy) {
        t.at = {t.at.x + dx, t.at.y + dy};
        t.box = {t.box.left + dx, t.box.top + dy, t.box.right + dx, t.box.bottom + dy};
    }

    // A text with its top-left corner at p; the blanks at the end of a text on a clear
    // background cover nothing.
    PlacedText place(const std::string& s, ChartPoint p, bool opaque) const {
        const TextExtent e = measure_(s);
        const std::string inked = opaque ? s : s.substr(0, s.find_last_not_of(' ') + 1);
        const long long width = inked.size() == s.size() ? e.width : measure_(inked).width;
        return PlacedText{s, p, {p.x, p.y, p.x + width, p.y + e.height}, opaque};
    }
    PlacedText place(const std::string& s, long double x, long double y, bool opaque) const { return place(s, at(x, y), opaque); }

    void add(ChartItem item) { items_.push_back(std::move(item)); }
    void line(ChartPoint p, ChartPoint q, ChartColour pen, bool dotted) {
        ChartItem l = step(ChartItem::Line, {p, q}, pen);
        l.dotted = dotted;
        add(std::move(l));
    }
    void text(const PlacedText& placed) {
        ChartItem t = step(ChartItem::Text, {placed.at});
        t.opaque = placed.opaque;
        t.text = placed.text;
        add(std::move(t));
    }

    ChartArea a_;
    const MeasureText& measure_;
    long long gap_;  // a blank's width: labels side by side stand at least this far apart
    std::vector<ChartItem> items_;
};

// The marks of the load combinations, each placed by where(force).
template <typename Where>
ChartMarks loadMarks(const Model& m, const LoadMarks& wanted, Where where) {
    ChartMarks marks;
    if (wanted.all && m.NFORCE > 0)
        for (int i = 1; i <= m.NFORCE; ++i) marks.all.push_back(where(m.FORCE[static_cast<std::size_t>(i)]));
    if (wanted.critical && m.hasCriticalComb()) {
        marks.hasCritical = true;
        marks.critical = where(m.FORCE[static_cast<std::size_t>(m.CRIT_COMB)]);
    }
    return marks;
}

}  // namespace

ChartScales pmChartScales(const Model& m, const ChartArea& area) {
    ChartScales c;
    c.area = area;
    const int last = 2 * m.NPM + 2;
    const Range M = rangeOf(m.PM_M, 1, last);
    const Range P = rangeOf(m.PM_P, 1, last);
    if (!M.any) return c;
    const double Mext = symmetricExtent(M);
    c.xlo = -Mext;
    c.xhi = Mext;
    c.ylo = 1000.0 * std::floor(P.lo / 1000.0);
    c.yhi = 1000.0 * std::ceil(P.hi / 1000.0);
    setScales(c);
    return c;
}

ChartScales mmChartScales(const Model& m, const ChartArea& area) {
    ChartScales c;
    c.area = area;
    const Range X = rangeOf(m.MM_X, 0, m.NMM);
    const Range Y = rangeOf(m.MM_Y, 0, m.NMM);
    if (!X.any) return c;
    c.xhi = symmetricExtent(X);
    c.xlo = -c.xhi;
    c.yhi = symmetricExtent(Y);
    c.ylo = -c.yhi;
    setScales(c);
    return c;
}

std::vector<ChartItem> planPmChart(const Model& m, const ChartArea& area, double SANG, const LoadMarks& marks,
                                   const MeasureText& measure) {
    const int S = area.S;
    ChartStyle style;
    style.title = "P-M Curve [HK-COP-2013]";
    style.titleOffset = 10 * S;
    style.acrossCaption = "Moment[kNm]";
    style.cornerCaption = Format("Moment angle = %0.0F", {SANG});
    style.cornerGap = 5 * S;
    style.upCaption = "Axial Force[kN]";
    style.captionsOpaque = false;
    style.gridLabelsOpaque = true;
    style.acrossLabelGap = 5 * S;
    style.upLabelGap = 5 * S;
    style.tickLength = 5 * S;

    // A combination is placed at its moment along the curve's direction and at its axial
    // force with compression up (stored with compression negative).
    const long double turn = (90.0L - SANG) * std::numbers::pi_v<long double> / 180.0L;
    const long double c = std::cos(turn), s = std::sin(turn);
    auto where = [&](const TFORCE& f) {
        const long double R = std::sqrt(static_cast<long double>(f.MX) * f.MX + static_cast<long double>(f.MY) * f.MY);
        const long double ux = R == 0 ? 0 : f.MX / R, uy = R == 0 ? 0 : f.MY / R;
        return std::pair<double, double>{static_cast<double>((ux * c + uy * s) * R), -f.P};
    };
    return Planner(area, measure)
        .plan(pmChartScales(m, area), style, m.PM_M, m.PM_P, 1, 2 * m.NPM + 2, loadMarks(m, marks, where));
}

std::vector<ChartItem> planMmChart(const Model& m, const ChartArea& area, double axialForce, const LoadMarks& marks,
                                   const MeasureText& measure) {
    ChartStyle style;
    // Title, corner gap, label gaps and ticks keep their screen sizes on paper.
    style.title = "Myy-Mzz Curve [HK-COP-2013]";
    style.titleOffset = 10;
    style.acrossCaption = "Moment Myy[kNm]";
    style.cornerCaption = Format("Axial Load = %0.2F kN", {axialForce});
    style.cornerGap = 5;
    style.upCaption = "Moment Mzz[kNm]";
    style.captionsOpaque = true;
    style.gridLabelsOpaque = false;
    style.acrossLabelGap = 5;
    style.upLabelSuffix = "  ";
    style.upLabelGap = 0;
    style.tickLength = 5;
    auto where = [](const TFORCE& f) { return std::pair<double, double>{f.MX, f.MY}; };
    return Planner(area, measure)
        .plan(mmChartScales(m, area), style, m.MM_X, m.MM_Y, 0, m.NMM, loadMarks(m, marks, where));
}

}  // namespace zor
