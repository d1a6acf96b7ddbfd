// Sweeps of sections through the capacity curves: Myy-Mzz curves at forces from the
// tension to the squash load (the corners included) and P-M curves at three angles, each
// point solved again and each Myy-Mzz point checked against its neighbours. Prints every
// finding and the totals; exits with 1 when there was a finding.
//
//   zor_capacity_sweep [first seed] [sections] [Myy-Mzz steps]
//       seeded random sections (default: seeds 1 to 300, 36 steps); every Myy-Mzz point
//       is also found alone on one thread and timed
//   zor_capacity_sweep typical [forces] [Myy-Mzz steps]
//       the 15 typical sections with their default dimensions, mesh 50 mm, at `forces`
//       forces evenly from the tension to the squash load, both included (default: 43
//       forces, 72 steps)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "analysis/parallel_runs.h"
#include "builders/typical_section.h"
#include "support/capacity_checks.h"
#include "support/default_column.h"
#include "support/random_sections.h"

namespace {

using zor::test::CurveFindings;

void merge(CurveFindings& total, const CurveFindings& f) {
    for (const std::string& p : f.problems) std::printf("%s\n", p.c_str());
    std::fflush(stdout);
    total.runs += f.runs;
    total.points += f.points;
    total.rangeRefusals += f.rangeRefusals;
    total.concave += f.concave;
    total.problems.insert(total.problems.end(), f.problems.begin(), f.problems.end());
    total.deepestDent = std::max(total.deepestDent, f.deepestDent);
    total.worstFraction = std::max(total.worstFraction, f.worstFraction);
    if (f.slowestPoint > total.slowestPoint) {
        total.slowestPoint = f.slowestPoint;
        total.slowestWhere = f.slowestWhere;
    }
}

int report(const CurveFindings& total, std::chrono::steady_clock::time_point start) {
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("runs %d, points %d, forces refused as not carried without a moment %d\n", total.runs, total.points,
                total.rangeRefusals);
    std::printf("points inside their neighbours where the limit states curve inward too %d\n", total.concave);
    std::printf("findings %zu, deepest dent %.4f %%, worst fraction of a point solved again 1 +- %.3g\n",
                total.problems.size(), 100 * total.deepestDent, total.worstFraction);
    if (total.slowestPoint > 0)
        std::printf("slowest Myy-Mzz point %.3f s: %s\n", total.slowestPoint, total.slowestWhere.c_str());
    std::printf("total %.1f s\n", seconds);
    return total.problems.empty() ? 0 : 1;
}

int typicalSweep(int forces, int steps) {
    const auto start = std::chrono::steady_clock::now();
    CurveFindings total;
    for (int shape = 0; shape < zor::TYPICAL_SHAPES; ++shape) {
        zor::Model m = zor::test::meshedTypicalSection(shape, 50);
        const zor::AxialLimits limits = zor::axialLimits(m);
        CurveFindings f;
        for (int k = 0; k < forces; ++k) {
            const double N = k + 1 == forces ? limits.NMAX : limits.NMIN + (limits.NMAX - limits.NMIN) * k / (forces - 1);
            zor::test::checkMyyMzz(m, N, steps, 0.01, f,
                                   "shape " + std::to_string(shape) + " Myy-Mzz at " + zor::FormatGeneral(N, 8, '.') + " kN");
        }
        merge(total, f);
    }
    return report(total, start);
}

int randomSweep(long first, long count, int steps) {
    zor::setSolverThreads(1);
    const auto start = std::chrono::steady_clock::now();
    CurveFindings total;
    long skipped = 0, sections = 0, fibres = 0, mostFibres = 0;
    for (long seed = first; seed < first + count; ++seed) {
        std::optional<zor::test::RandomSection> s = zor::test::randomSection(static_cast<std::uint64_t>(seed));
        if (!s) {
            ++skipped;
            continue;
        }
        ++sections;
        zor::Model& m = s->model;
        fibres += m.NFIB;
        mostFibres = std::max<long>(mostFibres, m.NFIB);
        const std::string name = "seed " + std::to_string(seed) + " (" + s->kind + ", " + std::to_string(m.NFIB) + " fibres)";
        CurveFindings f;
        for (double N : zor::test::sweepForces(zor::axialLimits(m)))
            zor::test::checkMyyMzz(m, N, steps, 0.01, f, name + " Myy-Mzz at " + zor::FormatGeneral(N, 8, '.') + " kN", true);
        for (double angle : {0.0, 45.0, 90.0})
            zor::test::checkPm(m, angle, 30, f, name + " P-M at " + std::to_string(static_cast<int>(angle)));
        merge(total, f);
    }
    std::printf("sections %ld (skipped %ld whose mesh failed), fibres %ld on average, %ld at most\n", sections, skipped,
                sections > 0 ? fibres / sections : 0, mostFibres);
    return report(total, start);
}

}  // namespace

int main(int argc, char** argv) {
    auto number = [&](int i, long otherwise) { return argc > i ? std::strtol(argv[i], nullptr, 10) : otherwise; };
    if (argc > 1 && std::string(argv[1]) == "typical")
        return typicalSweep(static_cast<int>(number(2, 43)), static_cast<int>(number(3, 72)));
    return randomSweep(number(1, 1), number(2, 300), static_cast<int>(number(3, 36)));
}
