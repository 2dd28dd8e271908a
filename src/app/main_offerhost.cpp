// The offer viewer as the display tests start it (offer-viewer-for-tests): the program with
// the offer host as its first argument and the test minute (testbuild.h).

#include "testbuild.h"

int main(int argc, char *argv[])
{
    return TestBuild::run(argc, argv);
}
