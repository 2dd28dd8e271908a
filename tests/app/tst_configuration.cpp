// What a site sets without a build: the offer host and the installation's folder, from the
// command line, the user's configuration file, the system's and the build, in that order,
// and every kind of bad value refused with a Czech message that names where it came from.

#include "app/configuration.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using Unit1::CommandLine;
using Unit1::Configuration;

namespace {

// The build's host. It wins whenever no option and neither file sets one, as the first
// whichValueWins row and installationFolders check.
const QString BuiltIn = QStringLiteral("nabidka.example.cz");

} // namespace

// Each test function and data row starts from a fresh temporary folder made in init; the user and
// system configuration roots and the installation folders all lie inside it.
class TestConfiguration : public QObject {
    Q_OBJECT

private slots:
    void init();

    void commandLine_data();
    void commandLine();
    void whichValueWins_data();
    void whichValueWins();
    void badHosts_data();
    void badHosts();
    void badValuesAreRefusedNamingTheirPlace_data();
    void badValuesAreRefusedNamingTheirPlace();
    void installationFolders_data();
    void installationFolders();
    void helpIsCzech();

private:
    void writeConfig(const QString &folder, const QByteArray &text);
    QString folder(const QString &relative) const { return m_dir->filePath(relative); }
    Configuration resolve(const QStringList &arguments);

    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestConfiguration::init()
{
    // Replacing the pointer destroys the previous QTemporaryDir, which removes its folder and
    // whatever the last row wrote there.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // Two installations: one with its list in Data/, one with the list beside its program.
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("inst/Data")));
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("flat")));
    // The third folder, empty, has no account list at all; the row "installation folder without
    // accounts" points at it.
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("empty")));
    for (const char *list : {"inst/Data/Firmy_Prenos.txt", "flat/firmy_prenos.TXT"}) {
        QFile file(folder(QLatin1String(list)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("praha01\r\n");
    }
}

// Writes offer-viewer/offer-viewer.conf under one of the two roots, "user" or "system", that
// resolve passes as the configuration folders.
void TestConfiguration::writeConfig(const QString &where, const QByteArray &text)
{
    // mkpath makes the root and its offer-viewer folder in one step, and it also succeeds when
    // they already exist.
    QVERIFY(QDir(folder(where)).mkpath(QStringLiteral("offer-viewer")));
    QFile file(folder(where) + QStringLiteral("/offer-viewer/offer-viewer.conf"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The bytes go in unchanged, so blank lines, CRLF ends and comments reach the parser as each
    // row gives them.
    file.write(text);
}

Configuration TestConfiguration::resolve(const QStringList &arguments)
{
    // The program's name goes first, as a running program's argument list starts with it, so the
    // real arguments begin at the second element.
    const CommandLine options =
        Unit1::parseCommandLine(QStringList{QStringLiteral("offer-viewer")} + arguments);
    // On failure QVERIFY2 leaves its function with a plain return, which cannot compile in one
    // returning Configuration; the lambda gives it a void function to leave.
    [&] { QVERIFY2(options.error.isEmpty(), qPrintable(options.error)); }();
    // The user's root is listed before the system's; whichValueWins expects the user's file to
    // beat the system's.
    return Unit1::resolveConfiguration(
        options, {folder(QStringLiteral("user")), folder(QStringLiteral("system"))}, BuiltIn);
}

void TestConfiguration::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("installation");
    QTest::addColumn<QString>("error");

    // Empty strings stand for an option that is not set and for no error.
    QTest::newRow("nothing") << QStringList() << ""
                             << ""
                             << "";
    QTest::newRow("host as two arguments") << QStringList{"--offer-host", "a.cz"} << "a.cz"
                                           << ""
                                           << "";
    QTest::newRow("host after =, as the display tests give it")
        << QStringList{"--offer-host=127.0.0.1:8765"} << "127.0.0.1:8765"
        << ""
        << "";
    QTest::newRow("installation") << QStringList{"--installation", "/srv/inst"} << ""
                                  << "/srv/inst"
                                  << "";
    // The message names only the part before the equals sign, "--offerhost", not the whole
    // argument.
    QTest::newRow("unknown option")
        << QStringList{"--offerhost=a.cz"} << ""
        << ""
        << "Neznámá volba „--offerhost“. Volby vypíše „offer-viewer --help“.";
    QTest::newRow("option without its value")
        << QStringList{"--offer-host"} << ""
        << ""
        << "Volba „--offer-host“ potřebuje hodnotu. Volby vypíše „offer-viewer --help“.";
    // A bare value that follows no option is refused rather than taken as a host.
    QTest::newRow("an argument the program does not take")
        << QStringList{"a.cz"} << ""
        << ""
        << "Program nebere argument „a.cz“. Volby vypíše „offer-viewer --help“.";
}

void TestConfiguration::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, host);
    QFETCH(QString, installation);
    QFETCH(QString, error);
    const CommandLine line =
        Unit1::parseCommandLine(QStringList{QStringLiteral("offer-viewer")} + arguments);
    // In the error rows, host and installation stay empty, so nothing from a refused line is kept.
    QCOMPARE(line.error, error);
    QCOMPARE(line.offerHost, host);
    QCOMPARE(line.installation, installation);
}

