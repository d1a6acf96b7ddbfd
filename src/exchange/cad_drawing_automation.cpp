/*
 * Implements the CAD automation interfaces over a drawing held in memory, so the section import
 * drives the program's own drawing window through the same calls it makes to a CAD program.
 * DrawingAutomation attaches through the host and hands out a DrawingApplication, whose
 * ActiveDocument asks the host for the open drawing; the document, its set collection, each set
 * and each entity keep a shared_ptr to that drawing and a reference to the host. Named sets are
 * the drawing's own CadNamedSet objects, shared by pointer, so adding, deleting or filling a set
 * through any wrapper changes the drawing itself. The host must outlive every object handed out,
 * since each keeps only a reference to it.
 */
#include "exchange/cad_drawing_automation.h"

#include <algorithm>

#include "model/platform_error.h"

namespace zor {

namespace {

using DrawingPtr = std::shared_ptr<CadDrawing>;
using SetPtr = std::shared_ptr<CadNamedSet>;

// Each property accessor below checks the entity's class name first and calls this when the class
// has no such property.
[[noreturn]] void noProperty(const CadEntityData& e, const char* property) {
    throw PlatformError("An entity of the class " + e.objectname + " has no property \"" + property + "\"");
}

// Holds the entity's index, not a copy, so every call reads the entity as the drawing holds it
// now; an index past the list raises from at() in data().
class DrawingEntity : public CadEntity {
public:
    DrawingEntity(DrawingPtr d, int index) : d_(std::move(d)), index_(index) {}

    std::string objectname() override { return data().objectname; }
    std::string LAYER() override { return data().layer; }

    // Only lightweight polylines answer, with the vertices as flat X, Y pairs: vertices (0,0) and
    // (2,1) give {0, 0, 2, 1}. Bulges and the closed flag are not reported.
    std::vector<double> Coordinates() override {
        const CadEntityData& e = data();
        if (e.objectname != CAD_LWPOLYLINE) noProperty(e, "Coordinates");
        std::vector<double> flat;
        flat.reserve(2 * e.points.size());
        for (const TPOS& p : e.points) {
            flat.push_back(p.X);
            flat.push_back(p.Y);
        }
        return flat;
    }

    // Circles and arcs both answer, with a Z of 0 so the centre has three coordinates.
    std::vector<double> Center() override {
        const CadEntityData& e = data();
        if (e.objectname != CAD_CIRCLE && e.objectname != CAD_ARC) noProperty(e, "Center");
        return {e.centre.X, e.centre.Y, 0.0};
    }

    // Only circles answer, with twice the stored radius.
    double Diameter() override {
        const CadEntityData& e = data();
        if (e.objectname != CAD_CIRCLE) noProperty(e, "Diameter");
        return 2 * e.radius;
    }

private:
    const CadEntityData& data() const { return d_->entities.at(static_cast<std::size_t>(index_)); }

    DrawingPtr d_;
    int index_;
};

class DrawingSet : public CadSelectionSet {
public:
    DrawingSet(CadDrawingHost& host, DrawingPtr d, SetPtr set) : host_(host), d_(std::move(d)), set_(std::move(set)) {}

    // Removes the set from the drawing's list by pointer identity, so a set of the same name held
    // elsewhere stays.
    void Delete() override {
        auto& sets = d_->selectionSets;
        sets.erase(std::remove(sets.begin(), sets.end(), set_), sets.end());
    }

    void clear() override { set_->entities.clear(); }

    void SelectOnScreen() override {
        CadPicks picks = host_.pickOnScreen(*d_);
        // A null drawing in the picks means the picking stayed in this set's drawing.
        if (picks.drawing && picks.drawing != d_) {
            // The user opened another drawing while picking: the set goes over to it.
            auto& old = d_->selectionSets;
            old.erase(std::remove(old.begin(), old.end(), set_), old.end());
            d_ = std::move(picks.drawing);
            auto& sets = d_->selectionSets;
            // A set of the same name in the new drawing is dropped first, keeping names unique
            // there, as Add requires.
            sets.erase(std::remove_if(sets.begin(), sets.end(), [this](const SetPtr& s) { return s->name == set_->name; }),
                       sets.end());
            sets.push_back(set_);
            // Entity numbers of the old drawing mean nothing in the new one.
            set_->entities.clear();
        }
        // Picked entities join the set, each once.
        std::vector<char> in(d_->entities.size(), 0);
        // Marks what the set holds already, so picks {3, 5, 5} added to a set {3} leave it {3, 5}.
        for (int i : set_->entities) in[static_cast<std::size_t>(i)] = 1;
        for (int i : picks.entities) {
            // Numbers outside the drawing's entity list are skipped.
            if (i < 0 || static_cast<std::size_t>(i) >= d_->entities.size() || in[static_cast<std::size_t>(i)]) continue;
            in[static_cast<std::size_t>(i)] = 1;
            set_->entities.push_back(i);
        }
    }

