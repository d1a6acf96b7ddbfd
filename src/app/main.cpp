/*
 * Starts the program by passing the command line to the UI start-up and returns its exit code.
 */
#include "app/startup.h"

int main(int argc, char** argv) { return zor::ui::runProgram(argc, argv); }
