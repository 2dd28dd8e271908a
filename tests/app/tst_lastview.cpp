// The last view On_Line_Aktual.ddd read and written as one value, without windows, in a
// temporary folder standing for the program's folder in an installation (its PRG folder).

#include "app/lastview.h"
#include "app/storedfiles.h"
#include "app/viewerstate.h"
#include "installation.h"
#include "storedlines.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTest>

#include <memory>

using Unit1::LastView;

namespace {

// "všechny pobočky" in Windows-1250, as the program writes the all-branches view.
const QByteArray AllBranches1250("v\x9a"
                                 "echny pobo\xe8ky");

} // namespace

// Each case runs against its own temporary installation, reading and writing the last-view file
// through Unit1's free functions only, with no window made.
class TestLastView : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    // Runs before every case, so no case sees a file that another case wrote.
    void init();
    // Drops this case's installation; the next init makes a new one.
    void cleanup();

    // Each row gives the raw bytes of the file and the account and branch that the read must give
    // back.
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
    // Every path here sits under "Prg/", the program folder named in init; an empty name gives the
    // folder itself, which is how the folder tests reach it.
    QString pathOf(const QString &name) const { return m_installation->path("Prg/" + name); }
    // QVERIFY needs a void function. On failure it records the failure and returns from this
    // helper only, so the calling case goes on.
    void writeBytes(const QString &name, const QByteArray &bytes)
    {
        QVERIFY(m_installation->write("Prg/" + name, bytes));
    }
    // A file that is not there reads as the text "(none)", as missingFileReadsAsNothing relies on.
    QByteArray readBytes(const QString &name) const { return m_installation->read("Prg/" + name); }

    // Rebuilt in each init and released in each cleanup, so it holds nothing between cases.
    std::unique_ptr<testsupport::TemporaryInstallation> m_installation;
};

void TestLastView::initTestCase()
{
    // Nothing that the tests do may reach the user's own folders.
    QStandardPaths::setTestModeEnabled(true);
}

void TestLastView::init()
{
    // The folder for the program is named "Prg", no host is given, and the time is the one the
    // program's clock is fixed at.
    m_installation = std::make_unique<testsupport::TemporaryInstallation>(
        QStringLiteral("Prg"), QString(), QDateTime(QDate(2026, 12, 17), QTime(10, 0)));
    // A case that cannot set up its folder stops here, before any file is touched.
    QVERIFY(m_installation->isValid());
}

void TestLastView::cleanup()
{
    m_installation.reset();
}

// --- reading ----------------------------------------------------------------------------

void TestLastView::read_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("branch");

    QTest::newRow("an account and its branch") << crlf({"brno02", "Brno"}) << "brno02"
                                               << "Brno";
    // The all-branches text is stored in the code page, not in UTF-8. The read must turn those
    // bytes back into Unit1::AllBranchesText exactly, or the view would not be recognised as all
    // branches.
    QTest::newRow("all branches, in Windows-1250")
        << crlf({AllBranches1250, "Plze\xf2"}) << Unit1::AllBranchesText << QStringLiteral("Plzeň");
    // A file that is there but empty still gives a value, with both fields empty. Only a missing
    // file gives no value.
    QTest::newRow("two empty lines") << crlf({"", ""}) << ""
                                     << "";
    QTest::newRow("an empty file reads as empty") << QByteArray() << ""
                                                  << "";
    // A single line reads as the account, and the branch is simply empty rather than a failure.
    QTest::newRow("one line: the branch reads empty") << crlf({"praha01"}) << "praha01"
                                                      << "";
    // All three kinds of line end, and a last line without any, are taken as line ends.
    QTest::newRow("the last line without its line end")
        << QByteArray("praha01\r\nPraha") << "praha01"
        << "Praha";
    QTest::newRow("LF line ends") << QByteArray("praha01\nPraha\n") << "praha01"
                                  << "Praha";
    QTest::newRow("lone CR line ends") << QByteArray("praha01\rPraha\r") << "praha01"
                                       << "Praha";
    // Only the first two lines count, whatever follows them.
    QTest::newRow("lines past the 2nd are not read")
        << crlf({"praha01", "Praha", "brno02", "Brno"}) << "praha01"
        << "Praha";

    // Each line keeps only its first characters; the rest of it is skipped, so that the next
    // line is still read as it stands.
    QTest::newRow("line 1 is cut to 30 characters")
        << crlf({"abcdefghijklmnopqrstuvwxyz0123456789", "Praha"})
        << "abcdefghijklmnopqrstuvwxyz0123"
        << "Praha";
    // Thirty non-ASCII bytes give thirty letters, so the limit of 30 is met exactly and nothing is
    // cut.
    QTest::newRow("line 1 of 30 Czech letters is kept whole")
        << crlf({QByteArray(30, '\xe8'), "Praha"}) << QString(30, QChar(u'č')) << "Praha";
    QTest::newRow("line 1 of 128 KiB keeps 30 characters")
        << crlf({QByteArray(128 * 1024, 'a'), "Praha"}) << QString(30, QLatin1Char('a')) << "Praha";
    QTest::newRow("line 2 of 50 characters is kept whole")
        << crlf({"plzen03", QByteArray(50, 'x')}) << "plzen03" << QString(50, QLatin1Char('x'));
    QTest::newRow("line 2 of 51 characters is cut to 50")
        << crlf({"plzen03", QByteArray(51, 'x')}) << "plzen03" << QString(50, QLatin1Char('x'));
    QTest::newRow("line 2 of 128 KiB keeps 50 characters")
        << crlf({"plzen03", QByteArray(128 * 1024, 'y')}) << "plzen03"
        << QString(50, QLatin1Char('y'));
}

