// The offer viewer installed as Linux desktop programs are: in a folder the user cannot
// write, and unpacked from its Debian package. Driven on a real X server as a user drives it.

#include "offerserver.h"
#include "smallfs.h"
#include "viewerrun.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace displaytest;

namespace {

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every file and folder under the folder, relative to it, sorted.
QStringList contentsOf(const QString &folder)
{
    QStringList names;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        names << QDir(folder).relativeFilePath(it.next());
    names.sort();
    return names;
}

// Another user than root, as the staff's desks run the program: "nobody", with a home of
// its own (HOME and the XDG folders) that it owns, on the suite's X server (Xvfb takes any
// local client), and with the web engine's sandbox as the program chooses it.
class NormalUser {
public:
    bool prepare(const QProcessEnvironment &base)
    {
        const passwd *user = ::getpwnam("nobody");
        if (!user || !home_.isValid())
            return false;
        uid_ = user->pw_uid;
        gid_ = user->pw_gid;
        env_ = base;
        for (const char *name : {"home", "runtime", "config", "data", "cache"}) {
            const QString folder = home_.filePath(QLatin1String(name));
            if (!QDir().mkpath(folder) || !own(folder))
                return false;
        }
        ::chmod(QFile::encodeName(home_.filePath(QStringLiteral("runtime"))).constData(), 0700);
        env_.insert(QStringLiteral("HOME"), home_.filePath(QStringLiteral("home")));
        env_.insert(QStringLiteral("XDG_RUNTIME_DIR"), home_.filePath(QStringLiteral("runtime")));
        env_.insert(QStringLiteral("XDG_CONFIG_HOME"), home_.filePath(QStringLiteral("config")));
        env_.insert(QStringLiteral("XDG_DATA_HOME"), home_.filePath(QStringLiteral("data")));
        env_.insert(QStringLiteral("XDG_CACHE_HOME"), home_.filePath(QStringLiteral("cache")));
        env_.remove(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"));
        env_.remove(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"));
        return own(home_.path());
    }
    // Makes a file or folder the user's.
    bool own(const QString &path) const
    {
        return ::chown(QFile::encodeName(path).constData(), uid_, gid_) == 0;
    }
    uid_t uid() const { return uid_; }
    QString configFolder() const { return env_.value(QStringLiteral("XDG_CONFIG_HOME")); }
    const QProcessEnvironment &environment() const { return env_; }
    // The command line that runs the program as the user.
    QStringList commandLine(const QString &program, const QStringList &arguments) const
    {
        return QStringList{QStringLiteral("--reuid=%1").arg(uid_),
                           QStringLiteral("--regid=%1").arg(gid_), QStringLiteral("--clear-groups"),
                           QStringLiteral("--"), program} +
               arguments;
    }
    // Whether the user can make a user namespace of its own, which the sandbox needs.
    bool hasUserNamespaces() const
    {
        QProcess unshare;
        unshare.start(QStringLiteral("setpriv"),
                      commandLine(QStringLiteral("unshare"),
                                  {QStringLiteral("--user"), QStringLiteral("true")}));
        return unshare.waitForFinished(30000) && unshare.exitStatus() == QProcess::NormalExit &&
               unshare.exitCode() == 0;
    }

private:
    QTemporaryDir home_;
    QProcessEnvironment env_;
    uid_t uid_ = 0;
    gid_t gid_ = 0;
};

// Lets every user read (and enter) the folder, as an installed program's folders are.
bool openToEveryone(const QString &folder)
{
    return ::chmod(QFile::encodeName(folder).constData(), 0755) == 0;
}

// The processes whose line of parents leads to the process, with their arguments: the web
// engine's sandbox puts its processes into sessions of their own, so they leave the
// program's process group.
QMap<qint64, QList<QByteArray>> descendantsOf(qint64 ancestor)
{
    QMap<qint64, qint64> parents;
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!number || !stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1)
            parents[pid] = fields.at(1).toLongLong();
    }
    QMap<qint64, QList<QByteArray>> found;
    for (auto it = parents.cbegin(); it != parents.cend(); ++it) {
        qint64 pid = it.value();
        for (int depth = 0; pid > 1 && depth < 64; ++depth, pid = parents.value(pid)) {
            if (pid != ancestor)
                continue;
            QFile command(QStringLiteral("/proc/%1/cmdline").arg(it.key()));
            if (command.open(QIODevice::ReadOnly))
                found[it.key()] = command.readAll().split('\0');
            break;
        }
    }
    return found;
}

// "user:[NUMBER]", the user namespace the process runs in; empty when it cannot be read.
QByteArray userNamespace(qint64 pid)
{
    char target[128] = {};
    const QByteArray link = "/proc/" + QByteArray::number(pid) + "/ns/user";
    const ssize_t length = ::readlink(link.constData(), target, sizeof target - 1);
    return length > 0 ? QByteArray(target, length) : QByteArray();
}

} // namespace

