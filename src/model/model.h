// The section model: record types and the one store of the program.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zor {

// A truth value as the model stores it: 0 is false, -1 is true; readers test for non-zero.
using Flag = std::int32_t;
constexpr Flag FLAG_TRUE = -1;
constexpr Flag FLAG_FALSE = 0;

struct TPOS {
    double X = 0.0;
    double Y = 0.0;
};

// A closed outline. PT holds vertices 0 .. NPOINT-1 plus one spare slot at NPOINT.
struct TPOLYSHAPE {
    std::vector<TPOS> PT;
    int NPOINT = 0;
    double CX = 0.0;
    double CY = 0.0;
};

struct TBAR {
    double X = 0.0;
    double Y = 0.0;
    double DB = 0.0;
    int RS = 0;  // only used while a DXF circle entity is read
    int RE = 0;
};

struct TNODE {
    double PX = 0.0;
    double PY = 0.0;
    Flag USED = FLAG_FALSE;
};

struct TSHELL {
    double AX = 0.0, AY = 0.0, BX = 0.0, BY = 0.0, CX = 0.0, CY = 0.0;
    int P1 = 0, P2 = 0, P3 = 0;  // declared, never filled
    double OX = 0.0, OY = 0.0;
    Flag USED = FLAG_FALSE;
    double AREA = 0.0;
    int MAT = 0;
    int MATTY = 0;  // 1 concrete, 2 structural steel
};

struct TMAT {
    double FCU = 0.0;
    double EC = 0.0;
    double EPS_0 = 0.0;
    double FC = 0.0;
    std::string NAME;
    double EPS_CU = 0.0;
    double FY1 = 0.0;
    double FY = 0.0;
    double ES = 0.0;

    bool operator==(const TMAT&) const = default;
};

// Fibre types and shapes.
constexpr int TY_CONCRETE = 1;
constexpr int TY_STEEL = 2;
constexpr int TY_REBAR = 3;
constexpr int SHAPE_QUAD = 1;
constexpr int SHAPE_BAR = 2;
constexpr int SHAPE_TRIANGLE = 3;

struct TFIB {
    double X = 0.0, Y = 0.0;    // centroid, relative to the section centre
    double X1 = 0.0, Y1 = 0.0;  // declared, never used
    double STRESS = 0.0;        // MPa, compression positive
    double EPS = 0.0;           // compression positive
    double AREA = 0.0;
    double DB = 0.0;
    int TY = 0;
    int MAT = 0;
    std::array<TPOS, 5> POS{};  // corners 1 .. 4 (slot 0 unused)
    int SHAPE = 0;
    double E = 0.0;
    double FC = 0.0;
    double EPS_0 = 0.0;
    double FY1 = 0.0;
};

struct TCFIB {
    double X = 0.0, Y = 0.0;
    double EPS = 0.0;
};

struct TFORCE {
    double P = 0.0;   // kN, compression negative
    double MX = 0.0;  // kNm, pairs with sum(stress * area * X)
    double MY = 0.0;  // kNm, pairs with sum(stress * area * Y)
    std::string COMB_NAME;
    double LOAD_FRACTION = 0.0;
};

// Display layers, entries of DISP_FLAG.
constexpr int LAYER_POLYLINE = 1;
constexpr int LAYER_REBAR = 2;
constexpr int LAYER_FIBER_MESH = 3;
constexpr int LAYER_FIBER_CENTER = 4;
constexpr int LAYER_REBAR_DIAMETER = 5;
constexpr int LAYER_SECTION_CENTER = 6;

// Mouse tool states.
constexpr int MOUSE_NONE = 0;
constexpr int MOUSE_PANNING = 1;
constexpr int MOUSE_MOVE_VIEW = 2;
constexpr int MOUSE_SELECT = 12;
constexpr int MOUSE_RUBBER_BAND = 13;
constexpr int MOUSE_ADD_BAR = 22;

constexpr int SEL_CAPACITY = 10000;  // SEL holds bar numbers 1 .. 10000

// The most entries a list of the model holds: the bars, the vertices of each outline, the
// grades of each table and the load combinations. Every command that makes such a list
// refuses more before it changes anything, and the model file is written and read within
// the same limit, so that whatever the program saves it opens again.
constexpr int MODEL_LIST_LIMIT = 1000000;