// Writes the row's bytes as the file, reads them through readLastView and checks both fields
// against the row.
void TestLastView::read()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, account);
    QFETCH(QString, branch);

    writeBytes(Unit1::LastViewFileName, file);
    // Every row here has a file, so each read must give a value.
    const std::optional<LastView> view = Unit1::readLastView();
    QVERIFY(view.has_value());
    QCOMPARE(view->account, account);
    QCOMPARE(view->branch, branch);
    QCOMPARE(readBytes(Unit1::LastViewFileName), file); // reading changes nothing
}

// With no file in the folder, there is no value. The file is still absent afterwards, so reading
// does not create it.
void TestLastView::missingFileReadsAsNothing()
{
    QVERIFY(!Unit1::readLastView().has_value());
    QCOMPARE(readBytes(Unit1::LastViewFileName), QByteArray("(none)"));
}

// A folder bearing the file's name reads like a missing file: no value and no exception.
void TestLastView::folderInPlaceOfTheFileReadsAsNothing()
{
    // pathOf with an empty name is the Prg folder, so this makes a folder named like the file
    // inside it.
    QVERIFY(QDir(pathOf(QString())).mkdir(Unit1::LastViewFileName));
    QVERIFY(!Unit1::readLastView().has_value());
}

// The file is stored under an upper-case name. The case passes only if readLastView finds it
// whatever case its name is in, which matters on file systems that tell the cases apart.
void TestLastView::nameInAnotherCaseIsFound()
{
    writeBytes(QStringLiteral("ON_LINE_AKTUAL.DDD"), crlf({"brno02", "Brno"}));
    const std::optional<LastView> view = Unit1::readLastView();
    QVERIFY(view.has_value());
    QCOMPARE(view->account, QStringLiteral("brno02"));
    QCOMPARE(view->branch, QStringLiteral("Brno"));
}

// --- writing ----------------------------------------------------------------------------

void TestLastView::write_data()
{
    // Each row gives what is shown, as account and branch, and the exact bytes the file must then
    // hold.
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("branch");
    QTest::addColumn<QByteArray>("file");

    QTest::newRow("an account and its branch") << "brno02"
                                               << "Brno" << crlf({"brno02", "Brno"});
    // Empty fields still write two CRLF line ends, which read back as two empty lines.
    QTest::newRow("nothing shown: two empty lines") << ""
                                                    << "" << crlf({"", ""});
    // Both lines are encoded in the code page, with the all-branches text written as the program
    // stores it.
    QTest::newRow("all branches, in Windows-1250")
        << Unit1::AllBranchesText << QStringLiteral("České Budějovice")
        << crlf({AllBranches1250, "\xc8"
                                  "esk\xe9 Bud\xec"
                                  "jovice"});
    QTest::newRow("a character the code page lacks is written as ?")
        << "praha01" << QStringLiteral("東京") << crlf({"praha01", "??"});
    // The limits hold for reading only: what is shown is written as it stands.
    QTest::newRow("lines longer than what is read are written whole")
        << QString(40, QLatin1Char('a')) << QString(60, QLatin1Char('b'))
        << crlf({QByteArray(40, 'a'), QByteArray(60, 'b')});
}

