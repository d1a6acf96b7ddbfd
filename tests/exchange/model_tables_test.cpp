// The model tables built from a small meshed column.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "analysis/curves.h"
#include "exchange/model_tables.h"
#include "exchange/small_column.h"
#include "model/numbers.h"
#include "model/platform_error.h"

using testing::ElementsAre;
using zor::TableRows;

namespace {

using Row = std::vector<std::string>;

struct TableCase {
    const char* name;
    int node;
    Row heads;
    int dataRows;  // -1: one per fibre
    Row first;
    Row last;
};

class StaticTable : public testing::TestWithParam<TableCase> {};

// Hand-worked values: the bars as placed; the last fibre is bar 4 at (100, 550), that is
// (-100, 250) from the centre (200, 300), of area 3.14 16^2 / 4 = 200.96 (the mesher
// takes pi as 3.14); grade C20 has Ec = (3.46 sqrt(20/1.5) + 3.21) 1000 = 15844,
// fc = 0.67 20 / 1.5 = 8.93 and eps_0 = 1.34 20 / 1.5 / Ec = 0.00113; C100 has Ec 31461,
// fc 44.67, eps_0 0.00284 and eps_cu = 0.0035 - 0.00006 sqrt(40) = 0.00312.
const TableCase kStaticTables[] = {
    {"concrete_outline", 1, {"NUM", "X", "Y"}, 4, {"0", "0.000", "0.000"}, {"3", "0.000", "600.000"}},
    {"bars", 3, {"NUM", "X", "Y", "Dia"}, 4, {"1", "100.000", "50.000", "25.00"}, {"4", "100.000", "550.000", "16.00"}},
    {"fibres", 4, {"NUM", "X", "Y", "Area", "Type", "Mat"}, -1, {}, {"", "-100.000", "250.000", "200.96", "3", "1"}},
    {"concrete_grades", 6, {"NUM", "Name", "Ec", "fc", "eps_0", "eps_cu"}, 17,
     {"1", "C20", "15844", "8.93", "0.00113", "0.00350"}, {"17", "C100", "31461", "44.67", "0.00284", "0.00312"}},
    {"steel_grades", 7, {"NUM", "Name", "Es", "fy"}, 5, {"1", "STEEL1", "200000", "460.0"}, {"5", "STEEL5", "200000", "460.0"}},
    {"loads", 8, {"NUM", "LoadComb", "P", "Mx", "My", "LoadFraction"}, 3,
     {"1", "ULS1", "-2000.000", "100.000", "300.000", "1.235"}, {"3", "ULS3", "500.000", "80.000", "-120.500", "0.500"}},
};

TEST_P(StaticTable, HeadsRowsFirstAndLast) {
    const TableCase& c = GetParam();
    zor::Model m = zor::test::smallColumn();
    const TableRows rows = zor::SHOW_TABLE(m, c.node, 45, 1000);
    const int dataRows = c.dataRows < 0 ? m.NFIB : c.dataRows;
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(dataRows) + 1);
    EXPECT_EQ(rows.front(), c.heads);
    if (!c.first.empty()) {
        EXPECT_EQ(rows[1], c.first);
    }
    Row last = c.last;
    if (last[0].empty()) last[0] = std::to_string(dataRows);
    EXPECT_EQ(rows.back(), last);
    for (const Row& row : rows) EXPECT_EQ(row.size(), c.heads.size());
}

INSTANTIATE_TEST_SUITE_P(Tables, StaticTable, testing::ValuesIn(kStaticTables),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ModelTables, FibreRowsNumberEveryFibreWithItsTypeAndGrade) {
    zor::Model m = zor::test::smallColumn();
    const TableRows rows = zor::SHOW_MESH_FIBER_INFO(m);
    ASSERT_GT(m.NFIB, 4);
    // triangles first (concrete of grade 1), then the four bars
    EXPECT_EQ(rows[1][0], "1");
    EXPECT_EQ(rows[1][4], "1");
    EXPECT_EQ(rows[1][5], "1");
    // bar 1 at (100, 50): 3.14 25^2 / 4 = 490.625
    EXPECT_THAT(rows[static_cast<std::size_t>(m.NFIB) - 3],
                ElementsAre(std::to_string(m.NFIB - 3), "-100.000", "-250.000", "490.63", "3", "1"));
}

TEST(ModelTables, EmptyListsGiveTheHeadsAlone) {
    zor::Model m = zor::test::startedModel();
    EXPECT_EQ(zor::SHOW_TABLE(m, 1, 45, 1000), (TableRows{{"NUM", "X", "Y"}}));
    EXPECT_EQ(zor::SHOW_TABLE(m, 2, 45, 1000), (TableRows{{"NUM", "X", "Y"}}));
    EXPECT_EQ(zor::SHOW_TABLE(m, 3, 45, 1000), (TableRows{{"NUM", "X", "Y", "Dia"}}));
    EXPECT_EQ(zor::SHOW_TABLE(m, 4, 45, 1000), (TableRows{{"NUM", "X", "Y", "Area", "Type", "Mat"}}));
    EXPECT_EQ(zor::SHOW_TABLE(m, 8, 45, 1000), (TableRows{{"NUM", "LoadComb", "P", "Mx", "My", "LoadFraction"}}));
}

