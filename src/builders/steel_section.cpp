#include "builders/steel_section.h"

#include "builders/dimension_checks.h"
#include "builders/outline_shapes.h"

namespace zor {

namespace {

using In = SteelSectionInput;
using Row = DimensionRow<In>;

constexpr Row kRectangle[] = {{"Section Dim B", &In::B, "1000"}, {"Section Dim H", &In::H, "1000"}};
constexpr Row kFlanged[] = {{"Overall depth(D)", &In::D, "700"},
                            {"Flange width(W)", &In::W, "500"},
                            {"Flange thickness(T)", &In::T, "50"},
                            {"Web thickness(t)", &In::t, "50"}};
constexpr Row kCircle[] = {{"Section Dia D(mm)", &In::D, "800"}};
constexpr Row kTube[] = {{"Depth(D)", &In::D, "1000"}, {"Thick(T)", &In::T, "50"}};
constexpr Row kGeneralI[] = {{"Overall depth(D)", &In::D, "1000"},    {"Flange width Top(Wt)", &In::Wt, "800"},
                             {"Flange width Bot(Wb)", &In::Wb, "800"}, {"Flange thick Top(Tt)", &In::Tt, "40"},
                             {"Flange thick Bot(Tb)", &In::Tb, "40"},  {"Web thick(t)", &In::t, "40"}};

// Shape 1: the outer rectangle counter-clockwise, a cut along y = -D/2 + T to the hole,
// the hole clockwise and back along the cut, so one outline encloses the wall.
void writeHollowRectangle(TPOLYSHAPE& p, long double D, long double W, long double T, long double t) {
    writeVertices(p, {{-W / 2, -D / 2},
                      {W / 2, -D / 2},
                      {W / 2, D / 2},
                      {-W / 2, D / 2},
                      {-W / 2, -D / 2 + T},
                      {-W / 2 + t, -D / 2 + T},
                      {-W / 2 + t, D / 2 - T},
                      {W / 2 - t, D / 2 - T},
                      {W / 2 - t, -D / 2 + T},
                      {-W / 2, -D / 2 + T}});
}

// Shape 7: a vertical arm t thick over the depth D crossing a horizontal arm T thick
// over the width W.
void writeCross(TPOLYSHAPE& p, long double D, long double W, long double T, long double t) {
    writeVertices(p, {{-t / 2, -D / 2},
                      {t / 2, -D / 2},
                      {t / 2, -T / 2},
                      {W / 2, -T / 2},
                      {W / 2, T / 2},
                      {t / 2, T / 2},
                      {t / 2, D / 2},
                      {-t / 2, D / 2},
                      {-t / 2, T / 2},
                      {-W / 2, T / 2},
                      {-W / 2, -T / 2},
                      {-t / 2, -T / 2}});
}

// Shape 8: two closed rings of 25 points joined on the negative x axis, the outer one
// counter-clockwise, the inner one clockwise.
void writeTube(TPOLYSHAPE& p, long double D, long double T) {
    beginOutline(p, 50);
    writeArc(p, 0, 25, 0, 0, D / 2, D / 2, 180, 15);
    writeArc(p, 25, 25, 0, 0, D / 2 - T, D / 2 - T, 180, -15);
}

}  // namespace

std::span<const DimensionRow<SteelSectionInput>> steelDimensionRows(int shape) {
    switch (shape) {
        case 0: return kRectangle;
        case 1:
        case 3:
        case 4:
        case 5:
        case 6:
        case 7: return kFlanged;
        case 2: return kCircle;
        case 8: return kTube;
        case 9: return kGeneralI;
        default: return {};
    }
}

SteelSectionInput steelSectionDefaults(int shape) {
    SteelSectionInput in;
    in.shape = shape;
    applyDefaultDimensions(in, steelDimensionRows(shape));
    return in;
}

void checkSteelDimensions(int KSEC, const SteelSectionInput& in) {
    const DimensionCheck<In> c(in, steelDimensionRows(KSEC));
    switch (KSEC) {
        case 0:
            c.positive(&In::B);
            c.positive(&In::H);
            break;
        case 1:  // the hole stays inside the walls
            for (auto a : {&In::D, &In::W, &In::T, &In::t}) c.positive(a);
            c.lessThanHalfOf(&In::T, &In::D);
            c.lessThanHalfOf(&In::t, &In::W);
            break;
        case 2: c.positive(&In::D); break;
        case 3: checkISection(c); break;
        case 4: checkTSection(c); break;
        case 5: checkChannel(c); break;
        case 6:
        case 7: checkAngle(c); break;
        case 8:  // the inner ring's radius D/2 - T stays above 0
            c.positive(&In::D);
            c.positive(&In::T);
            c.lessThanHalfOf(&In::T, &In::D);
            break;
        case 9: checkGeneralI(c); break;
        default: break;
    }
}

void FORM_STEEL_SECTION(Model& m, int KSEC, const SteelSectionInput& in) {
    checkSteelDimensions(KSEC, in);
    TPOLYSHAPE& p = m.STEELPOLY;
    switch (KSEC) {
        // B (the first row) is the extent along y here, H the extent along x.
        case 0: writeRectangle(p, in.H, in.B, false); break;
        case 1: writeHollowRectangle(p, in.D, in.W, in.T, in.t); break;
        case 2: writeRing(p, 24, in.D / 2.0L, in.D / 2.0L); break;
        case 3: writeTaperI(p, in.D, in.W, in.W, in.T, in.T, in.T, in.T); break;  // the web is T thick too
        case 4: writeTaperT(p, in.D, in.W, in.T, in.t, in.t); break;
        case 5: writeChannel(p, in.D, in.W, in.T, in.t); break;
        case 6: writeTaperAngle(p, in.D, in.W, in.T, in.t, in.t); break;
        case 7: writeCross(p, in.D, in.W, in.T, in.t); break;
        case 8: writeTube(p, in.D, in.T); break;
        case 9: writeTaperI(p, in.D, in.Wt, in.Wb, in.Tt, in.Tb, in.t, in.t); break;
        default: break;
    }
    CALC_POLY_CENTER_POINT(m);
}

}  // namespace zor
