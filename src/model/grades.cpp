/*
 * Builds the default grade tables, checks grade values and copies grade constants into the fibres.
 */
#include "model/grades.h"

#include <cmath>

#include "model/numbers.h"
#include "model/platform_error.h"

namespace zor {

void GEN_MAT(Model& m) {
    m.NCONCMAT = 17;
    m.NSTEELMAT = 5;
    // 18 and 6 entries: slot 0 stays unused, grades live at 1 .. 17 and 1 .. 5.
    m.CONCMAT.assign(18, TMAT{});
    m.STEELMAT.assign(6, TMAT{});
    for (int i = 1; i <= 17; ++i) {
        TMAT& g = m.CONCMAT[static_cast<std::size_t>(i)];
        // Grades run from 20 to 100 in steps of 5; C20 gets EC = (3.46 * sqrt(13.33) + 3.21) *
        // 1000, about 15844, and FC = 0.67 * 20 / 1.5, about 8.93.
        const double fcu = 5.0 * i + 15.0;
        g.NAME = Format("C%D", {static_cast<int>(fcu)});
        g.FCU = fcu;
        g.EC = (3.46 * std::sqrt(fcu / 1.5) + 3.21) * 1000.0;
        g.FC = 0.67 * fcu / 1.5;
        g.EPS_0 = 1.34 * fcu / 1.5 / g.EC;
        // Above 60 the ultimate strain falls: C100 gets 0.0035 - 0.00006 * sqrt(40), about
        // 0.00312.
        g.EPS_CU = fcu <= 60.0 ? 0.0035 : 0.0035 - 0.00006 * std::sqrt(fcu - 60.0);
    }
    for (int i = 1; i <= 5; ++i) {
        TMAT& g = m.STEELMAT[static_cast<std::size_t>(i)];
        g.NAME = "STEEL" + std::to_string(i);
        g.ES = 200000.0;
        g.FY = 460.0;
        g.FY1 = steelDesignStrength(g.FY);  // as the grade editor and the model file derive it
    }
}

// Divided in extended precision, then rounded once to a double; 460 gives 400.
double steelDesignStrength(double FY) { return toDouble(static_cast<long double>(FY) / 1.15L); }

void checkGradeValue(const TMAT& g, bool steel, const char* symbol, double value) {
    // NaN fails this test as well, so it is refused like 0 or a negative value.
    if (value > 0) return;
    throw PlatformError(std::string(symbol) + " of the " + (steel ? "steel" : "concrete") + " grade \"" +
                        quoteLimited(g.NAME) + "\" must be greater than 0 (" +
                        FormatGeneral(value, 6, numberSettings().decimalSeparator) + ")");
}

void checkGrade(const TMAT& g, bool steel) {
    if (steel) {
        checkGradeValue(g, true, "Fy", g.FY);
        return;
    }
    checkGradeValue(g, false, "E", g.EC);
    checkGradeValue(g, false, "Fc", g.FC);
    checkGradeValue(g, false, "eps_0", g.EPS_0);
    checkGradeValue(g, false, "eps_cu", g.EPS_CU);
}

void GEN_FIB_MAT(Model& m) {
    for (int i = 1; i <= m.NFIB; ++i) {
        TFIB& f = m.FIB[static_cast<std::size_t>(i)];
        if (f.TY == TY_CONCRETE) {
            // A model file may bring fewer grades than the pickers offer.
            if (f.MAT < 1 || f.MAT > m.NCONCMAT)
                throw PlatformError(Format("Concrete grade %d is not in the grade list", {f.MAT}));
            const TMAT& g = m.CONCMAT[static_cast<std::size_t>(f.MAT)];
            f.FC = g.FC;
            f.EPS_0 = g.EPS_0;
            f.E = g.EC;
        } else if (f.TY == TY_STEEL || f.TY == TY_REBAR) {
            if (f.MAT < 1 || f.MAT > m.NSTEELMAT)
                throw PlatformError(Format("Steel grade %d is not in the grade list", {f.MAT}));
            f.FY1 = m.STEELMAT[static_cast<std::size_t>(f.MAT)].FY1;
            f.E = STEEL_FIBRE_MODULUS;
        }
    }
    // Check-point strains start again from 0 for the next analysis.
    for (int i = 1; i <= m.NCFIB; ++i) m.CFIB[static_cast<std::size_t>(i)].EPS = 0.0;
}

}  // namespace zor
