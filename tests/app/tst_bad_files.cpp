// The whole program in a temporary installation whose files are broken in the ways a disk,
// a copy or a hand edit breaks them: each of the installation's three files and the
// program's own two as random bytes, with NUL bytes, with one 50 MB line, with CR-only line
// ends, empty, as a folder and as a FIFO; then a read-only program folder and a full disk
// when the program saves. Each time the program starts and closes, says what it says for a
// failing page, and no file is lost or cut short.

#include "app/mainwindow.h"
#include "app/settingsdialog.h"
#include "app/storedfiles.h"
#include "app/viewerstate.h"
#include "controls/k_box.h"
#include "controls/k_edit.h"
#include "installation.h"
#include "offerserver.h"
#include "smallfs.h"
#include "toolkit/core/textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int LoadTimeout = 20000;

enum class Broken { RandomBytes, NulBytes, LongLine, CrOnly, Empty, Folder, Fifo };

// One file of the installation: where it lies under the installation's base folder, its
// good lines, and the line the program uses most (the one a long line replaces).
struct InstallationFile {
    QString path;
    QList<QByteArray> lines;
    int usedLine;
};

QList<InstallationFile> installationFiles()
{
    QList<QByteArray> settings;
    const QList<QByteArray> accounts{"praha01", "brno02", "plzen03", "centrala", "", ""};
    const QList<QByteArray> branches{"Praha", "Brno", "", "", "", ""};
    for (int i = 0; i < Unit1::SlotCount; ++i)
        settings << accounts[i] << branches[i];
    settings << "0"
             << "";
    return {
        {QStringLiteral("Prg/Route.ddd"), {"Lemvary", "Prenos", "centrala"}, 2},
        {QStringLiteral("WWW_Export/Data/Setting/Sys_nast.txt"), {"Lemvary", "centrala"}, 1},
        {QStringLiteral("Prg/Firmy_Prenos.txt"), {"praha01", "brno02", "plzen03"}, 0},
        {QStringLiteral("Prg/On_Line_Config.ddd"), settings, 1},
        // "všechny pobočky" in Windows-1250: the all-branches page of the first account.
        {QStringLiteral("Prg/On_Line_Aktual.ddd"),
         {"v\x9a"
          "echny pobo\xe8ky",
          "Praha"},
         0},
    };
}

QByteArray joined(const QList<QByteArray> &lines, const QByteArray &end)
{
    QByteArray bytes;
    for (const QByteArray &line : lines)
        bytes += line + end;
    return bytes;
}

// What stands at a path: the bytes of a regular file, or the kind of thing that is there.
QByteArray snapshot(const QString &path)
{
    struct stat info = {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return "(none)";
    if (S_ISDIR(info.st_mode))
        return "(folder)";
    if (S_ISFIFO(info.st_mode))
        return "(fifo)";
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

bool isWholeStoredFile(const QByteArray &bytes, int lineCount)
{
    return bytes.endsWith("\r\n") && bytes.count("\r\n") == lineCount &&
           bytes.count('\n') == lineCount;
}

} // namespace

class TestBadFiles : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void brokenFile_data();
    void brokenFile();
    void readOnlyProgramFolderWhenSaving();
    void fullDiskKeepsBothStoredFiles();

private:
    void layOutInstallation();
    // Starts the program, runs `whileOpen` once the show handler is through, and closes it.
    // A settings dialog that opens by itself is closed with its button, as a user would.
    void startAndClose(const std::function<void()> &whileOpen = {});

    OfferServer m_server;
    std::unique_ptr<testsupport::TemporaryInstallation> m_installation;
};

void TestBadFiles::initTestCase()
{
    QVERIFY(m_server.start());
}

void TestBadFiles::init()
{
    // The program's folder is Prg; the web export's settings lie beside it.
    m_installation = std::make_unique<testsupport::TemporaryInstallation>(
        QStringLiteral("Prg"), m_server.hostText(),
        QDateTime(QDate(2026, 12, 14), QTime(10, 13, 33)));
    QVERIFY(m_installation->isValid());
    QVERIFY(QDir().mkpath(m_installation->path(QStringLiteral("WWW_Export/Data/Setting"))));
}

void TestBadFiles::cleanup()
{
    m_installation.reset();
}

void TestBadFiles::layOutInstallation()
{
    for (const InstallationFile &file : installationFiles())
        QVERIFY(m_installation->write(file.path, joined(file.lines, "\r\n")));
}

