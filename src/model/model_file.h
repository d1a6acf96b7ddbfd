// The model file ("*.sec"): a text of named blocks holding the outlines, the bars, both
// grade tables and the load combinations. Reals are always written and read with '.'
// as the decimal separator, whatever the user's number settings, so that a file reads
// back the same everywhere and a ',' never meets the field separator.
#pragma once

#include <string>
#include <vector>

#include "model/model.h"
#include "model/text_file.h"

namespace zor {

// Splits one line at every "," into STRS[1..], each field trimmed of blanks and control
// characters at both ends; entries above the line's field count keep what they held.
// Returns the line's field count, which may exceed MAX_LINE_FIELDS (only the first
// MAX_LINE_FIELDS fields are stored then).
int getstr(Model& m, const std::string& a);

// RS := number (from 0) of the last line equal to RSTR, RE := that of the last line equal
// to ESTR; a marker not found leaves its number unchanged. Whole lines, compared exactly.
void GET_PARA(int& RS, int& RE, const std::vector<std::string>& DATA, const std::string& RSTR,
              const std::string& ESTR);

// Empties DATA and appends the file's lines for the model. A model with a list beyond
// MODEL_LIST_LIMIT (checkListCounts), which the reader would refuse, is refused before
// DATA changes.
void SAVE_ZOR_SEC_DATA(const Model& m, std::vector<std::string>& DATA);

// Reads the blocks of DATA into the model, without the centroids and the fit. A count,
// index or real that does not convert raises the platform's conversion error; a line the
// reader cannot take (more than MAX_LINE_FIELDS fields, fewer fields than its key needs,
// an entry before its count line, an index outside the list as its count sized it, a
// count below 0 or above MODEL_LIST_LIMIT, a bar diameter that checkBarDiameter refuses, a
// grade value that checkGrade refuses) raises the platform's error naming the line.
// Either way reading stops at that line and what was read before stays in the model.
// So does a file cut short (see checkSecFileComplete), at the block where it shows.
// A count line of load combinations also forgets the critical combination.
void readSecBlocks(Model& m, const std::vector<std::string>& DATA);

// Refuses, with the platform's error naming the line, a file cut short: a block whose
// start marker has no end marker after it (named by the start marker), or whose count
// asks for entries the block does not hold (named by the count line; an outline's spare
// slot may be left out). Changes nothing; the open command asks before it clears.
void checkSecFileComplete(const std::vector<std::string>& DATA);

// Refuses, with the platform's error naming the file, what is not a model file (a
// drawing, a CSV file, binary bytes) before anything of it is read: at its first line that
// is neither a marker, nor a line of one of the keys, nor blank; and a file in which no
// line starts a block (an empty one among them). Here a marker or a key counts whatever
// its case and the blanks around it: such a line is a model file's, although the reader,
// which compares them exactly, passes over it.
void checkSecFileLines(const std::vector<std::string>& DATA, const std::string& fileName);

// readSecBlocks, then CALC_POLY_CENTER_POINT and CALC_POLY_ZONE for a window of outer
// size W x H. Does not repaint.
void LOAD_ZOR_SEC_DATA(Model& m, const std::vector<std::string>& DATA, int W, int H);

// The open command once the lines of the file fileName are in hand: a file that is no
// model file (checkSecFileLines) or one cut short (checkSecFileComplete) is refused; then
// a new section (the model cleared as CLEAR_MODEL clears it) takes the lines into SEC_DATA
// and LOAD_ZOR_SEC_DATA reads them for a window of outer size W x H. Only when all of it
// succeeded does it replace the model's (commitSection): a file that stops the reading at
// any line leaves the model exactly as it was.
void openSecFileLines(Model& m, std::vector<std::string> lines, const std::string& fileName, int W, int H);

}  // namespace zor
