// The mesher's quadratic steps written out plainly, step by step as described (every
// grid node against every outline node, every candidate against every kept node, the
// walk over every triangle per point, the pairwise edge scan), to check the indexed
// engine against.
#pragma once

#include "mesh/delaunay.h"
#include "mesh/mesh_section.h"
#include "model/model.h"

namespace zor::test {

void literalCheckMeshPoint(Model& m);
void literalMassNode(Model& m);
// Triangulates d.Vertex[1 .. n] (sorted) by the plain walk; returns the triangle count.
int literalTriangulate(TDelaunay& d, int n);
// Sorts and triangulates as TDelaunay::Mesh does, with the plain walk.
void literalMesh(TDelaunay& d);
void literalCheckMeshArea(Model& m, int concreteGrade, int steelGrade);
// The mesh command's steps after the extents, with the plain steps where the engine indexes.
void literalMeshSection(Model& m, const MeshGrades& grades, const MessageSink& message);

}  // namespace zor::test
