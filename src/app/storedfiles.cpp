#include "storedfiles.h"

#include "toolkit/core/error.h"
#include "toolkit/core/paths.h"
#include "toolkit/core/textfile.h"

namespace Unit1 {

QString storedFilePath(const QString &name)
{
    return toolkit::resolvePath(toolkit::programFolder() + name);
}

void saveStoredFile(const QString &name, const QStringList &lines)
{
    toolkit::LineWriter file;
    if (!file.open(storedFilePath(name)))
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