// Options beat the user's file, which beats the system's, which beats the build.
void TestConfiguration::whichValueWins_data()
{
    QTest::addColumn<QByteArray>("system");
    QTest::addColumn<QByteArray>("user");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("host");

    QTest::newRow("nothing set: the build's")
        << QByteArray() << QByteArray() << QStringList() << BuiltIn;
    QTest::newRow("system file") << QByteArray("offer-host = sys.cz\n") << QByteArray()
                                 << QStringList() << "sys.cz";
    QTest::newRow("user file over system file")
        << QByteArray("offer-host = sys.cz\n") << QByteArray("offer-host=user.cz\n")
        << QStringList() << "user.cz";
    QTest::newRow("option over both")
        << QByteArray("offer-host = sys.cz\n") << QByteArray("offer-host=user.cz\n")
        << QStringList{"--offer-host", "opt.cz:8080"} << "opt.cz:8080";
    QTest::newRow("option over the system file alone")
        << QByteArray("offer-host = sys.cz\n") << QByteArray() << QStringList{"--offer-host=o.cz"}
        << "o.cz";
    // A comment line, a section header and a key with no value are all accepted without error, and
    // none of them sets the host.
    QTest::newRow("a user file without the key leaves the system's")
        << QByteArray("offer-host = sys.cz\n")
        << QByteArray("# nothing but a comment\n[General]\ninstallation =\n") << QStringList()
        << "sys.cz";
    QTest::newRow("an empty value sets nothing")
        << QByteArray("offer-host = sys.cz\n") << QByteArray("offer-host =\n") << QStringList()
        << "sys.cz";
    // CRLF line ends are read too, and a key given twice takes its later value.
    QTest::newRow("the last line of a key counts")
        << QByteArray() << QByteArray("offer-host = a.cz\r\noffer-host = b.cz\r\n") << QStringList()
        << "b.cz";
}

void TestConfiguration::whichValueWins()
{
    QFETCH(QByteArray, system);
    QFETCH(QByteArray, user);
    QFETCH(QStringList, arguments);
    QFETCH(QString, host);
    // A null array means no file is written, so that root has no configuration at all; this
    // differs from a file that exists but sets nothing.
    if (!system.isNull())
        writeConfig(QStringLiteral("system"), system);
    if (!user.isNull())
        writeConfig(QStringLiteral("user"), user);
    const Configuration configuration = resolve(arguments);
    // No row here may produce an error, not even those with comments or empty values.
    QCOMPARE(configuration.errors, QStringList());
    QCOMPARE(configuration.offerHost, host);
    QCOMPARE(configuration.installationFolder, QString());
}