TEST(ModelTables, NodesWithoutATableGiveNoRows) {
    zor::Model m = zor::test::smallColumn();
    for (int node : {0, 5, 9, -1, 14}) EXPECT_TRUE(zor::SHOW_TABLE(m, node, 45, 1000).empty()) << node;
}

TEST(ModelTables, NumbersFollowTheUserDecimalSeparator) {
    zor::ScopedDecimalSeparator comma(',');
    zor::Model m = zor::test::smallColumn();
    EXPECT_EQ(zor::SHOW_REBAR_SECTION_INFO(m)[1], (Row{"1", "100,000", "50,000", "25,00"}));
}

// ---- curve tables ----------------------------------------------------------------------

struct CurveCase {
    const char* name;
    int node;
    double angle;  // the direction the table must show
};

class CurveTable : public testing::TestWithParam<CurveCase> {};

// The tables take 0, +90 and the typed angle as they are (the analysis window's own run
// negates them), so each must equal a run at exactly that angle; on this section a run at
// the negated angle differs.
TEST_P(CurveTable, ShowsTheCurveAtThePositiveAngle) {
    const CurveCase& c = GetParam();
    zor::Model m = zor::test::smallColumn();
    const TableRows rows = zor::SHOW_TABLE(m, c.node, 45, 1000);
    ASSERT_EQ(rows.size(), 63u);  // heads and 2 * 30 + 2 points
    EXPECT_EQ(rows[0], (Row{"NUM", "Axial(P)", "Moment(M)"}));
    EXPECT_EQ(rows[1][0], "1");
    EXPECT_EQ(rows[62][0], "62");
    EXPECT_EQ(rows[62][1], rows[1][1]);  // the tension end visited first and last
    EXPECT_EQ(rows[62][2], rows[1][2]);

    zor::Model same = zor::test::smallColumn();
    zor::RUN_PM_CURVE_ANALYSIS(same, c.angle);
    EXPECT_EQ(rows, zor::SHOW_PM_CURVE_INFO(same));
    EXPECT_EQ(m.PM_P, same.PM_P);  // the table's run is left in the curve arrays
    if (c.angle != 0) {
        zor::Model mirrored = zor::test::smallColumn();
        zor::RUN_PM_CURVE_ANALYSIS(mirrored, -c.angle);
        EXPECT_NE(rows, zor::SHOW_PM_CURVE_INFO(mirrored));
    }
}

INSTANTIATE_TEST_SUITE_P(Tables, CurveTable,
                         testing::Values(CurveCase{"Mx", 10, 0}, CurveCase{"My", 11, 90}, CurveCase{"angle", 12, 45}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ModelTables, MyyMzzTableNumbersItsPointsFromZero) {
    zor::Model m = zor::test::smallColumn();
    const TableRows rows = zor::SHOW_TABLE(m, 13, 45, 1000);
    ASSERT_EQ(rows.size(), 26u);  // heads and 24 + 1 points
    EXPECT_EQ(rows[0], (Row{"NUM", "Moment(Mx)", "Moment(My)"}));
    EXPECT_EQ(rows[1][0], "0");
    EXPECT_EQ(rows[25][0], "24");
    zor::Model same = zor::test::smallColumn();
    zor::RUN_MM_CURVE_ANALYSIS(same, 1000);
    EXPECT_EQ(rows, zor::SHOW_MM_CURVE_INFO(same));
}

TEST(ModelTables, CurveTablesFollowTheStepCounts) {
    zor::Model m = zor::test::smallColumn();
    m.NPM = 4;
    m.NMM = 6;
    EXPECT_EQ(zor::SHOW_TABLE(m, 10, 45, 1000).size(), 11u);
    EXPECT_EQ(zor::SHOW_TABLE(m, 13, 45, 1000).size(), 8u);
}

TEST(ModelTables, AFailingCurveRunStopsTheTable) {
    zor::Model m = zor::test::smallColumn();
    m.NPM = 1;  // the branch step divides by n - 1
    EXPECT_THROW(zor::SHOW_TABLE(m, 10, 45, 1000), zor::PlatformError);
}

// ---- CSV lines -------------------------------------------------------------------------

TEST(TableCsv, EveryCellIsFollowedByAComma) {
    const TableRows rows = {{"NUM", "X", "Y", "Dia"}, {"1", "100.000", "50.000", "25.00"}};
    EXPECT_THAT(zor::tableCsvLines(rows, '.'), ElementsAre("NUM,X,Y,Dia,", "1,100.000,50.000,25.00,"));
    EXPECT_THAT(zor::tableCsvLines({{" ", " ", " "}}, '.'), ElementsAre(" , , ,"));
}

// With a comma as decimal separator "100,000" would split into two fields: numbers are
// written with '.', as in the program's other files; texts stay as shown.
TEST(TableCsv, NumbersShownWithACommaAreWrittenWithAPoint) {
    const TableRows rows = {{"NUM", "LoadComb", "P"}, {"1", "ULS 1", "-2000,000"}, {"2", "C40", "1,5e3"}};
    EXPECT_THAT(zor::tableCsvLines(rows, ','), ElementsAre("NUM,LoadComb,P,", "1,ULS 1,-2000.000,", "2,C40,1.5e3,"));
}

}  // namespace
