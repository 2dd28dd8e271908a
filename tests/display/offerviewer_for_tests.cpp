// The offer viewer as the display tests run it. It is the program itself, with one
// difference: the offer server's host is given as the first argument, "--offer-host=HOST",
// in place of the build setting, so that each test serves the offers from its own recorder
// on a free loopback port, and tests running side by side never meet on one port.

#include "app/programstart.h"
#include "app/programstate.h"

#include <QString>
#include <cstring>
#include <vector>

int main(int argc, char *argv[])
{
    constexpr char option[] = "--offer-host=";
    std::vector<char *> arguments(argv, argv + argc);
    if (arguments.size() > 1 && std::strncmp(arguments[1], option, sizeof option - 1) == 0) {
        Unit1::OfferHost = QString::fromLocal8Bit(arguments[1] + sizeof option - 1);
        arguments.erase(arguments.begin() + 1);
    }
    int count = int(arguments.size());
    arguments.push_back(nullptr);
    return runOfferViewer(count, arguments.data());
}
