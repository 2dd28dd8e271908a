// The settings file On_Line_Config.ddd read and written as one value, without windows, in a
// temporary folder standing for the program's folder in an installation (its PRG folder).

#include "app/settingsfile.h"
#include "app/storedfiles.h"
#include "storedlines.h"
#include "toolkit/core/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using Unit1::SettingsFile;
using Unit1::Slots;

namespace {

// Rows below build lines of twice this length and of this length plus ten, to check where the
// reader stops inside one line.
constexpr qsizetype LineLimit = 64 * 1024; // what the line reader keeps of one line

// The 14 lines of a settings file with the six accounts of the sample installation.
QList<QByteArray> settingsLines(const QList<QByteArray> &branches, const QByteArray &flag,
                                const QByteArray &period)
{
    // Accounts go on the odd lines and branches on the even ones, one pair per slot; the last two
    // slots carry no account, so their account lines are empty.
    const QList<QByteArray> accounts{"praha01", "brno02", "plzen03", "centrala", "", ""};
    QList<QByteArray> lines;
    for (int i = 0; i < Unit1::SlotCount; ++i)
        lines << accounts[i] << branches.value(i);
    // The update flag follows the slot pairs and the period comes last. For example,
    // settingsLines({"Praha"}, "1", "10") gives praha01, Praha, brno02, then empty branches, then
    // "1" and "10".
    return lines << flag << period;
}

// Turns a list of any length into exactly SlotCount entries: missing entries become empty strings
// and entries past the last slot are dropped.
Slots slotsOf(const QStringList &texts)
{
    Slots result;
    for (int i = 0; i < Unit1::SlotCount; ++i)
        result[i] = texts.value(i);
    return result;
}

// Builds the value that writeSettingsFile takes from plain lists, so a row names only the slots it
// uses.
SettingsFile settingsOf(const QStringList &accounts, const QStringList &branches, bool update,
                        const QString &period)
{
    SettingsFile settings;
    settings.accounts = slotsOf(accounts);
    settings.branches = slotsOf(branches);
    settings.automaticUpdate = update;
    settings.period = period;
    return settings;
}

} // namespace

// Each test function runs in a new temporary folder whose Prg subfolder is set as the program's
// folder, so the settings file is read from and written to that folder.
class TestSettingsFile : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void read_data();
    void read();
    void missingFileReadsAsNothing();
    void folderInPlaceOfTheFileReadsAsNothing();
    void nameInAnotherCaseIsFound();
    void write_data();
    void write();
    void writeReplacesTheOldFileWhole();
    void writeOverAFolderInTheFilesPlaceIsSkipped();
    void roundTrip_data();
    void roundTrip();

private:
    // An empty name gives the folder itself with a trailing slash; init passes this as the
    // override and the folder tests use it to make entries beside the file.
    QString pathOf(const QString &name) const { return m_dir->path() + "/Prg/" + name; }
    void writeBytes(const QString &name, const QByteArray &bytes);
    QByteArray readBytes(const QString &name) const;

    // Held by pointer so that init makes a new folder for each test and cleanup's reset deletes it
    // with everything in it.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestSettingsFile::initTestCase()
{
    // Nothing that the tests do may reach the user's own folders.
    QStandardPaths::setTestModeEnabled(true);
}

void TestSettingsFile::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // The Prg folder must exist before the override points at it, because writeBytes and
    // writeSettingsFile create files directly inside it.
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("Prg")));
    toolkit::setProgramFolderOverride(pathOf(QString()));
}

void TestSettingsFile::cleanup()
{
    // The override is cleared before the folder is deleted, so nothing afterwards resolves the
    // program's folder to a path that no longer exists.
    toolkit::setProgramFolderOverride(QString());
    m_dir.reset();
}

