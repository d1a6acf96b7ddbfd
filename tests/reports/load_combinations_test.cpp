#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "analysis/fibre_fixtures.h"
#include "analysis/parallel_runs.h"
#include "exchange/model_tables.h"
#include "model/numbers.h"
#include "model/platform_error.h"
#include "reports/load_combinations.h"
#include "reports/load_report.h"
#include "support/default_column.h"
#include "support/model_fixture.h"

using namespace zor;
using zor::test::errorOf;

namespace {

Model started() { return zor::test::startedModel(); }

void addCombination(Model& m, const std::string& name, double P, double MX, double MY, double lf = 0.0) {
    ++m.NFORCE;
    ensureSlots(m.FORCE, m.NFORCE);
    m.FORCE[static_cast<std::size_t>(m.NFORCE)] = {P, MX, MY, name, lf};
}

// What a reader of the model sees of the combinations.
std::string table(const Model& m) {
    std::string s = "n=" + std::to_string(m.NFORCE) + " crit=" + std::to_string(m.CRIT_COMB);
    for (int i = 1; i <= m.NFORCE; ++i) {
        const TFORCE& f = m.FORCE[static_cast<std::size_t>(i)];
        s += Format("|%S,%0.9F,%0.9F,%0.9F,%0.9F", {f.COMB_NAME, f.P, f.MX, f.MY, f.LOAD_FRACTION});
    }
    return s;
}

}  // namespace

TEST(LoadCsv, GetstrSplitsAtEveryCommaAndTrims) {
    struct Case {
        std::string line;
        std::vector<std::string> fields;
    };
    const std::vector<Case> cases = {
        {"", {""}},
        {"1,ULS1,-1.5E6,2E6,-3E6", {"1", "ULS1", "-1.5E6", "2E6", "-3E6"}},
        {"1, ULS1 ,2", {"1", "ULS1", "2"}},
        {",ULS2,1,2,3", {"", "ULS2", "1", "2", "3"}},
        {"a,", {"a", ""}},
        {"\t x \r,\x01y", {"x", "y"}},
        {"1,\"A,B\",3", {"1", "\"A", "B\"", "3"}},  // no quoting
    };
    for (const Case& c : cases) {
        CsvFields f;
        ASSERT_EQ(getstr(f, c.line), static_cast<int>(c.fields.size())) << c.line;
        for (std::size_t k = 0; k < c.fields.size(); ++k) EXPECT_EQ(f[k + 1], c.fields[k]) << c.line << " field " << k + 1;
    }
}

TEST(LoadCsv, GetstrKeepsTheSlotsOfLongerEarlierLines) {
    CsvFields f;
    EXPECT_EQ(getstr(f, "1,A,3,4,5,6"), 6);
    EXPECT_EQ(getstr(f, "2,B"), 2);
    EXPECT_EQ(f[1], "2");
    EXPECT_EQ(f[2], "B");
    EXPECT_EQ(f[3], "3");
    EXPECT_EQ(f[6], "6");
    EXPECT_EQ(f[7], "");
    EXPECT_EQ(f[0], "");

    // Fields beyond the 50 slots are counted but not stored.
    std::string wide = "f1";
    for (int k = 2; k <= 52; ++k) wide += ",f" + std::to_string(k);
    EXPECT_EQ(getstr(f, wide), 52);
    EXPECT_EQ(f[50], "f50");
}

