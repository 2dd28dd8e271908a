// Start of the offer viewer. Everything it needs comes from the files beside it; the one
// argument it knows, "--version", prints its version and ends it.

#include "programstart.h"

#include <cstdio>
#include <cstring>

int main(int argc, char *argv[])
{
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::puts("offer-viewer " OFFER_VIEWER_VERSION);
        return 0;
    }
    return runOfferViewer(argc, argv);
}
