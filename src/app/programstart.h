#pragma once
// The whole run of the offer viewer, from the web engine's start conditions to the end of
// the message loop: main() is nothing but this call.

// Makes the application object and the two windows (the main window first, so it is the
// main window; the settings dialog second, hidden), shows the main window, whose show
// handler reads the files, and runs the loop until the main window has closed. Returns the
// program's exit code.
int runOfferViewer(int &argc, char **argv);