TEST(LoadCsv, ImportConvertsUnitsAndReplacesTheTable) {
    Model m = started();
    addCombination(m, "OLD1", 1, 2, 3, 0.5);
    addCombination(m, "OLD2", 4, 5, 6, 0.7);
    addCombination(m, "OLD3", 7, 8, 9, 0.9);
    m.CRIT_COMB = 1;
    CsvFields f;
    LOAD_FORCE_CSV_FILE(m,
                        {"No,LoadComb,P,Mx,My,Load_Fraction,",
                         "1,ULS1,-1.5E6,2E6,-3E6",
                         "2, ULS 2 ,250.5,0,1,0.8,extra,fields",
                         ",ULS3,1,2,3",
                         "",
                         " \t"},
                        f);
    EXPECT_EQ(table(m),
              "n=3 crit=0"
              "|ULS1,-1500.000000000,2.000000000,-3.000000000,0.000000000"
              "|ULS 2,0.250500000,0.000000000,0.000001000,0.000000000"
              "|ULS3,0.001000000,0.000002000,0.000003000,0.000000000");
    EXPECT_EQ(m.FORCE.size(), 4u);  // combinations 1 .. 3 and the unused slot 0
}

// Blank lines, wherever they stand, are no combinations; the header is the first line
// that is not blank.
TEST(LoadCsv, BlankLinesAnywhereAreSkipped) {
    Model m = started();
    CsvFields f;
    LOAD_FORCE_CSV_FILE(m, {"", "No,LoadComb,P,Mx,My", "", "1,A,1000,2E6,3E6", " \t", "", "2,B,-4000,5E6,6E6", "\r", ""},
                        f);
    EXPECT_EQ(table(m),
              "n=2 crit=0"
              "|A,1.000000000,2.000000000,3.000000000,0.000000000"
              "|B,-4.000000000,5.000000000,6.000000000,0.000000000");
}

TEST(LoadCsv, HeaderOnlyGivesNoCombinations) {
    Model m = started();
    addCombination(m, "OLD", 1, 2, 3);
    CsvFields f;
    LOAD_FORCE_CSV_FILE(m, {"No,LoadComb,P,Mx,My"}, f);
    EXPECT_EQ(table(m), "n=0 crit=0");
}

TEST(LoadCsv, BadInputStopsTheImportAndKeepsTheCombinations) {
    std::string wide = "2,W,1,2,3";
    for (int k = 6; k <= 51; ++k) wide += ",x";
    struct Case {
        std::vector<std::string> lines;
        std::string error;
    };
    const std::string head = "No,LoadComb,P,Mx,My";
    const std::string good = "1,ULS1,1,2,3";
    const std::vector<Case> cases = {
        {{}, "CSV line 1: the file is empty; it needs a header line"},
        {{"", "  "}, "CSV line 1: the file is empty; it needs a header line"},
        {{head, good, "2,ULS2,1,2"}, "CSV line 3, field 5 (My): missing"},
        {{"", head, good, " ", "", "4,ULS4,1,2x,3"}, "CSV line 6, field 4 (Mx): '2x' is not a valid floating point value"},
        {{head, "1,ULS1"}, "CSV line 2, field 3 (P): missing"},
        {{head, good, good, "4,ULS4,1,2x,3"}, "CSV line 4, field 4 (Mx): '2x' is not a valid floating point value"},
        {{head, "1,ULS1,,2,3"}, "CSV line 2, field 3 (P): '' is not a valid floating point value"},
        {{head, "1,ULS1,1,2,1e999"}, "CSV line 2, field 5 (My): '1e999' is not a valid floating point value"},
        {{head, good, wide}, "CSV line 3, field 51: a line holds at most 50 fields"},
        // A name of millions of characters would make every repaint of the table and every
        // report take minutes.
        {{head, good, "2," + std::string(1001, 'N') + ",1,2,3"},
         "CSV line 3, field 2 (LoadComb): the name has 1001 characters; a name holds at most 1000"},
        {{head, "1, " + std::string(10000000, 'N') + " ,1,2,3"},
         "CSV line 2, field 2 (LoadComb): the name has 10000000 characters; a name holds at most 1000"},
    };
    for (const Case& c : cases) {
        Model m = started();
        addCombination(m, "KEEP1", -10, 1, 2, 1.25);
        addCombination(m, "KEEP2", -20, 3, 4, 0.75);
        m.CRIT_COMB = 2;
        const std::string before = table(m);
        CsvFields f;
        try {
            LOAD_FORCE_CSV_FILE(m, c.lines, f);
            ADD_FAILURE() << "no error for: " << c.error;
        } catch (const PlatformError& e) {
            EXPECT_EQ(e.text(), c.error);
        }
        EXPECT_EQ(table(m), before) << c.error;
    }
}

