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

std::size_t slot(int i) { return static_cast<std::size_t>(i); }

// Group g is (code, text): an entity's name under 0, a subclass marker under 100; the
// value compared whole.
bool isGroup(const DxfGroupList& DATA, int g, int code, std::string_view text) {
    return DATA.code(g) == code && DATA.value(g) == text;
}

bool isPolylineMarker(const DxfGroupList& DATA, int g) {
    return isGroup(DATA, g, 0, "LWPOLYLINE") || isGroup(DATA, g, 0, "POLYLINE");
}
bool isCircleMarker(const DxfGroupList& DATA, int g) {
    return isGroup(DATA, g, 0, "CIRCLE") || isGroup(DATA, g, 100, "AcDbCircle");
}

// The value of group g, converted.
double valueOf(const DxfGroupList& DATA, int g) { return StrToFloatFromFile(DATA.value(g)); }

// The layer names given by the layer codes 8 among the five groups after the polyline
// marker g (its ten lines), in order, until look() returns true. Past the EOF stand only
// blank lines; a look that reaches past the last line of the file raises the list's
// index error when strict, and ends quietly otherwise.
template <typename Look>
void layersAfterMarker(const DxfGroupList& DATA, int g, bool strict, Look look) {
    for (int k = 1; k <= 5; ++k) {
        if (g + k < DATA.count()) {
            if (DATA.code(g + k) == 8 && look(trimmedText(DATA.value(g + k)))) return;
            continue;
        }
        const int line = DATA.line(g) + 2 * k;  // where the code of that group would stand
        if (slot(line) < DATA.lineCount()) continue;
        if (!strict) return;
        throw PlatformError("List index out of bounds (" + std::to_string(line) + ")");
    }
}

