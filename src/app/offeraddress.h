#pragma once
// The address of an offer page on the offer server, and the choice of the account whose
// offer a branch name stands for.

#include "viewerstate.h"

#include <QString>

namespace Unit1 {

// OfferHost/<account>/data/nabidka.php, or for all branches
// OfferHost/<first account, whole>/data/nabid_vse.php. The account goes in as one path
// segment: characters that would end or leave it are percent-encoded.
QString OfferAddress(const QString &currentUser, const QString &firstUser, const QString &host);

// An account name as one path segment of the address.
QString AccountSegment(const QString &account);

// The CurrentUser that the branch box's text chooses: the account of the last slot whose
// branch name equals the text (cut to 30 characters), the all-branches text for that
// text, else the current value unchanged.
QString ChooseCurrentUser(const QString &boxText, const QString &currentUser,
                          const Slots &userNames, const Slots &branchNames);

} // namespace Unit1
