/*
 * Picks the folder for the program's own files from the program's folder and the user's
 * configuration folder. besideTheProgram decides where files are written, storedFilePath adds a
 * fallback for reading, and saveStoredFile writes every line through a toolkit::LineWriter before
 * its commit.
 */
#include "storedfiles.h"

#include "userlist.h"

#include "toolkit/core/error.h"
#include "toolkit/core/paths.h"
#include "toolkit/core/textfile.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <unistd.h>

namespace Unit1 {

namespace {

// A read-only mount stops root as well, which the folder's mode alone does not tell.
bool folderWritable(const QString &folder)
{
    return ::access(QFile::encodeName(folder).constData(), W_OK) == 0;
}

QString configFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/offer-viewer/");
}

bool besideTheProgram()
{
    const QString program = toolkit::programFolder();
    // Both must hold: an installation folder that cannot be written sends writes to the
    // configuration folder.
    return isInstallationFolder(program) && folderWritable(program);
}

} // namespace

bool isInstallationFolder(const QString &programFolder)
{
    QString folder = programFolder;
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    // For example, /opt/x/PRG/ counts even with neither file in it, while /opt/x/bin/ counts only
    // when Firmy_Prenos.txt or Route.ddd is there.
    return !BaseFolder(folder).isEmpty() ||
           toolkit::fileExists(folder + QLatin1String("Firmy_Prenos.txt")) ||
           toolkit::fileExists(folder + QLatin1String("Route.ddd"));
}

QString storedFileFolder()
{
    return besideTheProgram() ? toolkit::programFolder() : configFolder();
}

QString storedFilePath(const QString &name)
{
    const QString program = toolkit::programFolder();
    if (besideTheProgram())
        return toolkit::resolvePath(program + name);
    const QString configured = toolkit::resolvePath(configFolder() + name);
    if (toolkit::fileExists(configured))
        return configured;
    // Reached only for an installation folder that cannot be written, while the user has no file
    // of their own yet.
    if (isInstallationFolder(program))
        return toolkit::resolvePath(program + name);
    return QString();
}

void saveStoredFile(const QString &name, const QStringList &lines)
{
    const QString folder = storedFileFolder();
    // Its result is not checked; the open below decides whether anything is written.
    QDir().mkpath(folder);
    toolkit::LineWriter file;
    if (!file.open(toolkit::resolvePath(folder + name)))
        return;
    try {
        for (const QString &line : lines)
            file.writeLine(line);
        // The commit comes last, after every line has been written.
        file.commit();
    } catch (const toolkit::FileError &) {
        // The old file stays whole; a failed save is no reason to stop the user.
    }
}

} // namespace Unit1
