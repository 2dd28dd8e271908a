#pragma once
// The program's own files beside the executable.

#include <QString>
#include <QStringList>

namespace Unit1 {

inline const QString SettingsFileName = QStringLiteral("On_Line_Config.ddd");
inline const QString LastViewFileName = QStringLiteral("On_Line_Aktual.ddd");

// The path of one of the program's files in the program's folder (found without regard
// to case when it exists under another case).
QString storedFilePath(const QString &name);

// Replaces one of the program's files by these lines. A file that cannot be created or
// saved is left as it was, and nothing is reported: the program goes on with what it has.
void saveStoredFile(const QString &name, const QStringList &lines);

} // namespace Unit1
