#include "model/model_file.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <utility>

#include "model/grades.h"
#include "model/numbers.h"
#include "model/platform_error.h"
#include "model/text_file.h"
#include "workspace/view_transform.h"

namespace zor {

namespace {

// What one block's two keys do: the count line sizes the list, the entry lines fill it.
struct BlockKeys {
    const char* countKey;
    const char* entryKey;
    int entryFields;  // fields an entry line needs, its key included
    int firstIndex;   // 0 for outline vertices (the spare slot is index NPOINT), else 1
    bool spareSlot;   // the entry at index count is a spare that may be left out
    std::function<void(int n)> setCount;
    std::function<void(int i)> storeEntry;  // from STRS[3..]
};

[[noreturn]] void refuse(int line, const std::string& why) {
    throw PlatformError("Line " + std::to_string(line + 1) + " of the model file: " + why);
}

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

// Runs a step of reading one line; its error (a value that does not convert, a refused
// diameter) names the line it came from.
template <typename Step>
auto onLine(int line, Step&& step) {
    try {
        return step();
    } catch (const PlatformError& e) {
        refuse(line, e.text());
    }
}

void needFields(int line, int fields, int needed, const std::string& key) {
    if (fields < needed) {
        refuse(line, quoted(key) + " needs " + std::to_string(needed) + " fields, the line has " +
                         std::to_string(fields));
    }
}

int lastLine(const std::vector<std::string>& DATA, const std::string& text) {
    for (std::size_t i = DATA.size(); i-- > 0;)
        if (DATA[i] == text) return static_cast<int>(i);
    return -1;
}

// A block whose start marker has no end marker after it was cut short: refused naming
// the start marker's line (the last one, the one that counts).
void checkEndMarker(const std::vector<std::string>& DATA, const std::string& start, const std::string& end) {
    const int RS = lastLine(DATA, start);
    if (RS >= 0 && lastLine(DATA, end) < RS) refuse(RS, quoted(start) + " has no " + quoted(end) + " after it");
}

// Reads lines RS..RE (markers included) into STRS; lines with other keys change nothing.
// A dry run stores nothing and passes over the lines the real read would refuse: it only
// finds the entries that a count line asks for and the block does not hold.
void readBlock(LineFields& STRS, const std::vector<std::string>& DATA, int RS, int RE, const BlockKeys& k, bool dry) {
    RE = std::min(RE, static_cast<int>(DATA.size()) - 1);  // an empty file has no line 0
    int count = -1;      // none yet
    int countLine = -1;
    std::vector<char> held;  // entries present, by index
    for (int line = std::max(RS, 0); line <= RE; ++line) {
        const int fields = splitFields(STRS, DATA[static_cast<std::size_t>(line)]);
        if (fields > MAX_LINE_FIELDS) {
            if (dry) continue;
            refuse(line, "more than " + std::to_string(MAX_LINE_FIELDS) + " fields");
        }
        const std::string& key = STRS[1];
        if (key == k.countKey) {
            if (dry && fields < 2) continue;
            needFields(line, fields, 2, key);
            int n = 0;
            if (dry) {
                if (!TryStrToInt(STRS[2], n) || n < 0 || n > MODEL_LIST_LIMIT) continue;
            } else {
                n = onLine(line, [&] { return StrToInt(STRS[2]); });
                if (n < 0 || n > MODEL_LIST_LIMIT) {
                    refuse(line, quoted(key) + " " + std::to_string(n) + " is outside 0.." + std::to_string(MODEL_LIST_LIMIT));
                }
                k.setCount(n);
            }
            count = n;
            countLine = line;
            held.resize(static_cast<std::size_t>(n) + 1, 0);
        } else if (key == k.entryKey) {
            if (dry && (fields < k.entryFields || count < 0)) continue;
            needFields(line, fields, k.entryFields, key);
            if (count < 0) refuse(line, quoted(key) + " comes before its " + quoted(k.countKey) + " line");
            int i = 0;
            if (dry) {
                if (!TryStrToInt(STRS[2], i) || i < k.firstIndex || i > count) continue;
            } else {
                i = onLine(line, [&] { return StrToInt(STRS[2]); });
                if (i < k.firstIndex || i > count) {
                    refuse(line, quoted(key) + " number " + std::to_string(i) + " is outside " +
                                     std::to_string(k.firstIndex) + ".." + std::to_string(count));
                }
                onLine(line, [&] { k.storeEntry(i); });
            }
            held[static_cast<std::size_t>(i)] = 1;
        }
    }
    if (count < 0) return;
    const int last = k.spareSlot ? count - 1 : count;
    for (int i = k.firstIndex; i <= last; ++i) {
        if (!held[static_cast<std::size_t>(i)]) {
            refuse(countLine, quoted(k.countKey) + " " + std::to_string(count) + " is more than the block holds: " +
                                  quoted(k.entryKey) + " " + std::to_string(i) + " is missing");
        }
    }
}

double realField(const Model& m, int j) { return StrToFloatFromFile(m.STRS[static_cast<std::size_t>(j)]); }

template <typename T>
T& slot(std::vector<T>& list, int i) {
    return list[static_cast<std::size_t>(i)];
}

BlockKeys outlineKeys(Model& m, TPOLYSHAPE& poly) {
    return {"NPOINT", "PT", 4, 0, true,
            [&poly](int n) {
                poly.NPOINT = n;
                poly.PT.resize(static_cast<std::size_t>(n) + 1);
            },
            [&m, &poly](int i) {
                const double x = realField(m, 3), y = realField(m, 4);
                slot(poly.PT, i) = TPOS{x, y};
            }};
}

}  // namespace

int getstr(Model& m, const std::string& a) { return splitFields(m.STRS, a); }

void GET_PARA(int& RS, int& RE, const std::vector<std::string>& DATA, const std::string& RSTR,
              const std::string& ESTR) {
    for (std::size_t i = 0; i < DATA.size(); ++i) {
        if (DATA[i] == RSTR) RS = static_cast<int>(i);
        if (DATA[i] == ESTR) RE = static_cast<int>(i);
    }
}

void SAVE_ZOR_SEC_DATA(const Model& m, std::vector<std::string>& DATA) {
    checkListCounts(m);
    DATA.clear();
    auto add = [&DATA](const std::string& pattern, std::initializer_list<FmtArg> args) {
        DATA.push_back(FormatForFile(pattern, args));
    };
    auto outline = [&](const TPOLYSHAPE& poly, const std::string& name) {
        DATA.push_back(name + " START");
        add("NPOINT,%D", {poly.NPOINT});
        for (int i = 0; i <= poly.NPOINT; ++i) {
            // An outline never made has no spare slot yet: its line carries zeros.
            const TPOS pt = i < static_cast<int>(poly.PT.size()) ? poly.PT[static_cast<std::size_t>(i)] : TPOS{};
            add("PT,%D,%0.5F,%0.5F", {i, pt.X, pt.Y});
        }
        DATA.push_back(name + " END");
    };

    outline(m.POLY, "POLY");
    if (m.STEELPOLY.NPOINT > 0) outline(m.STEELPOLY, "STEELPOLY");
    if (m.REBARPOLY.NPOINT > 0) outline(m.REBARPOLY, "REBARPOLY");

    DATA.push_back("REBAR START");
    add("NBAR,%D", {m.NBAR});
    for (int i = 1; i <= m.NBAR; ++i) {
        const TBAR& b = m.BAR[static_cast<std::size_t>(i)];
        add("BAR,%D,%0.5F,%0.5F,%0.5F", {i, b.X, b.Y, b.DB});
    }
    DATA.push_back("REBAR END");

    DATA.push_back("CONC MAT START");
    add("NCONCMAT,%D", {m.NCONCMAT});
    for (int i = 1; i <= m.NCONCMAT; ++i) {
        const TMAT& g = m.CONCMAT[static_cast<std::size_t>(i)];
        add("CONCMAT,%D,%S,%0.5F,%0.5F,%0.5F,%0.5F", {i, g.NAME, g.EC, g.FC, g.EPS_0, g.EPS_CU});
    }
    DATA.push_back("CONC MAT END");

    DATA.push_back("STEEL MAT START");
    add("NSTEELMAT,%D", {m.NSTEELMAT});
    for (int i = 1; i <= m.NSTEELMAT; ++i) {
        const TMAT& g = m.STEELMAT[static_cast<std::size_t>(i)];
        add("STEELMAT,%D,%S,%0.5F,%0.5F", {i, g.NAME, g.ES, g.FY});
    }
    DATA.push_back("STEEL MAT END");

    if (m.NFORCE > 0) {
        DATA.push_back("CHECKLOADING START");
        add("NFORCE,%D", {m.NFORCE});
        for (int i = 1; i <= m.NFORCE; ++i) {
            const TFORCE& f = m.FORCE[static_cast<std::size_t>(i)];
            add("FORCE,%D,%0.5F,%0.5F,%0.5F,%S,", {i, f.P, f.MX, f.MY, f.COMB_NAME});
        }
        DATA.push_back("CHECKLOADING END");
    }
}

namespace {

// The reader's walk over the blocks; a dry walk (on a scratch model) stores nothing.
void walkSecBlocks(Model& m, const std::vector<std::string>& DATA, bool dry) {
    // The concrete outline needs both of its markers; the writer always writes them.
    checkEndMarker(DATA, "POLY START", "POLY END");
    int RS = -1, RE = -1;
    GET_PARA(RS, RE, DATA, "POLY START", "POLY END");
    if (RS >= 0 && RE >= RS) readBlock(m.STRS, DATA, RS, RE, outlineKeys(m, m.POLY), dry);

    checkEndMarker(DATA, "STEELPOLY START", "STEELPOLY END");
    RS = 0;
    RE = 0;
    GET_PARA(RS, RE, DATA, "STEELPOLY START", "STEELPOLY END");
    if (RS != 0 && RE != 0 && RE >= RS) readBlock(m.STRS, DATA, RS, RE, outlineKeys(m, m.STEELPOLY), dry);

    checkEndMarker(DATA, "REBARPOLY START", "REBARPOLY END");
    RS = 0;
    RE = 0;
    GET_PARA(RS, RE, DATA, "REBARPOLY START", "REBARPOLY END");
    if (RS != 0 && RE != 0 && RE >= RS) readBlock(m.STRS, DATA, RS, RE, outlineKeys(m, m.REBARPOLY), dry);

    // From here a marker that is missing keeps the line number of the search before;
    // since no key occurs in two of these blocks, foreign lines in such a range are inert.
    checkEndMarker(DATA, "REBAR START", "REBAR END");
    GET_PARA(RS, RE, DATA, "REBAR START", "REBAR END");
    if (RE >= RS) {
        readBlock(m.STRS, DATA, RS, RE,
                  {"NBAR", "BAR", 5, 1, false,
                   [&m](int n) {
                       m.NBAR = n;
                       sizeSlots(m.BAR, n);
                   },
                   [&m](int i) {
                       const double x = realField(m, 3), y = realField(m, 4), db = realField(m, 5);
                       checkBarDiameter(db);
                       TBAR& b = slot(m.BAR, i);
                       b.X = x;
                       b.Y = y;
                       b.DB = db;
                   }},
                  dry);
    }

    checkEndMarker(DATA, "CONC MAT START", "CONC MAT END");
    GET_PARA(RS, RE, DATA, "CONC MAT START", "CONC MAT END");
    if (RE >= RS) {
        readBlock(m.STRS, DATA, RS, RE,
                  {"NCONCMAT", "CONCMAT", 7, 1, false,
                   [&m](int n) {
                       m.NCONCMAT = n;
                       sizeSlots(m.CONCMAT, n);
                   },
                   [&m](int i) {
                       TMAT read = slot(m.CONCMAT, i);  // FCU stays as the slot held it
                       read.NAME = m.STRS[3];
                       read.EC = realField(m, 4);
                       read.FC = realField(m, 5);
                       read.EPS_0 = realField(m, 6);
                       read.EPS_CU = realField(m, 7);
                       checkGrade(read, false);
                       slot(m.CONCMAT, i) = read;
                   }},
                  dry);
    }

    checkEndMarker(DATA, "STEEL MAT START", "STEEL MAT END");
    GET_PARA(RS, RE, DATA, "STEEL MAT START", "STEEL MAT END");
    if (RE >= RS) {
        readBlock(m.STRS, DATA, RS, RE,
                  {"NSTEELMAT", "STEELMAT", 5, 1, false,
                   [&m](int n) {
                       m.NSTEELMAT = n;
                       sizeSlots(m.STEELMAT, n);
                   },
                   [&m](int i) {
                       TMAT read = slot(m.STEELMAT, i);
                       read.NAME = m.STRS[3];
                       read.ES = realField(m, 4);
                       read.FY = realField(m, 5);
                       checkGrade(read, true);
                       // Not carried by the file: derived from FY as "Modify" derives it,
                       // never left as the slot held it for another FY.
                       read.FY1 = steelDesignStrength(read.FY);
                       slot(m.STEELMAT, i) = read;
                   }},
                  dry);
    }

    checkEndMarker(DATA, "CHECKLOADING START", "CHECKLOADING END");
    GET_PARA(RS, RE, DATA, "CHECKLOADING START", "CHECKLOADING END");
    if (RE >= RS) {
        readBlock(m.STRS, DATA, RS, RE,
                  {"NFORCE", "FORCE", 6, 1, false,
                   [&m](int n) {
                       m.NFORCE = n;
                       sizeSlots(m.FORCE, n);
                       // The combinations are replaced: an old critical number would name
                       // a combination it never meant.
                       m.CRIT_COMB = 0;
                   },
                   [&m](int i) {
                       const double p = realField(m, 3), mx = realField(m, 4), my = realField(m, 5);
                       TFORCE& f = slot(m.FORCE, i);
                       f.P = p;
                       f.MX = mx;
                       f.MY = my;
                       f.COMB_NAME = m.STRS[6];
                       f.LOAD_FRACTION = 0.0;
                   }},
                  dry);
    }
}

}  // namespace

void readSecBlocks(Model& m, const std::vector<std::string>& DATA) { walkSecBlocks(m, DATA, false); }

void checkSecFileComplete(const std::vector<std::string>& DATA) {
    Model scratch;
    walkSecBlocks(scratch, DATA, true);
}

namespace {

// The blocks and keys the writer writes, as the reader knows them.
const char* const SEC_BLOCKS[] = {"POLY", "STEELPOLY", "REBARPOLY", "REBAR", "CONC MAT", "STEEL MAT", "CHECKLOADING"};
const char* const SEC_KEYS[] = {"NPOINT", "PT", "NBAR", "BAR", "NCONCMAT", "CONCMAT", "NSTEELMAT", "STEELMAT", "NFORCE", "FORCE"};

bool sameLetters(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
           });
}

