#include "mesh/mesh_nodes.h"

#include <cmath>
#include <string>

#include "mesh/point_buckets.h"
#include "model/numbers.h"
#include "model/platform_error.h"
#include "model/work_progress.h"

namespace zor {

using LD = long double;

namespace {

LD sq(LD v) { return v * v; }

struct GridLayout {
    long long nx = 0, ny = 0;
    double sx = 0.0, sy = 0.0;
};

// Refuses the mesh size when `what` would need more nodes than `most`, all that `holder`
// takes. The lists are counted at extended precision before any is laid: a count can pass
// every integer type long before a Double length runs out.
void checkNodeCount(LD nodes, const char* what, long long most, const char* holder) {
    if (!(nodes > most)) return;
    const std::string count = nodes < 1e18L ? messageNumber(static_cast<double>(nodes), 0) : "over 10^18";
    throw PlatformError(Format("Mesh size too small for this section: its %s would need %s nodes, more than the %d %s",
                               {what, count, most, holder}));
}

void checkLaidNodes(LD nodes, const char* lists) { checkNodeCount(nodes, lists, MAX_LAID_NODES, "the mesher lays"); }

// (nx + 1)(ny + 1) nodes, or none when a division count is negative.
LD gridNodeCount(const Model& m) {
    const LD nx = std::rint(fpDiv<LD>(static_cast<LD>(m.XMAX) - m.XMIN, m.MESH_H)) + 1;
    const LD ny = std::rint(fpDiv<LD>(static_cast<LD>(m.YMAX) - m.YMIN, m.MESH_H)) + 1;
    return nx < 0 || ny < 0 ? 0 : (nx + 1) * (ny + 1);
}

// Divisions of the extents: Round(W/h) + 1 across, so each spacing is a little under h
// and the grid spans the extents exactly.
GridLayout gridLayout(const Model& m) {
    const LD w = static_cast<LD>(m.XMAX) - m.XMIN;
    const LD h = static_cast<LD>(m.YMAX) - m.YMIN;
    GridLayout g;
    g.nx = Round(fpDiv<LD>(w, m.MESH_H)) + 1;
    g.ny = Round(fpDiv<LD>(h, m.MESH_H)) + 1;
    g.sx = toDouble(fpDiv<LD>(w, static_cast<LD>(g.nx)));
    g.sy = toDouble(fpDiv<LD>(h, static_cast<LD>(g.ny)));
    return g;
}

// Interior points of an edge: n = Round(L/h) pieces (1 below 2), ends excluded.
struct EdgeDivision {
    long long pieces = 1;
    double length = 0.0, spacing = 0.0;
};

double edgeLength(const TPOS& A, const TPOS& B) {
    return toDouble(std::sqrt(sq(static_cast<LD>(B.X) - A.X) + sq(static_cast<LD>(B.Y) - A.Y)));
}

// Round(L/h), 1 below 2, held at extended precision so that counting never overflows.
LD edgePieces(double length, double h) {
    const LD n = std::rint(fpDiv<LD>(length, h));
    return n < 2 ? 1 : n;
}

EdgeDivision divideEdge(const TPOS& A, const TPOS& B, double h) {
    EdgeDivision d;
    d.length = edgeLength(A, B);
    d.pieces = Round(edgePieces(d.length, h));
    d.spacing = toDouble(static_cast<LD>(d.length) / d.pieces);
    return d;
}

// The edges in the order the edge nodes walk them: PT[k-1] -> PT[k] for k = 1 .. N-1,
// then the closing edge from PT[0] to PT[N-1].
template <typename Visit>
void forEachEdge(const TPOLYSHAPE& poly, Visit visit) {
    const int n = poly.NPOINT;
    for (int k = 1; k < n; ++k) visit(poly.PT[static_cast<std::size_t>(k) - 1], poly.PT[static_cast<std::size_t>(k)]);
    if (n > 0) visit(poly.PT[0], poly.PT[static_cast<std::size_t>(n) - 1]);
}

LD edgeNodeCount(const TPOLYSHAPE& poly, double h) {
    LD count = 0;
    forEachEdge(poly, [&](const TPOS& A, const TPOS& B) { count += edgePieces(edgeLength(A, B), h) - 1; });
    return count;
}

void genLineNodes(const TPOLYSHAPE& poly, double h, std::vector<TNODE>& list, int& count) {
    const LD nodes = edgeNodeCount(poly, h);
    checkLaidNodes(nodes, "outline edges");
    sizeSlots(list, static_cast<int>(nodes));
    count = 0;
    forEachEdge(poly, [&](const TPOS& A, const TPOS& B) {
        const EdgeDivision d = divideEdge(A, B, h);
        for (long long k = 1; k < d.pieces; ++k) {
            const LD along = k * static_cast<LD>(d.spacing);
            TNODE& node = list[static_cast<std::size_t>(++count)];
            node.PX = toDouble(A.X + (static_cast<LD>(B.X) - A.X) * along / d.length);
            node.PY = toDouble(A.Y + (static_cast<LD>(B.Y) - A.Y) * along / d.length);
            node.USED = FLAG_FALSE;
        }
    });
}

BucketPoint at(const TNODE& n) { return BucketPoint{n.PX, n.PY}; }

}  // namespace

std::vector<TGPointF> outlinePoints(const TPOLYSHAPE& poly) {
    std::vector<TGPointF> pts;
    pts.reserve(static_cast<std::size_t>(poly.NPOINT));
    for (int i = 0; i < poly.NPOINT; ++i) pts.push_back({poly.PT[static_cast<std::size_t>(i)].X, poly.PT[static_cast<std::size_t>(i)].Y});
    return pts;
}

bool nearOutlineNode(const TNODE& grid, const TNODE& outline, double h) {
    return std::sqrt(sq(static_cast<LD>(grid.PX) - outline.PX) + sq(static_cast<LD>(grid.PY) - outline.PY)) <= 0.8L * h;
}

bool sameMeshNode(const TNODE& a, const TNODE& b) {
    return std::fabs(static_cast<LD>(a.PX) - b.PX) < 1e-4L && std::fabs(static_cast<LD>(a.PY) - b.PY) < 1e-4L;
}

void GEN_MESH_GRID_NODE(Model& m) {
    const LD nodes = gridNodeCount(m);
    checkLaidNodes(nodes, "grid");
    const GridLayout g = gridLayout(m);
    const long long count = g.nx < 0 || g.ny < 0 ? 0 : (g.nx + 1) * (g.ny + 1);
    sizeSlots(m.GNODE, static_cast<int>(count));
    int k = 0;
    for (long long i = 0; i <= g.nx; ++i) {
        for (long long j = 0; j <= g.ny; ++j) {
            TNODE& node = m.GNODE[static_cast<std::size_t>(++k)];
            node.PX = toDouble(m.XMIN + i * static_cast<LD>(g.sx));
            node.PY = toDouble(m.YMIN + j * static_cast<LD>(g.sy));
            node.USED = FLAG_FALSE;
        }
    }
    m.NGNODE = k;
}

void GEN_MESH_CONC_LINE_NODE(Model& m) { genLineNodes(m.POLY, m.MESH_H, m.LNODE, m.NLNODE); }

void GEN_MESH_STEEL_LINE_NODE(Model& m) { genLineNodes(m.STEELPOLY, m.MESH_H, m.SNODE, m.NSNODE); }

void GEN_MESH_KEY_NODE(Model& m) {
    m.NKNODE = m.POLY.NPOINT + m.STEELPOLY.NPOINT;
    sizeSlots(m.KNODE, m.NKNODE);
    int k = 0;
    for (const TPOLYSHAPE* poly : {&m.POLY, &m.STEELPOLY}) {
        for (int i = 0; i < poly->NPOINT; ++i) {
            const TPOS& p = poly->PT[static_cast<std::size_t>(i)];
            m.KNODE[static_cast<std::size_t>(++k)] = TNODE{p.X, p.Y, FLAG_FALSE};
        }
    }
}

// A grid node ends up used when it lies strictly inside the concrete outline and no
// outline node lies within 0.8 h of it. The inside test goes through the banded locator
// and the distance test visits only the grid nodes filed near each outline node; both
// give the answers of testing every pair.
void CHECK_MESH_POINT(Model& m) {
    for (int k = 1; k <= m.NGNODE; ++k) m.GNODE[static_cast<std::size_t>(k)].USED = FLAG_FALSE;
    for (auto [list, count] : {std::pair{&m.LNODE, m.NLNODE}, std::pair{&m.SNODE, m.NSNODE}, std::pair{&m.KNODE, m.NKNODE}})
        for (int k = 1; k <= count; ++k) (*list)[static_cast<std::size_t>(k)].USED = FLAG_TRUE;

    const PolygonLocator concrete(outlinePoints(m.POLY), m.POLY.NPOINT);
    std::vector<int> inside;
    std::vector<BucketPoint> insidePoints;
    for (int k = 1; k <= m.NGNODE; ++k) {
        TNODE& node = m.GNODE[static_cast<std::size_t>(k)];
        if (concrete.locate({node.PX, node.PY}) == PIP_INSIDE) {
            node.USED = FLAG_TRUE;
            inside.push_back(k);
            insidePoints.push_back(at(node));
        }
    }
    if (inside.empty()) return;

    const double h = m.MESH_H;
    const double radius = static_cast<double>(0.8L * h);
    const PointBuckets near(insidePoints, radius);
    for (auto [list, count] : {std::pair{&m.KNODE, m.NKNODE}, std::pair{&m.LNODE, m.NLNODE}, std::pair{&m.SNODE, m.NSNODE}}) {
        for (int k = 1; k <= count; ++k) {
            const TNODE& outline = (*list)[static_cast<std::size_t>(k)];
            near.forEachNear(outline.PX, outline.PY, radius, [&](int idx) {
                TNODE& grid = m.GNODE[static_cast<std::size_t>(inside[static_cast<std::size_t>(idx)])];
                if (grid.USED && nearOutlineNode(grid, outline, h)) grid.USED = FLAG_FALSE;
                return false;
            });
        }
    }
}

// A candidate is kept unless a node kept before it is the same node; the candidates near
// it are found through their cells instead of among all kept nodes.
void GEN_MEHS_MASS_NODE(Model& m) {
    std::vector<TNODE> candidates;
    for (auto [list, count] : {std::pair{&m.GNODE, m.NGNODE}, std::pair{&m.LNODE, m.NLNODE}, std::pair{&m.SNODE, m.NSNODE},
                               std::pair{&m.KNODE, m.NKNODE}}) {
        for (int k = 1; k <= count; ++k) {
            const TNODE& node = (*list)[static_cast<std::size_t>(k)];
            if (node.USED) candidates.push_back(node);
        }
    }
    std::vector<BucketPoint> points;
    points.reserve(candidates.size());
    for (const TNODE& node : candidates) points.push_back(at(node));
    const PointBuckets near(points, 1e-4);

    std::vector<char> kept(candidates.size(), 0);
    int count = 0;
    for (std::size_t k = 0; k < candidates.size(); ++k) {
        bool duplicate = false;
        near.forEachNear(candidates[k].PX, candidates[k].PY, 1e-4, [&](int j) {
            duplicate = static_cast<std::size_t>(j) < k && kept[static_cast<std::size_t>(j)] &&
                        sameMeshNode(candidates[static_cast<std::size_t>(j)], candidates[k]);
            return duplicate;
        });
        if (!duplicate) {
            kept[k] = 1;
            ++count;
        }
    }
    sizeSlots(m.MNODE, count);
    int n = 0;
    for (std::size_t k = 0; k < candidates.size(); ++k)
        if (kept[k]) m.MNODE[static_cast<std::size_t>(++n)] = candidates[k];
    m.NMNODE = n;
}

void buildMeshNodes(Model& m) {
    // Zero (either sign) is refused as a negative size is: the grid divides by the size.
    if (!(m.MESH_H > 0)) throw PlatformError("Mesh size must be greater than 0");
    const LD gridNodes = gridNodeCount(m);
    checkLaidNodes(gridNodes, "grid");
    // Every list is counted before any is laid: outline edges divided far finer than
    // their section (a long zig-zag at a tiny size) would otherwise ask for gigabytes.
    const LD laid = gridNodes + edgeNodeCount(m.POLY, m.MESH_H) + edgeNodeCount(m.STEELPOLY, m.MESH_H) +
                    m.POLY.NPOINT + m.STEELPOLY.NPOINT;
    checkLaidNodes(laid, "grid and outline edges");

    // The steps run on a scratch copy, so that a refused size leaves the lists as they were.
    Model work;
    work.POLY = m.POLY;
    work.STEELPOLY = m.STEELPOLY;
    work.MESH_H = m.MESH_H;
    work.XMAX = m.XMAX;
    work.XMIN = m.XMIN;
    work.YMAX = m.YMAX;
    work.YMIN = m.YMIN;
    GEN_MESH_GRID_NODE(work);
    pollCancel();  // a fine grid takes a while in each step
    if (work.POLY.NPOINT > 0) GEN_MESH_CONC_LINE_NODE(work);
    if (work.STEELPOLY.NPOINT > 0) GEN_MESH_STEEL_LINE_NODE(work);
    GEN_MESH_KEY_NODE(work);
    CHECK_MESH_POINT(work);
    pollCancel();
    GEN_MEHS_MASS_NODE(work);
    checkNodeCount(work.NMNODE, "mesh", MAX_MESH_NODES, "the triangulator holds");

    for (auto [from, to] : {std::pair{&work.GNODE, &m.GNODE}, std::pair{&work.LNODE, &m.LNODE}, std::pair{&work.SNODE, &m.SNODE},
                            std::pair{&work.KNODE, &m.KNODE}, std::pair{&work.MNODE, &m.MNODE}})
        from->swap(*to);
    m.NGNODE = work.NGNODE;
    m.NLNODE = work.NLNODE;
    m.NSNODE = work.NSNODE;
    m.NKNODE = work.NKNODE;
    m.NMNODE = work.NMNODE;
}

}  // namespace zor
