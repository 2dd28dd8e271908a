#pragma once
// Logout, kill and Ctrl+C in a terminal end the program as closing its main window does:
// the window's close handler stores the last view, and then the program ends.

class QWidget;

// From now on SIGTERM and SIGINT close the window (a close request, as its close box
// makes) and then end the event loop. Call once, before the loop runs. False when the
// signals cannot be watched; they then end the program as before.
bool closeOnTermination(QWidget *mainWindow);
