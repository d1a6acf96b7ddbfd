#include "mesh/mesh_section.h"

#include <cmath>

#include "mesh/delaunay.h"
#include "mesh/geometer.h"
#include "mesh/mesh_nodes.h"
#include "model/grades.h"
#include "model/platform_error.h"
#include "model/work_progress.h"
#include "workspace/view_transform.h"

namespace zor {

using LD = long double;

void CLEAR_MESH(Model& m) {
    m.NFIB = 0;
    m.NCFIB = 0;
    m.NSHELL = 0;
    m.NSEL = 0;
    dropMeshOrigin(m);
}

// Every triangle of a sound insertion turns the same way as the super-triangle. Where
// points lie on one circle with nothing inside it (a steel circle alone, a circle meshed
// coarser than its radius), the insertion can join a point to edges on the far side of
// its cavity: those triangles turn the other way and overlap their neighbours.
void checkTrianglesDoNotOverlap(const Model& m) {
    bool clockwise = false, counterClockwise = false;
    for (int t = 1; t <= m.NSHELL; ++t) {
        const TSHELL& s = m.SHELL[static_cast<std::size_t>(t)];
        if (!s.USED) continue;
        const LD turn = (static_cast<LD>(s.BX) - s.AX) * (static_cast<LD>(s.CY) - s.AY) -
                        (static_cast<LD>(s.CX) - s.AX) * (static_cast<LD>(s.BY) - s.AY);
        clockwise = clockwise || turn < 0;
        counterClockwise = counterClockwise || turn > 0;
    }
    if (clockwise && counterClockwise)
        throw PlatformError("The mesh triangles overlap, which would give the fibres too much area: "
                            "try another mesh size");
}

void GEN_MESH_TRIANGLE(Model& m, const MessageSink& message) {
    checkDelaunayCapacity(m.NMNODE);
    TDelaunay mesh;
    mesh.onMessage = message;
    for (int k = 1; k <= m.NMNODE; ++k) {
        const TNODE& node = m.MNODE[static_cast<std::size_t>(k)];
        mesh.Vertex[static_cast<std::size_t>(k)] = dVertex{node.PX, node.PY};
    }
    mesh.tPoints = m.NMNODE + 1;
    mesh.Mesh();
    m.NSHELL = mesh.HowMany;
    sizeSlots(m.SHELL, m.NSHELL);
    // Corners come from the triangulator's store, which Mesh sorted by x.
    for (int t = 1; t <= m.NSHELL; ++t) {
        const dTriangle& tri = mesh.Triangle[static_cast<std::size_t>(t)];
        const dVertex& a = mesh.Vertex[static_cast<std::size_t>(tri.vv0)];
        const dVertex& b = mesh.Vertex[static_cast<std::size_t>(tri.vv1)];
        const dVertex& c = mesh.Vertex[static_cast<std::size_t>(tri.vv2)];
        TSHELL& s = m.SHELL[static_cast<std::size_t>(t)];
        s.AX = a.x;
        s.AY = a.y;
        s.BX = b.x;
        s.BY = b.y;
        s.CX = c.x;
        s.CY = c.y;
        s.OX = toDouble((static_cast<LD>(a.x) + b.x + c.x) / 3);
        s.OY = toDouble((static_cast<LD>(a.y) + b.y + c.y) / 3);
        s.USED = FLAG_FALSE;
    }
}

void CALC_TRI_AREA(Model& m) {
    for (int t = 1; t <= m.NSHELL; ++t) {
        TSHELL& s = m.SHELL[static_cast<std::size_t>(t)];
        const LD twice = static_cast<LD>(s.AX) * s.BY - static_cast<LD>(s.BX) * s.AY + static_cast<LD>(s.BX) * s.CY -
                         static_cast<LD>(s.CX) * s.BY + static_cast<LD>(s.CX) * s.AY - static_cast<LD>(s.AX) * s.CY;
        s.AREA = toDouble(0.5L * std::fabs(twice));
    }
}

void CHECK_MESH_AREA(Model& m, int concreteGrade, int steelGrade) {
    // More triangles than a sound insertion of the nodes leaves are copies of a few.
    const bool copies = m.NSHELL > 2LL * m.NMNODE + 1;
    RememberingLocator concrete(outlinePoints(m.POLY), m.POLY.NPOINT, copies);
    for (int t = 1; t <= m.NSHELL; ++t) {
        TSHELL& s = m.SHELL[static_cast<std::size_t>(t)];
        s.USED = FLAG_FALSE;
        if (concrete.locate({s.OX, s.OY}) == PIP_INSIDE) {
            s.USED = FLAG_TRUE;
            s.MAT = concreteGrade;
            s.MATTY = TY_CONCRETE;
        }
    }
    // Steel overrides concrete where the outlines overlap; no steel outline holds nothing.
    RememberingLocator steel(outlinePoints(m.STEELPOLY), m.STEELPOLY.NPOINT, copies);
    if (steel.empty()) return;
    for (int t = 1; t <= m.NSHELL; ++t) {
        TSHELL& s = m.SHELL[static_cast<std::size_t>(t)];
        if (steel.locate({s.OX, s.OY}) == PIP_INSIDE) {
            s.USED = FLAG_TRUE;
            s.MAT = steelGrade;
            s.MATTY = TY_STEEL;
        }
    }
}

void GEN_USER_DEFINE_SECTION(Model& m, int barGrade) {
    for (int b = 1; b <= m.NBAR; ++b) checkBarDiameter(m.BAR[static_cast<std::size_t>(b)].DB);
    int used = 0;
    for (int t = 1; t <= m.NSHELL; ++t) used += m.SHELL[static_cast<std::size_t>(t)].USED ? 1 : 0;
    const int fibres = used + m.NBAR;
    const int checkPoints = m.NKNODE;

    // The section centre: the concrete outline's centroid, else the steel outline's.
    double cx = 0.0, cy = 0.0;
    if (m.POLY.NPOINT > 0) {
        cx = m.POLY.CX;
        cy = m.POLY.CY;
    } else if (m.STEELPOLY.NPOINT > 0) {
        cx = m.STEELPOLY.CX;
        cy = m.STEELPOLY.CY;
    }
    auto rel = [](double v, double centre) { return toDouble(static_cast<LD>(v) - centre); };

    // The counts are set once their lists are filled, so that a failure on the way (a bar
    // whose area overflows) never leaves a count beyond its list.
    m.NFIB = 0;
    m.NCFIB = 0;
    sizeSlots(m.FIB, fibres);
    int f = 0;
    for (int t = 1; t <= m.NSHELL; ++t) {
        const TSHELL& s = m.SHELL[static_cast<std::size_t>(t)];
        if (!s.USED) continue;
        TFIB& fib = m.FIB[static_cast<std::size_t>(++f)];
        fib = TFIB{};
        fib.TY = s.MATTY;
        fib.MAT = s.MAT;
        fib.AREA = s.AREA;
        fib.POS[1] = {rel(s.AX, cx), rel(s.AY, cy)};
        fib.POS[2] = {rel(s.BX, cx), rel(s.BY, cy)};
        fib.POS[3] = {rel(s.CX, cx), rel(s.CY, cy)};
        fib.X = rel(s.OX, cx);
        fib.Y = rel(s.OY, cy);
        fib.SHAPE = SHAPE_TRIANGLE;
    }
    for (int b = 1; b <= m.NBAR; ++b) {
        const TBAR& bar = m.BAR[static_cast<std::size_t>(b)];
        TFIB& fib = m.FIB[static_cast<std::size_t>(++f)];
        fib = TFIB{};
        fib.TY = TY_REBAR;
        fib.AREA = toDouble(3.14L * bar.DB * bar.DB / 4);  // 3.14, not pi
        fib.X = rel(bar.X, cx);
        fib.Y = rel(bar.Y, cy);
        fib.DB = bar.DB;
        fib.SHAPE = SHAPE_BAR;
        fib.MAT = barGrade;
    }

    sizeSlots(m.CFIB, checkPoints);
    for (int k = 1; k <= checkPoints; ++k) {
        const TNODE& node = m.KNODE[static_cast<std::size_t>(k)];
        m.CFIB[static_cast<std::size_t>(k)] = TCFIB{rel(node.PX, cx), rel(node.PY, cy), 0.0};
    }
    m.NFIB = fibres;
    m.NCFIB = checkPoints;
}

void meshSection(Model& m, const MeshGrades& grades, const MessageSink& message) {
    try {
        buildMeshNodes(m);
        GEN_MESH_TRIANGLE(m, message);
        pollCancel();  // a fine mesh spends a while in each step that follows
        CALC_TRI_AREA(m);
        CHECK_MESH_AREA(m, grades.concrete, grades.steel);
        pollCancel();
        checkTrianglesDoNotOverlap(m);
        GEN_USER_DEFINE_SECTION(m, grades.bar);
    } catch (...) {
        // No half-made mesh stays behind: the section is left unmeshed, as the command
        // found it after its first step.
        CLEAR_MESH(m);
        throw;
    }
}

void meshCommand(Model& m, double size, const std::string& sizeText, const MeshGrades& grades, int W, int H,
                 const MessageSink& message) {
    Model next = m;
    CLEAR_MESH(next);
    clearLoadCheck(next);  // the check was made on the mesh this one replaces
    next.MESH_SIZE = size;
    next.MESH_H = next.MESH_SIZE;
    CALC_POLY_ZONE(next, W, H);
    meshSection(next, grades, message);
    GEN_FIB_MAT(next);
    recordMeshOrigin(next, grades.concrete, grades.steel, grades.bar, sizeText);
    m = std::move(next);
}

}  // namespace zor