class TestInstalled : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void storedFilesWhereTheUserCanWrite_data();
    void storedFilesWhereTheUserCanWrite();
    void packagedProgramShowsTheOffer();
    void rootAndThenAUserStartTheInstalledProgram();
    void normalUserWithTheSandbox_data();
    void normalUserWithTheSandbox();

private:
    bool startViewer(const QString &program, const QString &offerHost, const QString &folder);

    XServer x_;
    std::unique_ptr<Program> viewer_;
    QProcessEnvironment env_;
};

void TestInstalled::initTestCase()
{
    QVERIFY2(x_.start(), qPrintable(x_.failure()));
    env_ = viewerEnvironment(x_);
}

void TestInstalled::cleanup()
{
    endViewer(viewer_);
}

bool TestInstalled::startViewer(const QString &program, const QString &offerHost,
                                const QString &folder)
{
    viewer_ = std::make_unique<Program>();
    return startOfferViewer(*viewer_, program, folder, env_, offerHost);
}

// A first start asks for the branches and Enter saves them; at the next the user opens a
// branch and closes the window; the one after opens that branch with no dialog. In a folder the
// user cannot write, the two files are in the configuration folder, byte for byte as they are
// beside the program in a folder the user can write.
void TestInstalled::storedFilesWhereTheUserCanWrite_data()
{
    QTest::addColumn<bool>("readOnly");
    QTest::newRow("folder the user can write") << false;
    QTest::newRow("read-only folder") << true;
}

void TestInstalled::storedFilesWhereTheUserCanWrite()
{
    QFETCH(bool, readOnly);
    OfferServer server;
    QVERIFY(server.start());
    ProgramFolder folder;
    QVERIFY(folder.isValid());
    std::unique_ptr<SmallFileSystem> disk;
    if (readOnly && ::geteuid() == 0) {
        // Root writes into any folder whatever its mode; a read-only mount stops it too.
        disk = std::make_unique<SmallFileSystem>(folder.path(), 256 * 1024);
        if (!disk->mounted())
            QSKIP("no read-only folder can be had here: mounting a file system failed");
    }
    const QString program = installViewer(folder, {ListFile, RouteFile});
    QVERIFY(!program.isEmpty());
    if (readOnly) {
        if (disk)
            QVERIFY(disk->makeReadOnly());
        else
            QVERIFY(QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner));
        QFile probe(folder.filePath(QStringLiteral("probe")));
        if (probe.open(QIODevice::WriteOnly))
            QSKIP("no read-only folder can be had here");
    }
    const auto restore = qScopeGuard([&folder] {
        QFile::setPermissions(folder.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    });
    const QString config =
        env_.value(QStringLiteral("XDG_CONFIG_HOME")) + QStringLiteral("/offer-viewer");
    QVERIFY(QDir(config).removeRecursively());
    const QString offerHost = server.hostText();

    // The first start: the dialog asks for the branch names, and Enter saves them.
    QVERIFY2(startViewer(program, offerHost, folder.path()), qPrintable(viewer_->error()));
    DISPLAY_VERIFY(x_, x_.waitForWindow(SettingsTitle) && x_.waitForFocus(SettingsTitle),
                   "the settings dialog asks for the branches");
    QVERIFY(x_.keys({QStringLiteral("Tab"), QStringLiteral("Tab")}));
    QVERIFY2(x_.type(QStringLiteral("Plzeň")), qPrintable(x_.failure()));
    QVERIFY(x_.keys(
        {QStringLiteral("shift+Tab"), QStringLiteral("shift+Tab"), QStringLiteral("Return")}));
    DISPLAY_VERIFY(x_, x_.waitForNoWindow(SettingsTitle), "Enter closes the dialog");
    DISPLAY_VERIFY(x_, x_.requestClose(MainTitle), "the close request");
    QVERIFY2(viewer_->waitForExit(), qPrintable(viewer_->error()));

    // The second start, with no dialog: the user opens the branch and closes the window.
    QVERIFY2(startViewer(program, offerHost, folder.path()), qPrintable(viewer_->error()));
    DISPLAY_VERIFY(x_, x_.waitForWindow(MainTitle) && x_.waitForFocus(MainTitle),
                   "the main window in front");
    QVERIFY(x_.keys({QStringLiteral("shift+Tab"), QStringLiteral("ctrl+Down")}));
    QVERIFY2(waitFor([&] { return server.requestedPaths().contains(PrahaOffer); }),
             qPrintable(server.requestedPaths().join(QLatin1Char(' '))));
    QVERIFY2(!x_.windowTitles().contains(SettingsTitle), "the settings dialog came up again");
    DISPLAY_VERIFY(x_, x_.requestClose(MainTitle), "the close request");
    QVERIFY2(viewer_->waitForExit(), qPrintable(viewer_->error()));

    const QByteArray settings = crlf({"praha01", "Plze\xF2", "brno02", "", "plzen03", "",
                                      "centrala", "", "", "", "", "", "0", ""});
    const QByteArray lastView = crlf({"praha01", "Plze\xF2"});
    const QString stored = readOnly ? config : folder.path();
    QCOMPARE(readFile(stored + QLatin1Char('/') + SettingsFile), settings);
    QCOMPARE(readFile(stored + QLatin1Char('/') + LastViewFile), lastView);
    if (readOnly) {
        QVERIFY(!folder.exists(SettingsFile));
        QVERIFY(!folder.exists(LastViewFile));
    } else {
        QVERIFY(!QDir(config).exists());
    }

    // The third start opens the last view by itself, with no dialog.
    const qsizetype before = server.requestedPaths().count(PrahaOffer);
    QVERIFY2(startViewer(program, offerHost, folder.path()), qPrintable(viewer_->error()));
    QVERIFY2(waitFor([&] { return server.requestedPaths().count(PrahaOffer) > before; }),
             "the last view's offer was not asked for");
    DISPLAY_VERIFY(x_, x_.waitForWindow(MainTitle) && x_.waitForFocus(MainTitle),
                   "the main window in front");
    QVERIFY2(!x_.windowTitles().contains(SettingsTitle), "the settings dialog came up again");
}

