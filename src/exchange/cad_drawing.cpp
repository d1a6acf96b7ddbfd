#include "exchange/cad_drawing.h"

#include <dl_creationadapter.h>
#include <dl_dxf.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>

#include "model/platform_error.h"
#include "model/text_file.h"

namespace zor {

namespace {

// An ASCII DXF drawing opens with a SECTION, after any comments (code 999).
bool looksLikeDxf(const std::vector<std::string>& lines) {
    std::size_t i = 0;
    while (i + 1 < lines.size() && trimmedText(lines[i]) == "999") i += 2;
    return i + 1 < lines.size() && trimmedText(lines[i]) == "0" && trimmedText(lines[i + 1]) == "SECTION";
}

bool finite(double v) { return std::isfinite(v); }

// Collects the model-space entities that the window shows, as dxflib reports them.
class DrawingReader : public DL_CreationAdapter {
public:
    explicit DrawingReader(CadDrawing& d) : d_(d) {}

    void addLayer(const DL_LayerData& data) override {
        const DL_Attributes a = getAttributes();
        CadLayer layer;
        layer.name = data.name;
        // A negative colour number marks a layer that is switched off.
        layer.color = a.getColor() == 0 ? 7 : std::abs(a.getColor());
        layer.trueColor = a.getColor24();
        layer.visible = a.getColor() >= 0 && !data.off && (data.flags & 1) == 0;
        d_.layers.push_back(layer);
    }

    void addBlock(const DL_BlockData&) override { ++blockDepth_; }
    void endBlock() override {
        if (blockDepth_ > 0) --blockDepth_;
    }

    void addLine(const DL_LineData& data) override {
        if (!finite(data.x1) || !finite(data.y1) || !finite(data.x2) || !finite(data.y2)) return;
        CadEntityData* e = begin(CAD_LINE);
        if (e) e->points = {TPOS{data.x1, data.y1}, TPOS{data.x2, data.y2}};
    }

    void addCircle(const DL_CircleData& data) override {
        if (!finite(data.cx) || !finite(data.cy) || !finite(data.radius)) return;
        CadEntityData* e = begin(CAD_CIRCLE);
        if (!e) return;
        e->centre = TPOS{data.cx, data.cy};
        e->radius = data.radius;
    }

    void addArc(const DL_ArcData& data) override {
        if (!finite(data.cx) || !finite(data.cy) || !finite(data.radius) || !finite(data.angle1) ||
            !finite(data.angle2)) {
            return;
        }
        CadEntityData* e = begin(CAD_ARC);
        if (!e) return;
        e->centre = TPOS{data.cx, data.cy};
        e->radius = data.radius;
        e->startAngle = data.angle1;
        e->endAngle = data.angle2;
    }

    void addPolyline(const DL_PolylineData& data) override {
        // Polygon and polyface meshes are no outlines; they are left out.
        if ((data.flags & (16 | 64)) != 0) {
            polyline_ = -1;
            return;
        }
        // Lightweight until a SEQEND shows that its vertices came as VERTEX entities.
        CadEntityData* e = begin(CAD_LWPOLYLINE);
        if (!e) return;
        e->closed = (data.flags & 1) != 0;
        polyline_ = static_cast<int>(d_.entities.size()) - 1;
    }

    void addVertex(const DL_VertexData& data) override {
        if (polyline_ < 0) return;
        CadEntityData& e = d_.entities[static_cast<std::size_t>(polyline_)];
        if (!finite(data.x) || !finite(data.y)) return;
        e.points.push_back(TPOS{data.x, data.y});
        e.bulges.push_back(finite(data.bulge) ? data.bulge : 0.0);
    }

    void endSequence() override {
        if (polyline_ >= 0) d_.entities[static_cast<std::size_t>(polyline_)].objectname = CAD_POLYLINE;
        polyline_ = -1;
    }

private:
    // A new entity of the model space, or null for one inside a block or on paper.
    CadEntityData* begin(const char* objectname) {
        polyline_ = -1;
        const DL_Attributes a = getAttributes();
        if (blockDepth_ > 0 || a.isInPaperSpace()) return nullptr;
        CadEntityData e;
        e.objectname = objectname;
        e.layer = a.getLayer();
        e.color = a.getColor();
        e.trueColor = a.getColor24();
        d_.entities.push_back(std::move(e));
        return &d_.entities.back();
    }

