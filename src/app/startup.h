#pragma once
// The whole run of the offer viewer, from the web engine's start conditions to the end of
// the message loop: main() is nothing but this call.

// Makes the application object and the two windows (the main window first, so it is the
// main window; the settings dialog second, hidden), shows the main window, whose show
// handler reads the files, and runs the loop until the main window has closed. Returns the
// program's exit code.
int runOfferViewer(int &argc, char **argv);

class QIcon;

// The program's icon for its windows: the icon theme's under the desktop entry's name (the
// package installs it), else the program's own pictures of it, 48 and 256 pixels, from which
// Qt draws every size and scale without stretching a small one.
QIcon programIcon();
