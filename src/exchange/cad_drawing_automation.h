// The CAD operations answered by a drawing of the program's own: the drawing's named
// selection sets and entities are kept here; attaching, prompting and picking on the
// screen are left to a host, the drawing window.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "exchange/cad_automation.h"
#include "exchange/cad_drawing.h"

namespace zor {

class CadDrawingHost {
public:
    virtual ~CadDrawingHost() = default;
    // The drawing open in the host, after opening one when none is; raises the
    // platform's error when there is none to attach to.
    virtual std::shared_ptr<CadDrawing> attachDrawing() = 0;
    // The drawing open now, or null.
    virtual std::shared_ptr<CadDrawing> activeDrawing() = 0;
    virtual void showPrompt(const std::string& text) = 0;
    // Lets the user pick entities of the drawing; their numbers in picking order, none
    // when the user cancelled.
    virtual std::vector<int> pickOnScreen(CadDrawing& drawing) = 0;
};

// Answers the CAD operations from the host's drawing. Any program identifier attaches to
// the host: it is the only CAD program there is.
std::unique_ptr<CadAutomation> drawingAutomation(CadDrawingHost& host);

}  // namespace zor