void TestBadFiles::startAndClose(const std::function<void()> &whileOpen)
{
    QTimer answer;
    connect(&answer, &QTimer::timeout, this, [] {
        if (FormNastaveni && FormNastaveni->isVisible())
            QTest::mouseClick(FormNastaveni->BitBtn1, Qt::LeftButton);
    });
    answer.start(20);
    createViewerWindows();
    FormLemvary->show();
    // The show handler ends with the stamp, or early with a reported error.
    QTRY_VERIFY_WITH_TIMEOUT(
        FormLemvary->LabelAktualizace->text().contains(QStringLiteral("14.12.2026")) ||
            !m_installation->messages().isEmpty(),
        LoadTimeout);
    QTRY_VERIFY(!FormNastaveni->isVisible());
    if (whileOpen)
        whileOpen();
    FormLemvary->close();
    QVERIFY(!FormLemvary->isVisible());
}

void TestBadFiles::brokenFile_data()
{
    QTest::addColumn<int>("fileIndex");
    QTest::addColumn<int>("broken");
    // How many "page cannot be opened" messages the program gives; -1 where the bytes
    // decide (random bytes): then only the program's known messages may come.
    QTest::addColumn<int>("pageErrors");

    const QList<InstallationFile> files = installationFiles();
    const struct {
        Broken broken;
        const char *name;
    } forms[] = {
        {Broken::RandomBytes, "random bytes"},
        {Broken::NulBytes, "NUL bytes"},
        {Broken::LongLine, "one 50 MB line"},
        {Broken::CrOnly, "CR-only line ends"},
        {Broken::Empty, "empty"},
        {Broken::Folder, "a folder"},
        {Broken::Fifo, "a FIFO"},
    };
    for (int i = 0; i < files.size(); ++i) {
        const QString name = QFileInfo(files[i].path).fileName();
        for (const auto &form : forms) {
            int pageErrors = 0;
            if (form.broken == Broken::RandomBytes)
                pageErrors = -1;
            // A NUL in the account that the address is built from: the first account of
            // the list, or the last view's account.
            if (form.broken == Broken::NulBytes && (name == QLatin1String("Firmy_Prenos.txt") ||
                                                    name == QLatin1String("On_Line_Aktual.ddd")))
                pageErrors = 1;
            QTest::addRow("%s as %s", qPrintable(name), form.name)
                << i << int(form.broken) << pageErrors;
        }
    }
}

void TestBadFiles::brokenFile()
{
    QFETCH(int, fileIndex);
    QFETCH(int, broken);
    QFETCH(int, pageErrors);

    layOutInstallation();
    const QList<InstallationFile> files = installationFiles();
    const InstallationFile &file = files[fileIndex];
    const QString path = m_installation->path(file.path);
    QVERIFY(QFile::remove(path));
    QByteArray bytes;
    switch (Broken(broken)) {
    case Broken::RandomBytes: {
        QRandomGenerator random(quint32(1000 + fileIndex));
        bytes.resize(4096);
        random.fillRange(reinterpret_cast<quint32 *>(bytes.data()), bytes.size() / 4);
        break;
    }
    case Broken::NulBytes:
        for (const QByteArray &line : file.lines)
            bytes += line.left(1) + '\0' + line.mid(1) + "\r\n";
        break;
    case Broken::LongLine: {
        QList<QByteArray> lines = file.lines;
        lines[file.usedLine] = QByteArray(50 << 20, 'x');
        bytes = joined(lines, "\r\n");
        break;
    }
    case Broken::CrOnly:
        bytes = joined(file.lines, "\r");
        break;
    case Broken::Empty:
        break;
    case Broken::Folder:
        QVERIFY(QDir().mkdir(path));
        break;
    case Broken::Fifo:
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        break;
    }
    if (Broken(broken) != Broken::Folder && Broken(broken) != Broken::Fifo) {
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        QCOMPARE(out.write(bytes), bytes.size());
    }
    QMap<QString, QByteArray> before;
    for (const InstallationFile &f : files)
        before[f.path] = snapshot(m_installation->path(f.path));

    startAndClose();
    if (QTest::currentTestFailed())
        return;

    static const QRegularExpression known(
        QStringLiteral("^(Stránku .* nelze otevřít\\.|'.*' není platné celé číslo\\.)$"),
        QRegularExpression::DotMatchesEverythingOption);
    for (const QString &message : m_installation->messages())
        QVERIFY2(known.match(message).hasMatch(), qPrintable(message.left(200)));
    if (pageErrors >= 0) {
        QCOMPARE(m_installation->messages().size(), pageErrors);
        for (const QString &message : m_installation->messages())
            QVERIFY(message.startsWith(QStringLiteral("Stránku ")));
    }
    if (Broken(broken) == Broken::CrOnly) { // read as the same lines as with CR LF
        QCOMPARE(FormLemvary->KComboBoxPobocka->Items(),
                 QStringList({"Praha", "Brno", Unit1::AllBranchesText}));
        QCOMPARE(Unit1::CurrentUser, Unit1::AllBranchesText);
        QCOMPARE(Unit1::UserNames[0], QStringLiteral("praha01"));
        QCOMPARE(Unit1::LocalUser, QStringLiteral("centrala"));
    }

    // The installation's files are only read; the program's own two stay as they were or
    // are replaced by a whole new file.
    for (const InstallationFile &f : files) {
        const QByteArray after = snapshot(m_installation->path(f.path));
        if (after == before[f.path])
            continue;
        const int lineCount = f.path.endsWith(QLatin1String("Config.ddd"))   ? 14
                              : f.path.endsWith(QLatin1String("Aktual.ddd")) ? 2
                                                                             : -1;
        QVERIFY2(lineCount > 0, qPrintable(f.path + QStringLiteral(" was changed")));
        QVERIFY2(isWholeStoredFile(after, lineCount),
                 qPrintable(f.path + QStringLiteral(" is not whole")));
    }
}