// The limit counts characters, not the bytes that hold them.
TEST(LoadCsv, ANameOfAThousandCharactersIsTaken) {
    std::string name;
    for (int k = 0; k < 1000; ++k) name += "\xC3\xA9";  // é
    Model m = started();
    CsvFields f;
    LOAD_FORCE_CSV_FILE(m, {"No,LoadComb,P,Mx,My", "1," + name + ",1,2,3"}, f);
    ASSERT_EQ(m.NFORCE, 1);
    EXPECT_EQ(m.FORCE[1].COMB_NAME, name);
}

TEST(LoadCsv, ExportWritesTheUnitsTheImportReadsAndRoundTrips) {
    const ScopedDecimalSeparator comma(',');  // the file keeps its point
    Model m = started();
    addCombination(m, "ULS1", -1500, 2, -3, 0.8125);
    addCombination(m, "SLS 2", 0.2505, 123.4564, 0, 1.5);
    m.CRIT_COMB = 1;
    std::vector<std::string> lines{"stale"};
    SAVE_FORCE_CSV_FILE(m, lines);
    EXPECT_EQ(lines, (std::vector<std::string>{"No,LoadComb,P,Mx,My,Load_Fraction,",
                                               "1,ULS1,-1500000.000,2000000.000,-3000000.000,0.813,",
                                               "2,SLS 2,250.500,123456400.000,0.000,1.500,"}));

    Model back = started();
    CsvFields f;
    LOAD_FORCE_CSV_FILE(back, lines, f);
    EXPECT_EQ(table(back),
              "n=2 crit=0"
              "|ULS1,-1500,000000000,2,000000000,-3,000000000,0,000000000"
              "|SLS 2,0,250500000,123,456400000,0,000000000,0,000000000");
}

TEST(LoadCsv, CriticalIsTheLastOfTheSmallestFractions) {
    struct Case {
        std::vector<double> fractions;
        int critical;
    };
    const std::vector<Case> cases = {
        {{}, 0},
        {{1.2, 0.8, 0.8, 1.5}, 3},
        {{2.0, 2.0, 2.0}, 3},
        {{0.5, 0.9, 0.7}, 1},
        {{3.0, -0.4, 0.2}, 2},
    };
    for (const Case& c : cases) {
        Model m = started();
        for (double lf : c.fractions) addCombination(m, "C", -1, 1, 1, lf);
        EXPECT_EQ(criticalCombination(m), c.critical);
    }
    // A combination without load has no fraction to compare, whatever its field holds.
    Model m = started();
    addCombination(m, "NONE", 0, 0, 0, 0);
    EXPECT_EQ(criticalCombination(m), 0);
    addCombination(m, "C", -1, 1, 1, 0.7);
    addCombination(m, "NONE", 0, 0, 0, -5);
    addCombination(m, "C", -1, 1, 1, 0.9);
    EXPECT_EQ(criticalCombination(m), 2);
}

TEST(LoadCsv, CheckMemberWithoutCombinationsDoesNothing) {
    Model m = started();  // no fibres either: a solver call would fail
    checkMember(m);
    EXPECT_EQ(m.CRIT_COMB, 0);
    EXPECT_EQ(m.NFORCE, 0);
}