// What the fibre section was meshed from, kept beside it: the reports name these grades
// and this size, not the pickers and the "Mesh Size" field as they stand later; and
// whether the section has changed since, which the runs then tell the user.
struct MeshOrigin {
    bool meshed = false;          // the fibres are what the last mesh command made
    TMAT concrete, steel, rebar;  // the grades picked, as the fibres got them
    bool concreteFibres = false, steelFibres = false, rebarFibres = false;  // kinds made
    std::string sizeText;         // the "Mesh Size" text as typed
    bool sectionChanged = false;  // bars or outlines changed since
    bool gradesDiffer = false;    // the grades a mesh made now would take are others
    bool changeTold = false;      // a run has told the user that the mesh is out of date
};

// Everything the program keeps while it runs. Lists are used from index 1 with a
// count beside them (slot 0 unused); lowering a count leaves stale entries behind,
// which every reader ignores. Outline vertex lists are used from index 0.
struct Model {
    // outlines
    TPOLYSHAPE POLY;       // concrete
    TPOLYSHAPE STEELPOLY;  // structural steel
    TPOLYSHAPE REBARPOLY;  // bar layout polygon (the outline inset by the cover)

    // bars and selection
    std::vector<TBAR> BAR;
    int NBAR = 0;
    std::array<int, SEL_CAPACITY + 1> SEL{};
    int NSEL = 0;

    // mesh
    std::vector<TNODE> GNODE, LNODE, SNODE, KNODE, MNODE;
    int NGNODE = 0, NLNODE = 0, NSNODE = 0, NKNODE = 0, NMNODE = 0;
    std::vector<TSHELL> SHELL;
    int NSHELL = 0;
    std::vector<TFIB> FIB;
    int NFIB = 0;
    std::vector<TCFIB> CFIB;
    int NCFIB = 0;
    double MESH_SIZE = 0.0;
    double MESH_H = 0.0;
    MeshOrigin meshOrigin;
    // Counts the times the fibre section was emptied or the section replaced, so that a
    // window showing results of the fibres can tell that they are no longer current.
    unsigned long long fibreSectionSerial = 0;

    // view
    double XMAX = 0.0, XMIN = 0.0, YMAX = 0.0, YMIN = 0.0;
    double ZOOM = 0.0, OFFX = 0.0, OFFY = 0.0;
    double CENX = 0.0, CENY = 0.0;

    // mouse tools
    int MOUSE_MODE = MOUSE_NONE;
    int BAND_X0 = 0, BAND_Y0 = 0, BAND_X1 = 0, BAND_Y1 = 0;
    int LAST_MX = 0, LAST_MY = 0;

    // material grades
    std::vector<TMAT> CONCMAT;
    int NCONCMAT = 0;
    std::vector<TMAT> STEELMAT;
    int NSTEELMAT = 0;

    // load combinations
    std::vector<TFORCE> FORCE;
    int NFORCE = 0;
    int CRIT_COMB = 0;  // 0 or above NFORCE: none

    // settings
    std::vector<bool> DISP_FLAG;  // entries 1 .. 6
    int NPM = 0;
    int NMM = 0;

    // areas and ratios of the fibre section
    double AREA_CONC = 0.0, AREA_STEEL = 0.0, AREA_REBAR = 0.0;
    double RATIO_STEEL = 0.0, RATIO_REBAR = 0.0;

    // analysis results
    std::vector<double> PM_P, PM_MX, PM_MY, PM_M;  // points 1 .. 2n+2
    std::vector<double> MM_X, MM_Y;                // points 0 .. m
    double NMAX = 0.0, NMIN = 0.0;                 // kN

    // text buffers of the file exchanges
    std::vector<std::string> SEC_DATA;
    std::vector<std::string> DXF_DATA;
    std::array<std::string, 51> STRS{};
    int DXF_HANDLE = 0;
    std::string ACAD_PROGID;

    bool layerOn(int entry) const {
        return entry >= 1 && entry < static_cast<int>(DISP_FLAG.size()) && DISP_FLAG[entry];
    }
    // A number above NFORCE counts as no critical combination.
    bool hasCriticalComb() const { return CRIT_COMB >= 1 && CRIT_COMB <= NFORCE; }
};

// Grows a 1-based list so that entries 0 .. count exist; never shrinks it.
template <typename T>
void ensureSlots(std::vector<T>& list, int count) {
    if (count >= 0 && list.size() < static_cast<std::size_t>(count) + 1) list.resize(static_cast<std::size_t>(count) + 1);
}

