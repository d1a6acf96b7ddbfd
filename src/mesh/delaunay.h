// Delaunay triangulation by incremental insertion (Bowyer-Watson) of points sorted by x.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace zor {

// The walk over the slots handles every copy of a piled-up triangle, millions of them in
// a pile: its comparisons are data, not paths worth steering a fuzzer by, and tracing
// them would take most of an instrumented run. Such routines are kept apart (not inlined
// into traced ones); their small helpers are untraced where they are inlined. The
// sanitizers' checks stay.
#if defined(__clang__)
#define ZOR_UNTRACED __attribute__((no_sanitize("coverage"), noinline))
#define ZOR_UNTRACED_HELPER __attribute__((no_sanitize("coverage")))
#else
#define ZOR_UNTRACED
#define ZOR_UNTRACED_HELPER
#endif

struct dVertex {
    double x;
    double y;
};

struct dTriangle {
    int vv0 = 0, vv1 = 0, vv2 = 0;  // corner numbers in the vertex store
    int PreCalc = 0;                // 1 when xc, yc and r hold the circumcircle
    double xc = 0.0, yc = 0.0;
    double r = 0.0;  // the radius itself, not its square
};

// Vertex numbers 0 .. 500000 (0 unused); the points take 1 .. n and the super-triangle
// corners n+1 .. n+3, so at most 500000 - 3 points fit.
constexpr int DELAUNAY_VERTEX_SLOTS = 500000;
constexpr int DELAUNAY_MAX_POINTS = DELAUNAY_VERTEX_SLOTS - 3;
// Triangle numbers 1 .. 1000000. A well-formed insertion of n points never needs more
// than 2n + 1, but points lying on one circle can make the insertion overlap its own
// triangles and pile them up; the triangulation then stops instead of running on.
constexpr int DELAUNAY_TRIANGLE_SLOTS = 1000000;

// The vertex store: fixed slots, written before they are read. They are not cleared,
// so that only the slots a triangulation uses are ever touched.
class TDVertex {
public:
    explicit TDVertex(std::size_t slots) : slots_(new dVertex[slots]), size_(slots) {}
    dVertex& operator[](std::size_t i) { return slots_[i]; }
    const dVertex& operator[](std::size_t i) const { return slots_[i]; }
    std::size_t size() const { return size_; }

private:
    std::unique_ptr<dVertex[]> slots_;
    std::size_t size_;
};
using TDTriangle = std::vector<dTriangle>;

// Refuses, with the platform's error, more points than the vertex store holds.
void checkDelaunayCapacity(int points);
// Stops, with the platform's error, a triangulation that needs more triangle numbers than
// there are (`capacity`, DELAUNAY_TRIANGLE_SLOTS unless a test lowers it). The message
// tells the user to mesh finer.
void checkTriangleCapacity(long long triangles, int capacity = DELAUNAY_TRIANGLE_SLOTS);

// Cancels the edges of an insertion's buffer that meet an edge running the other way:
// edge j cancels with the first later uncancelled edge that reverses it, as a scan over
// all pairs would. The buffer holds the edges (v0, v1), (v1, v2), (v2, v0) of each removed
// triangle in removal order; points on one circle remove the same few triangles thousands
// of times over, so the triangles come as numbers of their kinds. Only edges joining the
// same two vertices meet, and of those the scan leaves exactly the last ones of the more
// frequent direction, as many as it outnumbers the other. Counting the edges per vertex
// pair beforehand therefore tells each edge, as it comes, whether it outlives. A few
// triangles, as a sound insertion removes them, are scanned pair by pair at the end.
class SharedEdgeCancellation {
public:
    // A kind of removed triangle: its corners, and how many times the buffer holds it.
    struct Removed {
        std::array<int, 3> v;
        long long times;
    };
    // Counts the edges of a buffer holding these kinds per vertex pair, for pairs(), edge()
    // and outliving(), without regard to their order.
    void count(const std::vector<Removed>& kinds);
    // Starts a buffer that will hold these kinds (kept by the caller until finish()), then
    // takes its triangles one by one in buffer order, then ends it.
    void begin(const std::vector<Removed>& kinds);
    void add(int k) { addAll(&k, 1); }
    // Takes these triangles (kinds as given to begin()) in buffer order. With `out`, a
    // buffer of more than a few triangles writes its survivors there, each as its pair's
    // label, with room for one more than them all; finish() is then not needed.
    void addAll(const int* kinds, std::size_t n, int* out = nullptr);
    // Whether the buffer begun is of more than a few triangles: its pairs and how many
    // edges of each outlive are known from the start.
    bool counted() const { return !few_; }
    // In a counted buffer: what addAll writes to `out` for pair q's survivors; how many
    // survive in all; after addAll, where in `out` pair q's last survivor went.
    void label(int q, int value) { counters_[static_cast<std::size_t>(q)].label = value; }
    long long outlivingAll() const { return outlivingAll_; }
    int lastSurvivor(int q) const { return counters_[static_cast<std::size_t>(q)].last; }
    void finish();

    // After finish(): the edges that outlive, in buffer order, each given by its group:
    // the survivors of one group are copies of one edge, from first to second.
    int survivors() const { return static_cast<int>(count_); }
    ZOR_UNTRACED_HELPER int survivorGroup(int j) const { return few_ ? fewGroup_[j] : survivors_[static_cast<std::size_t>(j)]; }
    int groups() const { return few_ ? fewGroups_ : static_cast<int>(pairs_.size()); }
    std::pair<int, int> groupEdge(int group) const { return few_ ? fewEdges_[fewFirst_[group]] : edge(group); }
    long long copies(int group) const { return few_ ? fewCopies_[group] : outliving(group); }

