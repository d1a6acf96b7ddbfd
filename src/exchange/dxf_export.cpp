#include "exchange/dxf_export.h"

#include <cfloat>
#include <cmath>
#include <initializer_list>
#include <string>

#include "model/numbers.h"
#include "model/platform_error.h"

namespace zor {

namespace {

std::string coordinate(double v) { return FormatForFile("%0.3f", {v}); }

// Group-code and value lines, alternating.
void add(Model& m, std::initializer_list<const char*> lines) {
    for (const char* line : lines) m.DXF_DATA.emplace_back(line);
}

// A Double stored as a 32-bit float; a value beyond the float's range is the overflow.
float toSingle(double v) {
    if (std::fabs(v) > FLT_MAX && !std::isinf(v)) throw PlatformError(ERR_OVERFLOW);
    return static_cast<float>(v);
}

std::string nextHandle(Model& m) {
    ++m.DXF_HANDLE;
    return std::to_string(m.DXF_HANDLE);
}

}  // namespace

void DRAW_DXF_HEADER(Model& m) {
    // The padding of the group codes ("0", "  0", "  0 ") is part of the format the
    // import relies on; keep it exactly as it stands.
    add(m, {"0", "SECTION", "2", "HEADER", "9", "$LTSCALE", "40", "30", "0", "ENDSEC"});
    add(m, {"0", "SECTION", "  2", "TABLES"});
    // text style table
    add(m, {"0", "TABLE", "  2", "STYLE", " 70", "1", "  0", "STYLE", "  2", "ETABS", " 70", "0",
            " 40", "0.0", " 41", "1.0", " 50", "0.0", " 71", "     0", " 42", "0.2", "  3", " ",
            "  4", "gbcbig.shx", "  0", "ENDTAB"});
    // line-type table
    add(m, {"0", "TABLE", "2", "LTYPE", "0", "LTYPE", "2", "DASH", "70", "0",
            "3", "ISO dash space __    __    __    __    __    __", "72", "65", "73", "2",
            "40", "30.0", "49", "12.0", "49", "-18.0", "  0", "ENDTAB"});
    // layer table: "POLY" and "REBAR" only ("STEEL" is used without being declared)
    add(m, {"  0", "TABLE", "  2", "LAYER", " 70", "18",
            "  0 ", "LAYER", "  2 ", "POLY", " 70", "     0", " 62", "2", "  6", "CONTINUOUS",
            "  0 ", "LAYER", "  2 ", "REBAR", " 70", "     0", " 62", "7", "  6", "CONTINUOUS",
            "  0", "ENDTAB"});
    add(m, {"0", "ENDSEC", "0", "SECTION", "  2", "ENTITIES"});
}

void DRAW_DXF_POLY(Model& m, int npt, const std::vector<TPOS>& pt, const std::string& layer) {
    auto& out = m.DXF_DATA;
    add(m, {"0", "POLYLINE", "5"});
    out.push_back(nextHandle(m));
    out.emplace_back("8");
    out.push_back(layer);
    add(m, {"66", "1", "70", "1"});  // vertices follow; closed
    for (int i = 0; i < npt; ++i) {
        const TPOS& v = pt[static_cast<std::size_t>(i)];
        add(m, {"0", "VERTEX", "5"});
        out.push_back(nextHandle(m));
        add(m, {"8", "0", "10"});
        out.push_back(coordinate(v.X));
        out.emplace_back("20");
        out.push_back(coordinate(v.Y));
        add(m, {"30", "0"});
    }
    add(m, {"0", "SEQEND", "5"});
    out.push_back(nextHandle(m));
    add(m, {"8", "0"});
}

void DRAW_DXF_CIRCLE(Model& m, TPOS pt, float dia, const std::string& layer) {
    auto& out = m.DXF_DATA;
    add(m, {"0", "CIRCLE", "5"});
    out.push_back(nextHandle(m));
    out.emplace_back("8");
    out.push_back(layer);
    out.emplace_back("10");
    out.push_back(coordinate(pt.X));
    out.emplace_back("20");
    out.push_back(coordinate(pt.Y));
    // "0.00", not "0": a reader that takes any line "0" for the start of the next entity
    // would end the circle before its radius.
    add(m, {"30", "0.00", "40"});
    out.push_back(coordinate(static_cast<double>(dia)));
}

void DRAW_DXF_ENDER(Model& m) { add(m, {"0", "ENDSEC", "  0", "EOF"}); }

void writeDxfDrawing(Model& m) {
    m.DXF_DATA.clear();
    m.DXF_HANDLE = 10000;
    DRAW_DXF_HEADER(m);
    if (m.POLY.NPOINT > 0) DRAW_DXF_POLY(m, m.POLY.NPOINT, m.POLY.PT, "POLY");
    if (m.STEELPOLY.NPOINT > 0) DRAW_DXF_POLY(m, m.STEELPOLY.NPOINT, m.STEELPOLY.PT, "STEEL");
    for (int i = 1; i <= m.NBAR; ++i) {
        const TBAR& b = m.BAR[static_cast<std::size_t>(i)];
        // The radius passes through a 32-bit float on its way to the file.
        DRAW_DXF_CIRCLE(m, TPOS{b.X, b.Y}, toSingle(b.DB / 2), "REBAR");
    }
    DRAW_DXF_ENDER(m);
}

}  // namespace zor
