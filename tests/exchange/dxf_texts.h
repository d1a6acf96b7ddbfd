// Small DXF drawings laid out as CAD programs write them: group codes right-aligned in
// three characters, R12 entities without subclass markers, R2000 ones with them.
#pragma once

#include <string>
#include <vector>

#include "model/model.h"
#include "model/numbers.h"

namespace zor::test {

inline std::string num(double v) { return FormatWith('.', "%0.4f", {v}); }

inline std::string drawing(const std::string& entities) {
    return "  0\nSECTION\n  2\nENTITIES\n" + entities + "  0\nENDSEC\n  0\nEOF\n";
}

inline std::string lwpolyline(const std::string& layer, const std::vector<TPOS>& pts, const std::string& handle = "2A") {
    std::string s = "  0\nLWPOLYLINE\n  5\n" + handle + "\n330\n1F\n100\nAcDbEntity\n  8\n" + layer + "\n100\nAcDbPolyline\n 90\n" +
                    std::to_string(pts.size()) + "\n 70\n1\n";
    for (const TPOS& p : pts) s += " 10\n" + num(p.X) + "\n 20\n" + num(p.Y) + "\n";
    return s;
}

// R2000 and later: the entity name and the subclass marker are both circle markers.
inline std::string circle2000(const std::string& layer, double x, double y, double r) {
    return "  0\nCIRCLE\n  5\n2B\n330\n1F\n100\nAcDbEntity\n  8\n" + layer + "\n100\nAcDbCircle\n 10\n" + num(x) +
           "\n 20\n" + num(y) + "\n 30\n0.0\n 40\n" + num(r) + "\n";
}

inline std::string circle12(const std::string& layer, double x, double y, double r) {
    return "  0\nCIRCLE\n  8\n" + layer + "\n 10\n" + num(x) + "\n 20\n" + num(y) + "\n 30\n0.0\n 40\n" + num(r) + "\n";
}

inline std::string arc2000(const std::string& layer, double x, double y, double r) {
    return "  0\nARC\n  5\n2C\n100\nAcDbEntity\n  8\n" + layer + "\n100\nAcDbCircle\n 10\n" + num(x) + "\n 20\n" +
           num(y) + "\n 30\n0.0\n 40\n" + num(r) + "\n100\nAcDbArc\n 50\n0.0\n 51\n90.0\n";
}

// An R12 polyline: its header carries a point of its own, then VERTEX entities and a SEQEND.
inline std::string polyline12(const std::string& layer, const std::vector<TPOS>& pts) {
    std::string s = "  0\nPOLYLINE\n  5\n2F\n  8\n" + layer + "\n 66\n1\n 10\n0.0\n 20\n0.0\n 30\n0.0\n 70\n1\n";
    for (const TPOS& p : pts) {
        s += "  0\nVERTEX\n  5\n30\n  8\n" + layer + "\n 10\n" + num(p.X) + "\n 20\n" + num(p.Y) + "\n 30\n0.0\n 70\n0\n";
    }
    return s + "  0\nSEQEND\n  5\n35\n  8\n" + layer + "\n";
}

inline const std::vector<TPOS> RECT{{0, 0}, {400, 0}, {400, 600}, {0, 600}};

// The text of a drawing with each group code written anew by `write` from its number
// ("  0" becomes write("0")); codes stand on the even lines, counted from 0.
template <typename Write>
std::string withCodes(const std::string& text, Write write) {
    std::string out;
    std::size_t at = 0;
    for (bool code = true; at < text.size(); code = !code) {
        const std::size_t end = text.find('\n', at);
        const std::string line = text.substr(at, end - at);
        out += (code ? write(line.substr(line.find_first_not_of(' '))) : line) + "\n";
        at = end + 1;
    }
    return out;
}

}  // namespace zor::test
