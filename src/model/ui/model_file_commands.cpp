// The model-file commands of the tool bar: new model, open and save.
#include "app/main_window.h"
#include "app/startup.h"
#include "model/model_file.h"
#include "model/text_file.h"

using zor::ui::localFileName;
using zor::ui::model;

namespace {

const QString SEC_FILTER = QStringLiteral("SectionModel|*.sec");

}  // namespace

void TForm1::ToolButton1Click() {
    CLEAR_MODEL();
    DRAW_STRU();
}

void TForm1::ToolButton2Click() {
    OpenDialog1.Filter = SEC_FILTER;
    if (!OpenDialog1.Execute()) return;
    // The model is cleared only once the file's lines are in hand and the file is whole,
    // so a file that cannot be read or was cut short leaves everything as it was.
    std::vector<std::string> lines = zor::readTextLines(localFileName(OpenDialog1.FileName));
    zor::checkSecFileComplete(lines);
    model().SEC_DATA = std::move(lines);
    CLEAR_MODEL();
    LOAD_ZOR_SEC_DATA(model().SEC_DATA);
    DRAW_STRU();
}

void TForm1::ToolButton3Click() {
    SaveDialog1.Filter = SEC_FILTER;
    if (!SaveDialog1.Execute()) return;
    SAVE_ZOR_SEC_DATA(model().SEC_DATA);
    zor::writeTextLines(localFileName(SaveDialog1.FileName), model().SEC_DATA);
}

void TForm1::SAVE_ZOR_SEC_DATA(std::vector<std::string>& DATA) { zor::SAVE_ZOR_SEC_DATA(model(), DATA); }

void TForm1::LOAD_ZOR_SEC_DATA(std::vector<std::string>& DATA) {
    zor::LOAD_ZOR_SEC_DATA(model(), DATA, outerWidth(), outerHeight());
}