// The program as its Debian package installs it (OFFER_VIEWER_PACKAGE names the package,
// built with the sample offer server's host): unpacked, it tells its version and, beside a
// sample installation, shows the offer of the last view.
void TestInstalled::packagedProgramShowsTheOffer()
{
    const QString package = qEnvironmentVariable("OFFER_VIEWER_PACKAGE");
    if (package.isEmpty())
        QSKIP("no package given (OFFER_VIEWER_PACKAGE; scripts/package runs this case)");
    QTemporaryDir root;
    QVERIFY(root.isValid());
    QProcess unpack;
    unpack.start(QStringLiteral("dpkg"), {QStringLiteral("-x"), package, root.path()});
    QVERIFY(unpack.waitForFinished(60000));
    QCOMPARE(unpack.exitCode(), 0);
    const QString bin = root.filePath(QStringLiteral("usr/bin"));
    const QString program = bin + QStringLiteral("/offer-viewer");

    QProcess version;
    version.start(program, {QStringLiteral("--version")});
    QVERIFY(version.waitForFinished(30000));
    QCOMPARE(version.exitCode(), 0);
    QCOMPARE(version.readAllStandardOutput(), QByteArray("offer-viewer " PROJECT_VERSION "\n"));
    QCOMPARE(version.readAllStandardError(), QByteArray());

    // The package's offer host is the sample server's, on its own port.
    OfferServer server;
    QVERIFY2(server.start(8765), "port 8765 of the sample offer server is taken");
    for (const QString &name : {ListFile, RouteFile, SettingsFile, LastViewFile})
        QVERIFY(QFile::copy(QStringLiteral(SAMPLE_INSTALLATION_DIR "/") + name,
                            bin + QLatin1Char('/') + name));
    QVERIFY2(startViewer(program, QString(), bin), qPrintable(viewer_->error()));
    QVERIFY2(waitFor([&] { return server.requestedPaths().contains(BrnoOffer); }),
             "the last view's offer was not asked for");
    DISPLAY_VERIFY(x_, x_.waitForWindow(MainTitle), "the main window");
    DISPLAY_VERIFY(x_,
                   x_.waitForColour(MainTitle, pageHeaderStrip(x_.geometry(MainTitle).size()),
                                    PageHeader, 0.9),
                   "the offer shown");
}

