#pragma once
// The accounts whose offers the program shows come from the dealer's installation: the
// list file Firmy_Prenos.txt (beside the program or in the installation's data folder),
// and the installation's own account from Route.ddd or Sys_nast.txt.
//
// A site may name the installation's folder (InstallationFolder, configuration.h): the
// files are then looked for there as beside the program. That folder may be the
// installation's PRG folder, a folder that holds the list itself, or the installation's
// base folder (the one with Data/ and WWW_Export/).

#include <QString>

namespace Unit1 {

// The installation's base folder: the program's folder less its last component when that
// is "PRG" in any case (the folder keeps its real case), else empty (paths built from it
// are then relative to the current folder). programFolder ends with "/".
QString BaseFolder(const QString &programFolder);

// The accounts list that the installation in this folder gives, found as LoadUserList
// finds it; empty when the folder gives none.
QString AccountsFileOf(const QString &installationFolder);

// LocalUser from line 3 of Route.ddd in the program's (or the set installation's) folder.
void ReadRouteFile();

// Fills UserNames from the list file and puts LocalUser after its names, takes LocalUser
// from Route.ddd or Sys_nast.txt, and empties BranchNames.
void LoadUserList();

} // namespace Unit1
