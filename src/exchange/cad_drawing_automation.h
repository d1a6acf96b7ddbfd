// The CAD operations answered by a drawing of the program's own: the drawing's named
// selection sets and entities are kept here; attaching, prompting and picking on the
// screen are left to a host, the drawing window.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "exchange/cad_automation.h"
#include "exchange/cad_drawing.h"
#include "model/platform_error.h"

namespace zor {

// The user ended an operation without an answer: cancelled the choice of a drawing, or
// the picking (Esc, or the window closed). It is the operation's error like any other, so
// the command stops there with nothing changed; the command ends quietly on it, as the
// user asked for it.
class CadCancelled : public PlatformError {
public:
    using PlatformError::PlatformError;
};

// What the user picked, and in which drawing: one opened while picking takes the place
// of the one the picking began in.
struct CadPicks {
    std::shared_ptr<CadDrawing> drawing;
    std::vector<int> entities;  // in picking order
};

class CadDrawingHost {
public:
    virtual ~CadDrawingHost() = default;
    // The drawing open in the host, after opening one when none is; raises the
    // platform's error when there is none to attach to (CadCancelled when the user
    // cancelled the choice).
    virtual std::shared_ptr<CadDrawing> attachDrawing() = 0;
    // The drawing open now, or null.
    virtual std::shared_ptr<CadDrawing> activeDrawing() = 0;
    virtual void showPrompt(const std::string& text) = 0;
    // Lets the user pick entities of the drawing, or of another one the user opens
    // meanwhile; raises CadCancelled when the user cancels the picking.
    virtual CadPicks pickOnScreen(CadDrawing& drawing) = 0;
};

// Answers the CAD operations from the host's drawing. Any program identifier attaches to
// the host: it is the only CAD program there is.
std::unique_ptr<CadAutomation> drawingAutomation(CadDrawingHost& host);

}  // namespace zor