void TestBadFiles::readOnlyProgramFolderWhenSaving()
{
    const QString program = m_installation->path(QStringLiteral("Prg"));
    std::unique_ptr<SmallFileSystem> disk;
    if (::geteuid() == 0) {
        // Root writes into any folder whatever its mode; a read-only mount stops it too.
        disk = std::make_unique<SmallFileSystem>(program, 1024);
        QVERIFY(disk->mounted());
    }
    layOutInstallation();
    const QList<InstallationFile> files = installationFiles();
    QMap<QString, QByteArray> before;
    for (const InstallationFile &f : files)
        before[f.path] = snapshot(m_installation->path(f.path));
    if (disk)
        QVERIFY(disk->makeReadOnly());
    else
        QVERIFY(QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner));
    QFile probe(program + QStringLiteral("/probe"));
    QVERIFY(!probe.open(QIODevice::WriteOnly));
    // An installed program's folder cannot be written either: its files go to the user's
    // configuration folder.
    QDir config(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                QStringLiteral("/offer-viewer"));
    QVERIFY(config.removeRecursively());
    QCOMPARE(Unit1::storedFileFolder(), config.path() + QLatin1Char('/'));

    startAndClose([] {
        // The settings dialog opened and closed by the user saves the settings too.
        QTimer::singleShot(0, FormNastaveni, [] {
            FormNastaveni->KEdit_Pobocka[2]->setText(QStringLiteral("Plzeň"));
            QTest::mouseClick(FormNastaveni->BitBtn1, Qt::LeftButton);
        });
        QTest::mouseClick(FormLemvary->BitBtn2, Qt::LeftButton);
    });
    if (QTest::currentTestFailed())
        return;
    QVERIFY(m_installation->messages().isEmpty());
    for (const InstallationFile &f : files)
        QCOMPARE(snapshot(m_installation->path(f.path)), before[f.path]);
    const QByteArray settings = snapshot(config.filePath(QStringLiteral("On_Line_Config.ddd")));
    QVERIFY(isWholeStoredFile(settings, 14));
    QCOMPARE(settings.split('\n').at(5), QByteArray("Plze\xF2\r"));
    QVERIFY(isWholeStoredFile(snapshot(config.filePath(QStringLiteral("On_Line_Aktual.ddd"))), 2));
    QVERIFY(config.removeRecursively());
}

void TestBadFiles::fullDiskKeepsBothStoredFiles()
{
    const QString program = m_installation->path(QStringLiteral("Prg"));
    SmallFileSystem disk(program, 64);
    if (!disk.mounted())
        QSKIP("mounting a small file system needs root");
    layOutInstallation();
    const QList<InstallationFile> files = installationFiles();
    QMap<QString, QByteArray> before;
    for (const InstallationFile &f : files)
        before[f.path] = snapshot(m_installation->path(f.path));
    QVERIFY(disk.fill());

    startAndClose([] {
        QTimer::singleShot(0, FormNastaveni, [] {
            FormNastaveni->KEdit_Pobocka[2]->setText(QStringLiteral("Plzeň"));
            QTest::mouseClick(FormNastaveni->BitBtn1, Qt::LeftButton);
        });
        QTest::mouseClick(FormLemvary->BitBtn2, Qt::LeftButton);
        Unit1::CurrentUser = QStringLiteral("brno02");
    });
    if (QTest::currentTestFailed())
        return;
    QVERIFY(m_installation->messages().isEmpty()); // a save that fails is silent
    for (const InstallationFile &f : files)
        QCOMPARE(snapshot(m_installation->path(f.path)), before[f.path]);
    QStringList left = QDir(program).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    left.removeOne(QStringLiteral("filler"));
    QCOMPARE(left, QStringList({"Firmy_Prenos.txt", "On_Line_Aktual.ddd", "On_Line_Config.ddd",
                                "Route.ddd"})); // no temporary file left behind
}

QTEST_MAIN(TestBadFiles)
#include "tst_bad_files.moc"