// A combination the solver cannot take (on the beam reinforced on one face, meshed far
// too coarsely, no plane it finds carries this load) is named in the error by its own
// number, also behind a combination without load, its name quoted as any offending text
// is; the fractions found before it stay, on one thread or on many.
TEST(LoadCsv, CheckMemberNamesTheCombinationItStoppedAt) {
    for (int threads : {1, 4}) {
        setSolverThreads(threads);
        // A column a thousandth of a millimetre across: a load near the largest number has a
        // fraction below the smallest, and the solver refuses it.
        Model m;
        zor::test::gridColumn(m, 0.001, 0.001, 0.0005, {});
        const std::string longName(150, 'N');
        m.FORCE = {TFORCE{},  TFORCE{-1e-9, 0, 1e-12, "A", 9}, TFORCE{0, 0, 0, "ZERO", 9}, TFORCE{-1e-9, 1e-12, 0, "B", 9},
                   TFORCE{-1.5e308, 0, 0, longName, 9}, TFORCE{-1e-9, 0, 0, "C", 9}};
        m.NFORCE = 5;
        const std::string error = errorOf([&] { checkMember(m); });
        const std::string named = "Load combination 4 \"" + std::string(100, 'N') + "...\": ";
        EXPECT_EQ(error.substr(0, named.size()), named) << error;
        EXPECT_GT(error.size(), named.size());
        EXPECT_NE(m.FORCE[1].LOAD_FRACTION, 9);
        EXPECT_EQ(m.FORCE[2].LOAD_FRACTION, 0);
        EXPECT_NE(m.FORCE[3].LOAD_FRACTION, 9);
        EXPECT_EQ(m.FORCE[4].LOAD_FRACTION, 9);
        EXPECT_EQ(m.FORCE[5].LOAD_FRACTION, 9);
    }
    setSolverThreads(0);
}

// A combination without load (all zero, or too small for the solver's arithmetic in any
// of its three values) is not solved and gets no fraction; every other one is checked as
// if it stood alone, an ordinary small load too, whose fraction is that of a load a
// million times larger times a million.
TEST(LoadCsv, CheckMemberSkipsCombinationsWithoutLoad) {
    struct Case {
        const char* name;
        double P, MX, MY;
        bool noLoad;
    };
    const Case cases[] = {
        {"BIG", -1000, 0, 0, false},
        {"ZERO", 0, 0, 0, true},
        {"MINUS_ZERO", -0.0, -0.0, -0.0, true},
        {"TINY_P", -1e-300, 0, 0, true},
        {"TINY_MX", 0, 1e-300, 0, true},
        {"TINY_ALL", 1e-300, -1e-300, 1e-300, true},
        {"BELOW_LIMIT", -1e-104, 1e-107, 0, true},  // 1e-101 N and 1e-101 N mm
        {"SMALL", -0.001, 0, 0, false},             // a newton
        {"SMALL_M", 0, 1e-6, 0, false},              // a newton millimetre
        {"ABOVE_LIMIT", -1e-99, 0, 0, false},       // 1e-96 N: solved
        {"BIAXIAL", -2000, 100, 300, false},
    };
    Model m = zor::test::meshedDefaultColumn(100);
    for (const Case& c : cases) addCombination(m, c.name, c.P, c.MX, c.MY, 9);
    Model alone = m;
    checkMember(m);
    for (int i = 1; i <= m.NFORCE; ++i) {
        const Case& c = cases[i - 1];
        const TFORCE& f = m.FORCE[static_cast<std::size_t>(i)];
        EXPECT_EQ(hasNoLoad(f), c.noLoad) << c.name;
        if (c.noLoad) {
            EXPECT_EQ(f.LOAD_FRACTION, 0) << c.name;
        } else {
            EXPECT_EQ(f.LOAD_FRACTION, CALC_LOAD_FRACTION(alone, -c.P, c.MX, c.MY)) << c.name;
        }
    }
    EXPECT_NEAR(m.FORCE[8].LOAD_FRACTION, 1e6 * m.FORCE[1].LOAD_FRACTION, 1e-6 * m.FORCE[8].LOAD_FRACTION);
    EXPECT_EQ(m.CRIT_COMB, 11);  // BIAXIAL, the smallest fraction of those with a load
    EXPECT_EQ(noLoadNote(m), "Load combinations 2 \"ZERO\", 3 \"MINUS_ZERO\", 4 \"TINY_P\", 5 \"TINY_MX\", 6 \"TINY_ALL\" "
                             "and 7 \"BELOW_LIMIT\" have no load: their axial forces and moments are 0 or too small "
                             "to check, so they have no load fraction.");
}

