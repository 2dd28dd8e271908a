#include "userlist.h"

#include "programstate.h"

#include "toolkit/core/paths.h"
#include "toolkit/core/textfile.h"

namespace Unit1 {

QString BaseFolder(const QString &programFolder)
{
    QString folder = programFolder;
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    if (folder.right(4).compare(QLatin1String("PRG/"), Qt::CaseInsensitive) == 0)
        return folder.left(folder.size() - 4);
    return QString();
}

void ReadRouteFile()
{
    toolkit::LineReader route;
    if (!route.open(toolkit::resolvePath(toolkit::programFolder() + QLatin1String("Route.ddd"))))
        return;
    route.readLine(0);
    route.readLine(0);
    LocalUser = route.readLine();
}

void LoadUserList()
{
    ReadRouteFile();
    UserNames = {};
    BranchNames = {};
    const QString program = toolkit::programFolder();
    const QString base = BaseFolder(program);

    const QString sysNast = base + QLatin1String("WWW_Export/Data/Setting/Sys_nast.txt");
    if (toolkit::fileExists(sysNast)) {
        toolkit::LineReader settings;
        if (settings.open(toolkit::resolvePath(sysNast))) {
            settings.readLine(0);
            LocalUser = settings.readLine();
        }
    }

    QString listPath = program + QLatin1String("Firmy_Prenos.txt");
    if (!toolkit::fileExists(listPath))
        listPath = base + QLatin1String("Data/Firmy_Prenos.txt");
    toolkit::LineReader list;
    if (!list.open(toolkit::resolvePath(listPath)))
        return;
    // Six slots, LocalUser included: the first six lines fill them, the file is not read
    // any further, and LocalUser takes the slot after the last line only while one is left.
    int next = 0;
    while (next < SlotCount && !list.atEnd())
        UserNames[next++] = list.readLine();
    if (next < SlotCount)
        UserNames[next] = LocalUser;
}

} // namespace Unit1
