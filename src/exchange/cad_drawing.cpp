#include "exchange/cad_drawing.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <string_view>
#include <unordered_map>

#include "exchange/dxf_groups.h"
#include "model/text_file.h"

namespace zor {

namespace {

constexpr double TWO_PI = 2 * std::numbers::pi;

// A number as DXF writes it ('.' for the decimal point); false when the text is none or
// the number is not finite.
bool readReal(std::string_view text, double& v) {
    text = trimmedText(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty() && std::isfinite(v);
}

// True when every number of the entity's pieces is finite and it lies within CAD_REACH.
bool withinReach(const CadEntityData& e);

// One entity or layer record while its groups are read.
struct Pending {
    enum Kind { NONE, LINE, CIRCLE, ARC, LWPOLYLINE, POLYLINE, VERTEX, LAYER, OTHER } kind = NONE;
    bool bad = false;  // a number that does not read or is not finite
    bool paper = false;
    std::string layer = "0";
    std::string name;  // layer records
    int color = ACI_BY_LAYER;
    int trueColor = -1;
    int flags = 0;
    double x = 0, y = 0, x1 = 0, y1 = 0, radius = 0, angle1 = 0, angle2 = 0, bulge = 0;
    std::vector<TPOS> points;
    std::vector<double> bulges;

    void real(std::string_view text, double& v) {
        if (!readReal(text, v)) bad = true;
    }
    void integer(std::string_view text, long lo, long hi, int& v) {
        if (!readDxfInteger(text, lo, hi, v)) bad = true;
    }
};

class DrawingReader {
public:
    explicit DrawingReader(CadDrawing& d) : d_(d) {}

    void read(DxfGroups& g) {
        std::string section;
        bool sectionName = false;  // the group after a SECTION names it
        while (g.next()) {
            if (g.code == 0) {
                finish();
                sectionName = g.value == "SECTION";
                if (sectionName) {
                    section.clear();
                } else if (g.value == "ENDSEC") {
                    finishPolyline();
                    section.clear();
                } else if (section == "ENTITIES") {
                    begin(entityKind(g.value));
                } else if (section == "TABLES" && g.value == "LAYER") {
                    begin(Pending::LAYER);
                }
                continue;
            }
            if (sectionName) {
                sectionName = false;
                if (g.code == 2) section = g.value;
                continue;
            }
            if (p_.kind != Pending::NONE && p_.kind != Pending::OTHER) group(g.code, g.value);
        }
        finish();
        finishPolyline();
        linkLayers();
    }

private:
    static Pending::Kind entityKind(std::string_view name) {
        if (name == "LINE") return Pending::LINE;
        if (name == "CIRCLE") return Pending::CIRCLE;
        if (name == "ARC") return Pending::ARC;
        if (name == "LWPOLYLINE") return Pending::LWPOLYLINE;
        if (name == "POLYLINE") return Pending::POLYLINE;
        if (name == "VERTEX") return Pending::VERTEX;
        return Pending::OTHER;
    }

    void begin(Pending::Kind kind) {
        // Anything but a vertex ends an R12 polyline (its SEQEND is such an entity too).
        if (kind != Pending::VERTEX) finishPolyline();
        p_ = Pending{};
        p_.kind = kind;
    }

    void group(int code, std::string_view v) {
        Pending& p = p_;
        if (p.kind == Pending::LAYER) {
            switch (code) {
                case 2: p.name = v; break;
                case 70: p.integer(v, -32768, 32767, p.flags); break;
                case 62: p.integer(v, -32768, 32767, p.color); break;
                case 420: p.integer(v, -2147483647L - 1, 2147483647L, p.trueColor); break;
                default: break;
            }
            return;
        }
        switch (code) {
            case 8: p.layer = v; return;
            case 62: p.integer(v, -32768, 32767, p.color); return;
            case 420: p.integer(v, -2147483647L - 1, 2147483647L, p.trueColor); return;
            case 67: {
                int space = 0;
                p.integer(v, -32768, 32767, space);
                p.paper = space != 0;
                return;
            }
            case 70: p.integer(v, -32768, 32767, p.flags); return;
            default: break;
        }
        switch (p.kind) {
            case Pending::LWPOLYLINE:
                // Each X starts a vertex; Y and bulge belong to the vertex last started.
                if (code == 10) {
                    p.points.push_back(TPOS{});
                    p.bulges.push_back(0.0);
                    p.real(v, p.points.back().X);
                } else if (code == 20 && !p.points.empty()) {
                    p.real(v, p.points.back().Y);
                } else if (code == 42 && !p.bulges.empty()) {
                    p.real(v, p.bulges.back());
                }
                return;
            case Pending::POLYLINE:
                return;  // its own point is no vertex
            default:
                break;
        }
        switch (code) {
            case 10: p.real(v, p.x); break;
            case 20: p.real(v, p.y); break;
            case 11: p.real(v, p.x1); break;
            case 21: p.real(v, p.y1); break;
            case 40: p.real(v, p.radius); break;
            case 42: p.real(v, p.bulge); break;
            case 50: p.real(v, p.angle1); break;
            case 51: p.real(v, p.angle2); break;
            default: break;
        }
    }

    CadEntityData entity(const char* objectname) const {
        CadEntityData e;
        e.objectname = objectname;
        e.layer = p_.layer;
        e.color = p_.color;
        e.trueColor = p_.trueColor;
        return e;
    }

    // The entity or record whose groups have all been read.
    void finish() {
        Pending& p = p_;
        switch (p.kind) {
            case Pending::LAYER: {
                if (p.name.empty() || p.bad) break;
                CadLayer layer;
                layer.name = p.name;
                // A negative colour number marks a layer that is switched off.
                layer.visible = p.color >= 0 && (p.flags & 1) == 0;
                layer.color = std::abs(p.color) >= 1 && std::abs(p.color) <= 255 ? std::abs(p.color) : 7;
                layer.trueColor = p.trueColor;
                d_.layers.push_back(std::move(layer));
                break;
            }
            case Pending::LINE: {
                CadEntityData e = entity(CAD_LINE);
                e.points = {TPOS{p.x, p.y}, TPOS{p.x1, p.y1}};
                add(std::move(e), p.bad, p.paper);
                break;
            }
            case Pending::CIRCLE: {
                CadEntityData e = entity(CAD_CIRCLE);
                e.centre = TPOS{p.x, p.y};
                e.radius = p.radius;
                add(std::move(e), p.bad, p.paper);
                break;
            }
            case Pending::ARC: {
                CadEntityData e = entity(CAD_ARC);
                e.centre = TPOS{p.x, p.y};
                e.radius = p.radius;
                e.startAngle = p.angle1;
                e.endAngle = p.angle2;
                add(std::move(e), p.bad, p.paper);
                break;
            }
            case Pending::LWPOLYLINE: {
                CadEntityData e = entity(CAD_LWPOLYLINE);
                e.points = std::move(p.points);
                e.bulges = std::move(p.bulges);
                e.closed = (p.flags & 1) != 0;
                add(std::move(e), p.bad, p.paper);
                break;
            }
            case Pending::POLYLINE:
                // Polygon and polyface meshes are no outlines; they are left out.
                if ((p.flags & (16 | 64)) != 0) {
                    polylineOpen_ = false;
                    break;
                }
                polyline_ = entity(CAD_POLYLINE);
                polyline_.closed = (p.flags & 1) != 0;
                polylineBad_ = p.bad;
                polylinePaper_ = p.paper;
                polylineOpen_ = true;
                break;
            case Pending::VERTEX:
                if (polylineOpen_) {
                    polyline_.points.push_back(TPOS{p.x, p.y});
                    polyline_.bulges.push_back(p.bulge);
                    polylineBad_ = polylineBad_ || p.bad;
                }
                break;
            default:
                break;
        }
        p_.kind = Pending::NONE;
    }

    void finishPolyline() {
        if (!polylineOpen_) return;
        polylineOpen_ = false;
        add(std::move(polyline_), polylineBad_, polylinePaper_);
    }

    void add(CadEntityData e, bool bad, bool paper) {
        if (paper) return;  // no part of the model space
        if (bad || !withinReach(e)) {
            ++d_.leftOut;
            return;
        }
        d_.entities.push_back(std::move(e));
    }

    // Each entity's layer entry, found once: the first entry of a name counts.
    void linkLayers() {
        std::unordered_map<std::string_view, int> byName;
        for (std::size_t i = 0; i < d_.layers.size(); ++i) byName.emplace(d_.layers[i].name, static_cast<int>(i));
        for (CadEntityData& e : d_.entities) {
            const auto it = byName.find(e.layer);
            e.layerIndex = it == byName.end() ? -1 : it->second;
        }
    }

    CadDrawing& d_;
    Pending p_;
    CadEntityData polyline_;  // the R12 polyline that takes the vertices that follow
    bool polylineOpen_ = false;
    bool polylineBad_ = false;
    bool polylinePaper_ = false;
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

double toRadians(double degrees) { return degrees * std::numbers::pi / 180.0; }

// An angle in degrees as one within [0, 360): huge angles are taken modulo a turn.
double turnDegrees(double degrees) {
    const double a = std::fmod(degrees, 360.0);
    return a < 0 ? a + 360.0 : a;
}

CadPiece arcPiece(TPOS centre, double radius, double start, double sweep) {
    CadPiece p;
    p.arc = true;
    p.centre = centre;
    p.radius = radius;
    p.start = start;
    p.sweep = sweep;
    p.a = TPOS{centre.X + radius * std::cos(start), centre.Y + radius * std::sin(start)};
    // A whole turn ends where it starts (and a drawing of circles needs no more sines).
    p.b = std::fabs(sweep) >= TWO_PI ? p.a
                                      : TPOS{centre.X + radius * std::cos(start + sweep), centre.Y + radius * std::sin(start + sweep)};
    return p;
}

CadPiece straightPiece(TPOS a, TPOS b) {
    CadPiece p;
    p.a = a;
    p.b = b;
    return p;
}

// The segment from p to q with the given bulge (tan of a quarter of the included angle,
// positive counter-clockwise). A bulge too small to bend the segment leaves it straight.
CadPiece segmentPiece(TPOS p, TPOS q, double bulge) {
    const double dx = q.X - p.X, dy = q.Y - p.Y;
    const double chord = std::hypot(dx, dy);
    if (std::fabs(bulge) < 1e-9 || chord == 0.0) return straightPiece(p, q);
    // From the chord's middle to the centre, along the chord's left normal; written so
    // that a huge bulge does not square into an overflow.
    const double toCentre = chord / 4 * (1 / bulge - bulge);
    const TPOS centre{(p.X + q.X) / 2 - dy / chord * toCentre, (p.Y + q.Y) / 2 + dx / chord * toCentre};
    CadPiece piece = arcPiece(centre, std::hypot(p.X - centre.X, p.Y - centre.Y),
                              std::atan2(p.Y - centre.Y, p.X - centre.X), 4 * std::atan(bulge));
    piece.a = p;
    piece.b = q;
    return piece;
}

// An arc as one running counter-clockwise from start through sweep >= 0, start in [0, 2 pi).
void counterClockwise(const CadPiece& p, double& start, double& sweep) {
    start = p.sweep < 0 ? p.start + p.sweep : p.start;
    sweep = std::fabs(p.sweep);
    start = std::fmod(start, TWO_PI);
    if (start < 0) start += TWO_PI;
}

// True when the angle lies on the arc from start through sweep (counter-clockwise).
bool onArc(double angle, double start, double sweep) {
    double d = std::fmod(angle - start, TWO_PI);
    if (d < 0) d += TWO_PI;
    return d <= sweep;
}

double segmentDistance(TPOS p, TPOS a, TPOS b) {
    const double dx = b.X - a.X, dy = b.Y - a.Y;
    const double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((p.X - a.X) * dx + (p.Y - a.Y) * dy) / len2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.X - (a.X + t * dx), p.Y - (a.Y + t * dy));
}

double pieceDistance(const CadPiece& piece, TPOS p) {
    if (!piece.arc) return segmentDistance(p, piece.a, piece.b);
    double start, sweep;
    counterClockwise(piece, start, sweep);
    const double toCentre = std::hypot(p.X - piece.centre.X, p.Y - piece.centre.Y);
    if (onArc(std::atan2(p.Y - piece.centre.Y, p.X - piece.centre.X), start, sweep)) {
        return std::fabs(toCentre - piece.radius);
    }
    return std::min(std::hypot(p.X - piece.a.X, p.Y - piece.a.Y), std::hypot(p.X - piece.b.X, p.Y - piece.b.Y));
}

void addPieceExtents(CadExtents& x, const CadPiece& p) {
    x.add(p.a);
    x.add(p.b);
    if (!p.arc) return;
    if (std::fabs(p.sweep) >= TWO_PI) {
        x.add(TPOS{p.centre.X - p.radius, p.centre.Y - p.radius});
        x.add(TPOS{p.centre.X + p.radius, p.centre.Y + p.radius});
        return;
    }
    double start, sweep;
    counterClockwise(p, start, sweep);
    const TPOS quadrant[4] = {{p.radius, 0}, {0, p.radius}, {-p.radius, 0}, {0, -p.radius}};
    for (int k = 0; k < 4; ++k) {
        if (onArc(k * std::numbers::pi / 2, start, sweep)) {
            x.add(TPOS{p.centre.X + quadrant[k].X, p.centre.Y + quadrant[k].Y});
        }
    }
}

bool finite(TPOS p) { return std::isfinite(p.X) && std::isfinite(p.Y); }

bool withinReach(const CadEntityData& e) {
    thread_local std::vector<CadPiece> pieces;
    entityPieces(e, pieces);
    CadExtents x;
    for (const CadPiece& p : pieces) {
        if (!finite(p.a) || !finite(p.b) || !finite(p.centre) || !std::isfinite(p.radius) || !std::isfinite(p.start) ||
            !std::isfinite(p.sweep)) {
            return false;
        }
        addPieceExtents(x, p);
    }
    return x.empty || (std::isfinite(x.xmin) && std::isfinite(x.xmax) && std::isfinite(x.ymin) && std::isfinite(x.ymax) &&
                       std::max({-x.xmin, x.xmax, -x.ymin, x.ymax}) <= CAD_REACH);
}

// The part [t0, t1] of the segment a-b that lies in box (Liang and Barsky); false when none.
bool clipSegment(TPOS a, TPOS b, const CadExtents& box, double& t0, double& t1) {
    t0 = 0.0;
    t1 = 1.0;
    const double dx = b.X - a.X, dy = b.Y - a.Y;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.X - box.xmin, box.xmax - a.X, a.Y - box.ymin, box.ymax - a.Y};
    for (int k = 0; k < 4; ++k) {
        if (p[k] == 0) {
            if (q[k] < 0) return false;
            continue;
        }
        const double t = q[k] / p[k];
        if (p[k] < 0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    return true;
}

// Collects runs of points, skipping a point within tolerance of the one before (the last
// point of a run is always kept).
class Runs {
public:
    Runs(std::vector<TPOS>& points, std::vector<int>& starts, double tolerance)
        : points_(points), starts_(starts), tolerance_(tolerance) {}
    ~Runs() { end(); }

    bool open() const { return open_; }

    void begin(TPOS p) {
        end();
        starts_.push_back(static_cast<int>(points_.size()));
        points_.push_back(p);
        open_ = true;
    }

    void to(TPOS p) {
        const TPOS& last = points_.back();
        if (std::fabs(p.X - last.X) < tolerance_ && std::fabs(p.Y - last.Y) < tolerance_) {
            pending_ = p;
            hasPending_ = true;
            return;
        }
        points_.push_back(p);
        hasPending_ = false;
    }

    void end() {
        if (open_ && hasPending_) points_.push_back(pending_);
        if (open_ && points_.size() == static_cast<std::size_t>(starts_.back()) + 1) points_.push_back(points_.back());
        hasPending_ = false;
        open_ = false;
    }

private:
    std::vector<TPOS>& points_;
    std::vector<int>& starts_;
    double tolerance_;
    bool open_ = false;
    bool hasPending_ = false;
    TPOS pending_;
};

// At most this many points for one arc, whatever the tolerance asks.
constexpr double MAX_ARC_POINTS = 65536;

// The parts of an arc within the circle about the box's middle that holds the box, drawn
// in the arc's own direction. open tells whether the piece before ended at this one's
// start, inside the box; afterwards it tells the same of this arc's end.
void visibleArc(const CadPiece& piece, const CadExtents& box, double tolerance, Runs& runs, bool& open) {
    double start, sweep;
    counterClockwise(piece, start, sweep);
    const double r = piece.radius;
    const TPOS mid{(box.xmin + box.xmax) / 2, (box.ymin + box.ymax) / 2};
    const double reach = std::hypot(box.xmax - box.xmin, box.ymax - box.ymin) / 2;
    const double d = std::hypot(mid.X - piece.centre.X, mid.Y - piece.centre.Y);
    // The visible angles, counter-clockwise: at most two spans within the arc's own.
    double spans[2][2];
    int count = 0;
    if (d + r <= reach) {
        spans[count][0] = start;
        spans[count++][1] = start + sweep;
    } else if (d <= r + reach && r <= d + reach) {
        // Half the angle the circle about the middle cuts out of this one, in a form that
        // stays exact when both circles are large and far apart.
        const double cut = (reach - (r - d)) * (reach + (r - d));
        const double half = 2 * std::asin(std::min(1.0, std::sqrt(std::max(0.0, cut) / (4 * r * d))));
        double from = std::fmod(std::atan2(mid.Y - piece.centre.Y, mid.X - piece.centre.X) - half, TWO_PI);
        if (from < 0) from += TWO_PI;
        // A whole circle has no ends: it is drawn from where it enters the view, in one run.
        if (sweep >= TWO_PI) start = from;
        for (int k = -1; k <= 1 && count < 2; ++k) {
            const double u0 = std::max(start, from + k * TWO_PI);
            const double u1 = std::min(start + sweep, from + 2 * half + k * TWO_PI);
            if (u0 < u1) {
                spans[count][0] = u0;
                spans[count++][1] = u1;
            }
        }
    }
    if (count == 0) {
        open = false;
        return;
    }
    const bool backwards = piece.sweep < 0;
    // No chord strays further than the tolerance from the arc.
    const double step = tolerance >= r ? std::numbers::pi / 2 : 4 * std::asin(std::sqrt(tolerance / (2 * r)));
    auto at = [&piece, r](double a) { return TPOS{piece.centre.X + r * std::cos(a), piece.centre.Y + r * std::sin(a)}; };
    for (int i = 0; i < count; ++i) {
        const double* span = spans[backwards ? count - 1 - i : i];
        const double from = backwards ? span[1] : span[0], to = backwards ? span[0] : span[1];
        const bool atStart = from == (backwards ? start + sweep : start);
        if (!(i == 0 && open && atStart && runs.open())) runs.begin(at(from));
        const int n = static_cast<int>(std::clamp(std::ceil(std::fabs(to - from) / std::max(step, 1e-300)), 1.0, MAX_ARC_POINTS));
        for (int k = 1; k <= n; ++k) runs.to(at(from + (to - from) * k / n));
    }
    const double* last = spans[backwards ? 0 : count - 1];
    open = (backwards ? last[0] == start : last[1] == start + sweep);
}

}  // namespace

const CadLayer* CadDrawing::layerOf(const CadEntityData& e) const {
    if (e.layerIndex < 0 || static_cast<std::size_t>(e.layerIndex) >= layers.size()) return nullptr;
    return &layers[static_cast<std::size_t>(e.layerIndex)];
}

bool CadDrawing::visible(const CadEntityData& e) const {
    const CadLayer* l = layerOf(e);
    return l == nullptr || l->visible;
}

std::uint32_t CadDrawing::rgb(const CadEntityData& e) const {
    if (e.trueColor >= 0) return static_cast<std::uint32_t>(e.trueColor) & 0xFFFFFF;
    if (e.color == ACI_BY_LAYER) {
        const CadLayer* l = layerOf(e);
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
    DxfGroups groups(lines);
    auto d = std::make_shared<CadDrawing>();
    d->path = path;
    DrawingReader(*d).read(groups);
    return d;
}

std::shared_ptr<CadDrawing> readCadDrawing(const std::string& path) {
    return readCadDrawingLines(readTextLines(path), path);
}

void entityPieces(const CadEntityData& e, std::vector<CadPiece>& out) {
    out.clear();
    if (e.objectname == CAD_CIRCLE) {
        out.push_back(arcPiece(e.centre, std::fabs(e.radius), e.radius < 0 ? std::numbers::pi : 0.0, TWO_PI));
    } else if (e.objectname == CAD_ARC) {
        // Angles are taken modulo a turn, so an angle of any size costs the same.
        const double start = turnDegrees(e.startAngle);
        double sweep = turnDegrees(e.endAngle) - start;
        if (sweep <= 0) sweep += 360.0;
        const double flip = e.radius < 0 ? std::numbers::pi : 0.0;
        out.push_back(arcPiece(e.centre, std::fabs(e.radius), toRadians(start) + flip, toRadians(sweep)));
    } else if (e.objectname == CAD_LINE) {
        if (e.points.size() >= 2) out.push_back(straightPiece(e.points[0], e.points[1]));
    } else {
        const std::size_t n = e.points.size();
        auto bulge = [&e](std::size_t i) { return i < e.bulges.size() ? e.bulges[i] : 0.0; };
        for (std::size_t i = 0; i + 1 < n; ++i) out.push_back(segmentPiece(e.points[i], e.points[i + 1], bulge(i)));
        if (n == 1) out.push_back(straightPiece(e.points[0], e.points[0]));
        if (e.closed && n > 1) out.push_back(segmentPiece(e.points[n - 1], e.points[0], bulge(n - 1)));
    }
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

bool CadExtents::overlaps(const CadExtents& o) const {
    return !empty && !o.empty && o.xmin <= xmax && o.xmax >= xmin && o.ymin <= ymax && o.ymax >= ymin;
}

CadExtents entityExtents(const CadEntityData& e) {
    thread_local std::vector<CadPiece> pieces;
    entityPieces(e, pieces);
    CadExtents x;
    for (const CadPiece& p : pieces) addPieceExtents(x, p);
    return x;
}

CadExtents drawingExtents(const CadDrawing& d) {
    CadExtents x;
    for (const CadEntityData& e : d.entities) {
        if (d.visible(e)) x.add(entityExtents(e));
    }
    return x;
}

double entityDistance(const CadEntityData& e, TPOS p) {
    thread_local std::vector<CadPiece> pieces;
    entityPieces(e, pieces);
    double best = HUGE_VAL;
    for (const CadPiece& piece : pieces) best = std::min(best, pieceDistance(piece, p));
    return best;
}

void visibleRuns(const std::vector<CadPiece>& pieces, const CadExtents& box, double tolerance,
                 std::vector<TPOS>& points, std::vector<int>& runStarts) {
    points.clear();
    runStarts.clear();
    if (box.empty) return;
    Runs runs(points, runStarts, tolerance);
    bool open = false;  // the piece before ended inside the box, at its end point
    for (const CadPiece& piece : pieces) {
        if (piece.arc) {
            visibleArc(piece, box, tolerance, runs, open);
            continue;
        }
        double t0, t1;
        if (!clipSegment(piece.a, piece.b, box, t0, t1)) {
            open = false;
            continue;
        }
        const double dx = piece.b.X - piece.a.X, dy = piece.b.Y - piece.a.Y;
        const TPOS from = t0 == 0.0 ? piece.a : TPOS{piece.a.X + t0 * dx, piece.a.Y + t0 * dy};
        const TPOS to = t1 == 1.0 ? piece.b : TPOS{piece.a.X + t1 * dx, piece.a.Y + t1 * dy};
        if (!(open && t0 == 0.0 && runs.open())) runs.begin(from);
        runs.to(to);
        open = t1 == 1.0;
    }
}

}  // namespace zor
