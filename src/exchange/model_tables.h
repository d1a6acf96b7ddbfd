// The model tables of the "Export Data" window: the topic tree and, for each topic, the
// table as rows of formatted texts (the heads in row 0), which the window shows in its
// grid and the CSV and workbook exports read back from there.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "model/model.h"

namespace zor {

// A table: row 0 holds the heads, every further row one item, all cells as shown.
using TableRows = std::vector<std::vector<std::string>>;

// One node of the topic tree. The nodes are listed in depth-first order, parents before
// their children, so a node's position in the list is its absolute index.
struct TableNode {
    const char* text;
    int parent;         // absolute index of the parent, -1 at the top level
    const char* sheet;  // the workbook sheet of its table, nullptr for the nodes without one
};
inline constexpr int TABLE_NODE_COUNT = 14;
// The nodes with a table, each a sheet of its own in the workbook of all tables.
inline constexpr int TABLE_SHEET_COUNT = 11;
const std::array<TableNode, TABLE_NODE_COUNT>& tableNodes();

// The sheet name of node KI, or nullptr when the node has no table.
const char* tableSheetName(int KI);

// Whether node KI's table shows the fibre section or results computed on it: the fibres,
// the four curves, and the load combinations once a member check has given them fractions.
bool tableOfFibreResults(const Model& m, int KI);

TableRows SHOW_CONC_SECTION_INFO(const Model& m);   // vertices of POLY, numbered from 0
TableRows SHOW_STEEL_SECTION_INFO(const Model& m);  // vertices of STEELPOLY, numbered from 0
TableRows SHOW_REBAR_SECTION_INFO(const Model& m);  // bars 1 .. NBAR
TableRows SHOW_MESH_FIBER_INFO(const Model& m);     // fibres 1 .. NFIB
TableRows SHOW_CONC_MAT_INFO(const Model& m);       // concrete grades 1 .. NCONCMAT
TableRows SHOW_STEEL_MAT_INFO(const Model& m);      // steel grades 1 .. NSTEELMAT
TableRows SHOW_LOADING_INFO(const Model& m);        // load combinations 1 .. NFORCE
TableRows SHOW_PM_CURVE_INFO(const Model& m);       // P-M points 1 .. 2*NPM+2
TableRows SHOW_MM_CURVE_INFO(const Model& m);       // Myy-Mzz points 0 .. NMM, numbered from 0

// The table of node KI. The curve nodes run their analysis first: node 10 at 0 degrees,
// 11 at +90, 12 at momentAngle as typed, 13 at axialForce (kN). The nodes without a table
// (0, 5, 9 and any other index) give no rows.
TableRows SHOW_TABLE(Model& m, int KI, double momentAngle, double axialForce);

// The lines of the table CSV file: every cell followed by a comma, no quoting. A cell that
// is a number written with the user's decimal separator is written with the file's, as in
// the program's other files, so that a comma separator cannot split it into two fields.
std::vector<std::string> tableCsvLines(const TableRows& rows, char decimalSeparator);

}  // namespace zor
