#pragma once
// The program-wide state of the main window's unit. It lives for the whole run; all texts
// are empty at start.

#include <QString>
#include <array>

namespace Unit1 {

constexpr int SlotCount = 6;
using Slots = std::array<QString, SlotCount>; // slot i (1..6) is index i - 1

// The account names from the installation's list file, then LocalUser.
extern Slots UserNames;
// The branch name the settings give the account in the same slot of UserNames.
extern Slots BranchNames;
// The account whose offer is shown, or AllBranchesText; at most 30 characters.
extern QString CurrentUser;
// The installation's own account name.
extern QString LocalUser;
// The host of the offer server, without a scheme and without a trailing slash.
extern QString OfferHost;
// The installation's folder that the site set (configuration.h, userlist.h); empty when
// none is set, and the installation's files are looked for from the program's folder.
extern QString InstallationFolder;

// The last item of the branch box, and CurrentUser for the offer of all branches.
inline const QString AllBranchesText = QStringLiteral("všechny pobočky");

constexpr int CurrentUserLength = 30;

// Puts every text of the state back to its value at start (OfferHost, which the start
// sets before any window exists, stays).
void resetProgramState();

} // namespace Unit1
