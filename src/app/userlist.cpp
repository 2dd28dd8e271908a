#include "userlist.h"

#include "viewerstate.h"

#include "toolkit/core/paths.h"
#include "toolkit/core/textfile.h"

namespace Unit1 {

namespace {

QString withSlash(QString folder)
{
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

// The folder the installation's files are looked for in as beside the program: the
// installation folder the site set, else the program's own.
QString installationProgramFolder()
{
    return InstallationFolder.isEmpty() ? toolkit::programFolder() : withSlash(InstallationFolder);
}

// A folder the site set is the installation's base folder itself unless it is its PRG
// folder; the program's own folder gives a base folder only as PRG.
QString installationBaseFolder(const QString &programFolder)
{
    const QString base = BaseFolder(programFolder);
    return base.isEmpty() && !InstallationFolder.isEmpty() ? programFolder : base;
}

QString listFilePath(const QString &programFolder, const QString &base)
{
    const QString beside = programFolder + QLatin1String("Firmy_Prenos.txt");
    if (toolkit::fileExists(beside))
        return beside;
    return base + QLatin1String("Data/Firmy_Prenos.txt");
}

} // namespace

QString BaseFolder(const QString &programFolder)
{
    const QString folder = withSlash(programFolder);
    if (folder.right(4).compare(QLatin1String("PRG/"), Qt::CaseInsensitive) == 0)
        return folder.left(folder.size() - 4);
    return QString();
}

QString AccountsFileOf(const QString &installationFolder)
{
    const QString folder = withSlash(installationFolder);
    QString base = BaseFolder(folder);
    if (base.isEmpty())
        base = folder;
    const QString path = listFilePath(folder, base);
    return toolkit::fileExists(path) ? toolkit::resolvePath(path) : QString();
}

void ReadRouteFile()
{
    toolkit::LineReader route;
    if (!route.open(toolkit::resolvePath(installationProgramFolder() + QLatin1String("Route.ddd"))))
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
    const QString program = installationProgramFolder();
    const QString base = installationBaseFolder(program);

    const QString sysNast = base + QLatin1String("WWW_Export/Data/Setting/Sys_nast.txt");
    if (toolkit::fileExists(sysNast)) {
        toolkit::LineReader settings;
        if (settings.open(toolkit::resolvePath(sysNast))) {
            settings.readLine(0);
            LocalUser = settings.readLine();
        }
    }

    toolkit::LineReader list;
    if (!list.open(toolkit::resolvePath(listFilePath(program, base))))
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
