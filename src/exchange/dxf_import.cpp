#include "exchange/dxf_import.h"

#include <string_view>
#include <utility>

#include "exchange/dxf_groups.h"
#include "exchange/outline_layers.h"
#include "model/numbers.h"
#include "model/platform_error.h"
#include "model/text_file.h"
#include "model/work_progress.h"
#include "workspace/bar_editing.h"
#include "workspace/view_transform.h"

namespace zor {

namespace {

using Lines = std::vector<std::string>;

std::size_t slot(int i) { return static_cast<std::size_t>(i); }

// Line i is the value text under the code: an entity's name under 0, a subclass marker
// under 100. A line is only taken for a code where a code stands (isDxfCodeLine), so a
// handle, a count or a layer name that reads "20" or "0" is a value and nothing else.
bool isValue(const Lines& DATA, int i, int code, std::string_view text) {
    return !isDxfCodeLine(i) && DATA[slot(i)] == text && isDxfCode(DATA[slot(i) - 1], code);
}

bool isPolylineMarker(const Lines& DATA, int i) {
    return isValue(DATA, i, 0, "LWPOLYLINE") || isValue(DATA, i, 0, "POLYLINE");
}
bool isCircleMarker(const Lines& DATA, int i) {
    return isValue(DATA, i, 0, "CIRCLE") || isValue(DATA, i, 100, "AcDbCircle");
}

// Line i of the list, as a list of lines answers an index past its end.
const std::string& lineAt(const Lines& DATA, int i) {
    if (i < 0 || slot(i) >= DATA.size()) throw PlatformError("List index out of bounds (" + std::to_string(i) + ")");
    return DATA[slot(i)];
}

// The value of the code on line i: the whole next line, converted.
double valueAfter(const Lines& DATA, int i) { return StrToFloatFromFile(DATA[slot(i) + 1]); }

// The layer names given by the layer codes "8" within the ten lines after the polyline
// marker on line i, in order, until look() returns true. A look past the last line
// raises the list's index error when strict, and ends quietly otherwise.
template <typename Look>
void layersAfterMarker(const Lines& DATA, int i, bool strict, Look look) {
    for (int k = 1; k <= 10; k += 2) {
        if (!strict && slot(i + k) + 1 >= DATA.size()) return;
        if (isDxfCode(lineAt(DATA, i + k), 8) && look(trimmedText(lineAt(DATA, i + k + 1)))) return;
    }
}

// An R12 POLYLINE (as other programs write it) has its own 10/20/30 point in its header,
// and its VERTEX entities start with the padded "  0" that ends a lightweight polyline's
// range. Walking its group codes in pairs from the marker finds the VERTEX entities up
// to its SEQEND. On success, first is the first VERTEX line (or the SEQEND line when
// there is none) and end the SEQEND line; anything else between them is not this
// polyline, and false leaves the plain scan to do what it can.
bool vertexEntities(const Lines& DATA, int start, int& first, int& end) {
    const int n = static_cast<int>(DATA.size());
    first = -1;
    for (int code = start + 1; code + 1 < n; code += 2) {
        if (!isDxfCode(DATA[slot(code)], 0)) continue;
        const std::string& entity = DATA[slot(code) + 1];
        if (entity == "VERTEX") {
            if (first < 0) first = code + 1;
        } else if (entity == "SEQEND") {
            end = code + 1;
            if (first < 0) first = end;
            return true;
        } else {
            return false;
        }
    }
    return false;
}

void noOutline(TPOLYSHAPE& T) {
    T.NPOINT = 0;
    T.PT.resize(1);
}

// Reads the last polyline on layer L into T.
void readPolyline(const Lines& DATA, const std::string& L, TPOLYSHAPE& T) {
    const int n = static_cast<int>(DATA.size());

    // The start: the last marker with a layer code on L within ten lines after it.
    int start = -1;
    for (int i = 1; i < n; i += 2) {
        if (!isPolylineMarker(DATA, i)) continue;
        layersAfterMarker(DATA, i, true, [&](std::string_view layer) {
            if (layer == L) start = i;
            return layer == L;
        });
    }
    if (start < 0) {
        noOutline(T);
        return;
    }

    // The range: from the marker to the first code "  0" or entity "SEQEND"; for a
    // POLYLINE whose VERTEX entities run to a SEQEND, to that SEQEND, counting from its
    // first VERTEX.
    int from = start, end = -1;
    const bool walked = DATA[slot(start)] == "POLYLINE" && vertexEntities(DATA, start, from, end);
    if (!walked) {
        from = start;
        for (int i = start; i < n && end < 0; ++i) {
            if ((isDxfCodeLine(i) && DATA[slot(i)] == "  0") || isValue(DATA, i, 0, "SEQEND")) end = i;
        }
    }
    if (end < 0) {
        noOutline(T);
        return;
    }

    // The range ends on a code or on the value of one, so every code in it has its
    // value line inside it.
    std::vector<int> xLines;
    for (int i = from; i <= end; ++i) {
        if (isDxfCodeLine(i) && isDxfCode(DATA[slot(i)], 10)) xLines.push_back(i);
    }
    const int npoint = static_cast<int>(xLines.size());
    T.NPOINT = npoint;
    T.PT.resize(slot(npoint) + 1);
    T.PT[slot(npoint)] = TPOS{};  // the spare slot carries nothing of an earlier outline
    for (int k = 0; k < npoint; ++k) T.PT[slot(k)].X = valueAfter(DATA, xLines[slot(k)]);
    int ys = 0;
    for (int i = from; i <= end; ++i) {
        if (!isDxfCodeLine(i) || !isDxfCode(DATA[slot(i)], 20)) continue;
        // The first Y beyond the vertices lands in the spare slot; any further one is
        // ignored, so nothing is written past the list.
        if (ys <= npoint) T.PT[slot(ys)].Y = valueAfter(DATA, i);
        ++ys;
    }
    if (ys < npoint) {
        refuseDxfLine(xLines[slot(ys)], "vertex " + std::to_string(ys + 1) + " of the polyline on the layer \"" + L +
                                            "\" has no Y value (code 20)");
    }
}

// The layers that the polyline markers' layer codes name, each once.
std::vector<std::string> polylineLayers(const Lines& DATA) {
    std::vector<std::string> layers;
    for (int i = 1; i < static_cast<int>(DATA.size()); i += 2) {
        if (!isPolylineMarker(DATA, i)) continue;
        layersAfterMarker(DATA, i, false, [&](std::string_view layer) {
            addLayerOnce(layers, std::string(layer));
            return false;
        });
    }
    return layers;
}

// The code lines a circle's range reads: the last "10", "20" and "40" in it, and
// whether it holds the subclass marker of an arc.
struct CircleLines {
    int x = -1, y = -1, radius = -1;
    bool arc = false;
};

}  // namespace

void GET_CONC_POLY_INFO_DXF(Model& m, const std::vector<std::string>& DATA) { readPolyline(DATA, "POLY", m.POLY); }

void GET_STEEL_POLY_INFO_DXF(Model& m, const std::vector<std::string>& DATA) {
    readPolyline(DATA, "STEEL", m.STEELPOLY);
}

void GET_REBAR_INFO_DXF(Model& m, const std::vector<std::string>& DATA) {
    const int n = static_cast<int>(DATA.size());

    // RS: the marker lines, in order.
    std::vector<int> RS;
    for (int i = 1; i < n; i += 2) {
        if ((i & 0xFFFF) == 1) pollCancel();
        if (isCircleMarker(DATA, i)) RS.push_back(i);
    }
    const int count = static_cast<int>(RS.size());

    // RE: the first code "0" after RS, the start of the next entity (-1: none, the bar
    // reads nothing).
    std::vector<int> RE(RS.size(), -1);
    {
        int next = -1;
        int k = count - 1;
        for (int i = n - 1; i >= 0 && k >= 0; --i) {
            if (isDxfCodeLine(i) && isDxfCode(DATA[slot(i)], 0)) next = i;
            while (k >= 0 && RS[slot(k)] == i) RE[slot(k--)] = next;
        }
    }

    // Every code in a range is converted, in line order, so that a value that does not
    // convert stops the import wherever it stands. Ranges either do not overlap or share
    // their end, so their union is walked once. A range ends on a code, so every code in
    // it has its value line inside it.
    for (int k = 0; k < count;) {
        const int end = RE[slot(k)];
        if (end < 0) break;  // so do all later ones
        for (int i = RS[slot(k)] + 1; i <= end; i += 2) {
            int code = 0;
            readDxfCode(DATA[slot(i)], code);
            if (code == 10 || code == 20 || code == 40) valueAfter(DATA, i);
        }
        while (k < count && RE[slot(k)] == end) ++k;
    }

    // Within its range a later code overwrites an earlier one. Bars that share a range
    // end share its tail too, so they are found from the last bar back, each scanning
    // only up to where the next bar's range begins.
    std::vector<CircleLines> found(RS.size());
    for (int k = count - 1; k >= 0; --k) {
        if ((k & 0x3FFF) == 0) pollCancel();
        const int end = RE[slot(k)];
        if (end < 0) continue;
        CircleLines f;
        int stop = end;
        if (k + 1 < count && RE[slot(k) + 1] == end) {
            f = found[slot(k) + 1];
            stop = RS[slot(k) + 1] - 1;
        }
        for (int i = stop; i >= RS[slot(k)]; --i) {
            if (!isDxfCodeLine(i)) {
                if (isValue(DATA, i, 100, "AcDbArc")) f.arc = true;
                continue;
            }
            int code = 0;
            readDxfCode(DATA[slot(i)], code);
            if (code == 10 && f.x < 0) f.x = i;
            if (code == 20 && f.y < 0) f.y = i;
            if (code == 40 && f.radius < 0) f.radius = i;
        }
        found[slot(k)] = f;
    }

    // A bar that gets no X, Y or radius from its range is dropped rather than given
    // made-up numbers; so is the "AcDbCircle" part of an arc, which is no circle.
    int nbar = 0;
    sizeSlots(m.BAR, count);
    for (int k = 0; k < count; ++k) {
        const CircleLines& f = found[slot(k)];
        if (f.x < 0 || f.y < 0 || f.radius < 0) continue;
        if (f.arc && DATA[slot(RS[slot(k)])] == "AcDbCircle") continue;
        const double diameter = toDouble(2.0L * valueAfter(DATA, f.radius));
        try {
            checkBarDiameter(diameter);
        } catch (const PlatformError& e) {
            refuseDxfLine(f.radius + 1, e.text());
        }
        TBAR& b = m.BAR[slot(++nbar)];
        b.X = valueAfter(DATA, f.x);
        b.Y = valueAfter(DATA, f.y);
        b.DB = diameter;
        b.RS = RS[slot(k)];
        b.RE = RE[slot(k)];
    }
    m.NBAR = nbar;
    sizeSlots(m.BAR, nbar);
}

void importDxfSection(Model& m, std::vector<std::string> lines, int W, int H, const MessageSink& message) {
    // The section is read aside and replaces the model only when all of it is read, so a
    // drawing that stops the import loses nothing.
    checkDxfDrawing(lines);
    Model next = m;
    CLEAR_MODEL(next);
    next.SEC_DATA = std::move(lines);
    pollCancel();  // a large drawing spends a while in each reader
    GET_CONC_POLY_INFO_DXF(next, next.SEC_DATA);
    GET_STEEL_POLY_INFO_DXF(next, next.SEC_DATA);
    pollCancel();
    GET_REBAR_INFO_DXF(next, next.SEC_DATA);
    pollCancel();
    REMOVE_REP_REBAR(next);
    CALC_POLY_CENTER_POINT(next);
    CALC_POLY_ZONE(next, W, H);
    const std::string note = missingOutlineNote(polylineLayers(next.SEC_DATA));
    commitSection(m, std::move(next));
    if (!note.empty() && message) message(note);
}

}  // namespace zor
