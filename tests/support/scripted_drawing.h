// A CAD program for the tests: it answers every operation of the import from a list of
// entities and named selection sets, records the operations in the order they are
// called, and fails any chosen one.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "exchange/cad_automation.h"
#include "model/platform_error.h"

namespace zor::test {

// A set's members are positions in ScriptedDrawing::entities, so an entity's number is its index
// in that vector.
struct ScriptedEntity {
    std::string objectname;
    std::string layer;
    std::vector<double> coordinates;  // polylines
    std::vector<double> center;       // circles
    double diameter = 0.0;
};

inline ScriptedEntity polylineOn(const std::string& layer, std::vector<double> xy) {
    return {"AcDbPolyline", layer, std::move(xy), {}, 0.0};
}
inline ScriptedEntity circleOn(const std::string& layer, double x, double y, double diameter) {
    // The centre gets a zero third coordinate, so it holds x, y and z as three values.
    return {"AcDbCircle", layer, {}, {x, y, 0.0}, diameter};
}

// Each override calls step with its own operation number before answering: 1 attach, 2 active
// document, 3 selection sets, 4 set count, 5 delete, 6 add, 7 clear, 8 utility, 9 prompt, 10
// on-screen pick, 11 member count, 12 member, 13 to 17 entity properties, so calls shows the order
// and any one can be made to throw.
class ScriptedDrawing : public CadAutomation {
public:
    // Shared between the sets list and every SelectionSet made for it, so Delete can find it by
    // pointer.
    struct Set {
        std::string name;
        std::vector<int> entities;
    };

    std::vector<ScriptedEntity> entities;
    std::vector<std::shared_ptr<Set>> sets;  // the drawing's named sets, in order
    std::vector<int> picks;                  // the entity numbers SelectOnScreen picks
    bool running = true;                     // false: no program to attach to
    int failAt = 0;                          // the operation that fails (0: none) ...
    int failOnCall = 1;                      // ... on its n-th call
    std::vector<int> calls;                  // operation numbers, in call order
    std::string progId;                      // what the attach was given
    std::string prompt;                      // what the prompt showed

    // The text step throws, so a test can expect the exact error.
    static std::string failure(int op) { return "Automation error in operation " + std::to_string(op); }

    void addSet(const std::string& name, std::vector<int> members = {}) {
        sets.push_back(std::make_shared<Set>(Set{name, std::move(members)}));
    }
    std::vector<std::string> setNames() const {
        std::vector<std::string> out;
        for (const auto& s : sets) out.push_back(s->name);
        return out;
    }
    int callsOf(int op) const { return static_cast<int>(std::count(calls.begin(), calls.end(), op)); }

    // step runs before progId is stored, so a failure at operation 1 leaves progId unchanged,
    // while running false still records the call and progId first.
    std::unique_ptr<CadApplication> GetActiveObject(const std::string& id) override {
        step(1);
        progId = id;
        if (!running) throw PlatformError("Operation unavailable");
        return std::make_unique<App>(*this);
    }

private:
    // The call is recorded before the check, so a failing call still appears in calls and counts:
    // with failAt 12 and failOnCall 2, the second item() throws.
    void step(int op) {
        calls.push_back(op);
        if (op == failAt && callsOf(op) == failOnCall) throw PlatformError(failure(op));
    }

    struct Entity : CadEntity {
        // at() throws std::out_of_range for a number outside entities; the reference into the
        // vector must not outlive a resize of it.
        Entity(ScriptedDrawing& d, int i) : d(d), e(d.entities.at(static_cast<std::size_t>(i))) {}
        // The comma runs step first, so a failing operation returns no value.
        std::string objectname() override { return d.step(13), e.objectname; }
        std::string LAYER() override { return d.step(14), e.layer; }
        std::vector<double> Coordinates() override { return d.step(15), e.coordinates; }
        std::vector<double> Center() override { return d.step(16), e.center; }
        double Diameter() override { return d.step(17), e.diameter; }
        ScriptedDrawing& d;
        const ScriptedEntity& e;
    };

    struct SelectionSet : CadSelectionSet {
        SelectionSet(ScriptedDrawing& d, std::shared_ptr<Set> s) : d(d), s(std::move(s)) {}
        void Delete() override {
            d.step(5);
            // Removes only this pointer from sets; the wrapper's own shared_ptr keeps the Set
            // alive until the wrapper goes.
            d.sets.erase(std::remove(d.sets.begin(), d.sets.end(), s), d.sets.end());
        }
        void clear() override {
            d.step(7);
            s->entities.clear();
        }
        void SelectOnScreen() override {
            d.step(10);
            // Picks are appended without clearing, duplicates kept, so only a preceding clear
            // gives a fresh selection.
            s->entities.insert(s->entities.end(), d.picks.begin(), d.picks.end());
        }
        int count() override { return d.step(11), static_cast<int>(s->entities.size()); }
        std::unique_ptr<CadEntity> item(int i) override {
            d.step(12);
            return std::make_unique<Entity>(d, s->entities.at(static_cast<std::size_t>(i)));
        }
        ScriptedDrawing& d;
        std::shared_ptr<Set> s;
    };

    struct Sets : CadSelectionSets {
        explicit Sets(ScriptedDrawing& d) : d(d) {}
        int Count() override { return d.step(4), static_cast<int>(d.sets.size()); }
        // The set at an index and "Delete" on it together make operation 5.
        std::unique_ptr<CadSelectionSet> Item(int index) override {
            // at() throws std::out_of_range on a bad index, not a PlatformError.
            return std::make_unique<SelectionSet>(d, d.sets.at(static_cast<std::size_t>(index)));
        }
        std::unique_ptr<CadSelectionSet> Add(const std::string& name) override {
            d.step(6);
            d.addSet(name);
            // addSet appends, so back() is the new set even when another set already has that
            // name.
            return std::make_unique<SelectionSet>(d, d.sets.back());
        }
        ScriptedDrawing& d;
    };

    struct Utility : CadUtility {
        explicit Utility(ScriptedDrawing& d) : d(d) {}
        void Prompt(const std::string& text) override {
            d.step(9);
            d.prompt = text;
        }
        ScriptedDrawing& d;
    };

    struct Document : CadDocument {
        explicit Document(ScriptedDrawing& d) : d(d) {}
        std::unique_ptr<CadSelectionSets> SelectionSets() override { return d.step(3), std::make_unique<Sets>(d); }
        // Qualified because the member function Utility hides the nested type of the same name
        // inside Document.
        std::unique_ptr<CadUtility> Utility() override { return d.step(8), std::make_unique<ScriptedDrawing::Utility>(d); }
        ScriptedDrawing& d;
    };

    struct App : CadApplication {
        explicit App(ScriptedDrawing& d) : d(d) {}
        std::unique_ptr<CadDocument> ActiveDocument() override { return d.step(2), std::make_unique<Document>(d); }
        ScriptedDrawing& d;
    };
};

}  // namespace zor::test
