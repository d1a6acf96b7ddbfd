/*
 * Holds the model's housekeeping: start-up values, limit checks on lists and bar diameters,
 * clearing the section or its mesh, and the record of what the mesh was made from.
 * recordMeshOrigin stores the grades at mesh time; markSectionChanged and compareMeshGrades then
 * set the flags that meshOutOfDate reads. Every path that empties the fibres goes through
 * dropMeshOrigin, which bumps fibreSectionSerial. outlineMoments feeds the centroids of
 * CALC_POLY_CENTER_POINT, and areaRatioOf sums the fibre areas by type.
 */
#include "model/model.h"

#include <algorithm>
#include <utility>

#include "model/grades.h"
#include "model/numbers.h"
#include "model/platform_error.h"

namespace zor {

void FormCreateDefaults(Model& m) {
    GEN_MAT(m);
    m.ACAD_PROGID = "autocad.application.20";
    // Seven entries because layers are numbered 1 .. 6 and slot 0 stays unused; every layer starts
    // on.
    m.DISP_FLAG.assign(7, false);
    for (int i = 1; i <= 6; ++i) m.DISP_FLAG[static_cast<std::size_t>(i)] = true;
    m.MESH_SIZE = 100.0;
    m.SEC_DATA.clear();
    m.DXF_DATA.clear();
    m.NPM = 30;
    m.NMM = 24;
    m.CRIT_COMB = 0;
    m.NFORCE = 0;
    // Only slot 0 exists while NFORCE is 0.
    m.FORCE.assign(1, TFORCE{});
}

void checkBarDiameter(double DB) {
    // A NaN diameter fails both comparisons and is refused.
    if (DB > 0 && DB <= MAX_BAR_DIAMETER) return;
    // Six significant digits name any value, however small or large, in the user's number format.
    throw PlatformError("A bar diameter must be greater than 0 and at most " + FormatFixed(MAX_BAR_DIAMETER, 0, '.') +
                        " mm (" + FormatGeneral(DB, 6, numberSettings().decimalSeparator) + " mm)");
}

void checkListCount(long long count, const std::string& what) {
    // The count arrives as long long, so a count past the int range is still reported with its
    // true value.
    if (count <= MODEL_LIST_LIMIT) return;
    throw PlatformError("A model holds at most " + std::to_string(MODEL_LIST_LIMIT) + " " + what + ", not " +
                        std::to_string(count));
}

void checkListCounts(const Model& m) {
    checkListCount(m.POLY.NPOINT, "vertices in the concrete outline");
    checkListCount(m.STEELPOLY.NPOINT, "vertices in the steel outline");
    checkListCount(m.REBARPOLY.NPOINT, "vertices in the bar layout polygon");
    checkListCount(m.NBAR, "rebars");
    checkListCount(m.NCONCMAT, "concrete grades");
    checkListCount(m.NSTEELMAT, "steel grades");
    checkListCount(m.NFORCE, "load combinations");
}

void checkFibreLists(const Model& m) {
    // A count must be below the slot count because slot 0 is unused; max(size, 1) lets an empty
    // list still hold a count of 0.
    const auto fits = [](int count, std::size_t slots) { return count >= 0 && static_cast<std::size_t>(count) < slots; };
    if (!fits(m.NFIB, std::max<std::size_t>(m.FIB.size(), 1)) || !fits(m.NCFIB, std::max<std::size_t>(m.CFIB.size(), 1)))
        throw PlatformError("The fibre section does not match its lists: mesh the section again");
}

void CLEAR_MODEL(Model& m) {
    clearMeshWithNodes(m);
    m.POLY.NPOINT = 0;
    m.REBARPOLY.NPOINT = 0;
    m.STEELPOLY.NPOINT = 0;
    m.NBAR = 0;
    m.ZOOM = 1.0;
}

void clearMeshWithNodes(Model& m) {
    m.NGNODE = 0;
    m.NLNODE = 0;
    m.NSNODE = 0;
    m.NKNODE = 0;
    m.NMNODE = 0;
    m.NSHELL = 0;
    m.NFIB = 0;
    m.NCFIB = 0;
    m.NSEL = 0;
    // Emptying the mesh also forgets its origin and bumps the serial, so CLEAR_MODEL gets both
    // through this call.
    dropMeshOrigin(m);
}

void dropMeshOrigin(Model& m) {
    m.meshOrigin = MeshOrigin{};
    ++m.fibreSectionSerial;
}

namespace {
// A grade number outside the list names no grade: an empty record.
TMAT gradeOf(const std::vector<TMAT>& grades, int count, int number) {
    // Also checks the vector size, so a count that runs past the list still yields an empty
    // record.
    if (number < 1 || number > count || static_cast<std::size_t>(number) >= grades.size()) return TMAT{};
    return grades[static_cast<std::size_t>(number)];
}
}  // namespace

void recordMeshOrigin(Model& m, int concreteGrade, int steelGrade, int rebarGrade, std::string sizeText) {
    MeshOrigin& o = m.meshOrigin;
    // Starts from a blank record so that flags set for an earlier mesh do not carry over.
    o = MeshOrigin{};
    o.meshed = true;
    o.concrete = gradeOf(m.CONCMAT, m.NCONCMAT, concreteGrade);
    o.steel = gradeOf(m.STEELMAT, m.NSTEELMAT, steelGrade);
    o.rebar = gradeOf(m.STEELMAT, m.NSTEELMAT, rebarGrade);
    for (int i = 1; i <= m.NFIB && i < static_cast<int>(m.FIB.size()); ++i) {
        const int ty = m.FIB[static_cast<std::size_t>(i)].TY;
        o.concreteFibres = o.concreteFibres || ty == TY_CONCRETE;
        o.steelFibres = o.steelFibres || ty == TY_STEEL;
        o.rebarFibres = o.rebarFibres || ty == TY_REBAR;
    }
    o.sizeText = std::move(sizeText);
}

void markSectionChanged(Model& m) {
    if (m.meshOrigin.meshed) m.meshOrigin.sectionChanged = true;
}

void compareMeshGrades(Model& m, int concreteGrade, int steelGrade, int rebarGrade) {
    MeshOrigin& o = m.meshOrigin;
    // Only the grades of the kinds of fibre the mesh has reach its results.
    const bool same = (!o.concreteFibres || gradeOf(m.CONCMAT, m.NCONCMAT, concreteGrade) == o.concrete) &&
                      (!o.steelFibres || gradeOf(m.STEELMAT, m.NSTEELMAT, steelGrade) == o.steel) &&
                      (!o.rebarFibres || gradeOf(m.STEELMAT, m.NSTEELMAT, rebarGrade) == o.rebar);
    o.gradesDiffer = !same;
    // changeTold is cleared only once neither flag is set, so the user is told at most once per
    // stretch of being out of date.
    if (!meshOutOfDate(m)) o.changeTold = false;  // up to date again: a later change is told anew
}

bool meshOutOfDate(const Model& m) {
    const MeshOrigin& o = m.meshOrigin;
    return o.meshed && (o.sectionChanged || o.gradesDiffer);
}

void clearLoadCheck(Model& m) {
    for (int i = 1; i <= m.NFORCE && i < static_cast<int>(m.FORCE.size()); ++i)
        m.FORCE[static_cast<std::size_t>(i)].LOAD_FRACTION = 0.0;
    m.CRIT_COMB = 0;
}

void commitSection(Model& m, Model&& next) {
    // Checked before the move, so a refused section leaves m untouched.
    checkListCounts(next);
    m = std::move(next);
    clearLoadCheck(m);
    // Marks only when the incoming model carries a mesh.
    markSectionChanged(m);
    ++m.fibreSectionSerial;
}

OutlineMoments outlineMoments(const TPOLYSHAPE& poly) {
    const int n = poly.NPOINT;
    std::vector<TPOS> pts(poly.PT.begin(), poly.PT.begin() + n);
    // Repeats vertex 0 at the end so that the last edge closes the outline.
    pts.push_back(poly.PT[0]);
    // Each term is formed in extended precision and each running sum is stored as a
    // Double, so results match the stored-sum order.
    OutlineMoments s;
    for (int i = 0; i < n; ++i) {
        const long double xi = pts[static_cast<std::size_t>(i)].X, yi = pts[static_cast<std::size_t>(i)].Y;
        const long double xj = pts[static_cast<std::size_t>(i) + 1].X, yj = pts[static_cast<std::size_t>(i) + 1].Y;
        // For the square (0,0), (1,0), (1,1), (0,1) the terms are 0, 0, 1 and 0, so A = 1; Sx and
        // Sy both come to 0.5, giving the centroid (0.5, 0.5).
        s.A = toDouble(s.A + 0.5L * (yi + yj) * (xi - xj));
        s.Sx = toDouble(s.Sx + (1.0L / 6.0L) * (xi * xi + xj * xi + xj * xj) * (yj - yi));
        s.Sy = toDouble(s.Sy + (1.0L / 6.0L) * (yi * yi + yj * yi + yj * yj) * (xi - xj));
    }
    return s;
}

namespace {

// Why an outline of no area has none, for the message that refuses it.
std::string noAreaReason(const TPOLYSHAPE& poly) {
    const int n = poly.NPOINT;
    if (n == 1) return "1 vertex";
    if (n == 2) return "2 vertices";
    // On one line when every vertex lies on the line through vertex 0 and the first
    // vertex apart from it.
    const TPOS& a = poly.PT[0];
    const TPOS* b = nullptr;
    for (int i = 1; i < n; ++i) {
        const TPOS& c = poly.PT[static_cast<std::size_t>(i)];
        if (!b) {
            // Vertices equal to vertex 0 give no direction and are skipped; if every vertex
            // coincides, b stays null and the outline is reported as on one line.
            if (c.X != a.X || c.Y != a.Y) b = &c;
            continue;
        }
        const long double cross = (static_cast<long double>(b->X) - a.X) * (static_cast<long double>(c.Y) - a.Y) -
                                  (static_cast<long double>(c.X) - a.X) * (static_cast<long double>(b->Y) - a.Y);
        // Some vertex lies off the line, yet the area sums to zero, as in a figure eight whose
        // loops cancel.
        if (cross != 0) return std::to_string(n) + " vertices whose parts cancel each other";
    }
    return std::to_string(n) + " vertices on one line";
}

// Area centroid of a closed outline. An outline of no area has none: it is refused
// naming the outline, not with the bare division error.
void polygonCentroid(TPOLYSHAPE& poly, const char* name) {
    const OutlineMoments s = outlineMoments(poly);
    // Only an exact zero is refused; a tiny nonzero area still divides.
    if (s.A == 0) throw PlatformError(std::string("The ") + name + " outline has no area (" + noAreaReason(poly) + ")");
    const double cx = toDouble(fpDiv<long double>(s.Sx, s.A));
    const double cy = toDouble(fpDiv<long double>(s.Sy, s.A));
    poly.CX = cx;
    poly.CY = cy;
}

}  // namespace

void CALC_POLY_CENTER_POINT(Model& m) {
    if (m.POLY.NPOINT > 0) polygonCentroid(m.POLY, "concrete");
    if (m.STEELPOLY.NPOINT > 0) polygonCentroid(m.STEELPOLY, "steel");
    m.CENX = 0.0;
    m.CENY = 0.0;
    if (m.STEELPOLY.NPOINT > 0 && m.POLY.NPOINT == 0) {
        m.CENX = m.STEELPOLY.CX;
        m.CENY = m.STEELPOLY.CY;
    }
    // When both outlines exist, the concrete centroid wins; with neither, the centre stays at (0,
    // 0).
    if (m.POLY.NPOINT > 0) {
        m.CENX = m.POLY.CX;
        m.CENY = m.POLY.CY;
    }
}

AreaRatio areaRatioOf(const Model& m) {
    AreaRatio r;
    for (int i = 1; i <= m.NFIB; ++i) {
        const TFIB& f = m.FIB[static_cast<std::size_t>(i)];
        if (f.TY == TY_CONCRETE) r.areaConc += f.AREA;
        else if (f.TY == TY_STEEL) r.areaSteel += f.AREA;
        else if (f.TY == TY_REBAR) r.areaRebar += f.AREA;
    }
    // With no concrete area both ratios stay 0; otherwise they are percentages, so 2000 of steel
    // over 100000 of concrete gives 2.
    if (r.areaConc != 0.0) {
        r.ratioSteel = r.areaSteel / r.areaConc * 100.0;
        r.ratioRebar = r.areaRebar / r.areaConc * 100.0;
    }
    return r;
}

AreaRatio CALC_AREA_RATIO(Model& m) {
    const AreaRatio r = areaRatioOf(m);
    m.AREA_CONC = r.areaConc;
    m.AREA_STEEL = r.areaSteel;
    m.AREA_REBAR = r.areaRebar;
    m.RATIO_STEEL = r.ratioSteel;
    m.RATIO_REBAR = r.ratioRebar;
    return r;
}

}  // namespace zor