// Writes exact bytes, so read rows control line ends and the code page. A failed QVERIFY here
// leaves only this helper, not the calling test.
void TestSettingsFile::writeBytes(const QString &name, const QByteArray &bytes)
{
    QFile file(pathOf(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray TestSettingsFile::readBytes(const QString &name) const
{
    QFile file(pathOf(name));
    // "(none)" marks a missing file, so a comparison tells a missing file apart from an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
}

// --- reading ----------------------------------------------------------------------------

void TestSettingsFile::read_data()
{
    // The file column holds the raw bytes on disk; the other columns hold what readSettingsFile
    // must give back.
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("branches");
    QTest::addColumn<bool>("update");
    QTest::addColumn<QString>("period");

    QTest::newRow("14 lines, update off") << crlf(settingsLines({"Praha", "Brno"}, "0", "30"))
                                          << QStringList{"Praha", "Brno"} << false << "30";
    QTest::newRow("update on with 5 minutes")
        << crlf(settingsLines({"Praha"}, "1", "5")) << QStringList{"Praha"} << true << "5";
    QTest::newRow("names in slots 2 and 5 only")
        << crlf(settingsLines({"", "Brno", "", "", "Ostrava", ""}, "0", ""))
        << QStringList{"", "Brno", "", "", "Ostrava", ""} << false << "";
    // The file holds Windows-1250 bytes and the expected list holds the same names as Unicode, so
    // reading must decode through that code page.
    QTest::newRow("Windows-1250 letters")
        << crlf(settingsLines({"Plze\xf2 - st\xf8"
                               "ed",
                               "\xc8"
                               "esk\xe9 Bud\xec"
                               "jovice",
                               "", "\xdast\xed", "", "\x8aumperk"},
                              "1", "30"))
        << QStringList{QStringLiteral("Plzeň - střed"),
                       QStringLiteral("České Budějovice"),
                       "",
                       QStringLiteral("Ústí"),
                       "",
                       QStringLiteral("Šumperk")}
        << true << "30";
    // Only the exact text "1" turns the update on. "0", an empty line, " 1" and "11" all read as
    // off, so the flag is neither trimmed nor parsed as a number.
    QTest::newRow("a flag other than 1 is off: 0")
        << crlf(settingsLines({}, "0", "30")) << QStringList{} << false << "30";
    QTest::newRow("a flag other than 1 is off: empty")
        << crlf(settingsLines({}, "", "30")) << QStringList{} << false << "30";
    QTest::newRow("a flag other than 1 is off: with a space")
        << crlf(settingsLines({}, " 1", "30")) << QStringList{} << false << "30";
    QTest::newRow("a flag other than 1 is off: 11")
        << crlf(settingsLines({}, "11", "30")) << QStringList{} << false << "30";
    // The period is passed back unchanged, whether it is a word or has spaces around it.
    QTest::newRow("the period is kept as text, no number")
        << crlf(settingsLines({"Praha"}, "1", "deset")) << QStringList{"Praha"} << true << "deset";
    QTest::newRow("the period is kept as text, with spaces")
        << crlf(settingsLines({"Praha"}, "1", " 20 ")) << QStringList{"Praha"} << true << " 20 ";
    // Only three lines are present: slot 0 gets Praha, and everything after them reads empty,
    // including the flag (off) and the period.
    QTest::newRow("fewer than 14 lines: the rest reads empty")
        << crlf({"praha01", "Praha", "brno02"}) << QStringList{"Praha"} << false << "";
    // An empty file still gives a value, unlike a missing file or a folder in its place.
    QTest::newRow("an empty file reads as all empty")
        << QByteArray() << QStringList{} << false << "";
    // mid(0, 13) keeps the first 13 lines, so "15" ends the file with no line end and must still
    // come back as the period.
    QTest::newRow("the last line without its line end")
        << crlf(settingsLines({"Praha"}, "1", "").mid(0, 13)) + "15" << QStringList{"Praha"} << true
        << "15";
    // This row and the next use LF alone and CR alone, so the reader must split lines on either,
    // not only on CR LF.
    QTest::newRow("LF line ends") << settingsLines({"Praha", "Brno"}, "1", "10").join('\n')
                                  << QStringList{"Praha", "Brno"} << true << "10";
    QTest::newRow("lone CR line ends") << settingsLines({"Praha", "Brno"}, "1", "10").join('\r')
                                       << QStringList{"Praha", "Brno"} << true << "10";
    // Two extra lines follow the period; they must not move or change the values already read.
    QTest::newRow("lines past the 14th are not read")
        << crlf(settingsLines({"Praha"}, "1", "10") << "1"
                                                    << "99")
        << QStringList{"Praha"} << true << "10";

    // The first account line is twice the reader's limit. Praha must still land in branch slot 0,
    // which shows the long line is consumed as one line and not split into several.
    QList<QByteArray> longAccount = settingsLines({"Praha"}, "1", "10");
    longAccount[0] = QByteArray(LineLimit * 2, 'a');
    QTest::newRow("an account line of 128 KiB is passed over")
        << crlf(longAccount) << QStringList{"Praha"} << true << "10";
    // Slot 0's branch line is ten bytes over the limit. It must come back as exactly LineLimit
    // characters, and Brno must still land in slot 1, so the ten extra bytes are dropped rather
    // than read as another line.
    QList<QByteArray> longBranch = settingsLines({"Praha", "Brno"}, "1", "10");
    longBranch[1] = QByteArray(LineLimit + 10, 'p');
    QTest::newRow("a branch line keeps its first 64 KiB")
        << crlf(longBranch) << QStringList{QString(LineLimit, QLatin1Char('p')), "Brno"} << true
        << "10";
}

void TestSettingsFile::read()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, branches);
    QFETCH(bool, update);
    QFETCH(QString, period);

    // Each row writes its bytes under the exact file name and reads them back through
    // readSettingsFile.
    writeBytes(Unit1::SettingsFileName, file);
    const std::optional<SettingsFile> settings = Unit1::readSettingsFile();
    QVERIFY(settings.has_value());
    QCOMPARE(settings->branches, slotsOf(branches));
    QCOMPARE(settings->accounts, Slots{}); // the installation's own accounts are shown instead
    QCOMPARE(settings->automaticUpdate, update);
    QCOMPARE(settings->period, period);
}

// With no file present the read gives nothing, and readBytes shows that the read did not create
// the file.
void TestSettingsFile::missingFileReadsAsNothing()
{
    QVERIFY(!Unit1::readSettingsFile().has_value());
    QCOMPARE(readBytes(Unit1::SettingsFileName), QByteArray("(none)"));
}

void TestSettingsFile::folderInPlaceOfTheFileReadsAsNothing()
{
    // A folder with the settings file's name must make the read give nothing, not an empty value.
    QVERIFY(QDir(pathOf(QString())).mkdir(Unit1::SettingsFileName));
    QVERIFY(!Unit1::readSettingsFile().has_value());
}

void TestSettingsFile::nameInAnotherCaseIsFound()
{
    // The file exists only under an upper-case name, so the read must match the name without
    // regard to case.
    writeBytes(QStringLiteral("ON_LINE_CONFIG.DDD"), crlf(settingsLines({"Praha"}, "1", "15")));
    const std::optional<SettingsFile> settings = Unit1::readSettingsFile();
    QVERIFY(settings.has_value());
    QCOMPARE(settings->branches[0], QStringLiteral("Praha"));
    QCOMPARE(settings->period, QStringLiteral("15"));
}

// --- writing ----------------------------------------------------------------------------

void TestSettingsFile::write_data()
{
    QTest::addColumn<QStringList>("accounts");
    QTest::addColumn<QStringList>("branches");
    QTest::addColumn<bool>("update");
    QTest::addColumn<QString>("period");
    // The exact bytes that writeSettingsFile must leave on disk for the other columns.
    QTest::addColumn<QByteArray>("file");

    // All six account slots are written, although reading never gives them back.
    const QStringList accounts{"praha01", "brno02", "plzen03", "centrala", "", ""};
    // The non-ASCII letter in Kolín must be written as its Windows-1250 byte, as the expected line
    // shows.
    QTest::newRow("update off, no period")
        << accounts << QStringList{"Praha", "", "", "", "Kolín", ""} << false << ""
        << crlf(settingsLines({"Praha", "", "", "", "Kol\xedn", ""}, "0", ""));
    QTest::newRow("update on with 20 minutes") << accounts << QStringList{"Praha"} << true << "20"
                                               << crlf(settingsLines({"Praha"}, "1", "20"));
    QTest::newRow("Windows-1250 letters")
        << accounts << QStringList{QStringLiteral("Plzeň - střed"),
                                   QStringLiteral("České Budějovice"),
                                   "",
                                   QStringLiteral("Ústí"),
                                   "",
                                   QStringLiteral("Šumperk")}
        << true << "30"
        << crlf(settingsLines({"Plze\xf2 - st\xf8"
                               "ed",
                               "\xc8"
                               "esk\xe9 Bud\xec"
                               "jovice",
                               "", "\xdast\xed", "", "\x8aumperk"},
                              "1", "30"));
    // The euro sign has a byte in this code page, so it is written as that byte and not replaced.
    QTest::newRow("the euro sign is in the code page")
        << accounts << QStringList{QStringLiteral("Praha €")} << false << "5"
        << crlf(settingsLines({"Praha \x80"}, "0", "5"));
    QTest::newRow("a character the code page lacks is written as ?")
        << accounts << QStringList{QStringLiteral("東京")} << false << "5"
        << crlf(settingsLines({"??"}, "0", "5"));
    QTest::newRow("the period is written as it stands")
        << accounts << QStringList{} << true << "deset" << crlf(settingsLines({}, "1", "deset"));
    // With everything empty, only the flag line has content: false is written as "0", never as an
    // empty line.
    QTest::newRow("all empty: 14 empty lines but the flag")
        << QStringList{} << QStringList{} << false << ""
        << crlf({"", "", "", "", "", "", "", "", "", "", "", "", "0", ""});
}

void TestSettingsFile::write()
{
    QFETCH(QStringList, accounts);
    QFETCH(QStringList, branches);
    QFETCH(bool, update);
    QFETCH(QString, period);
    QFETCH(QByteArray, file);

    // writeSettingsFile reports nothing, so the only check is a comparison of the whole file.
    Unit1::writeSettingsFile(settingsOf(accounts, branches, update, period));
    QCOMPARE(readBytes(Unit1::SettingsFileName), file);
}

void TestSettingsFile::writeReplacesTheOldFileWhole()
{
    // The old file is longer than the new one, with a thousand extra bytes after its 14 lines.
    // None of it may remain after the write.
    writeBytes(Unit1::SettingsFileName,
               crlf(settingsLines({"Stará", "x", "y", "z"}, "1", "60")) + QByteArray(1000, 'z'));
    // Only slot 0 is given an account and a branch; the other slots must come out as empty lines.
    Unit1::writeSettingsFile(settingsOf({"a"}, {"Nová"}, false, "5"));
    QCOMPARE(readBytes(Unit1::SettingsFileName),
             crlf({"a", "Nov\xe1", "", "", "", "", "", "", "", "", "", "", "0", "5"}));
}

void TestSettingsFile::writeOverAFolderInTheFilesPlaceIsSkipped()
{
    QVERIFY(QDir(pathOf(QString())).mkdir(Unit1::SettingsFileName));
    // A folder where the file should be makes the write do nothing, and it must not raise an
    // error.
    Unit1::writeSettingsFile(settingsOf({"a"}, {"Praha"}, true, "5")); // no error
    QVERIFY(QFileInfo(pathOf(Unit1::SettingsFileName)).isDir());
    // QDir::Hidden is included so that a leftover hidden file, such as a temporary file, would
    // also show up in the list.
    QCOMPARE(
        QDir(pathOf(QString())).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
        QStringList{Unit1::SettingsFileName}); // nothing left beside it
}

// --- both ways --------------------------------------------------------------------------

void TestSettingsFile::roundTrip_data()
{
    QTest::addColumn<QStringList>("branches");
    QTest::addColumn<bool>("update");
    QTest::addColumn<QString>("period");

    // Each row is written and then read back. Accounts are fixed in roundTrip because reading
    // drops them.
    QTest::newRow("sample installation") << QStringList{"Praha", "Brno", "Plzeň"} << true << "10";
    QTest::newRow("update off keeps the period") << QStringList{"Praha"} << false << "30";
    QTest::newRow("every slot named")
        << QStringList{"Jedna", "Dvě", "Tři", "Čtyři", "Pět", "Šest"} << true << "60";
    QTest::newRow("nothing named") << QStringList{} << false << "";
    // Every Czech letter in both cases must survive encoding to Windows-1250 and decoding back.
    QTest::newRow("every Czech letter")
        << QStringList{QStringLiteral("áčďéěíňóřšťúůýž"), QStringLiteral("ÁČĎÉĚÍŇÓŘŠŤÚŮÝŽ")} << true
        << "5";
}

void TestSettingsFile::roundTrip()
{
    QFETCH(QStringList, branches);
    QFETCH(bool, update);
    QFETCH(QString, period);

    const QStringList accounts{"praha01", "brno02", "plzen03", "centrala", "", ""};
    // The same six accounts as settingsLines, so the first write matches the layout that the read
    // rows use.
    Unit1::writeSettingsFile(settingsOf(accounts, branches, update, period));
    const std::optional<SettingsFile> settings = Unit1::readSettingsFile();
    QVERIFY(settings.has_value());
    QCOMPARE(settings->branches, slotsOf(branches));
    QCOMPARE(settings->automaticUpdate, update);
    QCOMPARE(settings->period, period);
    QCOMPARE(settings->accounts, Slots{}); // written, but never read back

    // Written again from what was read, with the same accounts, the file stays byte for byte.
    const QByteArray first = readBytes(Unit1::SettingsFileName);
    // The accounts are put back because reading leaves them empty; without this the second write
    // would have empty account lines and differ from the first.
    SettingsFile again = *settings;
    again.accounts = slotsOf(accounts);
    Unit1::writeSettingsFile(again);
    QCOMPARE(readBytes(Unit1::SettingsFileName), first);
}

// Runs with a QCoreApplication and no windows, because only files are read and written.
QTEST_GUILESS_MAIN(TestSettingsFile)
#include "tst_settingsfile.moc"
