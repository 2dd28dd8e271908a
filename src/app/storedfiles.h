#pragma once
// The program's own files beside the executable.

#include <QString>

namespace Unit1 {

inline const QString SettingsFileName = QStringLiteral("On_Line_Config.ddd");
inline const QString LastViewFileName = QStringLiteral("On_Line_Aktual.ddd");

// The path of one of the program's files in the program's folder (found without regard
// to case when it exists under another case).
QString storedFilePath(const QString &name);

} // namespace Unit1
