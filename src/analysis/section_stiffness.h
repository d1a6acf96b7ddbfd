// The elastic stiffness of the fibre section and its inversion.
#pragma once

#include <array>
#include <vector>

#include "analysis/fibre_section.h"
#include "model/model.h"

namespace zor {

// A matrix used from row and column 1.
using matrx2 = std::vector<std::vector<double>>;

// A matrix of order n with its unused row and column 0.
matrx2 newMatrix(int n);

// A stiffness summed over fibres in fibre order: w (1, X, Y)^T (1, X, Y) for each fibre's
// w = modulus times area (N), six sums kept apart.
struct StiffnessSums {
    double s11 = 0, s12 = 0, s13 = 0, s22 = 0, s23 = 0, s33 = 0;
    void add(double w, double x, double y) {
        s11 += w;
        s12 += w * x;
        s13 += w * y;
        s22 += w * x * x;
        s23 += w * x * y;
        s33 += w * y * y;
    }
};

// The tangent stiffness of the section under the plane a: each fibre's slope of its law
// times its area, summed as the elastic one is.
StiffnessSums tangentStiffness(const FibreSection& section, const std::array<double, 3>& a);

// KK[1..3][1..3]: the elastic resultants (N, MX, MY) of a strain plane (centre strain,
// gradient along X, gradient along Y), summed over the fibres in fibre order.
void FORM_SECTION_STIFF_MATRIX(const FibreSection& section, matrx2& KK);
void FORM_SECTION_STIFF_MATRIX(const Model& m, matrx2& KK);

// Gauss-Jordan elimination with full pivoting: A (order N, used from 1) becomes its
// inverse and B (used from 1) the solution of A x = B. A zero pivot shows "Singular
// matrix." and then fails with the division by zero.
void GAUSSJ(matrx2& A, int N, std::vector<double>& B);

}  // namespace zor
