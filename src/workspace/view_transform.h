// The section view's geometry that needs no display: the zoom-to-fit, the two screen
// transforms and their inverse, zoom and pan, and the rubber-band hit test. The
// drawing and the mouse tools both go through these, so a bar is selected where it is
// drawn and a new bar lands where the user clicked.
#pragma once

#include "model/model.h"

namespace zor {

// Fits the view to the concrete outline (else the steel outline; else nothing changes)
// in a window of outer size W x H: sets the extents, the offsets and ZOOM. A zero extent
// fails with the division error after the extents and offsets are set.
void CALC_POLY_ZONE(Model& m, int W, int H);

// A pixel of the window's drawing surface, x to the right and y down.
struct ScreenPoint {
    long long x = 0;
    long long y = 0;
};

// A model point (outlines, bars) to the screen, relative to the section centre CENX, CENY
// and the offsets; halves round to even.
ScreenPoint modelToScreen(const Model& m, int W, int H, double x, double y);
// A point already relative to the section centre (fibres, the centre cross) to the screen.
ScreenPoint sectionToScreen(const Model& m, int W, int H, double x, double y);
// The screen radius of a bar or bar fibre of diameter DB.
long long barRadius(const Model& m, double DB);

// The model point drawn at pixel (X, Y), not rounded: where the add-bar tool puts a bar.
// Fails with the platform's division error while ZOOM is 0.
TPOS screenToModel(const Model& m, int W, int H, int X, int Y);

// The cursor read-out: whole millimetres from the section centre. False while ZOOM is 0
// (there is no model position then).
bool cursorPosition(const Model& m, int W, int H, int X, int Y, long long& mx, long long& my);

// One zoom step: ZOOM times or divided by 1.1. The offsets stay, so the model point at
// the view centre stays there. Zooming in, in a window of outer size W x H, is refused
// (false, nothing changes) when it would take a drawn point beyond PIXEL_LIMIT, far
// inside the range that rounding and drawing take.
bool zoomIn(Model& m, int W, int H);
void zoomOut(Model& m);

// Shifts the view so that the section follows a cursor that moved by (dx, dy) pixels.
// Does nothing while ZOOM is 0.
void panView(Model& m, int dx, int dy);

// Appends to the selection every bar whose screen point lies in the band with corners
// (x0, y0) and (x1, y1), in bar order, skipping bars already selected. The left and top
// edges belong to the band, the right and bottom edges do not. The selection stops
// growing when it is full; what it holds stays.
void selectBarsInBand(Model& m, int W, int H, int x0, int y0, int x1, int y1);

}  // namespace zor