// The administrator tries the installed program as root, then a member of the staff starts
// it: root's run leaves nothing in the program's folder (a folder root can write, that no
// package gives the files), and the user's first start is a first start, with nothing of
// root's read.
void TestInstalled::rootAndThenAUserStartTheInstalledProgram()
{
    if (::geteuid() != 0)
        QSKIP("the tests run as a normal user: a run as root cannot be had here");
    OfferServer server;
    QVERIFY(server.start());
    // The program's folder as /usr/bin is: the program and no installation's file. The
    // installation lies elsewhere, named on the command line.
    ProgramFolder bin;
    ProgramFolder site;
    QVERIFY(bin.isValid() && site.isValid());
    const QString program = installViewer(bin, {});
    QVERIFY(!program.isEmpty());
    QVERIFY(site.copyFrom(QStringLiteral(SAMPLE_INSTALLATION_DIR), {ListFile, RouteFile}));
    QVERIFY(openToEveryone(bin.path()) && openToEveryone(site.path()));
    const QStringList before = contentsOf(bin.path());
    const QStringList arguments{QStringLiteral("--offer-host=") + server.hostText(),
                                QStringLiteral("--installation"), site.path()};
    const QString rootConfig =
        env_.value(QStringLiteral("XDG_CONFIG_HOME")) + QStringLiteral("/offer-viewer");
    QVERIFY(QDir(rootConfig).removeRecursively());

    viewer_ = std::make_unique<Program>();
    QVERIFY2(viewer_->start(program, arguments, env_, bin.path()), qPrintable(viewer_->error()));
    DISPLAY_VERIFY(x_, x_.waitForWindow(SettingsTitle) && x_.waitForFocus(SettingsTitle),
                   "root's first start asks for the branches");
    QVERIFY(x_.keys({QStringLiteral("Tab"), QStringLiteral("Tab")}));
    QVERIFY2(x_.type(QStringLiteral("Rootova")), qPrintable(x_.failure()));
    QVERIFY(x_.keys(
        {QStringLiteral("shift+Tab"), QStringLiteral("shift+Tab"), QStringLiteral("Return")}));
    DISPLAY_VERIFY(x_, x_.waitForNoWindow(SettingsTitle), "Enter closes the dialog");
    DISPLAY_VERIFY(x_, x_.requestClose(MainTitle), "the close request");
    QVERIFY2(viewer_->waitForExit(), qPrintable(viewer_->error()));

    QCOMPARE(contentsOf(bin.path()), before);
    QCOMPARE(contentsOf(site.path()), QStringList({ListFile, RouteFile}));
    QVERIFY(readFile(rootConfig + QLatin1Char('/') + SettingsFile).contains("Rootova"));
    QCOMPARE(readFile(rootConfig + QLatin1Char('/') + LastViewFile), crlf({"", ""}));

    // The user's first start: the dialog asks for the branches, as on a new desk.
    NormalUser user;
    QVERIFY(user.prepare(env_));
    viewer_ = std::make_unique<Program>();
    QVERIFY2(viewer_->start(QStringLiteral("setpriv"), user.commandLine(program, arguments),
                            user.environment(), bin.path()),
             qPrintable(viewer_->error()));
    DISPLAY_VERIFY(x_, x_.waitForWindow(SettingsTitle) && x_.waitForFocus(SettingsTitle),
                   "the user's first start asks for the branches");
    QVERIFY(x_.key(QStringLiteral("Return")));
    DISPLAY_VERIFY(x_, x_.waitForNoWindow(SettingsTitle), "Enter closes the dialog");
    DISPLAY_VERIFY(x_, x_.requestClose(MainTitle), "the close request");
    QVERIFY2(viewer_->waitForExit(), qPrintable(viewer_->error()));
    QCOMPARE(viewer_->exitCode(), 0);
    const QString userConfig = user.configFolder() + QStringLiteral("/offer-viewer/");
    const QByteArray settings = readFile(userConfig + SettingsFile);
    QVERIFY(!settings.isEmpty());
    QVERIFY(!settings.contains("Rootova"));
    QCOMPARE(contentsOf(bin.path()), before);
}

// A member of the staff starts the program as it is installed, with the web engine's
// sandbox on: the offer shows, and the page's renderer runs in a user namespace of its own.
void TestInstalled::normalUserWithTheSandbox_data()
{
    QTest::addColumn<bool>("packaged");
    QTest::newRow("the built program") << false;
    QTest::newRow("the program from the package") << true;
}

