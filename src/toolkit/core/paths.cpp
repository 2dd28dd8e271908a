/*
 * Resolves paths one component at a time, matching a name exactly first and then without regard to
 * case. Keeps an optional program-folder override in a function-local static, which programFolder
 * reads and setProgramFolderOverride replaces. fileExists and folderExists resolve their path
 * before testing it.
 */
#include "paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace toolkit {

namespace {

// An empty value means no override, so programFolder falls back to the application's own folder.
QString &programFolderOverride()
{
    static QString folder;
    return folder;
}

// The entry of the folder whose name matches without regard to case; several such entries
// (possible on this system, not on the one the files come from) give the first by name.
QString findIgnoringCase(const QString &folder, const QString &name)
{
    // An empty folder occurs for the first component of a relative path; it lists the current
    // directory.
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    const QStringList entries = dir.entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return {};
}

} // namespace

QString resolvePath(const QString &path)
{
    // A path that exists exactly is returned unchanged, and no folder is listed.
    if (path.isEmpty() || QFileInfo::exists(path))
        return path;
    const bool absolute = path.startsWith(QLatin1Char('/'));
    const QStringList parts = path.split(QLatin1Char('/'));
    QString resolved = absolute ? QStringLiteral("/") : QString(); // always ends in "/"
    // For an absolute path, parts[0] is the empty text before the leading "/", so it is skipped.
    for (qsizetype i = absolute ? 1 : 0; i < parts.size(); ++i) {
        QString name = parts.at(i);
        // Empty parts (from "//" or a trailing "/"), "." and ".." are kept as given and never
        // looked up.
        const bool special =
            name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..");
        if (!special && !QFileInfo::exists(resolved + name)) {
            name = findIgnoringCase(resolved, name);
            // If "data" is found as "Data" but "Conf" is missing, "/data/Conf/new.txt" gives
            // "/Data/" + "Conf/new.txt".
            if (name.isEmpty())
                return resolved + QStringList(parts.mid(i)).join(QLatin1Char('/'));
        }
        resolved += name;
        // A "/" goes only between parts, so a trailing "/" survives as a final empty part.
        if (i + 1 < parts.size())
            resolved += QLatin1Char('/');
    }
    return resolved;
}

QString programFolder()
{
    QString folder = programFolderOverride();
    if (folder.isEmpty())
        folder = QCoreApplication::applicationDirPath();
    // The trailing "/" lets callers append a file name directly.
    if (!folder.endsWith(QLatin1Char('/')))
        folder.append(QLatin1Char('/'));
    return folder;
}

void setProgramFolderOverride(const QString &folder)
{
    programFolderOverride() = folder;
}

bool fileExists(const QString &path)
{
    return !path.isEmpty() && QFileInfo(resolvePath(path)).isFile();
}

bool folderExists(const QString &path)
{
    return !path.isEmpty() && QFileInfo(resolvePath(path)).isDir();
}

} // namespace toolkit
