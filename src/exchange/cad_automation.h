// What the import from a CAD drawing needs of a CAD program: exactly the operations the
// command uses, in the order of their first use, named as the program's automation names
// them. Any source of picked entities that answers them can stand behind it: the
// program's own drawing window, or a scripted drawing in the tests.
//
// Every operation that fails raises the platform's error; the command has no handling of
// its own. Objects are asked for anew where the command asks anew, so a source may hand
// out fresh handles each time.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace zor {

// 13 to 17: one entity of a selection set.
class CadEntity {
public:
    virtual ~CadEntity() = default;
    // 13: its class name, "AcDbPolyline" for a lightweight polyline, "AcDbCircle" for a circle.
    virtual std::string objectname() = 0;
    // 14: its layer name.
    virtual std::string LAYER() = 0;
    // 15: a polyline's vertices as a flat list X0, Y0, X1, Y1, ...
    virtual std::vector<double> Coordinates() = 0;
    // 16: a circle's centre; elements 0 and 1 are X and Y.
    virtual std::vector<double> Center() = 0;
    // 17: a circle's diameter.
    virtual double Diameter() = 0;
};

// A named selection set of the drawing.
class CadSelectionSet {
public:
    virtual ~CadSelectionSet() = default;
    // 5 (second half): removes the set from the drawing.
    virtual void Delete() = 0;
    // 7: empties the set.
    virtual void clear() = 0;
    // 10: lets the user pick entities on the screen; returns when the user has finished,
    // the set then holding the picked entities.
    virtual void SelectOnScreen() = 0;
    // 11: the number of entities in the set.
    virtual int count() = 0;
    // 12: entity i, from 0 to count - 1.
    virtual std::unique_ptr<CadEntity> item(int i) = 0;
};

// The drawing's collection of named selection sets.
class CadSelectionSets {
public:
    virtual ~CadSelectionSets() = default;
    // 4: the number of sets.
    virtual int Count() = 0;
    // 5 (first half): the set at an index from 0.
    virtual std::unique_ptr<CadSelectionSet> Item(int index) = 0;
    // 6: a new, empty set of the given name.
    virtual std::unique_ptr<CadSelectionSet> Add(const std::string& name) = 0;
};

// The drawing's utility object.
class CadUtility {
public:
    virtual ~CadUtility() = default;
    // 9: shows a prompt to the user.
    virtual void Prompt(const std::string& text) = 0;
};

// The current drawing.
class CadDocument {
public:
    virtual ~CadDocument() = default;
    // 3
    virtual std::unique_ptr<CadSelectionSets> SelectionSets() = 0;
    // 8
    virtual std::unique_ptr<CadUtility> Utility() = 0;
};

// The running CAD program.
class CadApplication {
public:
    virtual ~CadApplication() = default;
    // 2: the current drawing.
    virtual std::unique_ptr<CadDocument> ActiveDocument() = 0;
};

// Where a running CAD program is found.
class CadAutomation {
public:
    virtual ~CadAutomation() = default;
    // 1: attaches to the running instance registered under the program identifier;
    // fails, before anything is changed, when there is none.
    virtual std::unique_ptr<CadApplication> GetActiveObject(const std::string& progId) = 0;
};

}  // namespace zor
