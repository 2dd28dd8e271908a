#include "storedfiles.h"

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
bool programFolderWritable()
{
    return ::access(QFile::encodeName(toolkit::programFolder()).constData(), W_OK) == 0;
}

QString configFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/offer-viewer/");
}

} // namespace

QString storedFileFolder()
{
    return programFolderWritable() ? toolkit::programFolder() : configFolder();
}

QString storedFilePath(const QString &name)
{
    if (!programFolderWritable()) {
        const QString configured = toolkit::resolvePath(configFolder() + name);
        if (toolkit::fileExists(configured))
            return configured;
    }
    return toolkit::resolvePath(toolkit::programFolder() + name);
}

void saveStoredFile(const QString &name, const QStringList &lines)
{
    const QString folder = storedFileFolder();
    QDir().mkpath(folder);
    toolkit::LineWriter file;
    if (!file.open(toolkit::resolvePath(folder + name)))
        return;
    try {
        for (const QString &line : lines)
            file.writeLine(line);
        file.commit();
    } catch (const toolkit::FileError &) {
        // The old file stays whole; a failed save is no reason to stop the user.
    }
}

} // namespace Unit1
