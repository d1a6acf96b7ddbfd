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
    zor::clearLoadCheck(model());
    modelFile.clear();
    DRAW_STRU();
}

void TForm1::ToolButton2Click() {
    OpenDialog1.Filter = SEC_FILTER;
    if (!OpenDialog1.Execute()) return;
    // The section is read aside and replaces the model only when the whole file was read.
    const std::string file = localFileName(OpenDialog1.FileName);
    zor::openSecFileLines(model(), zor::readTextLines(file), file, outerWidth(), outerHeight());
    modelFile = OpenDialog1.FileName;
    DRAW_STRU();
}

void TForm1::ToolButton3Click() {
    SaveDialog1.Filter = SEC_FILTER;
    if (!SaveDialog1.Execute()) return;
    SAVE_ZOR_SEC_DATA(model().SEC_DATA);
    zor::writeTextLines(localFileName(SaveDialog1.FileName), model().SEC_DATA);
    modelFile = SaveDialog1.FileName;
}

void TForm1::SAVE_ZOR_SEC_DATA(std::vector<std::string>& DATA) { zor::SAVE_ZOR_SEC_DATA(model(), DATA); }

