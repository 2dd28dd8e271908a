/*
 * Defines the shared Unit1 state; OfferHost starts as the build's OFFER_HOST when one is defined,
 * else empty.
 */
#include "viewerstate.h"

namespace Unit1 {

Slots UserNames;
Slots BranchNames;
QString CurrentUser;
QString LocalUser;
#ifdef OFFER_HOST
QString OfferHost = QStringLiteral(OFFER_HOST);
#else
QString OfferHost;
#endif
QString InstallationFolder;

void resetProgramState()
{
    UserNames = {};
    BranchNames = {};
    CurrentUser.clear();
    LocalUser.clear();
    InstallationFolder.clear();
}

} // namespace Unit1
