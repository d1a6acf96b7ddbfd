#include "builders/typical_section.h"

#include <cmath>

#include "builders/dimension_checks.h"
#include "builders/outline_shapes.h"
#include "model/platform_error.h"

namespace zor {

namespace {

using In = TypicalSectionInput;
using Row = DimensionRow<In>;

constexpr Row kRectangle[] = {{"Section Dim B", &In::B, "800"}, {"Section Dim H", &In::H, "1000"}};
// The second edit keeps a value but stays hidden: a circle has one dimension.
constexpr Row kCircle[] = {{"Section Dia D(mm)", &In::D, "800"}, {"", &In::H, "1000"}};
constexpr Row kFlanged[] = {{"Overall depth(D)", &In::D, "1000"},
                            {"Flange width(W)", &In::W, "1000"},
                            {"Flange thickness(T)", &In::T, "200"},
                            {"Web thickness(t)", &In::t, "200"}};
constexpr Row kTaper[] = {
    {"Depth(D)", &In::D, "1000"}, {"Top width(Wt)", &In::Wt, "600"}, {"Bottom thickness(Wb)", &In::Wb, "400"}};
constexpr Row kEllipse[] = {{"Depth(D)", &In::D, "1000"}, {"Width(W)", &In::W, "600"}};
constexpr Row kGeneralI[] = {{"Overall depth(D)", &In::D, "2000"},     {"Flange width Top(Wt)", &In::Wt, "1200"},
                             {"Flange width Bot(Wb)", &In::Wb, "1600"}, {"Flange thick Top(Tt)", &In::Tt, "200"},
                             {"Flange thick Bot(Tb)", &In::Tb, "200"},  {"Web thick(t)", &In::t, "200"}};
constexpr Row kTaperFlanged[] = {{"Overall depth(D)", &In::D, "1000"},
                                 {"Flange width(W)", &In::W, "1000"},
                                 {"Flange thick(T)", &In::T, "200"},
                                 {"Web thick Top(tt)", &In::tt, "400"},
                                 {"Web thick Bot(tb)", &In::tb, "300"}};
constexpr Row kTaperI[] = {{"Overall depth(D)", &In::D, "1000"},     {"Flange width Top(Wt)", &In::Wt, "1000"},
                           {"Flange width Bot(Wb)", &In::Wb, "800"},  {"Flange thick Top(Tt)", &In::Tt, "200"},
                           {"Flange thick Bot(Tb)", &In::Tb, "150"},  {"Web thick Top(tt)", &In::tt, "300"},
                           {"Web thick Bot(tb)", &In::tb, "250"}};
constexpr Row kRectoCircular[] = {{"Depth(D)", &In::D, "1200"}, {"Width(W)", &In::W, "600"}};
constexpr Row kRectoEllipse[] = {{"Depth(D)", &In::D, "1600"},
                                 {"Depth flat(d)", &In::d, "1400"},
                                 {"Width(W)", &In::W, "1000"},
                                 {"Width flat(w)", &In::w, "800"}};

// Shape 7: a trapezium, Wb wide at the bottom and Wt at the top, with the mid-points of
// the bottom, the top and the sloping sides.
void writeTaper(TPOLYSHAPE& p, long double D, long double Wt, long double Wb) {
    writeVertices(p, {{-Wb / 2, -D / 2},
                      {0, -D / 2},
                      {Wb / 2, -D / 2},
                      {(Wt + Wb) / 4, 0},
                      {Wt / 2, D / 2},
                      {0, D / 2},
                      {-Wt / 2, D / 2},
                      {-(Wt + Wb) / 4, 0}});
}

// Shape 13: two half circles of radius r about (0, -D/2 + W/2) and (0, D/2 - W/2), each
// of `perArc` vertices `step` degrees apart; the straight sides are implied edges.
void writeRectoCircular(TPOLYSHAPE& p, int perArc, double step, long double r, long double D, long double W) {
    beginOutline(p, 2 * perArc);
    writeArc(p, 0, perArc, 0, -D / 2 + W / 2, r, r, 180, step);
    writeArc(p, perArc, perArc, 0, D / 2 - W / 2, r, r, 0, step);
}

// Shape 14: four quarter ellipses with semi-axes a, b about the corner centres
// (+-w/2, +-d/2), counter-clockwise from the lower left, each of `perArc` vertices.
void writeRectoEllipse(TPOLYSHAPE& p, int perArc, double step, long double a, long double b, long double w,
                       long double d) {
    beginOutline(p, 4 * perArc);
    writeArc(p, 0, perArc, -w / 2, -d / 2, a, b, 180, step);
    writeArc(p, perArc, perArc, w / 2, -d / 2, a, b, 270, step);
    writeArc(p, 2 * perArc, perArc, w / 2, d / 2, a, b, 0, step);
    writeArc(p, 3 * perArc, perArc, -w / 2, d / 2, a, b, 90, step);
}

// Sizes the bar list for a count worked out in whole numbers; more bars than a model holds
// are refused before the list is allocated.
void sizeBars(Model& m, long long count) {
    checkListCount(count, "rebars");
    m.NBAR = static_cast<int>(count);
    sizeSlots(m.BAR, m.NBAR);
}

// Writes bar i (1-based); RS and RE are left as they are.
void setBar(Model& m, int i, long double x, long double y, long double db) {
    TBAR& b = m.BAR[static_cast<std::size_t>(i)];
    b.X = toDouble(x);
    b.Y = toDouble(y);
    b.DB = toDouble(db);
}

void centreAtOrigin(Model& m) {
    m.POLY.CX = 0.0;
    m.POLY.CY = 0.0;
    m.CENX = 0.0;
    m.CENY = 0.0;
}

}  // namespace

std::span<const DimensionRow<TypicalSectionInput>> typicalDimensionRows(int shape) {
    switch (shape) {
        case 0:
        case 1: return kRectangle;
        case 2: return kCircle;
        case 3:
        case 4:
        case 5:
        case 6: return kFlanged;
        case 7: return kTaper;
        case 8: return kEllipse;
        case 9: return kGeneralI;
        case 10:
        case 11: return kTaperFlanged;
        case 12: return kTaperI;
        case 13: return kRectoCircular;
        case 14: return kRectoEllipse;
        default: return {};
    }
}

TypicalSectionInput typicalSectionDefaults(int shape) {
    TypicalSectionInput in;
    in.shape = shape;
    applyDefaultDimensions(in, typicalDimensionRows(shape));
    if (shape == 2) in.N1 = 12;
    return in;
}

void checkBarCounts(int KSEC, const TypicalSectionInput& in) {
    bool negative = false;
    if (KSEC >= 0 && KSEC <= 2) negative = in.R1 < 0 || in.N1 < 0;
    if (KSEC == 0 || KSEC == 1) negative = negative || in.R2 < 0 || in.N2 < 0 || in.N3 < 0;
    if (negative) throw PlatformError("The rows and numbers of bars must not be negative");
}

void checkBarDiameters(int KSEC, const TypicalSectionInput& in) {
    if (KSEC >= 0 && KSEC <= 2) checkBarDiameter(in.DB1);
    if (KSEC == 0 || KSEC == 1) {
        checkBarDiameter(in.DB2);
        checkBarDiameter(in.DB3);
    }
    if (KSEC >= 3) checkBarDiameter(in.DBT);
}

namespace {

// The rules of shape KSEC's outline.
void checkOutline(int KSEC, const DimensionCheck<In>& c) {
    switch (KSEC) {
        case 0:
        case 1:
            c.positive(&In::B);
            c.positive(&In::H);
            break;
        case 2: c.positive(&In::D); break;
        case 3: checkISection(c); break;
        case 4: checkTSection(c); break;
        case 5: checkChannel(c); break;
        case 6: checkAngle(c); break;
        case 7:
            for (auto a : {&In::D, &In::Wt, &In::Wb}) c.positive(a);
            break;
        case 8:
            c.positive(&In::D);
            c.positive(&In::W);
            break;
        case 9: checkGeneralI(c); break;
        case 10:
        case 11:  // a tapered web, tb wide at its lower end and tt at its upper end
            for (auto a : {&In::D, &In::W, &In::T, &In::tt, &In::tb}) c.positive(a);
            c.lessThan(&In::T, &In::D);
            if (KSEC == 11) {
                c.lessThan(&In::tb, &In::W);
                c.lessThan(&In::tt, &In::W);
            }
            break;
        case 12:
            for (auto a : {&In::D, &In::Wt, &In::Wb, &In::Tt, &In::Tb, &In::tt, &In::tb}) c.positive(a);
            c.sumLessThan(&In::Tt, &In::Tb, &In::D);
            break;
        case 13:  // the two half circles of diameter W, joined by straight sides D - W long
            c.positive(&In::D);
            c.positive(&In::W);
            c.notGreaterThan(&In::W, &In::D);
            break;
        case 14:  // elliptic corners (W - w)/2 by (D - d)/2 between the flat sides
            c.positive(&In::D);
            c.positive(&In::W);
            c.notNegative(&In::d);
            c.notNegative(&In::w);
            c.notGreaterThan(&In::d, &In::D);
            c.notGreaterThan(&In::w, &In::W);
            break;
        default: break;
    }
}

}  // namespace

void checkTypicalDimensions(int KSEC, const TypicalSectionInput& in) {
    checkOutline(KSEC, DimensionCheck<In>(in, typicalDimensionRows(KSEC)));
    // The bar layout polygon is the same shape with every width, depth and thickness 2*d1
    // smaller (the flat lengths of shape 14 stay, as FORM_REBAR_SECTION writes it).
    TypicalSectionInput layout = in;
    for (const Row& row : typicalDimensionRows(KSEC))
        if (row.value != &In::d && row.value != &In::w) layout.*row.value -= 2 * in.d1;
    checkOutline(KSEC, DimensionCheck<In>(layout, typicalDimensionRows(KSEC),
                                          namedDimension(COVER_LABEL, in.d1) +
                                              " does not fit this section: the bar layout, this far inside the "
                                              "outline, would cross itself or enclose nothing"));
}

void FORM_FIBER_RECT_COL(Model& m, const TypicalSectionInput& in) {
    checkBarCounts(0, in);
    checkBarDiameters(0, in);
    writeRectangle(m.POLY, in.B, in.H, true);
    centreAtOrigin(m);

    const long double B = in.B, H = in.H, d1 = in.d1, SP = in.SP;
    sizeBars(m, 2LL * in.R1 * in.N1 + 2LL * in.R2 * in.N2 + 4);
    int k = 0;
    // Top and bottom faces: N1 bars strictly between the corners, rows stepping inward.
    for (int i = 1; i <= in.R1; ++i) {
        for (int j = 1; j <= in.N1; ++j) {
            const long double x = -B / 2 + d1 + j * (B - 2 * d1) / (in.N1 + 1);
            setBar(m, ++k, x, H / 2 - d1 - (i - 1) * SP, in.DB1);
            setBar(m, ++k, x, -H / 2 + d1 + (i - 1) * SP, in.DB1);
        }
    }
    // Left face from the top down, right face from the bottom up.
    for (int i = 1; i <= in.R2; ++i) {
        for (int j = 1; j <= in.N2; ++j) {
            const long double s = j * (H - 2 * d1) / (in.N2 + 1);
            setBar(m, ++k, -B / 2 + d1 + (i - 1) * SP, H / 2 - d1 - s, in.DB2);
            setBar(m, ++k, B / 2 - d1 - (i - 1) * SP, -H / 2 + d1 + s, in.DB2);
        }
    }
    // One corner bar with the area of N3 bars.
    const long double corner = std::sqrt(static_cast<long double>(in.N3)) * in.DB3;
    setBar(m, ++k, -B / 2 + d1, -H / 2 + d1, corner);
    setBar(m, ++k, B / 2 - d1, -H / 2 + d1, corner);
    setBar(m, ++k, B / 2 - d1, H / 2 - d1, corner);
    setBar(m, ++k, -B / 2 + d1, H / 2 - d1, corner);
}

void FORM_FIBER_RECT_BEAM(Model& m, const TypicalSectionInput& in) {
    checkBarCounts(1, in);
    checkBarDiameters(1, in);
    writeRectangle(m.POLY, in.B, in.H, true);
    centreAtOrigin(m);

    const long double B = in.B, H = in.H, d1 = in.d1, SP = in.SP;
    sizeBars(m, 1LL * in.R1 * in.N1 + 1LL * in.R2 * in.N2 + 2LL * in.N3);
    // Bar j of n across the row from corner to corner; a lone bar has no spacing and
    // goes to the middle of its row.
    auto rowX = [&](int j, int n) -> long double {
        if (n == 1) return -B / 2 + d1 + (B - 2 * d1) / 2;
        return -B / 2 + d1 + (j - 1) * (B - 2 * d1) / (n - 1);
    };
    int k = 0;
    for (int i = 1; i <= in.R1; ++i)  // along y = -H/2, further rows upward
        for (int j = 1; j <= in.N1; ++j) setBar(m, ++k, rowX(j, in.N1), -H / 2 + d1 + (i - 1) * SP, in.DB1);
    for (int i = 1; i <= in.R2; ++i)  // along y = +H/2, further rows downward
        for (int j = 1; j <= in.N2; ++j) setBar(m, ++k, rowX(j, in.N2), H / 2 - d1 - (i - 1) * SP, in.DB2);
    for (int j = 1; j <= in.N3; ++j) {
        const long double y = -H / 2 + d1 + j * (H - 2 * d1) / (in.N3 + 1);
        setBar(m, ++k, -B / 2 + d1, y, in.DB3);
        setBar(m, ++k, B / 2 - d1, y, in.DB3);
    }
}

void FORM_FIBER_CIRCLE(Model& m, const TypicalSectionInput& in) {
    checkBarCounts(2, in);
    checkBarDiameters(2, in);
    sizeBars(m, 1LL * in.R1 * in.N1);
    // 24 vertices from 15 to 360 degrees, whatever "Circle Section Mesh Num" holds.
    const long double r = static_cast<long double>(in.D) / 2;
    beginOutline(m.POLY, 24);
    writeArc(m.POLY, 0, 24, 0, 0, r, r, 15, 15);
    centreAtOrigin(m);

    // By angle first, from the outer ring inward at each angle.
    constexpr long double PI_L = 3.141592653589793238462643383279502884L;
    int k = 0;
    for (int j = 1; j <= in.N1; ++j) {
        const double b = toDouble(360.0L / in.N1 * j);
        const long double rad = b * (PI_L / 180.0L);
        for (int ring = 1; ring <= in.R1; ++ring) {
            const long double rho = (in.D - 2.0L * in.d1 - 2.0L * (ring - 1) * in.SP) / 2;
            setBar(m, ++k, rho * std::cos(rad), rho * std::sin(rad), in.DB1);
        }
    }
}

void FORM_FIBER_SECTION(Model& m, int KSEC, const TypicalSectionInput& in) {
    TPOLYSHAPE& p = m.POLY;
    switch (KSEC) {
        case 3: writeTaperI(p, in.D, in.W, in.W, in.T, in.T, in.T, in.T); break;  // the web is T thick too
        case 4: writeTaperT(p, in.D, in.W, in.T, in.t, in.t); break;
        case 5: writeChannel(p, in.D, in.W, in.T, in.t); break;
        case 6: writeTaperAngle(p, in.D, in.W, in.T, in.t, in.t); break;
        case 7: writeTaper(p, in.D, in.Wt, in.Wb); break;
        case 8: writeRing(p, 24, in.W / 2.0L, in.D / 2.0L); break;
        case 9: writeTaperI(p, in.D, in.Wt, in.Wb, in.Tt, in.Tb, in.t, in.t); break;
        case 10: writeTaperT(p, in.D, in.W, in.T, in.tt, in.tb); break;
        case 11: writeTaperAngle(p, in.D, in.W, in.T, in.tt, in.tb); break;
        case 12: writeTaperI(p, in.D, in.Wt, in.Wb, in.Tt, in.Tb, in.tt, in.tb); break;
        case 13: writeRectoCircular(p, 13, 15, in.W / 2.0L, in.D, in.W); break;
        case 14:
            writeRectoEllipse(p, 7, 15, (in.W - static_cast<long double>(in.w)) / 2,
                              (in.D - static_cast<long double>(in.d)) / 2, in.w, in.d);
            break;
        default: break;
    }
    CALC_POLY_CENTER_POINT(m);
}

void FORM_REBAR_SECTION(Model& m, int KSEC, const TypicalSectionInput& in) {
    TPOLYSHAPE& p = m.REBARPOLY;
    const long double d1 = in.d1;
    // The straight-sided shapes keep their outline with every width, depth and thickness
    // 2*d1 smaller: each face moves in by d1, and the sloping sides keep their y.
    const long double c = 2 * d1;
    switch (KSEC) {
        case 0:
        case 1: writeRectangle(p, in.B - c, in.H - c, false); break;
        case 2: writeRing(p, 12, in.D / 2 - d1, in.D / 2 - d1); break;
        case 3: writeTaperI(p, in.D - c, in.W - c, in.W - c, in.T - c, in.T - c, in.T - c, in.T - c); break;
        case 4: writeTaperT(p, in.D - c, in.W - c, in.T - c, in.t - c, in.t - c); break;
        case 5: writeChannel(p, in.D - c, in.W - c, in.T - c, in.t - c); break;
        case 6: writeTaperAngle(p, in.D - c, in.W - c, in.T - c, in.t - c, in.t - c); break;
        case 7: writeTaper(p, in.D - c, in.Wt - c, in.Wb - c); break;
        case 8: writeRing(p, 12, in.W / 2 - d1, in.D / 2 - d1); break;
        case 9: writeTaperI(p, in.D - c, in.Wt - c, in.Wb - c, in.Tt - c, in.Tb - c, in.t - c, in.t - c); break;
        case 10: writeTaperT(p, in.D - c, in.W - c, in.T - c, in.tt - c, in.tb - c); break;
        case 11: writeTaperAngle(p, in.D - c, in.W - c, in.T - c, in.tt - c, in.tb - c); break;
        case 12: writeTaperI(p, in.D - c, in.Wt - c, in.Wb - c, in.Tt - c, in.Tb - c, in.tt - c, in.tb - c); break;
        case 13: writeRectoCircular(p, 7, 30, in.W / 2 - d1, in.D, in.W); break;
        case 14:
            writeRectoEllipse(p, 5, 22.5, (in.W - static_cast<long double>(in.w)) / 2 - d1,
                              (in.D - static_cast<long double>(in.d)) / 2 - d1, in.w, in.d);
            break;
        default: break;
    }
}

void FORM_REBAR_POINT(Model& m, int KSEC, double DBT) {
    if (KSEC < 3) return;
    checkBarDiameter(DBT);
    sizeBars(m, m.REBARPOLY.NPOINT);
    for (int i = 0; i < m.REBARPOLY.NPOINT; ++i) {
        const TPOS& v = m.REBARPOLY.PT[static_cast<std::size_t>(i)];
        setBar(m, i + 1, v.X, v.Y, DBT);
    }
}

void buildTypicalSection(Model& m, const TypicalSectionInput& in) {
    checkTypicalDimensions(in.shape, in);
    checkBarCounts(in.shape, in);
    checkBarDiameters(in.shape, in);
    CLEAR_MODEL(m);
    switch (in.shape) {
        case 0: FORM_FIBER_RECT_COL(m, in); break;
        case 1: FORM_FIBER_RECT_BEAM(m, in); break;
        case 2: FORM_FIBER_CIRCLE(m, in); break;
        default: FORM_FIBER_SECTION(m, in.shape, in); break;
    }
    FORM_REBAR_SECTION(m, in.shape, in);
    if (in.shape >= 3) FORM_REBAR_POINT(m, in.shape, in.DBT);
}

}  // namespace zor