// The marker lines, start markers first.
const std::vector<std::string>& secMarkers() {
    static const std::vector<std::string> markers = [] {
        std::vector<std::string> all;
        for (const char* end : {" START", " END"})
            for (const char* block : SEC_BLOCKS) all.push_back(block + std::string(end));
        return all;
    }();
    return markers;
}

// A line a model file may hold: a marker, a line of one of the keys, a blank line. Markers
// and keys are taken here whatever their case and blanks around them: such a line belongs
// to a model file, even though the reader, which compares them exactly, passes over it.
bool isSecFileLine(const std::string& line) {
    const std::string_view text = trimmedText(line);
    if (text.empty()) return true;
    const std::string_view key = trimmedText(text.substr(0, text.find(',')));
    if (std::any_of(std::begin(SEC_KEYS), std::end(SEC_KEYS), [&](const char* k) { return sameLetters(key, k); }))
        return true;
    const auto& markers = secMarkers();
    return std::any_of(markers.begin(), markers.end(), [&](const std::string& m) { return sameLetters(text, m); });
}

bool startsABlock(const std::string& line) {
    const auto starts = secMarkers().begin(), ends = starts + std::size(SEC_BLOCKS);
    return std::find(starts, ends, line) != ends;
}

// Text is what a message box can show: no control characters, valid UTF-8.
bool isText(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            if ((c < 0x20 && c != '\t') || c == 0x7F) return false;
            ++i;
            continue;
        }
        const std::size_t n = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
        if (n == 0 || i + n > s.size()) return false;
        for (std::size_t k = 1; k < n; ++k) {
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        }
        i += n;
    }
    return true;
}

}  // namespace