    CadDrawing& d_;
    int blockDepth_ = 0;
    int polyline_ = -1;  // the polyline that takes the vertices that follow
};

std::uint32_t hsv(double hueDegrees, double saturation, double value) {
    const double c = value * saturation;
    const double h = std::fmod(hueDegrees, 360.0) / 60.0;
    const double x = c * (1 - std::fabs(std::fmod(h, 2.0) - 1));
    double r = 0, g = 0, b = 0;
    if (h < 1) r = c, g = x;
    else if (h < 2) r = x, g = c;
    else if (h < 3) g = c, b = x;
    else if (h < 4) g = x, b = c;
    else if (h < 5) r = x, b = c;
    else r = c, b = x;
    const double m = value - c;
    auto byte = [](double v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    return byte(r + m) << 16 | byte(g + m) << 8 | byte(b + m);
}

void addArcPoints(std::vector<TPOS>& out, TPOS centre, double radius, double start, double sweep) {
    const int pieces = std::max(2, static_cast<int>(std::ceil(std::fabs(sweep) / (2 * std::numbers::pi) * 96)));
    for (int k = 0; k <= pieces; ++k) {
        const double a = start + sweep * k / pieces;
        out.push_back(TPOS{centre.X + radius * std::cos(a), centre.Y + radius * std::sin(a)});
    }
}

// The segment from p to q with the given bulge (tan of a quarter of the included angle,
// positive counter-clockwise), q itself left out.
void addSegment(std::vector<TPOS>& out, TPOS p, TPOS q, double bulge) {
    const double dx = q.X - p.X, dy = q.Y - p.Y;
    const double chord = std::hypot(dx, dy);
    if (bulge == 0.0 || chord == 0.0) {
        out.push_back(p);
        return;
    }
    const double sweep = 4 * std::atan(bulge);
    const double toCentre = chord / 2 * (1 - bulge * bulge) / (2 * bulge);
    const TPOS centre{(p.X + q.X) / 2 - dy / chord * toCentre, (p.Y + q.Y) / 2 + dx / chord * toCentre};
    const double radius = std::hypot(p.X - centre.X, p.Y - centre.Y);
    std::vector<TPOS> arc;
    addArcPoints(arc, centre, radius, std::atan2(p.Y - centre.Y, p.X - centre.X), sweep);
    arc.pop_back();
    out.insert(out.end(), arc.begin(), arc.end());
}

double toRadians(double degrees) { return degrees * std::numbers::pi / 180.0; }

double segmentDistance(TPOS p, TPOS a, TPOS b) {
    const double dx = b.X - a.X, dy = b.Y - a.Y;
    const double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((p.X - a.X) * dx + (p.Y - a.Y) * dy) / len2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.X - (a.X + t * dx), p.Y - (a.Y + t * dy));
}

}  // namespace

const CadLayer* CadDrawing::layer(const std::string& name) const {
    for (const CadLayer& l : layers) {
        if (l.name == name) return &l;
    }
    return nullptr;
}

bool CadDrawing::visible(const CadEntityData& e) const {
    const CadLayer* l = layer(e.layer);
    return l == nullptr || l->visible;
}

std::uint32_t CadDrawing::rgb(const CadEntityData& e) const {
    if (e.trueColor >= 0) return static_cast<std::uint32_t>(e.trueColor) & 0xFFFFFF;
    if (e.color == ACI_BY_LAYER) {
        const CadLayer* l = layer(e.layer);
        if (l == nullptr) return aciColor(7);
        if (l->trueColor >= 0) return static_cast<std::uint32_t>(l->trueColor) & 0xFFFFFF;
        return aciColor(l->color);
    }
    // By block: an entity of the model space has no block to take a colour from.
    if (e.color == ACI_BY_BLOCK) return aciColor(7);
    return aciColor(std::abs(e.color));
}

std::uint32_t aciColor(int index) {
    static const std::uint32_t basic[10] = {0x000000, 0xFF0000, 0xFFFF00, 0x00FF00, 0x00FFFF,
                                            0x0000FF, 0xFF00FF, 0xFFFFFF, 0x808080, 0xC0C0C0};
    static const std::uint32_t greys[6] = {0x333333, 0x5B5B5B, 0x848484, 0xADADAD, 0xD6D6D6, 0xFFFFFF};
    if (index >= 1 && index <= 9) return basic[index];
    if (index >= 250 && index <= 255) return greys[index - 250];
    if (index >= 10 && index <= 249) {
        // Hue in steps of 15 degrees; each hue in five shades, full and pastel.
        static const double values[5] = {1.0, 0.65, 0.5, 0.3, 0.15};
        const int shade = index % 10;
        return hsv((index / 10 - 1) * 15.0, shade % 2 == 0 ? 1.0 : 0.5, values[shade / 2]);
    }
    return 0xFFFFFF;
}

std::shared_ptr<CadDrawing> readCadDrawingLines(const std::vector<std::string>& lines, const std::string& path) {
    if (!looksLikeDxf(lines)) throw PlatformError("\"" + path + "\" is not an ASCII DXF drawing");
    // The lines as the program splits any text (CR LF, LF or CR), handed on with LF.
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += '\n';
    }
    auto d = std::make_shared<CadDrawing>();
    d->path = path;
    DrawingReader reader(*d);
    DL_Dxf dxf;
    std::istringstream in(text);
    if (!dxf.in(in, &reader)) throw PlatformError("\"" + path + "\" is not an ASCII DXF drawing");
    return d;
}