// Writes through writeLastView and compares the whole file with the row's bytes.
void TestLastView::write()
{
    QFETCH(QString, account);
    QFETCH(QString, branch);
    QFETCH(QByteArray, file);

    // The braces build a LastView with the account first and the branch second.
    Unit1::writeLastView({account, branch});
    QCOMPARE(readBytes(Unit1::LastViewFileName), file);
}

// The old file is longer than the new one, with three lines and 1000 extra bytes. The exact
// comparison fails if any of its tail is left behind the two new lines.
void TestLastView::writeReplacesTheOldFileWhole()
{
    writeBytes(Unit1::LastViewFileName, crlf({"old", "old", "old"}) + QByteArray(1000, 'z'));
    Unit1::writeLastView({QStringLiteral("praha01"), QString()});
    // An empty branch still gets its own CRLF.
    QCOMPARE(readBytes(Unit1::LastViewFileName), QByteArray("praha01\r\n\r\n"));
}

// With a folder where the file should be, the write gives up without throwing and leaves the
// folder as it is.
void TestLastView::writeOverAFolderInTheFilesPlaceIsSkipped()
{
    QVERIFY(QDir(pathOf(QString())).mkdir(Unit1::LastViewFileName));
    Unit1::writeLastView({QStringLiteral("brno02"), QStringLiteral("Brno")}); // no error
    // The folder is neither removed nor replaced by a file.
    QVERIFY(QFileInfo(pathOf(Unit1::LastViewFileName)).isDir());
    // Hidden entries are listed too, so a temporary file left beside the folder would show up
    // here.
    QCOMPARE(
        QDir(pathOf(QString())).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
        QStringList{Unit1::LastViewFileName}); // nothing left beside it
}

// --- both ways --------------------------------------------------------------------------

void TestLastView::roundTrip_data()
{
    // Each row is written, then read back, and must come back unchanged.
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("branch");

    QTest::newRow("an account and its branch") << "brno02"
                                               << "Brno";
    QTest::newRow("all branches") << Unit1::AllBranchesText << QStringLiteral("Plzeň - střed");
    QTest::newRow("nothing shown") << ""
                                   << "";
    // Every Czech letter, small and capital, must survive being encoded into the code page and
    // decoded again.
    QTest::newRow("every Czech letter")
        << QStringLiteral("áčďéěíňóřšťúůýž") << QStringLiteral("ÁČĎÉĚÍŇÓŘŠŤÚŮÝŽ");
    // Both lines are exactly as long as the read limits, so the read cuts nothing and the value
    // comes back whole.
    QTest::newRow("both lines at their limits")
        << QString(Unit1::CurrentUserLength, QLatin1Char('a'))
        << QString(Unit1::LastViewBranchLength, QLatin1Char('b'));
}

// The first half checks that writing and then reading gives back the same value. The second half
// checks that writing the read value again gives the same bytes.
void TestLastView::roundTrip()
{
    QFETCH(QString, account);
    QFETCH(QString, branch);

    Unit1::writeLastView({account, branch});
    const std::optional<LastView> view = Unit1::readLastView();
    QVERIFY(view.has_value());
    QCOMPARE(view->account, account);
    QCOMPARE(view->branch, branch);

    // Written again from what was read, the file stays byte for byte.
    const QByteArray first = readBytes(Unit1::LastViewFileName);
    // The value that was read is written straight back, with no change made in between.
    Unit1::writeLastView(*view);
    QCOMPARE(readBytes(Unit1::LastViewFileName), first);
}

// Runs without a widget application, since these cases make no window.
QTEST_GUILESS_MAIN(TestLastView)
#include "tst_lastview.moc"