void checkSecFileLines(const std::vector<std::string>& DATA, const std::string& fileName) {
    const std::string file = "The file \"" + fileName + "\" is not a model file: ";
    for (std::size_t i = 0; i < DATA.size(); ++i) {
        if (isSecFileLine(DATA[i])) continue;
        const std::string line = "line " + std::to_string(i + 1);
        if (!isText(DATA[i])) throw PlatformError(file + line + " holds bytes that are not text.");
        throw PlatformError(file + line + " reads \"" + quoteLimited(std::string(trimmedText(DATA[i]))) +
                            "\", which is no line of a model file.");
    }
    if (std::none_of(DATA.begin(), DATA.end(), startsABlock)) {
        // Every line passed above, so a line that is not blank is a key's or a marker's.
        const bool blank = std::all_of(DATA.begin(), DATA.end(), [](const std::string& l) { return trimmedText(l).empty(); });
        throw PlatformError(file + (blank ? "it is empty." : "no line of it starts a block (\"POLY START\" and the like)."));
    }
}

void LOAD_ZOR_SEC_DATA(Model& m, const std::vector<std::string>& DATA, int W, int H) {
    readSecBlocks(m, DATA);
    CALC_POLY_CENTER_POINT(m);
    CALC_POLY_ZONE(m, W, H);
}

void openSecFileLines(Model& m, std::vector<std::string> lines, const std::string& fileName, int W, int H) {
    checkSecFileLines(lines, fileName);
    checkSecFileComplete(lines);
    Model next = m;
    CLEAR_MODEL(next);
    next.SEC_DATA = std::move(lines);
    LOAD_ZOR_SEC_DATA(next, next.SEC_DATA, W, H);
    commitSection(m, std::move(next));
}

}  // namespace zor