void TestConfiguration::badHosts_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("problem"); // empty: the host is good

    QTest::newRow("name") << "nabidka.example.cz"
                          << "";
    QTest::newRow("name and port") << "nabidka.example.cz:8080"
                                   << "";
    QTest::newRow("IPv4 and port") << "127.0.0.1:65535"
                                   << "";
    // The IPv6 address is bracketed so that its port can be told apart from the address's own
    // colons.
    QTest::newRow("IPv6 and port") << "[::1]:8765"
                                   << "";
    QTest::newRow("scheme") << "http://nabidka.cz"
                            << "obsahuje schéma (například „http://“); zadává se jen jméno "
                               "serveru";
    QTest::newRow("path") << "nabidka.cz/offers"
                          << "obsahuje cestu; zadává se jen jméno serveru, případně s portem";
    // Even a lone trailing slash counts as a path.
    QTest::newRow("trailing slash")
        << "nabidka.cz/"
        << "obsahuje cestu; zadává se jen jméno serveru, případně s portem";
    QTest::newRow("space") << "nabidka .cz"
                           << "obsahuje mezeru";
    QTest::newRow("port 0") << "nabidka.cz:0"
                            << "má port „0“ mimo rozsah 1 až 65535";
    QTest::newRow("port 65536") << "nabidka.cz:65536"
                                << "má port „65536“ mimo rozsah 1 až 65535";
    // A port that is not a number gets the same out-of-range message, quoting the text as it was
    // given.
    QTest::newRow("port that is no number") << "nabidka.cz:http"
                                            << "má port „http“ mimo rozsah 1 až 65535";
    QTest::newRow("colon without a port") << "nabidka.cz:"
                                          << "má port „“ mimo rozsah 1 až 65535";
    QTest::newRow("user part") << "jan@nabidka.cz"
                               << "není platné jméno ani adresa serveru";
    QTest::newRow("empty") << ""
                           << "je prázdný";
}

void TestConfiguration::badHosts()
{
    QFETCH(QString, host);
    QFETCH(QString, problem);
    // offerHostProblem returns only the reason, with no value, no source and no final period. In
    // badValuesAreRefusedNamingTheirPlace the same reason follows the quoted value and its source
    // and ends with a period.
    QCOMPARE(Unit1::offerHostProblem(host), problem);
}

// The message names the value and where it came from; the bad value is never used.
void TestConfiguration::badValuesAreRefusedNamingTheirPlace_data()
{
    QTest::addColumn<QByteArray>("system");
    QTest::addColumn<QByteArray>("user");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message"); // %SYSTEM and %USER stand for the files' paths

    QTest::newRow("option")
        << QByteArray() << QByteArray() << QStringList{"--offer-host", "http://a.cz"}
        << "Server nabídky „http://a.cz“ (volba --offer-host) obsahuje schéma (například "
           "„http://“); zadává se jen jméno serveru.";
    QTest::newRow("empty option") << QByteArray() << QByteArray() << QStringList{"--offer-host="}
                                  << "Server nabídky „“ (volba --offer-host) je prázdný.";
    QTest::newRow("system file")
        << QByteArray("\n\noffer-host = a.cz:99999\n") << QByteArray() << QStringList()
        << "Server nabídky „a.cz:99999“ (soubor %SYSTEM, řádek 3) má port „99999“ mimo rozsah "
           "1 až 65535.";
    // The system's value is good, yet the user's bad one is still reported, since the user's file
    // is read over it.
    QTest::newRow("user file over a good system file")
        << QByteArray("offer-host = a.cz\n") << QByteArray("offer-host = a.cz/x\n") << QStringList()
        << "Server nabídky „a.cz/x“ (soubor %USER, řádek 1) obsahuje cestu; zadává se jen "
           "jméno serveru, případně s portem.";
    // A folder that does not exist is reported as such, not as a folder without an account list.
    QTest::newRow("missing installation folder")
        << QByteArray() << QByteArray() << QStringList{"--installation", "/nonexistent/inst"}
        << "Složka instalace „/nonexistent/inst“ (volba --installation): složka neexistuje.";
    // The relative value counts from the configuration file's folder, system/offer-viewer, so
    // ../../empty reaches the test's empty folder; the message quotes the value as written.
    QTest::newRow("installation folder without accounts")
        << QByteArray("installation = ../../empty\n") << QByteArray() << QStringList()
        << "Složka instalace „../../empty“ (soubor %SYSTEM, řádek 1): ve složce není seznam účtů "
           "Firmy_Prenos.txt (ani v její podsložce Data).";
    // A key spelled without its hyphen is not read as offer-host; the message quotes the whole
    // line and names the two keys the file knows.
    QTest::newRow("unknown key")
        << QByteArray() << QByteArray("offerhost = a.cz\n") << QStringList()
        << "Řádek „offerhost = a.cz“ (soubor %USER, řádek 1) nelze přečíst: soubor zná jen "
           "„offer-host = SERVER“ a „installation = SLOŽKA“.";
}