// An R12 POLYLINE has its own 10/20/30 point in its header, then VERTEX entities up to
// its SEQEND. On success, first is the first VERTEX group (or the SEQEND when there is
// none) and end the SEQEND; false when another entity comes first, which leaves the
// polyline to end at the next entity as a lightweight one does.
bool vertexEntities(const DxfGroupList& DATA, int start, int& first, int& end) {
    first = -1;
    for (int g = start + 1; g < DATA.count(); ++g) {
        if (DATA.code(g) != 0) continue;
        if (DATA.value(g) == "VERTEX") {
            if (first < 0) first = g;
        } else if (DATA.value(g) == "SEQEND") {
            end = g;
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
void readPolyline(const DxfGroupList& DATA, const std::string& L, TPOLYSHAPE& T) {
    // The start: the last marker with a layer code on L among the groups after it.
    int start = -1;
    for (int g = 0; g < DATA.count(); ++g) {
        if (!isPolylineMarker(DATA, g)) continue;
        layersAfterMarker(DATA, g, true, [&](std::string_view layer) {
            if (layer == L) start = g;
            return layer == L;
        });
    }
    if (start < 0) {
        noOutline(T);
        return;
    }

    // The range: from the marker to the next entity (the next code 0, however it is
    // written); for a POLYLINE whose VERTEX entities run to a SEQEND, to that SEQEND,
    // counting from its first VERTEX. The EOF is a code 0, so every range has its end.
    int from = start, end = -1;
    if (DATA.value(start) != "POLYLINE" || !vertexEntities(DATA, start, from, end)) {
        from = start;
        end = start + 1;
        while (DATA.code(end) != 0) ++end;
    }

    std::vector<int> xGroups;
    for (int g = from; g < end; ++g) {
        if (DATA.code(g) == 10) xGroups.push_back(g);
    }
    const int npoint = static_cast<int>(xGroups.size());
    T.NPOINT = npoint;
    T.PT.resize(slot(npoint) + 1);
    T.PT[slot(npoint)] = TPOS{};  // the spare slot carries nothing of an earlier outline
    for (int k = 0; k < npoint; ++k) T.PT[slot(k)].X = valueOf(DATA, xGroups[slot(k)]);
    int ys = 0;
    for (int g = from; g < end; ++g) {
        if (DATA.code(g) != 20) continue;
        // The first Y beyond the vertices lands in the spare slot; any further one is
        // ignored, so nothing is written past the list.
        if (ys <= npoint) T.PT[slot(ys)].Y = valueOf(DATA, g);
        ++ys;
    }
    if (ys < npoint) {
        refuseDxfLine(DATA.line(xGroups[slot(ys)]), "vertex " + std::to_string(ys + 1) + " of the polyline on the layer \"" +
                                                        L + "\" has no Y value (code 20)");
    }
}

// The layers that the polyline markers' layer codes name, each once.
std::vector<std::string> polylineLayers(const DxfGroupList& DATA) {
    std::vector<std::string> layers;
    for (int g = 0; g < DATA.count(); ++g) {
        if (!isPolylineMarker(DATA, g)) continue;
        layersAfterMarker(DATA, g, false, [&](std::string_view layer) {
            addLayerOnce(layers, std::string(layer));
            return false;
        });
    }
    return layers;
}

// The groups a circle's range reads: the last 10, 20 and 40 in it, and whether it holds
// the subclass marker of an arc.
struct CircleGroups {
    int x = -1, y = -1, radius = -1;
    bool arc = false;
};

}  // namespace

void GET_CONC_POLY_INFO_DXF(Model& m, const DxfGroupList& DATA) { readPolyline(DATA, "POLY", m.POLY); }

void GET_STEEL_POLY_INFO_DXF(Model& m, const DxfGroupList& DATA) { readPolyline(DATA, "STEEL", m.STEELPOLY); }

void GET_REBAR_INFO_DXF(Model& m, const DxfGroupList& DATA) {
    const int n = DATA.count();

    // RS: the marker groups, in order.
    std::vector<int> RS;
    for (int g = 0; g < n; ++g) {
        if ((g & 0xFFFF) == 0) pollCancel();
        if (isCircleMarker(DATA, g)) RS.push_back(g);
    }
    const int count = static_cast<int>(RS.size());

    // RE: the next code 0 after RS, the start of the next entity. The EOF is one, and no
    // marker stands on it, so every bar has its range.
    std::vector<int> RE(RS.size());
    {
        int next = n;
        int k = count - 1;
        for (int g = n - 1; g >= 0 && k >= 0; --g) {
            while (k >= 0 && RS[slot(k)] == g) RE[slot(k--)] = next;
            if (DATA.code(g) == 0) next = g;
        }
    }

    // Every value under 10, 20 and 40 in a range is converted, in file order, so that a
    // value that does not convert stops the import wherever it stands. Ranges either do
    // not overlap or share their end, so their union is walked once.
    for (int k = 0; k < count;) {
        const int end = RE[slot(k)];
        for (int g = RS[slot(k)] + 1; g < end; ++g) {
            const int code = DATA.code(g);
            if (code == 10 || code == 20 || code == 40) valueOf(DATA, g);
        }
        while (k < count && RE[slot(k)] == end) ++k;
    }

    // Within its range a later code overwrites an earlier one. Bars that share a range
    // end share its tail too, so they are found from the last bar back, each scanning
    // only up to where the next bar's range begins.
    std::vector<CircleGroups> found(RS.size());
    for (int k = count - 1; k >= 0; --k) {
        if ((k & 0x3FFF) == 0) pollCancel();
        const int end = RE[slot(k)];
        CircleGroups f;
        int stop = end - 1;
        if (k + 1 < count && RE[slot(k) + 1] == end) {
            f = found[slot(k) + 1];
            stop = RS[slot(k) + 1] - 1;
        }
        for (int g = stop; g > RS[slot(k)]; --g) {
            const int code = DATA.code(g);
            if (code == 100 && DATA.value(g) == "AcDbArc") f.arc = true;
            if (code == 10 && f.x < 0) f.x = g;
            if (code == 20 && f.y < 0) f.y = g;
            if (code == 40 && f.radius < 0) f.radius = g;
        }
        found[slot(k)] = f;
    }

    // A bar that gets no X, Y or radius from its range is dropped rather than given
    // made-up numbers; so is the "AcDbCircle" part of an arc, which is no circle.
    int nbar = 0;
    sizeSlots(m.BAR, count);
    for (int k = 0; k < count; ++k) {
        const CircleGroups& f = found[slot(k)];
        if (f.x < 0 || f.y < 0 || f.radius < 0) continue;
        if (f.arc && DATA.code(RS[slot(k)]) == 100) continue;
        const double diameter = toDouble(2.0L * valueOf(DATA, f.radius));
        try {
            checkBarDiameter(diameter);
        } catch (const PlatformError& e) {
            refuseDxfLine(DATA.line(f.radius) + 1, e.text());
        }
        TBAR& b = m.BAR[slot(++nbar)];
        b.X = valueOf(DATA, f.x);
        b.Y = valueOf(DATA, f.y);
        b.DB = diameter;
        b.RS = DATA.line(RS[slot(k)]) + 1;                  // the marker's line
        b.RE = RE[slot(k)] < n ? DATA.line(RE[slot(k)]) : -1;  // the code line ending the range
    }
    m.NBAR = nbar;
    sizeSlots(m.BAR, nbar);
}

void importDxfSection(Model& m, std::vector<std::string> lines, int W, int H, const MessageSink& message) {
    // The groups are read (and the file refused when it is no drawing to read) before
    // anything else; the section is read aside and replaces the model only when all of
    // it is read, so a drawing that stops the import loses nothing.
    const DxfGroupList DATA(lines);
    Model next = m;
    CLEAR_MODEL(next);
    pollCancel();  // a large drawing spends a while in each reader
    GET_CONC_POLY_INFO_DXF(next, DATA);
    GET_STEEL_POLY_INFO_DXF(next, DATA);
    pollCancel();
    GET_REBAR_INFO_DXF(next, DATA);
    pollCancel();
    REMOVE_REP_REBAR(next);
    CALC_POLY_CENTER_POINT(next);
    CALC_POLY_ZONE(next, W, H);
    const std::string note = missingOutlineNote(polylineLayers(DATA));
    next.SEC_DATA = std::move(lines);  // the last use of DATA is above
    commitSection(m, std::move(next));
    if (!note.empty() && message) message(note);
}

}  // namespace zor
