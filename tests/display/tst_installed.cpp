// The offer viewer installed as Linux desktop programs are: in a folder the user cannot
// write, and unpacked from its Debian package. Driven on a real X server as a user drives it.

#include "offerserver.h"
#include "smallfs.h"
#include "viewerrun.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <unistd.h>

using namespace displaytest;

namespace {

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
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

QTEST_GUILESS_MAIN(TestInstalled)
#include "tst_installed.moc"
