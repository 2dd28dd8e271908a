#pragma once
// The program's own files: beside the executable, as the installations have them, while the
// program's folder can be written. An installed program's folder cannot: then the files
// live in the user's configuration folder ($XDG_CONFIG_HOME/offer-viewer/), in the same
// format, and are read from there once they exist there (until then from beside the
// program, where a site may have laid them out).

#include <QString>
#include <QStringList>

namespace Unit1 {

inline const QString SettingsFileName = QStringLiteral("On_Line_Config.ddd");
inline const QString LastViewFileName = QStringLiteral("On_Line_Aktual.ddd");

// The folder the program's files are written to, ending in "/": the program's folder when
// it can be written, else the user's configuration folder for the program.
QString storedFileFolder();

// The path to read one of the program's files from (found without regard to case when it
// exists under another case).
QString storedFilePath(const QString &name);

// Replaces one of the program's files by these lines, in storedFileFolder(). A file that
// cannot be created or saved is left as it was, and nothing is reported: the program goes
// on with what it has.
void saveStoredFile(const QString &name, const QStringList &lines);

} // namespace Unit1
