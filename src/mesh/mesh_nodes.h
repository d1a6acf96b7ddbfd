// The mesh nodes: a grid over the section, points along the outline edges, the outline
// vertices, the cull of the grid and the merge into the list the triangulator gets.
#pragma once

#include <vector>

#include "mesh/geometer.h"
#include "model/model.h"

namespace zor {

// The merged list must fit the triangulator.
constexpr int MAX_MESH_NODES = 500000 - 3;
// The grid and the edge and vertex lists are stored whole, before the cull and the merge;
// a size that would lay more nodes than this is refused before any list is made.
constexpr long long MAX_LAID_NODES = 16LL * MAX_MESH_NODES;

// The node steps, on MESH_H and the extents XMAX .. YMIN that CALC_POLY_ZONE set.
void GEN_MESH_GRID_NODE(Model& m);
void GEN_MESH_CONC_LINE_NODE(Model& m);
void GEN_MESH_STEEL_LINE_NODE(Model& m);
void GEN_MESH_KEY_NODE(Model& m);
void CHECK_MESH_POINT(Model& m);
void GEN_MEHS_MASS_NODE(Model& m);

// The node steps in their order, after checking the mesh size: a size that is not above
// 0 or one needing more merged nodes than MAX_MESH_NODES (or more laid nodes than
// MAX_LAID_NODES, counted before any list is made) is refused with the platform's error,
// and then the node lists of m are left as they were.
void buildMeshNodes(Model& m);

// The outline's vertices 0 .. NPOINT-1 as the predicates take them.
std::vector<TGPointF> outlinePoints(const TPOLYSHAPE& poly);

// A grid node at most 0.8 h from an outline node is culled.
bool nearOutlineNode(const TNODE& grid, const TNODE& outline, double h);

// Two nodes closer than 1e-4 in both directions are one node.
bool sameMeshNode(const TNODE& a, const TNODE& b);

}  // namespace zor
