#pragma once
// Paths of the program's files. The installation comes from Windows, where the case of a
// name does not count, so every name is looked up exactly first and then without regard to
// case, one component at a time. Paths use "/".

#include <QString>

namespace toolkit {

// The path with each component that exists under another case replaced by the name found
// on disk. From the first component that is not found on, the rest is kept as given, so
// that a file about to be created keeps its name and still lands in the found folder.
QString resolvePath(const QString &path);

// The folder of the running program, ending in "/".
QString programFolder();
// Puts a folder (a test's temporary folder) in place of the program's folder; an empty
// text puts the real one back.
void setProgramFolderOverride(const QString &folder);

// True when the path (after resolvePath) names an existing file.
bool fileExists(const QString &path);
// True when the path (after resolvePath) names an existing folder.
bool folderExists(const QString &path);

} // namespace toolkit
