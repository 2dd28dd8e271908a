// The user list from the installation's files, in a temporary program folder.

#include "app/userlist.h"
#include "app/viewerstate.h"
#include "toolkit/core/error.h"
#include "toolkit/core/paths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using Unit1::Slots;
// Slots must be a registered metatype before it can serve as a QTest data column in
// loadUserList_data.
Q_DECLARE_METATYPE(Unit1::Slots)

namespace {

// Writes a Windows-1250 file of the given lines, each ended by CR LF.
void writeLines(const QString &path, const QList<QByteArray> &lines)
{
    // Creates any missing parent folders, so one call can write deep paths such as
    // www_export/DATA/Setting inside the installation.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Every line ends with CR LF, the last one included. The bytes are written as given, so Czech
    // text must already be encoded by the caller.
    for (const QByteArray &line : lines)
        file.write(line + "\r\n");
}

} // namespace

class TestUserList : public QObject {
    Q_OBJECT

private slots:
    // LoadUserList changes the globals UserNames, BranchNames and LocalUser, and one test changes
    // the current folder. All of them are restored here so that nothing carries over into the next
    // row.
    void cleanup()
    {
        toolkit::setProgramFolderOverride(QString());
        QDir::setCurrent(m_startFolder);
        Unit1::resetProgramState();
    }
    // Saved once before any test runs, so cleanup can return to the starting folder.
    void initTestCase() { m_startFolder = QDir::currentPath(); }

    void baseFolder_data();
    void baseFolder();
    void loadUserList_data();
    void loadUserList();
    void folderNotEndingInPrgIsRelativeToTheCurrentFolder();

private:
    QString m_startFolder;
};

// The rows show BaseFolder's rules. A last folder whose name ends in prg, in any case, is cut off
// with the trailing slash optional. Any other last folder, such as BIN, gives an empty string. A
// name like xprg loses only its last three letters, leaving /inst/x.
void TestUserList::baseFolder_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("base");
    QTest::newRow("Prg") << "/inst/INST/Prg/"
                         << "/inst/INST/";
    QTest::newRow("PRG") << "/inst/INST/PRG/"
                         << "/inst/INST/";
    QTest::newRow("prg keeps the real case of the folder") << "/Inst/Dealer/prg/"
                                                           << "/Inst/Dealer/";
    QTest::newRow("BIN") << "/inst/INST/BIN/"
                         << "";
    QTest::newRow("a name ending in prg") << "/inst/xprg/"
                                          << "/inst/x";
    QTest::newRow("without the trailing slash") << "/inst/Prg"
                                                << "/inst/";
}

void TestUserList::baseFolder()
{
    QFETCH(QString, program);
    QFETCH(QString, base);
    QCOMPARE(Unit1::BaseFolder(program), base);
}

void TestUserList::loadUserList_data()
{
    // "program" puts the list in the program's folder, "data" in the installation's Data folder
    // and "both" in both places.
    QTest::addColumn<QString>("listAt"); // where Firmy_Prenos.txt lies, "" for none
    QTest::addColumn<QList<QByteArray>>("list");
    QTest::addColumn<QList<QByteArray>>("route");   // empty for no Route.ddd
    QTest::addColumn<QList<QByteArray>>("sysNast"); // empty for no Sys_nast.txt
    QTest::addColumn<Slots>("users");
    QTest::addColumn<QString>("localUser");

    // Route.ddd has three lines, and its third line becomes LocalUser; the row with a two-line
    // Route.ddd gives no LocalUser.
    const QList<QByteArray> route{"Lemvary", "Prenos", "centrala"};
    const QList<QByteArray> none;
    const QList<QByteArray> three{"praha01", "brno02", "plzen03"};
    // The three names fill slots 0 to 2, and LocalUser goes into the next free slot, 3.
    QTest::newRow("three names, then LocalUser")
        << "program" << three << route << none
        << Slots{"praha01", "brno02", "plzen03", "centrala", "", ""} << "centrala";
    QTest::newRow("the list in the data folder of the installation")
        << "data" << three << route << none
        << Slots{"praha01", "brno02", "plzen03", "centrala", "", ""} << "centrala";
    QTest::newRow("the program's folder wins over the data folder")
        << "both" << three << route << none
        << Slots{"praha01", "brno02", "plzen03", "centrala", "", ""} << "centrala";
    // An empty list leaves every slot free, so LocalUser lands in slot 0.
    QTest::newRow("an empty list file: LocalUser in slot 1")
        << "program" << none << route << none << Slots{"centrala", "", "", "", "", ""}
        << "centrala";
    QTest::newRow("an empty line gives an empty slot")
        << "program" << QList<QByteArray>{"praha01", "", "plzen03"} << route << none
        << Slots{"praha01", "", "plzen03", "centrala", "", ""} << "centrala";
    // When Sys_nast.txt is present, its second line replaces the name from Route.ddd. A
    // Sys_nast.txt of only one line leaves LocalUser empty.
    QTest::newRow("Sys_nast.txt replaces the name from Route.ddd")
        << "program" << three << route << QList<QByteArray>{"x", "ostrava"}
        << Slots{"praha01", "brno02", "plzen03", "ostrava", "", ""} << "ostrava";
    QTest::newRow("Sys_nast.txt of one line empties LocalUser")
        << "program" << three << route << QList<QByteArray>{"x"}
        << Slots{"praha01", "brno02", "plzen03", "", "", ""} << "";
    QTest::newRow("no Route.ddd") << "program" << three << none << none
                                  << Slots{"praha01", "brno02", "plzen03", "", "", ""} << "";
    QTest::newRow("Route.ddd of two lines")
        << "program" << three << QList<QByteArray>{"a", "b"} << none
        << Slots{"praha01", "brno02", "plzen03", "", "", ""} << "";
    // With no list file every slot stays empty, yet LocalUser is still read from Route.ddd.
    QTest::newRow("no list file: no user, LocalUser nowhere")
        << "" << none << route << none << Slots{} << "centrala";
    // Five names leave slot 5 for LocalUser. With six or more names, only the first six are kept
    // and LocalUser gets no slot, though it is still set.
    QTest::newRow("five names: LocalUser in the last slot")
        << "program" << QList<QByteArray>{"a", "b", "c", "d", "e"} << route << none
        << Slots{"a", "b", "c", "d", "e", "centrala"} << "centrala";
    QTest::newRow("six names: LocalUser does not fit")
        << "program" << QList<QByteArray>{"a", "b", "c", "d", "e", "f"} << route << none
        << Slots{"a", "b", "c", "d", "e", "f"} << "centrala";
    QTest::newRow("more than six names: the first six")
        << "program" << QList<QByteArray>{"a", "b", "c", "d", "e", "f", "g", "h"} << route << none
        << Slots{"a", "b", "c", "d", "e", "f"} << "centrala";
    // With neither Route.ddd nor Sys_nast.txt, LocalUser is empty and no slot is added after the
    // names.
    QTest::newRow("Czech letters") << "program"
                                   << QList<QByteArray>{"Plze\xf2", "\xc8"
                                                                    "esk\xe1"}
                                   << none << none << Slots{"Plzeň", "Česká", "", "", "", ""} << "";
}

