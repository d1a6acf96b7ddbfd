/*
 * Builds the fixed-pitch text blocks of the printed reports as lists of lines. Each generator
 * clears the list it is given and then appends its lines in order. reportMaterials decides which
 * grades and mesh size are named: those stored with the mesh when there is one, otherwise the
 * current picks looked up in the model's grade lists. Small helpers fix the column widths, and
 * each block uses a dash line of its own width so that rows and rules line up.
 */
#include "reports/report_texts.h"

#include "model/numbers.h"
#include "reports/curve_text.h"

namespace zor {

namespace {

// Each width matches its block: numberedRow is 5 + 12 + 12 = 29 characters, so the Mx-My table
// uses 29, and two rows joined by four blanks make the 62 of the P-M table; 36 matches heading36
// and the bar rows.
const std::string D29(29, '-');
const std::string D30(30, '-');
const std::string D36(36, '-');
const std::string D62(62, '-');

// A picker without a selection gives grade 0, the empty slot of the grade list.
const TMAT& grade(const std::vector<TMAT>& grades, int number) {
    static const TMAT empty;
    // A negative number, or one past the end of the list, gives a shared default TMAT, so the
    // report prints its default name and values instead of indexing outside the list.
    if (number < 0 || static_cast<std::size_t>(number) >= grades.size()) return empty;
    return grades[static_cast<std::size_t>(number)];
}

// A label column of 20 characters, then the value.
std::string labelled(const std::string& label, const std::string& value) {
    // The label is left-justified in 20 columns, so "Concrete" (8 characters) is followed by 12
    // blanks; a label longer than 20 characters would push the value right rather than be cut.
    return Format("%-20s", {label}) + value;
}

// A heading padded with blanks to the width of its dash lines.
std::string heading36(const std::string& text) { return Format("%-36s", {text}); }

// A numbered row of two values: 5 + 12 + 12 characters.
std::string numberedRow(int i, double a, double b) {
    // Each part is right-aligned in its width, so i = 3, a = 1.5, b = -2 gives the number in 5
    // columns and "1.500" and "-2.000" right-aligned in 12 each.
    return PadLeft(5, Format("%D", {i})) + PadLeft(12, Format("%0.3F", {a})) + PadLeft(12, Format("%0.3F", {b}));
}

void outlineRows(const TPOLYSHAPE& poly, std::vector<std::string>& DATA) {
    // NPOINT decides how many vertices are read from PT, and vertices are numbered from 0, unlike
    // the bars.
    for (int i = 0; i < poly.NPOINT; ++i) {
        const TPOS& p = poly.PT[static_cast<std::size_t>(i)];
        DATA.push_back(numberedRow(i, p.X, p.Y));
    }
}

}  // namespace

ReportMaterials reportMaterials(const Model& m, const SectionPicks& picks) {
    const MeshOrigin& o = m.meshOrigin;
    // With a mesh, the report names what the fibres were built from, so changing the pickers
    // afterwards does not change the report.
    if (o.meshed) return {o.concrete, o.rebar, o.steel, o.sizeText};
    // Concrete comes from CONCMAT, while rebar and structural steel both come from STEELMAT, each
    // with its own picked number.
    return {grade(m.CONCMAT, picks.concreteGrade), grade(m.STEELMAT, picks.rebarGrade),
            grade(m.STEELMAT, picks.steelGrade), picks.meshSizeText};
}

void GEN_SECTION_DATA_TEXT(const Model& m, const SectionPicks& picks, std::vector<std::string>& DATA) {
    const ReportMaterials materials = reportMaterials(m, picks);
    const TMAT& conc = materials.concrete;
    const TMAT& rebar = materials.rebar;
    const TMAT& steel = materials.steel;
    // The list is emptied only after the materials are resolved, and everything below replaces
    // what it held.
    DATA.clear();
    DATA.push_back("Material Properties");
    DATA.push_back(D30);
    DATA.push_back(labelled("Concrete", Format("%s", {conc.NAME})));
    DATA.push_back(labelled("Elastic Modulus", Format("%0.0f", {conc.EC})));
    DATA.push_back(labelled("Yield Stress fc", Format("%0.3f", {conc.FC})));
    DATA.push_back(labelled("Strain eps_0", Format("%0.5f", {conc.EPS_0})));
    DATA.push_back(labelled("Strain eps_cu", Format("%0.5f", {conc.EPS_CU})));
    DATA.push_back("");
    DATA.push_back(labelled("Rebar material", Format("%s", {rebar.NAME})));
    DATA.push_back(labelled("Elastic Modulus", Format("%0.2f", {rebar.ES})));
    DATA.push_back(labelled("Yield Stress fy", Format("%0.0f", {rebar.FY})));
    DATA.push_back("");
    DATA.push_back(labelled("Steel material", Format("%s", {steel.NAME})));
    DATA.push_back(labelled("Elastic Modulus", Format("%0.2f", {steel.ES})));
    DATA.push_back(labelled("Yield Stress fy", Format("%0.0f", {steel.FY})));
    DATA.push_back("");
    DATA.push_back("Section Properties");
    DATA.push_back(D30);
    DATA.push_back(labelled("Conc Sec Points", Format("%d", {m.POLY.NPOINT})));
    DATA.push_back(labelled("Steel Sec Points", Format("%d", {m.STEELPOLY.NPOINT})));
    DATA.push_back(labelled("Number of Rebars", Format("%d", {m.NBAR})));
    // The areas are in mm2 although the labels say m2.
    DATA.push_back(labelled("Section Area(m2)", Format("%0.0f", {m.AREA_CONC})));
    DATA.push_back(labelled("Rebar Area(m2)", Format("%0.0f", {m.AREA_REBAR})));
    DATA.push_back(labelled("Steel Area(m2)", Format("%0.0f", {m.AREA_STEEL})));
    DATA.push_back(labelled("Rebar Ratio", Format("%0.3f", {m.RATIO_REBAR})));
    DATA.push_back(labelled("Steel Ratio", Format("%0.3f", {m.RATIO_STEEL})));
    DATA.push_back("");
    // Without a critical combination the block ends after the section properties; this check also
    // keeps the FORCE index below valid.
    if (!m.hasCriticalComb()) return;
    const TFORCE& f = m.FORCE[static_cast<std::size_t>(m.CRIT_COMB)];
    DATA.push_back("Loading Checking");
    DATA.push_back(D30);
    // The combination is printed as its raw index into FORCE.
    DATA.push_back(labelled("Critical LoadComb", Format("%d", {m.CRIT_COMB})));
    DATA.push_back(labelled("Axial Force P", Format("%0.0f", {f.P})));
    DATA.push_back(labelled("Moment Mxx", Format("%0.3f", {f.MX})));
    DATA.push_back(labelled("Moment Myy", Format("%0.3f", {f.MY})));
    DATA.push_back(labelled("Load Fraction", Format("%0.3f", {f.LOAD_FRACTION})));
    DATA.push_back("");
}

void GEN_SECTION_SUMMARY(const Model& m, const SectionPicks& picks, std::vector<std::string>& DATA) {
    // The heading row uses the same 5/12/12 widths as numberedRow, so "X" and "Y" sit over the
    // right ends of the value columns.
    const std::string coordinateHeads = PadLeft(5, "NO") + PadLeft(12, "X") + PadLeft(12, "Y");
    const ReportMaterials materials = reportMaterials(m, picks);
    DATA.clear();
    DATA.push_back(D36);
    DATA.push_back("(1). Material Properties");
    DATA.push_back(D36);
    // The 15-character label plus a name right-aligned in 8 columns gives a 23-character line.
    DATA.push_back("  Concrete     " + PadLeft(8, materials.concrete.NAME));
    DATA.push_back("  Rebar        " + PadLeft(8, materials.rebar.NAME));
    DATA.push_back("  Steel        " + PadLeft(8, materials.steel.NAME));
    DATA.push_back("  MeshSize     " + PadLeft(8, materials.meshSizeText));

    // Each numbered part opens with two dash lines, its padded heading, another dash line and the
    // column heads.
    DATA.insert(DATA.end(), {D36, D36, heading36("(2). Concrete Section"), D36, coordinateHeads});
    outlineRows(m.POLY, DATA);

    // The 7-character "dB" column brings the bar rows to 29 + 7 = 36, the width of the dash lines.
    DATA.insert(DATA.end(), {D36, D36, heading36("(3). Rebar Information"), D36, coordinateHeads + PadLeft(7, "dB")});
    // Bars are read from BAR[1] to BAR[NBAR] and numbered from 1; BAR[0] is not printed.
    for (int i = 1; i <= m.NBAR; ++i) {
        const TBAR& b = m.BAR[static_cast<std::size_t>(i)];
        DATA.push_back(numberedRow(i, b.X, b.Y) + PadLeft(7, Format("%0.1F", {b.DB})));
    }

    DATA.insert(DATA.end(), {D36, D36, heading36("(4). Stru Steel Section"), D36, coordinateHeads});
    outlineRows(m.STEELPOLY, DATA);
    DATA.push_back(D36);
}

void GEN_PM_analysis_result(const Model& m, std::vector<std::string>& data, double ANG) {
    const int n = m.NPM;
    // Builds one 29-character row for point k from the P and M arrays.
    auto half = [&](int k) { return numberedRow(k, curveValue(m.PM_P, k), curveValue(m.PM_M, k)); };
    data.clear();
    data.push_back("P-M Curve:");
    data.push_back(Format("P-M Angle = %0.1f", {ANG}));
    data.push_back(D62);
    data.push_back("  Num     Axial_P    Moment_M      Num     Axial_P    Moment_M");
    data.push_back(D62);
    // The loop pairs point i with point n + 1 + i. With NPM = 3, rows run for i = 1 to 4, the
    // first showing points 1 and 5 and the last points 4 and 8, so points 1 to 2n + 2 are printed.
    for (int i = 1; i <= n + 1; ++i) data.push_back(half(i) + "    " + half(n + 1 + i));
    data.push_back(D62);
}

void GEN_MM_analysis_result(const Model& m, std::vector<std::string>& data, double AXIAL) {
    data.clear();
    data.push_back("Mx-My Curve:");
    data.push_back(Format("Axial Force = %0.1f", {AXIAL}));
    data.push_back(D29);
    data.push_back("  Num   Moment_Mx   Moment_My");
    data.push_back(D29);
    // The table has NMM + 1 rows, numbered from point 0 through NMM.
    for (int i = 0; i <= m.NMM; ++i) data.push_back(numberedRow(i, curveValue(m.MM_X, i), curveValue(m.MM_Y, i)));
    data.push_back(D29);
}

}  // namespace zor
