#include "analysis/fibre_section.h"

namespace zor {

FibreSection sectionOf(const Model& m) {
    FibreSection s;
    const auto nf = static_cast<std::size_t>(m.NFIB > 0 ? m.NFIB : 0);
    for (auto* v : {&s.X, &s.Y, &s.AREA, &s.E, &s.STRENGTH, &s.EPS_0}) v->reserve(nf);
    s.TY.reserve(nf);
    for (int i = 1; i <= m.NFIB; ++i) {
        const TFIB& f = m.FIB[static_cast<std::size_t>(i)];
        s.X.push_back(f.X);
        s.Y.push_back(f.Y);
        s.AREA.push_back(f.AREA);
        s.E.push_back(f.E);
        s.TY.push_back(f.TY);
        s.STRENGTH.push_back(f.TY == TY_CONCRETE ? f.FC : f.FY1);
        s.EPS_0.push_back(f.EPS_0);
    }
    for (int i = 1; i <= m.NCFIB; ++i) {
        const TCFIB& c = m.CFIB[static_cast<std::size_t>(i)];
        s.CX.push_back(c.X);
        s.CY.push_back(c.Y);
    }
    return s;
}

void SolverTrace::after(const SolverTrace& later) {
    if (later.fibresSet) {
        fibresSet = true;
        fibrePlane = later.fibrePlane;
    }
    if (later.checksSet) {
        checksSet = true;
        checkPlane = later.checkPlane;
    }
}

void storeTrace(Model& m, const FibreSection& section, const SolverTrace& trace) {
    if (trace.fibresSet) {
        for (int i = 0; i < section.fibres(); ++i) {
            TFIB& f = m.FIB[static_cast<std::size_t>(i) + 1];
            f.EPS = section.strain(trace.fibrePlane, i);
            f.STRESS = section.stress(i, f.EPS);
        }
    }
    if (trace.checksSet) {
        for (int i = 0; i < section.checkPoints(); ++i) {
            m.CFIB[static_cast<std::size_t>(i) + 1].EPS = section.checkStrain(trace.checkPlane, i);
        }
    }
}

void storeAfterRun(Model& m, const FibreSection& section, const std::function<void(SolverTrace&)>& run) {
    SolverTrace trace;
    try {
        run(trace);
    } catch (...) {
        storeTrace(m, section, trace);
        throw;
    }
    storeTrace(m, section, trace);
}

}  // namespace zor