std::shared_ptr<CadDrawing> readCadDrawing(const std::string& path) {
    return readCadDrawingLines(readTextLines(path), path);
}

std::vector<TPOS> entityPath(const CadEntityData& e) {
    std::vector<TPOS> out;
    if (e.objectname == CAD_CIRCLE) {
        addArcPoints(out, e.centre, e.radius, 0.0, 2 * std::numbers::pi);
    } else if (e.objectname == CAD_ARC) {
        double sweep = toRadians(e.endAngle - e.startAngle);
        while (sweep <= 0) sweep += 2 * std::numbers::pi;
        addArcPoints(out, e.centre, e.radius, toRadians(e.startAngle), std::min(sweep, 2 * std::numbers::pi));
    } else if (e.objectname == CAD_LINE) {
        out = e.points;
    } else {
        const std::size_t n = e.points.size();
        for (std::size_t i = 0; i + 1 < n; ++i) addSegment(out, e.points[i], e.points[i + 1], e.bulges[i]);
        if (n > 0) {
            if (e.closed && n > 1) {
                addSegment(out, e.points[n - 1], e.points[0], e.bulges[n - 1]);
                out.push_back(e.points[0]);
            } else {
                out.push_back(e.points[n - 1]);
            }
        }
    }
    return out;
}

void CadExtents::add(const TPOS& p) {
    if (empty) {
        xmin = xmax = p.X;
        ymin = ymax = p.Y;
        empty = false;
        return;
    }
    xmin = std::min(xmin, p.X);
    xmax = std::max(xmax, p.X);
    ymin = std::min(ymin, p.Y);
    ymax = std::max(ymax, p.Y);
}

void CadExtents::add(const CadExtents& o) {
    if (o.empty) return;
    add(TPOS{o.xmin, o.ymin});
    add(TPOS{o.xmax, o.ymax});
}

bool CadExtents::contains(const CadExtents& o) const {
    return !empty && !o.empty && o.xmin >= xmin && o.xmax <= xmax && o.ymin >= ymin && o.ymax <= ymax;
}

CadExtents pathExtents(const std::vector<TPOS>& path) {
    CadExtents x;
    for (const TPOS& p : path) x.add(p);
    return x;
}

CadExtents drawingExtents(const CadDrawing& d) {
    CadExtents x;
    for (const CadEntityData& e : d.entities) {
        if (d.visible(e)) x.add(pathExtents(entityPath(e)));
    }
    return x;
}

double pathDistance(const std::vector<TPOS>& path, TPOS p) {
    if (path.empty()) return HUGE_VAL;
    if (path.size() == 1) return std::hypot(p.X - path[0].X, p.Y - path[0].Y);
    double best = HUGE_VAL;
    for (std::size_t i = 0; i + 1 < path.size(); ++i) best = std::min(best, segmentDistance(p, path[i], path[i + 1]));
    return best;
}

}  // namespace zor
