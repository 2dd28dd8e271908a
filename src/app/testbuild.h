#pragma once
// The test build of the program: the program itself, with the offer server's host as its
// first argument, "--offer-host=HOST" (the program's own option), so that each run serves
// the offers from its own server on a free loopback port and runs side by side never meet on
// one port. Beside it, "--minute-ms=N" makes a minute of the program N milliseconds long
// (refreshperiod.h): the refresh timer and the pauses before a failed page is tried again
// then run in seconds. main_offerhost.cpp is nothing but a call of run(); a main of its own
// elsewhere may pass a hook for the first loaded page.

#include <QString>

#include <functional>
#include <vector>

namespace TestBuild {

// Takes the first argument after the program's name that is "OPTION=VALUE" out of
// `arguments`, and gives its value; false when there is none.
bool takeOption(std::vector<char *> &arguments, const char *option, QString *value);

// Takes "--minute-ms=N" out of the arguments (it is no option of the program) and runs the
// program as runOfferViewer() does. `onFirstLoad`, when given, is called once, with whether
// it succeeded, when the main window's first page has loaded; it is watched from outside the
// program, so nothing of the program's start order changes. Returns the exit code.
int run(int argc, char *argv[], std::function<void(bool ok)> onFirstLoad = {});

} // namespace TestBuild
