// libFuzzer target for the DXF import: any bytes, split into lines as a file is, must
// either import or stop with the platform's error leaving the model exactly as it was;
// never crash, hang or trip a sanitizer. What imports must be a sound section, and must
// export and import again to the same outlines and bars, to the export's three decimals.
// A note on the outlines' layers comes only with a section that has no outline.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/dxf_export.h"
#include "exchange/dxf_import.h"
#include "model/model.h"
#include "model/numbers.h"
#include "model/platform_error.h"
#include "model/text_file.h"

namespace {

// A section of its own, with a selection, to be kept by every refused file.
zor::Model section() {
    zor::Model m;
    zor::FormCreateDefaults(m);
    m.POLY.PT = {{-100, -100}, {100, -100}, {100, 100}, {-100, 100}, {0, 0}};
    m.POLY.NPOINT = 4;
    m.NBAR = 2;
    m.BAR = {zor::TBAR{}, zor::TBAR{-50, -50, 20}, zor::TBAR{50, 50, 25}};
    m.NSEL = 1;
    m.SEL[1] = 2;
    zor::CALC_POLY_CENTER_POINT(m);
    return m;
}

bool sameOutline(const zor::TPOLYSHAPE& a, const zor::TPOLYSHAPE& b) {
    if (a.NPOINT != b.NPOINT || a.PT.size() != b.PT.size() || a.CX != b.CX || a.CY != b.CY) return false;
    for (std::size_t i = 0; i < a.PT.size(); ++i) {
        if (a.PT[i].X != b.PT[i].X || a.PT[i].Y != b.PT[i].Y) return false;
    }
    return true;
}

bool unchanged(const zor::Model& a, const zor::Model& b) {
    if (!sameOutline(a.POLY, b.POLY) || !sameOutline(a.STEELPOLY, b.STEELPOLY) || a.NBAR != b.NBAR ||
        a.NSEL != b.NSEL || a.ZOOM != b.ZOOM || a.CENX != b.CENX || a.CENY != b.CENY || a.SEC_DATA != b.SEC_DATA) {
        return false;
    }
    for (int i = 1; i <= a.NBAR; ++i) {
        const auto &p = a.BAR[static_cast<std::size_t>(i)], &q = b.BAR[static_cast<std::size_t>(i)];
        if (p.X != q.X || p.Y != q.Y || p.DB != q.DB) return false;
    }
    return true;
}

bool sound(const zor::TPOLYSHAPE& t) {
    if (t.NPOINT < 0 || t.PT.size() != static_cast<std::size_t>(t.NPOINT) + 1) return false;
    for (const auto& p : t.PT) {
        if (!std::isfinite(p.X) || !std::isfinite(p.Y)) return false;
    }
    return true;
}

// Within the export's rounding, for values whose three decimals the text can carry.
bool near(double a, double b, double unit) { return std::fabs(a - b) <= unit + 1e-9 * std::fabs(a); }
bool small(double v) { return std::fabs(v) < 1e9; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto lines = zor::splitTextLines(std::string_view(reinterpret_cast<const char*>(data), size));
    const zor::Model before = section();
    zor::Model m = before;
    std::vector<std::string> notes;
    try {
        zor::importDxfSection(m, lines, 1271, 800, [&notes](const std::string& text) { notes.push_back(text); });
    } catch (const zor::PlatformError&) {
        if (!unchanged(m, before) || !notes.empty()) __builtin_trap();
        return 0;
    }
    if (!sound(m.POLY) || !sound(m.STEELPOLY) || m.NBAR < 0 || m.NSEL != 0 ||
        m.BAR.size() != static_cast<std::size_t>(m.NBAR) + 1) {
        __builtin_trap();
    }
    // A note about the outlines' layers comes once, only when there is no outline, and
    // names a bounded number of layers.
    if (notes.size() > 1 || (!notes.empty() && (m.POLY.NPOINT != 0 || m.STEELPOLY.NPOINT != 0 ||
                                                notes[0].size() > 10 * (4 * zor::QUOTE_LIMIT + 8) + 400))) {
        __builtin_trap();
    }
    bool roundable = true;
    for (int i = 1; i <= m.NBAR; ++i) {
        const auto& b = m.BAR[static_cast<std::size_t>(i)];
        if (!std::isfinite(b.X) || !std::isfinite(b.Y) || !std::isfinite(b.DB) || b.DB < 0) __builtin_trap();
        roundable = roundable && small(b.X) && small(b.Y) && b.DB < 1e6;
    }
    for (const auto* t : {&m.POLY, &m.STEELPOLY}) {
        for (int k = 0; k < t->NPOINT; ++k) roundable = roundable && small(t->PT[k].X) && small(t->PT[k].Y);
    }
    if (!roundable) return 0;

    // Export and import again. Rounding may bring two bars onto one point, or an outline
    // down to no area, so only a read-back of the same counts is compared.
    zor::writeDxfDrawing(m);
    zor::Model back = section();
    try {
        zor::importDxfSection(back, m.DXF_DATA, 1271, 800);
    } catch (const zor::PlatformError&) {
        return 0;
    }
    if (back.POLY.NPOINT != m.POLY.NPOINT || back.STEELPOLY.NPOINT != m.STEELPOLY.NPOINT || back.NBAR > m.NBAR) {
        __builtin_trap();
    }
    for (const auto& [a, b] : {std::pair{&m.POLY, &back.POLY}, std::pair{&m.STEELPOLY, &back.STEELPOLY}}) {
        for (int k = 0; k < a->NPOINT; ++k) {
            if (!near(a->PT[k].X, b->PT[k].X, 0.0005) || !near(a->PT[k].Y, b->PT[k].Y, 0.0005)) __builtin_trap();
        }
    }
    if (back.NBAR == m.NBAR) {
        for (int i = 1; i <= m.NBAR; ++i) {
            const auto &p = m.BAR[static_cast<std::size_t>(i)], &q = back.BAR[static_cast<std::size_t>(i)];
            const double radius = static_cast<float>(p.DB / 2);  // as the export writes it
            if (!near(p.X, q.X, 0.0005) || !near(p.Y, q.Y, 0.0005) || !near(2 * radius, q.DB, 0.0011)) __builtin_trap();
        }
    }
    return 0;
}
