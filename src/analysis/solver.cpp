// Placeholder until the solver lands: every call stops with a platform error.
#include "analysis/curves.h"
#include "analysis/solver.h"
#include "model/platform_error.h"

namespace zor {

namespace {
[[noreturn]] void notYet() { throw PlatformError("The section solver is not available yet"); }
}  // namespace

double CALC_LOAD_FRACTION(Model&, double, double, double) { notYet(); }
void CALC_LOAD_FRACTIONS(Model&, const std::vector<LoadCase>&, std::vector<double>&) { notYet(); }
void CALC_NMAX(Model&) { notYet(); }
void CALC_PMM_POINT(Model&, double, double, double, double&, double&) { notYet(); }
void RUN_PM_CURVE_ANALYSIS(Model&, double) { notYet(); }
void RUN_MM_CURVE_ANALYSIS(Model&, double) { notYet(); }

}  // namespace zor
