// Start of the offer viewer. It takes no arguments; everything it needs comes from the
// files beside it.

#include "programstart.h"

int main(int argc, char *argv[])
{
    return runOfferViewer(argc, argv);
}