void TestInstalled::normalUserWithTheSandbox()
{
    QFETCH(bool, packaged);
    if (::geteuid() != 0)
        QSKIP("the tests run as a normal user already: the other cases run the program so");
    const QString package = qEnvironmentVariable("OFFER_VIEWER_PACKAGE");
    if (packaged && package.isEmpty())
        QSKIP("no package given (OFFER_VIEWER_PACKAGE; scripts/package runs this case)");
    NormalUser user;
    QVERIFY(user.prepare(env_));
    if (!user.hasUserNamespaces())
        QSKIP("this machine gives a normal user no user namespace: the web engine's sandbox "
              "cannot start here");

    ProgramFolder root;
    QVERIFY(root.isValid());
    QString program;
    if (packaged) {
        QProcess unpack;
        unpack.start(QStringLiteral("dpkg"), {QStringLiteral("-x"), package, root.path()});
        QVERIFY(unpack.waitForFinished(60000));
        QCOMPARE(unpack.exitCode(), 0);
        program = root.filePath(QStringLiteral("usr/bin/offer-viewer"));
    } else {
        program = installViewer(root, {});
    }
    QVERIFY(QFileInfo(program).isExecutable());
    QVERIFY(openToEveryone(root.path()));
    ProgramFolder site;
    QVERIFY(site.isValid() &&
            site.copyFrom(QStringLiteral(SAMPLE_INSTALLATION_DIR), {ListFile, RouteFile}));
    QVERIFY(openToEveryone(site.path()));
    // The user's own settings and last view (Brno), in the user's configuration folder.
    const QString config = user.configFolder() + QStringLiteral("/offer-viewer");
    QVERIFY(QDir().mkpath(config) && user.own(config));
    for (const QString &name : {SettingsFile, LastViewFile}) {
        QVERIFY(QFile::copy(QStringLiteral(SAMPLE_INSTALLATION_DIR "/") + name,
                            config + QLatin1Char('/') + name));
        QVERIFY(user.own(config + QLatin1Char('/') + name));
    }

    OfferServer server;
    QVERIFY(server.start());
    viewer_ = std::make_unique<Program>();
    QVERIFY2(viewer_->start(
                 QStringLiteral("setpriv"),
                 user.commandLine(program, {QStringLiteral("--offer-host=") + server.hostText(),
                                            QStringLiteral("--installation"), site.path()}),
                 user.environment(), root.path()),
             qPrintable(viewer_->error()));
    QVERIFY2(waitFor([&] { return server.requestedPaths().contains(BrnoOffer); }),
             "the last view's offer was not asked for");
    DISPLAY_VERIFY(x_, x_.waitForWindow(MainTitle), "the main window");
    DISPLAY_VERIFY(x_,
                   x_.waitForColour(MainTitle, pageHeaderStrip(x_.geometry(MainTitle).size()),
                                    PageHeader, 0.9),
                   "the offer shown");

    // The program runs as the user; its renderer in a user namespace of its own.
    const QList<Program::Process> processes = viewer_->processes();
    qint64 viewerPid = 0;
    for (const Program::Process &process : processes) {
        if (process.arguments.value(0).endsWith("offer-viewer"))
            viewerPid = process.pid;
    }
    QVERIFY(viewerPid > 0);
    // The renderers are forked from the engine's sandboxed zygote and keep its command line;
    // the zygote without a sandbox serves other helpers.
    const QMap<qint64, QList<QByteArray>> descendants = descendantsOf(viewerPid);
    QMap<qint64, QByteArray> renderers; // with their user namespaces
    for (auto it = descendants.cbegin(); it != descendants.cend(); ++it) {
        const QByteArray space = userNamespace(it.key());
        if (it.value().contains("--type=zygote") && !it.value().contains("--no-zygote-sandbox") &&
            !space.isEmpty())
            renderers[it.key()] = space;
    }
    // The sandbox's first process, the zygote in it, and the renderers it forked.
    QVERIFY2(renderers.size() >= 3, "no renderer forked from the sandboxed zygote");
    QFile status(QStringLiteral("/proc/%1/status").arg(viewerPid));
    QVERIFY(status.open(QIODevice::ReadOnly));
    QByteArray uidLine;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("Uid:"))
            uidLine = line.simplified();
    }
    QCOMPARE(uidLine, "Uid: " + QByteArray::number(user.uid()) + ' ' +
                          QByteArray::number(user.uid()) + ' ' + QByteArray::number(user.uid()) +
                          ' ' + QByteArray::number(user.uid()));
    const QByteArray own = userNamespace(viewerPid);
    QVERIFY(!own.isEmpty());
    for (auto it = renderers.cbegin(); it != renderers.cend(); ++it)
        QVERIFY2(it.value() != own,
                 qPrintable(QStringLiteral("renderer %1 shares the program's user namespace %2")
                                .arg(it.key())
                                .arg(QString::fromLatin1(own))));
    QVERIFY2(!viewer_->standardError().contains("sandbox is turned off"),
             viewer_->standardError().constData());
}

QTEST_GUILESS_MAIN(TestInstalled)
#include "tst_installed.moc"
