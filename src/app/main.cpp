// Start of the offer viewer. Everything it needs comes from the files of its installation;
// a site may name the offer server and the installation on its command line or in a
// configuration file (configuration.h).

#include "startup.h"

int main(int argc, char *argv[])
{
    return runOfferViewer(argc, argv);
}