// Sizes a 1-based list to exactly count+1 entries.
template <typename T>
void sizeSlots(std::vector<T>& list, int count) {
    list.resize(static_cast<std::size_t>(count < 0 ? 0 : count) + 1);
}

// The start-up values (what the main window's creation handler sets).
void FormCreateDefaults(Model& m);

// The largest bar diameter a model takes (mm): the bars of a section drawn a thousand
// times too large (in micrometres, say) stay far below it, while a bar's area, its forces,
// moments and stiffness, and its diameter as the view and the files write it stay far
// within what the arithmetic carries.
inline constexpr double MAX_BAR_DIAMETER = 1.0e6;

// A bar's diameter is greater than 0 and at most MAX_BAR_DIAMETER: a bar of no size, or
// one whose area overflows, is no bar the view, the mesh and the solver can take. Every
// command that gives a bar a diameter checks it here; any other diameter raises the
// platform's error naming it.
void checkBarDiameter(double DB);

// Refuses a list of `count` entries beyond MODEL_LIST_LIMIT with the platform's error,
// e.g. "A model holds at most 1000000 load combinations, not 1500000".
void checkListCount(long long count, const std::string& what);

// checkListCount for every list of the model: the outlines' vertices, the bars, both grade
// tables and the load combinations.
void checkListCounts(const Model& m);

// Stops with the platform's error when the fibre or check-point count runs past its list:
// such a model is never read. The mesh command keeps them matched; this guards readers.
void checkFibreLists(const Model& m);

// Empties the section; keeps grades, loads, settings and the view offsets.
void CLEAR_MODEL(Model& m);

// Empties the mesh with its node lists (CLEAR_MESH keeps the nodes), the fibres, the check
// points and the selection; the outlines and bars stay.
void clearMeshWithNodes(Model& m);

// Forgets the last member check: every load fraction back to 0 and no critical
// combination; the combinations themselves stay. A check belongs to the fibre section it
// ran on, so every command that replaces the section or its mesh calls this.
void clearLoadCheck(Model& m);

// The fibres are gone or about to be made anew: what they were meshed from is forgotten,
// and fibreSectionSerial counts one more.
void dropMeshOrigin(Model& m);

// The grades and the "Mesh Size" text a mesh command has just made the fibres with.
void recordMeshOrigin(Model& m, int concreteGrade, int steelGrade, int rebarGrade, std::string sizeText);

// A command changed the bars or an outline, so that a mesh made now would differ: the mesh
// is out of date until the next mesh, and the next run tells the user once. Without a
// mesh nothing is marked.
void markSectionChanged(Model& m);

// Notes whether the grades a mesh made now would take (those of the grade numbers picked,
// as the grade lists hold them) differ from the ones the mesh took, for the kinds of fibre
// it has: the mesh is out of date while they do.
void compareMeshGrades(Model& m, int concreteGrade, int steelGrade, int rebarGrade);

// The mesh no longer matches the section and the grades: the bars or outlines changed
// since it was made, or other grades are picked or the ones it took were changed.
bool meshOutOfDate(const Model& m);

// Puts a section built or read aside (a copy of the model, changed) in place of the
// model's and forgets the member check of the section it replaces; a mesh that `next`
// kept is out of date. Commands that replace the section make `next` whole first, so one
// that fails leaves the model as it was; a section whose lists pass the limit
// (checkListCounts) is refused here, before anything changes.
void commitSection(Model& m, Model&& next);

// The signed area A (positive counter-clockwise) and first moments Sx, Sy of a closed
// outline, summed as CALC_POLY_CENTER_POINT sums them.
struct OutlineMoments {
    double A = 0.0, Sx = 0.0, Sy = 0.0;
};
OutlineMoments outlineMoments(const TPOLYSHAPE& poly);

// Centroids of the concrete and steel outlines, then the section centre. An outline of
// no area (1 or 2 vertices, all on one line, parts that cancel) is refused with the
// platform's error naming it, e.g. "The concrete outline has no area (2 vertices)".
void CALC_POLY_CENTER_POINT(Model& m);

// Fibre areas by type and the steel and bar ratios.
struct AreaRatio {
    double areaConc = 0, areaRebar = 0, areaSteel = 0, ratioRebar = 0, ratioSteel = 0;
};
// The areas and ratios of the fibres, computed without storing them.
AreaRatio areaRatioOf(const Model& m);
// The same, stored into the model's areas and ratios.
AreaRatio CALC_AREA_RATIO(Model& m);

}  // namespace zor
