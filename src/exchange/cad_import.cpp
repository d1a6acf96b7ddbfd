#include "exchange/cad_import.h"

#include <string>

#include "exchange/outline_layers.h"
#include "model/platform_error.h"
#include "workspace/view_transform.h"

namespace zor {

namespace {

// A polyline's flat coordinate list as an outline: one vertex per pair, in drawing
// order, the spare slot after them.
void takeOutline(TPOLYSHAPE& T, const std::vector<double>& coordinates) {
    const int n = static_cast<int>(coordinates.size() / 2);
    T.NPOINT = n;
    T.PT.resize(static_cast<std::size_t>(n) + 1);
    T.PT[static_cast<std::size_t>(n)] = TPOS{};
    for (int k = 0; k < n; ++k) {
        T.PT[static_cast<std::size_t>(k)] = TPOS{coordinates[2 * static_cast<std::size_t>(k)],
                                                 coordinates[2 * static_cast<std::size_t>(k) + 1]};
    }
}

// The last polyline on the layer, in the set's order, into T; each one found first runs
// found(), as the concrete pass clears the model for each. Returns the layers of all the
// polylines met, each once.
template <typename Found>
std::vector<std::string> polylinePass(CadSelectionSet& sset, const std::string& layer, TPOLYSHAPE& T, Found found) {
    std::vector<std::string> layers;
    const int count = sset.count();
    for (int i = 0; i < count; ++i) {
        if (sset.item(i)->objectname() != "AcDbPolyline") continue;
        const std::string on = sset.item(i)->LAYER();
        addLayerOnce(layers, on);
        if (on == layer) {
            found();
            takeOutline(T, sset.item(i)->Coordinates());
        }
    }
    return layers;
}

}  // namespace

void importSectionFromCad(Model& m, CadAutomation& cad, int W, int H, const MessageSink& message) {
    // 1. Attach.
    const auto acad = cad.GetActiveObject(m.ACAD_PROGID);

    // 2. Delete every selection set of the drawing: the count once, then the first set
    //    that many times.
    const auto sets = acad->ActiveDocument()->SelectionSets();
    const int existing = sets->Count();
    for (int i = 0; i < existing; ++i) sets->Item(0)->Delete();

    // 3. A new, empty set.
    const auto sset = sets->Add("SSET");
    sset->clear();

    // 4. The prompt, through the drawing asked for anew.
    acad->ActiveDocument()->Utility()->Prompt(CAD_PROMPT);

    // 5. The user picks.
    sset->SelectOnScreen();

    // The picked entities are read into a section aside, which replaces the model only
    // once all of it is read: an entity that cannot be read loses nothing.
    Model next = m;

    // 6. Concrete pass: every polyline on "POLY" clears the model and replaces the
    //    outline, so the last one is the concrete outline.
    const std::vector<std::string> layers = polylinePass(*sset, "POLY", next.POLY, [&next] { CLEAR_MODEL(next); });

    // 7. Steel pass: the same for "STEEL", without clearing.
    polylinePass(*sset, "STEEL", next.STEELPOLY, [] {});

    // 8.
    CALC_POLY_CENTER_POINT(next);
    CALC_POLY_ZONE(next, W, H);

    // 9. Bar pass: the circles, whatever their layer, replace the bars, also when there
    //    is none. The selection named bars that are gone.
    int circles = 0;
    {
        const int count = sset->count();
        for (int i = 0; i < count; ++i) {
            if (sset->item(i)->objectname() == "AcDbCircle") ++circles;
        }
    }
    next.NSEL = 0;
    sizeSlots(next.BAR, circles);
    next.NBAR = 0;
    {
        const int count = sset->count();
        for (int i = 0; i < count && next.NBAR < circles; ++i) {
            if (sset->item(i)->objectname() != "AcDbCircle") continue;
            const std::vector<double> centre = sset->item(i)->Center();
            if (centre.size() < 2) {
                throw PlatformError("The centre of a picked circle has " + std::to_string(centre.size()) +
                                    " coordinates, not two");
            }
            const double diameter = sset->item(i)->Diameter();
            checkBarDiameter(diameter);
            TBAR& b = next.BAR[static_cast<std::size_t>(next.NBAR) + 1];
            b.X = centre[0];
            b.Y = centre[1];
            b.DB = diameter;
            ++next.NBAR;
        }
    }
    sizeSlots(next.BAR, next.NBAR);

    // 10. The caller repaints.
    CALC_POLY_ZONE(next, W, H);
    commitSection(m, std::move(next));

    // Picked polylines that are no outline only because of their layer: say so.
    const std::string note = missingOutlineNote(layers);
    if (!note.empty() && message) message(note);
}

}  // namespace zor