void TestUserList::loadUserList()
{
    QFETCH(QString, listAt);
    QFETCH(QList<QByteArray>, list);
    QFETCH(QList<QByteArray>, route);
    QFETCH(QList<QByteArray>, sysNast);
    QFETCH(Slots, users);
    QFETCH(QString, localUser);

    QTemporaryDir dir;
    // The installation as it came from Windows: the case of the names does not match.
    const QString inst = dir.path() + QStringLiteral("/INST/");
    const QString program = inst + QStringLiteral("prg/");
    QDir().mkpath(program);
    toolkit::setProgramFolderOverride(program);
    // An empty row list means the file is not written at all, so "no Route.ddd" is never the same
    // as an empty Route.ddd.
    if (!route.isEmpty())
        writeLines(program + QStringLiteral("ROUTE.DDD"), route);
    if (!sysNast.isEmpty())
        writeLines(inst + QStringLiteral("www_export/DATA/Setting/sys_nast.txt"), sysNast);
    if (listAt == QLatin1String("program") || listAt == QLatin1String("both"))
        writeLines(program + QStringLiteral("Firmy_Prenos.txt"), list);
    // In "both", the Data folder's list holds only "other", so getting the expected names shows
    // that the program folder's list was read.
    if (listAt == QLatin1String("data") || listAt == QLatin1String("both"))
        writeLines(inst + QStringLiteral("Data/FIRMY_PRENOS.TXT"),
                   listAt == QLatin1String("both") ? QList<QByteArray>{"other"} : list);

    // The globals are first filled with markers, so the checks show that LoadUserList replaces
    // UserNames whole and empties BranchNames.
    Unit1::BranchNames = {"x", "x", "x", "x", "x", "x"};
    Unit1::UserNames = {"old", "old", "old", "old", "old", "old"};
    Unit1::LoadUserList();

    QCOMPARE(Unit1::UserNames, users);
    QCOMPARE(Unit1::LocalUser, localUser);
    QCOMPARE(Unit1::BranchNames, Slots{});
}

// BIN does not end in prg, so Data and WWW_Export are looked up from the current folder, which is
// set to cwd just before the load.
void TestUserList::folderNotEndingInPrgIsRelativeToTheCurrentFolder()
{
    QTemporaryDir dir;
    const QString program = dir.path() + QStringLiteral("/inst/BIN/");
    QDir().mkpath(program);
    toolkit::setProgramFolderOverride(program);
    writeLines(dir.path() + QStringLiteral("/cwd/Data/Firmy_Prenos.txt"), {"relativni"});
    writeLines(dir.path() + QStringLiteral("/cwd/WWW_Export/Data/Setting/Sys_nast.txt"),
               {"x", "mistni"});
    QVERIFY(QDir::setCurrent(dir.path() + QStringLiteral("/cwd")));

    Unit1::LoadUserList();
    // The extra parentheses keep the commas in the braces from splitting QCOMPARE's arguments. The
    // one listed name takes slot 0, and mistni, the second line of Sys_nast.txt, takes slot 1.
    QCOMPARE(Unit1::UserNames, (Slots{"relativni", "mistni", "", "", "", ""}));
}

QTEST_APPLESS_MAIN(TestUserList)
#include "tst_userlist.moc"
