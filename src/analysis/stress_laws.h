// The stress-strain laws of the fibres. Strains and stresses are positive in compression;
// stresses in MPa.
#pragma once

namespace zor {

// The strain at which concrete reaches its ultimate state, the same for every grade: the
// limit on the most compressed check point.
inline constexpr double ULTIMATE_STRAIN = 0.0035;

// The steel law's modulus: a fixed 200000 MPa, whatever the grade's or the fibre's modulus.
inline constexpr double STEEL_LAW_ES = 200000.0;

// Concrete: no tension, a parabola up to FC at the strain E0, then a plateau at FC with
// no cut-off (the solver limits strains by its own scaling).
inline void CONCRETE01(double FC, double E0, double EE, double& SS) {
    if (EE <= 0) {
        SS = 0;
    } else if (EE <= E0) {
        const double e = EE / E0;
        SS = FC * (2 * e - e * e);
    } else {
        SS = FC;
    }
}

// Steel: elastic-perfectly plastic, the same in tension and compression.
inline void STEEL01(double ES, double FY, double EE, double& SS) {
    const double ey = FY / ES;
    if (EE >= -ey && EE <= ey) {
        SS = ES * EE;
    } else {
        SS = EE > 0 ? FY : -FY;
    }
}

// The slopes of the two laws at the strain EE (MPa), for the solver's tangent stiffness:
// 0 where concrete carries no stress (EE <= 0) or stays on its plateau, and for steel
// beyond yield.
inline double concreteTangent(double FC, double E0, double EE) {
    if (EE <= 0 || EE > E0) return 0;
    return 2 * FC / E0 * (1 - EE / E0);
}

inline double steelTangent(double ES, double FY, double EE) {
    const double ey = FY / ES;
    return EE >= -ey && EE <= ey ? ES : 0;
}

}  // namespace zor
