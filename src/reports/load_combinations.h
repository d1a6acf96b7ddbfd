// Load combinations: the CSV file they come in and go out as, and the member check that
// gives each its load fraction and picks the critical one.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "model/model.h"
#include "model/text_file.h"

namespace zor {

// Fields of the CSV line last split, field k in slot k (slot 0 unused).
using CsvFields = LineFields;

// Splits one CSV line into CSV_STRS as splitFields does; returns the number of fields.
int getstr(CsvFields& CSV_STRS, const std::string& a);

// The most characters a combination's name holds: far more than any name needs, while
// every repaint of the load grid and every printed report measures each name.
inline constexpr std::size_t MAX_COMB_NAME = 1000;

// Replaces the load combinations by those of a CSV file's lines: a header line, then one
// combination per line (field 1 not read, the name, P in N, Mx and My in N·mm). Blank
// lines are skipped wherever they stand. Every load fraction starts at 0 and the critical
// combination is cleared. A line that cannot be read (a name longer than MAX_COMB_NAME
// characters among them) stops the import with the platform's error naming the line and
// the field, and so do more combinations than a model holds (checkListCount); the
// combinations then stay as they were.
void LOAD_FORCE_CSV_FILE(Model& m, const std::vector<std::string>& FORCE_DATA, CsvFields& CSV_STRS);

// The combinations as the lines of a CSV file, in the columns and units the import reads.
void SAVE_FORCE_CSV_FILE(const Model& m, std::vector<std::string>& FORCE_DATA);

// A combination has no load when its axial force and both moments are 0, or so small
// that the solver cannot take their direction: every one below NO_LOAD_LIMIT in the
// solver's units (N and N mm). The solver multiplies the load by itself through the
// inverted stiffness, which underflows for ordinary sections about 1e-150 N and sooner
// for stiffer ones; real loads lie a hundred orders above the limit. Such a combination
// has no load fraction: it is not solved, is never critical, and the tables and the report
// show NO_LOAD in place of its fraction.
inline constexpr double NO_LOAD_LIMIT = 1e-100;
inline constexpr const char* NO_LOAD = "no load";
bool hasNoLoad(const TFORCE& f);

// The load fraction as the tables, the report and the CSV file show it: "%0.3F" with the
// given decimal separator, or NO_LOAD.
std::string loadFractionText(const TFORCE& f, char decimalSeparator);

// The last combination with the smallest load fraction among those with a load; 0 when
// there is none.
int criticalCombination(const Model& m);

// Gives every combination with a load its load fraction (the axial force handed to the
// solver with compression positive) and makes the smallest one critical; one without
// load gets 0 and is not solved. With no combinations it does nothing; a section the
// solver cannot run on is refused before any combination (checkSectionCanRun). When the
// solver fails, the fractions found before the failing combination are kept, the critical
// combination is left as it was, and the error goes on with the combination's number and
// name in front of its text.
void checkMember(Model& m);

// The note a member check ends with when combinations have no load, naming them (the
// first few of many); empty when every combination has a load.
std::string noLoadNote(const Model& m);

}  // namespace zor