void TestConfiguration::badValuesAreRefusedNamingTheirPlace()
{
    QFETCH(QByteArray, system);
    QFETCH(QByteArray, user);
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    if (!system.isNull())
        writeConfig(QStringLiteral("system"), system);
    if (!user.isNull())
        writeConfig(QStringLiteral("user"), user);
    // The file paths lie in the temporary folder, which is known only at run time, so the
    // placeholders are filled in here.
    message.replace(QStringLiteral("%SYSTEM"),
                    folder(QStringLiteral("system/offer-viewer/offer-viewer.conf")));
    message.replace(QStringLiteral("%USER"),
                    folder(QStringLiteral("user/offer-viewer/offer-viewer.conf")));
    const Configuration configuration = resolve(arguments);
    // Exactly one message per row: one bad value yields one error and no others.
    QCOMPARE(configuration.errors, QStringList{message});
    // The bad value is never used: any host that comes through must pass the same check.
    QVERIFY(configuration.offerHost.isEmpty() ||
            Unit1::offerHostProblem(configuration.offerHost).isEmpty());
    QVERIFY(configuration.installationFolder.isEmpty());
}

// The installation's folder: its base folder (with Data/), a folder with the list itself;
// a relative folder counts from the file's folder or, on the command line, the current one.
void TestConfiguration::installationFolders_data()
{
    QTest::addColumn<QByteArray>("system");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("expected"); // relative to the test's folder

    // The expected folder ends with a slash whether or not the given one does, as this row and the
    // next show.
    QTest::newRow("base folder with Data")
        << QByteArray() << QStringList{"--installation", "%DIR/inst"} << "inst/";
    // The list beside this folder is named firmy_prenos.TXT and is still found.
    QTest::newRow("the list beside, in any case")
        << QByteArray() << QStringList{"--installation=%DIR/flat/"} << "flat/";
    // From system/offer-viewer, ../../flat reaches the test's flat folder, as in the
    // missing-accounts row.
    QTest::newRow("relative in the system file")
        << QByteArray("installation = ../../flat\n") << QStringList() << "flat/";
    QTest::newRow("option over the file") << QByteArray("installation = ../../flat\n")
                                          << QStringList{"--installation", "%DIR/inst"} << "inst/";
}

void TestConfiguration::installationFolders()
{
    QFETCH(QByteArray, system);
    QFETCH(QStringList, arguments);
    QFETCH(QString, expected);
    if (!system.isNull())
        writeConfig(QStringLiteral("system"), system);
    // %DIR stands for the temporary folder, which is known only at run time.
    arguments.replaceInStrings(QStringLiteral("%DIR"), m_dir->path());
    const Configuration configuration = resolve(arguments);
    QCOMPARE(configuration.errors, QStringList());
    QCOMPARE(configuration.installationFolder, folder(expected));
    // No host is set anywhere in these rows, so the build's host applies.
    QCOMPARE(configuration.offerHost, BuiltIn);
}

void TestConfiguration::helpIsCzech()
{
    const CommandLine line =
        Unit1::parseCommandLine({QStringLiteral("offer-viewer"), QStringLiteral("--help")});
    // --help is reported as a flag, and the text comes separately from commandLineHelp.
    QVERIFY(line.help);
    const QString help = Unit1::commandLineHelp();
    // Only a few fixed pieces are checked: the usage line, both options with their Czech
    // placeholders, --version and the system configuration folder /etc/xdg.
    for (const char *part : {"Použití: offer-viewer", "--offer-host SERVER",
                             "--installation SLOŽKA", "--version", "/etc/xdg"})
        QVERIFY2(help.contains(QString::fromUtf8(part)), part);
}

// Parsing options and reading files need no GUI, so a plain core application runs the test.
QTEST_GUILESS_MAIN(TestConfiguration)
#include "tst_configuration.moc"
