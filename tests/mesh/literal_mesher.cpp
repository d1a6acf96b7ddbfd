/*
 * Plain reference steps of the mesh command, used by the tests to check the indexed engine.
 * literalMeshSection runs them in order: node generation, literalCheckMeshPoint choosing nodes,
 * literalMassNode merging them into MNODE, literalMesh sorting and triangulating by Bowyer–Watson
 * insertion, then shells, areas, materials, the overlap check and fibres. Node and shell lists are
 * 1-based.
 */
#include "mesh/literal_mesher.h"

#include <utility>
#include <vector>

#include "mesh/geometer.h"
#include "mesh/mesh_nodes.h"

namespace zor::test {

// Grid nodes count only when strictly inside the concrete outline; line, steel and key nodes stay
// used. The removal pass runs second, so a grid node near any key, line or steel node is dropped
// even when it is inside.
void literalCheckMeshPoint(Model& m) {
    for (int k = 1; k <= m.NGNODE; ++k) m.GNODE[k].USED = FLAG_FALSE;
    for (int k = 1; k <= m.NLNODE; ++k) m.LNODE[k].USED = FLAG_TRUE;
    for (int k = 1; k <= m.NSNODE; ++k) m.SNODE[k].USED = FLAG_TRUE;
    for (int k = 1; k <= m.NKNODE; ++k) m.KNODE[k].USED = FLAG_TRUE;
    const std::vector<TGPointF> poly = outlinePoints(m.POLY);
    for (int k = 1; k <= m.NGNODE; ++k) {
        if (PointInPolygon(poly, m.POLY.NPOINT, {m.GNODE[k].PX, m.GNODE[k].PY}) == PIP_INSIDE) m.GNODE[k].USED = FLAG_TRUE;
    }
    const std::pair<std::vector<TNODE>*, int> outline[] = {{&m.KNODE, m.NKNODE}, {&m.LNODE, m.NLNODE}, {&m.SNODE, m.NSNODE}};
    for (const auto& [list, count] : outline) {
        for (int i = 1; i <= count; ++i) {
            for (int k = 1; k <= m.NGNODE; ++k) {
                if (nearOutlineNode(m.GNODE[k], (*list)[i], m.MESH_H)) m.GNODE[k].USED = FLAG_FALSE;
            }
        }
    }
}

// Used nodes are taken in the order grid, line, steel, key. A node that sameMeshNode matches to
// one already kept is dropped, so the first copy wins.
void literalMassNode(Model& m) {
    std::vector<TNODE> kept;
    const std::pair<std::vector<TNODE>*, int> lists[] = {
        {&m.GNODE, m.NGNODE}, {&m.LNODE, m.NLNODE}, {&m.SNODE, m.NSNODE}, {&m.KNODE, m.NKNODE}};
    for (const auto& [list, count] : lists) {
        for (int i = 1; i <= count; ++i) {
            const TNODE& candidate = (*list)[i];
            if (!candidate.USED) continue;
            bool keep = true;
            for (const TNODE& k : kept) {
                if (sameMeshNode(k, candidate)) {
                    keep = false;
                    break;
                }
            }
            if (keep) kept.push_back(candidate);
        }
    }
    m.NMNODE = static_cast<int>(kept.size());
    m.MNODE.assign(1, TNODE{});
    m.MNODE.insert(m.MNODE.end(), kept.begin(), kept.end());
}

// Needs vertices sorted by x. complete[j] marks triangles that no later vertex can change.
int literalTriangulate(TDelaunay& d, int n) {
    TDVertex& V = d.Vertex;
    TDTriangle& T = d.Triangle;
    std::vector<char> complete;
    // Before each new triangle, the count is checked against d.triangleCapacity. T then grows to
    // twice the count plus 16, and complete is kept at least as long as T.
    auto room = [&](int count) {
        checkTriangleCapacity(count, d.triangleCapacity);
        if (T.size() <= static_cast<std::size_t>(count)) T.resize(2 * static_cast<std::size_t>(count) + 16);
        if (complete.size() < T.size()) complete.resize(T.size());
    };
    std::vector<std::pair<int, int>> edges;

    delaunaySuperTriangle(V, n);
    int count = 1;
    room(count);
    T[1] = dTriangle{n + 1, n + 2, n + 3, 0, 0, 0, 0};
    complete[1] = 0;

    for (int i = 1; i <= n; ++i) {
        edges.clear();
        int j = 1;
        while (j <= count) {
            if (complete[j]) {
                ++j;
                continue;
            }
            double xc = 0, yc = 0, r = 0;
            const bool inside = d.InCircumcircle(V[i], j, xc, yc, r);
            if (T[j].PreCalc == 0) {  // level corners: shown once, then complete
                complete[j] = 1;
                ++j;
            } else if (static_cast<long double>(xc) + r < V[i].x) {
                complete[j] = 1;
                ++j;
            } else if (inside) {
                // The removed triangle's edges go on the hole list. The last triangle moves into
                // slot j, and j is not advanced, so the moved triangle is tested next. This swap
                // sets the triangle order.
                edges.emplace_back(T[j].vv0, T[j].vv1);
                edges.emplace_back(T[j].vv1, T[j].vv2);
                edges.emplace_back(T[j].vv2, T[j].vv0);
                T[j] = T[count];
                complete[j] = complete[count];
                --count;
            } else {
                ++j;
            }
        }
        const int nedge = static_cast<int>(edges.size());
        // An edge shared by two removed triangles appears once each way and both copies are
        // zeroed, leaving only the hole's outline. For example, (1,2,3) and (3,2,4) give (2,3) and
        // (3,2), which cancel, leaving four edges. {0,0} is a safe mark because vertices start at
        // 1.
        for (int a = 0; a < nedge - 1; ++a) {
            if (edges[a].first == 0 && edges[a].second == 0) continue;
            for (int b = a + 1; b < nedge; ++b) {
                if (edges[b].first == 0 && edges[b].second == 0) continue;
                if (edges[a].first == edges[b].second && edges[a].second == edges[b].first) {
                    edges[a] = {0, 0};
                    edges[b] = {0, 0};
                }
            }
        }
        for (const auto& [a, b] : edges) {
            if (a == 0 && b == 0) continue;
            ++count;
            room(count);
            T[count] = dTriangle{a, b, i, 0, 0, 0, 0};
            complete[count] = 0;
        }
    }

    // Drops triangles that use a super-triangle vertex above n by copying the last triangle's
    // corners into slot j and rechecking j.
    int j = 1;
    while (j <= count) {
        if (T[j].vv0 > n || T[j].vv1 > n || T[j].vv2 > n) {
            T[j].vv0 = T[count].vv0;
            T[j].vv1 = T[count].vv1;
            T[j].vv2 = T[count].vv2;
            --count;
        } else {
            ++j;
        }
    }
    return count;
}

// The sort is in place, so triangle corners index the sorted order. With fewer than three points,
// HowMany is left untouched.
void literalMesh(TDelaunay& d) {
    const int n = d.tPoints - 1;
    if (n >= 1) d.QuickSort(d.Vertex, 1, n);
    if (d.tPoints > 3) d.HowMany = literalTriangulate(d, n);
}

// A triangle whose centroid is strictly inside the concrete outline gets concrete; the steel pass
// runs later, so a centroid inside both ends as steel. A centroid on an edge or outside both
// leaves the triangle unused.
void literalCheckMeshArea(Model& m, int concreteGrade, int steelGrade) {
    const std::vector<TGPointF> poly = outlinePoints(m.POLY);
    const std::vector<TGPointF> steel = outlinePoints(m.STEELPOLY);
    for (int t = 1; t <= m.NSHELL; ++t) m.SHELL[t].USED = FLAG_FALSE;
    for (int t = 1; t <= m.NSHELL; ++t) {
        if (PointInPolygon(poly, m.POLY.NPOINT, {m.SHELL[t].OX, m.SHELL[t].OY}) == PIP_INSIDE) {
            m.SHELL[t].USED = FLAG_TRUE;
            m.SHELL[t].MAT = concreteGrade;
            m.SHELL[t].MATTY = TY_CONCRETE;
        }
    }
    for (int t = 1; t <= m.NSHELL; ++t) {
        if (PointInPolygon(steel, m.STEELPOLY.NPOINT, {m.SHELL[t].OX, m.SHELL[t].OY}) == PIP_INSIDE) {
            m.SHELL[t].USED = FLAG_TRUE;
            m.SHELL[t].MAT = steelGrade;
            m.SHELL[t].MATTY = TY_STEEL;
        }
    }
}

void literalMeshSection(Model& m, const MeshGrades& grades, const MessageSink& message) {
    GEN_MESH_GRID_NODE(m);
    if (m.POLY.NPOINT > 0) GEN_MESH_CONC_LINE_NODE(m);
    if (m.STEELPOLY.NPOINT > 0) GEN_MESH_STEEL_LINE_NODE(m);
    GEN_MESH_KEY_NODE(m);
    literalCheckMeshPoint(m);
    literalMassNode(m);

    TDelaunay d;
    d.onMessage = message;
    for (int k = 1; k <= m.NMNODE; ++k) d.Vertex[k] = {m.MNODE[k].PX, m.MNODE[k].PY};
    d.tPoints = m.NMNODE + 1;
    literalMesh(d);
    m.NSHELL = d.HowMany;
    m.SHELL.assign(static_cast<std::size_t>(m.NSHELL) + 1, TSHELL{});
    for (int t = 1; t <= m.NSHELL; ++t) {
        // Corners come from d.Vertex, not MNODE, because literalMesh sorted the vertices and the
        // triangle indices follow that order.
        const dVertex a = d.Vertex[d.Triangle[t].vv0], b = d.Vertex[d.Triangle[t].vv1], c = d.Vertex[d.Triangle[t].vv2];
        TSHELL& s = m.SHELL[t];
        s.AX = a.x, s.AY = a.y, s.BX = b.x, s.BY = b.y, s.CX = c.x, s.CY = c.y;
        s.OX = static_cast<double>((static_cast<long double>(a.x) + b.x + c.x) / 3);
        s.OY = static_cast<double>((static_cast<long double>(a.y) + b.y + c.y) / 3);
    }

    CALC_TRI_AREA(m);
    literalCheckMeshArea(m, grades.concrete, grades.steel);
    checkTrianglesDoNotOverlap(m);
    GEN_USER_DEFINE_SECTION(m, grades.bar);
}

}  // namespace zor::test
