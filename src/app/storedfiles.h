#pragma once
// The program's own files. An installation of the dealer's keeps them beside the program:
// a program in its PRG folder, or in a folder that holds the installation's own files
// (the accounts list or Route.ddd). There they are read and, while the folder can be
// written, written. Anywhere else (the package's /usr/bin, /usr/local/bin, a folder
// unpacked from the package), and in an installation's folder that cannot be written, they
// live in the user's configuration folder ($XDG_CONFIG_HOME/offer-viewer/), in the same
// format, for every user, root included: a folder that root can write is no reason to
// write into it, and no user reads what another user's run left there.
//
// Defaults beside the program are read only in an installation, where a site laid them
// out: until the user's own file exists, a read-only installation's file is read.

#include <QString>
#include <QStringList>

namespace Unit1 {

inline const QString SettingsFileName = QStringLiteral("On_Line_Config.ddd");
inline const QString LastViewFileName = QStringLiteral("On_Line_Aktual.ddd");

// True when the program's folder (ending in "/") is a folder of the dealer's installation:
// its last component is PRG in any case, or it holds Firmy_Prenos.txt or Route.ddd.
bool isInstallationFolder(const QString &programFolder);

// The folder the program's files are written to, ending in "/": the program's folder when
// it is an installation's and can be written, else the user's configuration folder for the
// program.
QString storedFileFolder();

// The path to read one of the program's files from (found without regard to case when it
// exists under another case). Empty when there is nothing to read from: the user's file
// is missing and the program lies in no installation.
QString storedFilePath(const QString &name);

// Replaces one of the program's files by these lines, in storedFileFolder(). A file that
// cannot be created or saved is left as it was, and nothing is reported: the program goes
// on with what it has.
void saveStoredFile(const QString &name, const QStringList &lines);

} // namespace Unit1
