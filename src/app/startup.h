// Start-up: the window variables, the one model of the program and the creation of
// every window in its fixed order.
#pragma once

#include <string>
#include <vector>

#include "model/model.h"

class TForm1;
class TForm2;
class TForm3;
class TForm4;
class TForm5;
class TForm6;
class TForm7;
class TForm8;
class TForm9;
class TForm10;
class TForm11;
class TForm12;
class TForm13;
class TForm14;
class TForm15;
class QLocale;

extern TForm1* Form1;
extern TForm2* Form2;
extern TForm3* Form3;
extern TForm4* Form4;
extern TForm5* Form5;
extern TForm6* Form6;
extern TForm7* Form7;
extern TForm8* Form8;
extern TForm9* Form9;
extern TForm10* Form10;
extern TForm11* Form11;
extern TForm12* Form12;
extern TForm13* Form13;
extern TForm14* Form14;
extern TForm15* Form15;

// Creates Form1 (the main window) .. Form14, then a second splash window into Form15,
// all hidden, in that order.
void createWindows();

namespace zor::ui {

// The program's model, from start-up to exit.
zor::Model& model();

// Class names of the windows in the order createWindows made them.
const std::vector<std::string>& windowCreationOrder();

// Frees every window, ends the thread of the long work and resets the model (tests that
// create windows more than once).
void destroyWindows();

// Runs after every command the error guard runs, before any error box: the windows that
// show the model catch up with what the command left in it (failed: it stopped on an
// error, maybe after changing the model).
void commandEnded(bool failed);

// A run, report or table of the fibre section's results has ended: while the mesh is out
// of date, the first one since it went out of date says so in one box.
void tellIfMeshOutOfDate();

// Takes the screen's decimal separator from the user's locale, and keeps the C library's
// numbers on '.' (useCNumericLocale), which the application object has just set from the
// environment too.
void applyLocaleNumberSettings(const QLocale& userLocale);

// The start-up sequence: splash for at least one second, windows, message loop.
int runProgram(int argc, char** argv);

}  // namespace zor::ui