// With no combination that has a load nothing is critical, and the check still succeeds.
TEST(LoadCsv, CheckMemberOfCombinationsWithoutLoadAloneFindsNoCriticalOne) {
    Model m = zor::test::meshedDefaultColumn(100);
    addCombination(m, "NONE", 0, 0, 0, 9);
    m.CRIT_COMB = 1;
    EXPECT_EQ(errorOf([&] { checkMember(m); }), "no error");
    EXPECT_EQ(m.FORCE[1].LOAD_FRACTION, 0);
    EXPECT_EQ(m.CRIT_COMB, 0);
    EXPECT_EQ(noLoadNote(m), "Load combination 1 \"NONE\" has no load: its axial force and moments are 0 or too "
                             "small to check, so it has no load fraction.");
}

// Of many the note names ten and counts the rest; with every combination loaded there is
// no note.
TEST(LoadCsv, TheNoteOnCombinationsWithoutLoadNamesAFewOfMany) {
    Model m = started();
    addCombination(m, "LOADED", -100, 0, 0);
    EXPECT_EQ(noLoadNote(m), "");
    for (int i = 2; i <= 13; ++i) addCombination(m, 'Z' + std::to_string(i), 0, 0, 0);
    EXPECT_EQ(noLoadNote(m), "Load combinations 2 \"Z2\", 3 \"Z3\", 4 \"Z4\", 5 \"Z5\", 6 \"Z6\", 7 \"Z7\", "
                             "8 \"Z8\", 9 \"Z9\", 10 \"Z10\", 11 \"Z11\" and 2 more have no load: their axial forces "
                             "and moments are 0 or too small to check, so they have no load fraction.");
}

// Wherever the fractions are shown (the load table and its CSV file, the printed report,
// the model tables), a combination without load shows that it has none.
TEST(LoadCsv, ACombinationWithoutLoadShowsNoFractionEverywhere) {
    const ScopedDecimalSeparator comma(',');
    Model m = started();
    addCombination(m, "ULS1", -150, 2, -3, 1.25);
    addCombination(m, "ZERO", 0, 0, 0);
    addCombination(m, "TINY", -1e-300, 0, 0);
    std::vector<std::string> csv, report;
    SAVE_FORCE_CSV_FILE(m, csv);
    EXPECT_EQ(csv, (std::vector<std::string>{"No,LoadComb,P,Mx,My,Load_Fraction,",
                                             "1,ULS1,-150000.000,2000000.000,-3000000.000,1.250,",
                                             "2,ZERO,0.000,0.000,0.000,no load,", "3,TINY,0.000,0.000,0.000,no load,"}));
    forceReportLines(m, report);
    EXPECT_EQ(report, (std::vector<std::string>{"COMB_1      -150,000    2,000       -3,000      1,250       ",
                                                "COMB_2      0,000       0,000       0,000       no load     ",
                                                "COMB_3      0,000       0,000       0,000       no load     "}));
    const TableRows rows = SHOW_LOADING_INFO(m);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[1].back(), "1,250");
    EXPECT_EQ(rows[2].back(), "no load");
    EXPECT_EQ(rows[3].back(), "no load");
}

TEST(LoadCsv, AMemberCheckOfManyCombinationsUsesEveryCoreEvenOnACoarseMesh) {
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    EXPECT_EQ(batchThreads(722, 1000), cores);  // the default column at 50 mm
    EXPECT_EQ(batchThreads(722, 10), 1);        // a few calls do not repay the threads
    EXPECT_EQ(batchThreads(2500, 2), cores);
}