    int count() override { return static_cast<int>(set_->entities.size()); }

    std::unique_ptr<CadEntity> item(int i) override {
        if (i < 0 || i >= count()) {
            throw PlatformError("The selection set \"" + set_->name + "\" has no item " + std::to_string(i));
        }
        return std::make_unique<DrawingEntity>(d_, set_->entities[static_cast<std::size_t>(i)]);
    }

private:
    CadDrawingHost& host_;
    DrawingPtr d_;
    SetPtr set_;
};

class DrawingSets : public CadSelectionSets {
public:
    DrawingSets(CadDrawingHost& host, DrawingPtr d) : host_(host), d_(std::move(d)) {}

    // Read live from the drawing, so a Delete or Add through any wrapper shows at once.
    int Count() override { return static_cast<int>(d_->selectionSets.size()); }

    std::unique_ptr<CadSelectionSet> Item(int index) override {
        if (index < 0 || index >= Count()) {
            throw PlatformError("The drawing has no selection set " + std::to_string(index));
        }
        return std::make_unique<DrawingSet>(host_, d_, d_->selectionSets[static_cast<std::size_t>(index)]);
    }

    // Names are compared exactly; a duplicate raises instead of replacing the set.
    std::unique_ptr<CadSelectionSet> Add(const std::string& name) override {
        for (const SetPtr& s : d_->selectionSets) {
            if (s->name == name) throw PlatformError("The drawing has a selection set named \"" + name + "\" already");
        }
        auto set = std::make_shared<CadNamedSet>();
        set->name = name;
        d_->selectionSets.push_back(set);
        return std::make_unique<DrawingSet>(host_, d_, set);
    }

private:
    CadDrawingHost& host_;
    DrawingPtr d_;
};

class DrawingUtility : public CadUtility {
public:
    explicit DrawingUtility(CadDrawingHost& host) : host_(host) {}
    void Prompt(const std::string& text) override { host_.showPrompt(text); }

private:
    CadDrawingHost& host_;
};

class DrawingDocument : public CadDocument {
public:
    DrawingDocument(CadDrawingHost& host, DrawingPtr d) : host_(host), d_(std::move(d)) {}
    std::unique_ptr<CadSelectionSets> SelectionSets() override { return std::make_unique<DrawingSets>(host_, d_); }
    std::unique_ptr<CadUtility> Utility() override { return std::make_unique<DrawingUtility>(host_); }

private:
    CadDrawingHost& host_;
    DrawingPtr d_;
};

class DrawingApplication : public CadApplication {
public:
    explicit DrawingApplication(CadDrawingHost& host) : host_(host) {}
    // Asks the host on every call, so a drawing opened meanwhile is the one answered.
    std::unique_ptr<CadDocument> ActiveDocument() override {
        DrawingPtr d = host_.activeDrawing();
        if (!d) throw PlatformError("No CAD drawing is open");
        return std::make_unique<DrawingDocument>(host_, std::move(d));
    }

private:
    CadDrawingHost& host_;
};

class DrawingAutomation : public CadAutomation {
public:
    explicit DrawingAutomation(CadDrawingHost& host) : host_(host) {}
    // The program identifier is ignored. The attached drawing is not kept; the call is made for
    // its effect of opening one and for its errors, CadCancelled among them.
    std::unique_ptr<CadApplication> GetActiveObject(const std::string&) override {
        host_.attachDrawing();
        return std::make_unique<DrawingApplication>(host_);
    }

private:
    CadDrawingHost& host_;
};

}  // namespace

std::unique_ptr<CadAutomation> drawingAutomation(CadDrawingHost& host) {
    return std::make_unique<DrawingAutomation>(host);
}

}  // namespace zor
