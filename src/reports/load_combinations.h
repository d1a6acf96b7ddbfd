// Load combinations: the CSV file they come in and go out as, and the member check that
// gives each its load fraction and picks the critical one.
#pragma once

#include <string>
#include <vector>

#include "model/model.h"
#include "model/text_file.h"

namespace zor {

// Fields of the CSV line last split, field k in slot k (slot 0 unused).
using CsvFields = LineFields;

// Splits one CSV line into CSV_STRS as splitFields does; returns the number of fields.
int getstr(CsvFields& CSV_STRS, const std::string& a);

// Replaces the load combinations by those of a CSV file's lines: a header line, then one
// combination per line (field 1 not read, the name, P in N, Mx and My in N·mm). Blank
// lines are skipped wherever they stand. Every load fraction starts at 0 and the critical
// combination is cleared. A line that cannot be read stops the import with the platform's
// error naming the line and the field, and so do more combinations than a model holds
// (checkListCount); the combinations then stay as they were.
void LOAD_FORCE_CSV_FILE(Model& m, const std::vector<std::string>& FORCE_DATA, CsvFields& CSV_STRS);

// The combinations as the lines of a CSV file, in the columns and units the import reads.
void SAVE_FORCE_CSV_FILE(const Model& m, std::vector<std::string>& FORCE_DATA);

// The last combination with the smallest load fraction; 0 when there is none.
int criticalCombination(const Model& m);

// Gives every combination its load fraction (the axial force handed to the solver with
// compression positive) and makes the smallest one critical. With no combinations it
// does nothing; a section the solver cannot run on is refused before any combination
// (checkSectionCanRun). When the solver fails, the fractions found before the failing
// combination are kept, the critical combination is left as it was, and the error goes on
// with the combination's number and name in front of its text.
void checkMember(Model& m);

}  // namespace zor
