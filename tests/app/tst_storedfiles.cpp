// Where the program keeps its own two files: beside it only in an installation of the
// dealer's whose folder can be written, else in the user's configuration folder; and a file
// beside the program is read only where an installation laid it out.

#include "app/storedfiles.h"
#include "smallfs.h"
#include "storedlines.h"
#include "toolkit/core/paths.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <unistd.h>

class TestStoredFiles : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void whereTheFilesAre_data();
    void whereTheFilesAre();
    void readOnlyInstallationReadsTheSitesDefaultsUntilTheUsersOwn();

private:
    QString config() const
    {
        return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
               QStringLiteral("/offer-viewer/");
    }
    QString layOut(const QString &folder, const QStringList &installationFiles);

    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestStoredFiles::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void TestStoredFiles::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(QDir(config()).removeRecursively());
}

void TestStoredFiles::cleanup()
{
    toolkit::setProgramFolderOverride(QString());
    QDir(config()).removeRecursively();
    m_dir.reset();
}

// The program's folder with these files of an installation, and the program's last view
// as another user's run (root's) left it there.
QString TestStoredFiles::layOut(const QString &folder, const QStringList &installationFiles)
{
    const QString path = m_dir->filePath(folder) + QLatin1Char('/');
    [&] {
        QVERIFY(QDir().mkpath(path));
        for (const QString &name : installationFiles) {
            QFile file(path + name);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(crlf({"praha01"}));
        }
        QFile left(path + Unit1::LastViewFileName);
        QVERIFY(left.open(QIODevice::WriteOnly));
        left.write(crlf({"root01", "Rootova"}));
    }();
    toolkit::setProgramFolderOverride(path);
    return path;
}

void TestStoredFiles::whereTheFilesAre_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QStringList>("installationFiles");
    QTest::addColumn<bool>("beside"); // read and written beside the program

    QTest::newRow("an installation's PRG folder") << "inst/PRG" << QStringList() << true;
    QTest::newRow("PRG in another case") << "inst/Prg" << QStringList() << true;
    QTest::newRow("a folder with the accounts list")
        << "demo" << QStringList{"Firmy_Prenos.txt"} << true;
    QTest::newRow("a folder with Route.ddd") << "demo" << QStringList{"ROUTE.DDD"} << true;
    QTest::newRow("the package's folder, writable as root is")
        << "usr/bin" << QStringList() << false;
    QTest::newRow("/usr/local/bin") << "usr/local/bin" << QStringList() << false;
}

void TestStoredFiles::whereTheFilesAre()
{
    QFETCH(QString, folder);
    QFETCH(QStringList, installationFiles);
    QFETCH(bool, beside);

    const QString program = layOut(folder, installationFiles);
    QCOMPARE(Unit1::isInstallationFolder(program), beside);
    QCOMPARE(Unit1::storedFileFolder(), beside ? program : config());
    // The file beside the program is read only in an installation.
    QCOMPARE(Unit1::storedFilePath(Unit1::LastViewFileName),
             beside ? program + Unit1::LastViewFileName : QString());

    Unit1::saveStoredFile(Unit1::SettingsFileName, {QStringLiteral("a"), QStringLiteral("b")});
    QCOMPARE(QFile::exists(program + Unit1::SettingsFileName), beside);
    QCOMPARE(QFile::exists(config() + Unit1::SettingsFileName), !beside);
    // What is read is what was written.
    QFile read(Unit1::storedFilePath(Unit1::SettingsFileName));
    QVERIFY(read.open(QIODevice::ReadOnly));
    QCOMPARE(read.readAll(), QByteArray("a\r\nb\r\n"));
}

void TestStoredFiles::readOnlyInstallationReadsTheSitesDefaultsUntilTheUsersOwn()
{
    const QString program = m_dir->filePath(QStringLiteral("inst/Prg")) + QLatin1Char('/');
    QVERIFY(QDir().mkpath(program));
    std::unique_ptr<SmallFileSystem> disk;
    if (::geteuid() == 0) {
        // Root writes into any folder whatever its mode; a read-only mount stops it too.
        disk = std::make_unique<SmallFileSystem>(program, 256);
        QVERIFY(disk->mounted());
    }
    layOut(QStringLiteral("inst/Prg"), {});
    if (disk)
        QVERIFY(disk->makeReadOnly());
    else
        QVERIFY(QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner));
    const auto restore = qScopeGuard([&program] {
        QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    });

    QCOMPARE(Unit1::storedFileFolder(), config());
    QCOMPARE(Unit1::storedFilePath(Unit1::LastViewFileName), program + Unit1::LastViewFileName);
    Unit1::saveStoredFile(Unit1::LastViewFileName, {QStringLiteral("praha01"), QString()});
    QCOMPARE(Unit1::storedFilePath(Unit1::LastViewFileName), config() + Unit1::LastViewFileName);
}

QTEST_GUILESS_MAIN(TestStoredFiles)
#include "tst_storedfiles.moc"