    // After count(): the vertex pairs met, numbered from 0; the way pair q's surviving edges
    // run, from first to second; how many of them outlive.
    int pairs() const { return static_cast<int>(pairs_.size()); }
    std::pair<int, int> edge(int q) const {
        const Pair& p = pairs_[static_cast<std::size_t>(q)];
        return p.ways[0] > p.ways[1] ? std::pair{p.lo, p.hi} : std::pair{p.hi, p.lo};
    }
    long long outliving(int q) const {
        const Pair& p = pairs_[static_cast<std::size_t>(q)];
        return p.ways[0] > p.ways[1] ? p.ways[0] - p.ways[1] : p.ways[1] - p.ways[0];
    }

private:
    // A buffer of at most this many triangles, as a sound insertion mostly removes, is
    // scanned edge against edge when it ends: quicker than counting for so few.
    static constexpr int FEW = 8;

    // Edges that never outlive meet counters of their own, spread over this many, so that
    // counting them is no chain of updates to one place.
    static constexpr int SPREAD = 64;

    struct Pair {
        int lo, hi;
        long long ways[2];  // edges from lo to hi, from hi to lo
    };
    struct Counter {
        int seen;   // edges of the surviving way met so far
        int limit;  // how many of them the other way cancels
        int label;  // what the survivors are written as
        int last;   // where the last edge met was written: the last survivor, for a pair
    };
    struct Keep {
        int pair[3];  // per edge: its pair when it runs the surviving way, else a counter past the pairs
    };
    int pairOf(int a, int b);

    std::vector<Pair> pairs_;
    std::vector<Counter> counters_;  // in a buffer: per pair, then SPREAD that no edge passes
    std::vector<int> table_;   // pair numbers by hash of the vertex pair, -1 free
    std::vector<Keep> keep_;   // per kind
    std::vector<int> survivors_;  // room for every survivor and one more
    std::size_t count_ = 0;
    long long outlivingAll_ = 0;

    bool few_ = false;
    const std::vector<Removed>* fewKinds_ = nullptr;
    int fewSequence_[FEW] = {};
    int fewCount_ = 0;
    std::pair<int, int> fewEdges_[3 * FEW] = {};
    int fewGroup_[3 * FEW] = {};   // per survivor
    int fewFirst_[3 * FEW] = {};   // per group: its first edge
    int fewCopies_[3 * FEW] = {};  // per group
    int fewGroups_ = 0;
};

// The level-corners box text: the message followed at once by the triangle's first corner.
std::string coincidentPointsMessage(double x1, double y1);

class TDelaunay {
public:
    TDelaunay();
    virtual ~TDelaunay();
    TDelaunay(const TDelaunay&) = delete;
    TDelaunay& operator=(const TDelaunay&) = delete;

    TDVertex Vertex;      // 0 .. DELAUNAY_VERTEX_SLOTS; the caller writes its points to 1 .. n
    TDTriangle Triangle;  // result triangles 1 .. HowMany (only the corner numbers count)
    int HowMany = 0;
    int tPoints = 1;      // number of points plus one
    // Triangle numbers there are; tests lower it to meet the limit with few points.
    int triangleCapacity = DELAUNAY_TRIANGLE_SLOTS;

    // The triangulator's message box; the mesh command shows it, tests record it.
    std::function<void(const std::string& text)> onMessage;

    // Sorts Vertex[1 .. tPoints-1] by x, then triangulates them when there are at least three.
    // More points than the vertex store holds are refused with the platform's error.
    void Mesh();

    // Sorts A[Low .. High] by x alone (equal x keep the order the partitioning leaves).
    void QuickSort(TDVertex& A, int Low, int High);

    // Whether P lies in (or on) the circumcircle of triangle t; computes and caches the
    // circle on first use. Level corners show the message and count as not holding P,
    // leaving xc, yc, r and the triangle untouched.
    bool InCircumcircle(const dVertex& P, int t, double& xc, double& yc, double& r);

    // Triangulates Vertex[1 .. nvert], already sorted by x; returns the triangle count.
    int Triangulate(int nvert);

private:
    void SortVertices(TDVertex& A, int Low, int High);
    void showMessage(const std::string& text) const;
};

// The circumcircle as the triangulator computes it: centre (xc, yc) and the squared
// distance rsqr to the second corner. False, with nothing written, for level corners
// (all three y within 1e-6), which have no circle here.
bool delaunayCircle(const dVertex& c1, const dVertex& c2, const dVertex& c3, double& xc, double& yc, double& rsqr);

// The radius stored with a circle: the square root of rsqr at extended precision.
double delaunayRadius(double rsqr);

// The triangulator's inside test: P is in the circle when its squared distance to the
// centre is at most rsqr (on the circle counts as inside).
bool delaunayHolds(const dVertex& P, double xc, double yc, double rsqr);

// The cached radius's square, as the test uses it for a circle computed earlier.
double delaunayCachedRsqr(double r);

// Writes the super-triangle's corners to Vertex[n+1 .. n+3] for the points 1 .. n: centred
// on their box's centre truncated to whole units, reaching 2 dmax beyond it.
void delaunaySuperTriangle(TDVertex& Vertex, int n);

}  // namespace zor
