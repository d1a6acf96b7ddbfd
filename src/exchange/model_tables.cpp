/*
 * Builds the tables of the export window. A fixed topic tree gives each node a parent and a sheet
 * name, and one row builder per topic formats the model's lists into text cells under a head row.
 * SHOW_TABLE picks a builder by node index and runs the curve analyses first. tableCsvLines turns
 * any table's rows into CSV lines. The builders only read the model; SHOW_TABLE alone changes it,
 * through the analyses, before it reads the curve arrays back.
 */
#include "exchange/model_tables.h"

#include <algorithm>

#include "analysis/curves.h"
#include "model/numbers.h"
#include "reports/curve_text.h"
#include "reports/load_combinations.h"

namespace zor {

// Built on the first call and shared after that. Each entry's second field is the index of its
// parent in this same array, so moving an entry breaks every parent index and every case number in
// SHOW_TABLE and tableOfFibreResults. Eleven entries carry a sheet name, which matches
// TABLE_SHEET_COUNT. "Loading" stands at the top level and still has a table.
const std::array<TableNode, TABLE_NODE_COUNT>& tableNodes() {
    // The sheet names keep the spellings users' workbooks already carry ("Mehs").
    static const std::array<TableNode, TABLE_NODE_COUNT> nodes = {{
        {"Section Model", -1, nullptr},
        {"Concrete Section Information", 0, "Concrete_Section"},
        {"Steel Section Information", 0, "Steel_Section"},
        {"Rebars Properties", 0, "Rebars_Information"},
        {"Mesh Information", 0, "Mehs_Information"},
        {"Material", -1, nullptr},
        {"Concrete", 5, "Concrete_Material"},
        {"Steel", 5, "Steel_Material"},
        {"Loading", -1, "Loading"},
        {"Analysis Result", -1, nullptr},
        {"P-Mx Curve", 9, "P_Mx_Curve"},
        {"P-My Curve", 9, "P_My_Curve"},
        {"P-M(ang)Curve", 9, "P_Ma_Curve"},
        {"Mx-My Curve", 9, "Mx_My_Curve"},
    }};
    return nodes;
}

const char* tableSheetName(int KI) {
    // An index out of range gives nullptr, as a node without a table does, so callers need only
    // one check.
    if (KI < 0 || KI >= TABLE_NODE_COUNT) return nullptr;
    return tableNodes()[static_cast<std::size_t>(KI)].sheet;
}

namespace {

// Polygon vertices are stored from index 0, while bars, fibres, grades and loads start at 1. The
// rows number them 0 .. NPOINT-1, and no slot past NPOINT-1 is shown.
TableRows outlineTable(const TPOLYSHAPE& poly) {
    TableRows rows{{"NUM", "X", "Y"}};
    for (int i = 0; i < poly.NPOINT; ++i) {
        const TPOS& p = poly.PT[static_cast<std::size_t>(i)];
        rows.push_back({Format("%D", {i}), Format("%0.3F", {p.X}), Format("%0.3F", {p.Y})});
    }
    return rows;
}

}  // namespace

bool tableOfFibreResults(const Model& m, int KI) {
    // Node 4 is the mesh and nodes 10 to 13 are the four curves. Node 8, the loading, counts only
    // once hasCriticalComb is true.
    return KI == 4 || (KI >= 10 && KI <= 13) || (KI == 8 && m.hasCriticalComb());
}

TableRows SHOW_CONC_SECTION_INFO(const Model& m) { return outlineTable(m.POLY); }

TableRows SHOW_STEEL_SECTION_INFO(const Model& m) { return outlineTable(m.STEELPOLY); }

TableRows SHOW_REBAR_SECTION_INFO(const Model& m) {
    TableRows rows{{"NUM", "X", "Y", "Dia"}};
    // The model's item lists are used from index 1, and slot 0 is skipped. When NBAR is 0, only
    // the head row is returned.
    for (int i = 1; i <= m.NBAR; ++i) {
        const TBAR& b = m.BAR[static_cast<std::size_t>(i)];
        rows.push_back({Format("%D", {i}), Format("%0.3F", {b.X}), Format("%0.3F", {b.Y}), Format("%0.2F", {b.DB})});
    }
    return rows;
}

TableRows SHOW_MESH_FIBER_INFO(const Model& m) {
    TableRows rows{{"NUM", "X", "Y", "Area", "Type", "Mat"}};
    // std::max keeps the reserve from taking a negative NFIB. For a negative NFIB the loop adds
    // nothing, so only the head row remains.
    rows.reserve(static_cast<std::size_t>(std::max(m.NFIB, 0)) + 1);
    for (int i = 1; i <= m.NFIB; ++i) {
        const TFIB& f = m.FIB[static_cast<std::size_t>(i)];
        rows.push_back({Format("%D", {i}), Format("%0.3F", {f.X}), Format("%0.3F", {f.Y}), Format("%0.2F", {f.AREA}),
                        Format("%D", {f.TY}), Format("%D", {f.MAT})});
    }
    return rows;
}

TableRows SHOW_CONC_MAT_INFO(const Model& m) {
    TableRows rows{{"NUM", "Name", "Ec", "fc", "eps_0", "eps_cu"}};
    for (int i = 1; i <= m.NCONCMAT; ++i) {
        const TMAT& g = m.CONCMAT[static_cast<std::size_t>(i)];
        rows.push_back({Format("%D", {i}), Format("%s", {g.NAME}), Format("%0.0F", {g.EC}), Format("%0.2F", {g.FC}),
                        Format("%0.5F", {g.EPS_0}), Format("%0.5f", {g.EPS_CU})});
    }
    return rows;
}

TableRows SHOW_STEEL_MAT_INFO(const Model& m) {
    TableRows rows{{"NUM", "Name", "Es", "fy"}};
    for (int i = 1; i <= m.NSTEELMAT; ++i) {
        const TMAT& g = m.STEELMAT[static_cast<std::size_t>(i)];
        rows.push_back({Format("%D", {i}), Format("%s", {g.NAME}), Format("%0.0F", {g.ES}), Format("%0.1F", {g.FY})});
    }
    return rows;
}

TableRows SHOW_LOADING_INFO(const Model& m) {
    TableRows rows{{"NUM", "LoadComb", "P", "Mx", "My", "LoadFraction"}};
    for (int i = 1; i <= m.NFORCE; ++i) {
        const TFORCE& f = m.FORCE[static_cast<std::size_t>(i)];
        rows.push_back({Format("%D", {i}), Format("%s", {f.COMB_NAME}), Format("%0.3F", {f.P}), Format("%0.3F", {f.MX}),
                        Format("%0.3F", {f.MY}), loadFractionText(f, numberSettings().decimalSeparator)});
    }
    return rows;
}

TableRows SHOW_PM_CURVE_INFO(const Model& m) {
    TableRows rows{{"NUM", "Axial(P)", "Moment(M)"}};
    // The P-M curve has 2*NPM+2 points, read from index 1. With NPM = 10 that gives rows 1 .. 22.
    for (int k = 1; k <= 2 * m.NPM + 2; ++k) {
        rows.push_back({Format("%D", {k}), Format("%0.3F", {curveValue(m.PM_P, k)}),
                        Format("%0.3F", {curveValue(m.PM_M, k)})});
    }
    return rows;
}

TableRows SHOW_MM_CURVE_INFO(const Model& m) {
    TableRows rows{{"NUM", "Moment(Mx)", "Moment(My)"}};
    // The Mx-My curve runs from 0 to NMM inclusive, which is NMM+1 rows, the first numbered 0.
    for (int i = 0; i <= m.NMM; ++i) {
        rows.push_back({Format("%D", {i}), Format("%0.3F", {curveValue(m.MM_X, i)}),
                        Format("%0.3F", {curveValue(m.MM_Y, i)})});
    }
    return rows;
}

// The tables' curves: 0 and +90 degrees and the angle as typed, unlike the analysis
// window's own run, which negates them.
TableRows SHOW_TABLE(Model& m, int KI, double momentAngle, double axialForce) {
    // The curve cases overwrite the model's curve arrays before reading them. That is why this
    // builder alone takes a non-const model.
    switch (KI) {
        case 1: return SHOW_CONC_SECTION_INFO(m);
        case 2: return SHOW_STEEL_SECTION_INFO(m);
        case 3: return SHOW_REBAR_SECTION_INFO(m);
        case 4: return SHOW_MESH_FIBER_INFO(m);
        case 6: return SHOW_CONC_MAT_INFO(m);
        case 7: return SHOW_STEEL_MAT_INFO(m);
        case 8: return SHOW_LOADING_INFO(m);
        case 10:
            RUN_PM_CURVE_ANALYSIS(m, 0);
            return SHOW_PM_CURVE_INFO(m);
        case 11:
            RUN_PM_CURVE_ANALYSIS(m, 90);
            return SHOW_PM_CURVE_INFO(m);
        case 12:
            RUN_PM_CURVE_ANALYSIS(m, momentAngle);
            return SHOW_PM_CURVE_INFO(m);
        case 13:
            RUN_MM_CURVE_ANALYSIS(m, axialForce);
            return SHOW_MM_CURVE_INFO(m);
        default: return {};
    }
}

// Each row becomes one line, with every cell followed by a comma, so cells a, b, c give "a,b,c,".
std::vector<std::string> tableCsvLines(const TableRows& rows, char decimalSeparator) {
    std::vector<std::string> lines;
    lines.reserve(rows.size());
    for (const auto& row : rows) {
        std::string line;
        for (const std::string& cell : row) {
            double value = 0;
            // Nothing is parsed when the separators match. Otherwise a cell that reads whole as a
            // number with the user's separator is rewritten. With ',' as that separator, "1,250"
            // becomes "1.250", while a name that does not read as a number is kept as it is.
            if (decimalSeparator != FILE_DECIMAL_SEPARATOR && TryStrToFloatWith(decimalSeparator, cell, value)) {
                std::string text = cell;
                std::replace(text.begin(), text.end(), decimalSeparator, FILE_DECIMAL_SEPARATOR);
                line += text;
            } else {
                line += cell;
            }
            line += ',';
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace zor
