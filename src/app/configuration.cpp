/*
 * Works out the offer host and the installation folder from three sources in order of precedence.
 * parseCommandLine turns the arguments into a CommandLine. resolveConfiguration reads the
 * configuration file in each given folder with readConfigFile. It then lets chooseValue pick, for
 * each key, the command line's value or else the first file's, and checks the winner with
 * offerHostProblem or installationProblem. Each message is collected in Czech and names the
 * option, or the file and line, the value came from. A refused value leaves its setting empty
 * instead of falling back to a lower source.
 */
#include "configuration.h"

#include "userlist.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace Unit1 {

namespace {

const QString OfferHostKey = QStringLiteral("offer-host");
const QString InstallationKey = QStringLiteral("installation");
const QString FileName = QStringLiteral("offer-viewer/offer-viewer.conf");

// One setting and where it came from, for the messages.
struct Value {
    QString text;
    QString origin;     // "volba --offer-host", "soubor /etc/xdg/…, řádek 2"
    QString relativeTo; // the folder a relative installation folder counts from
    // True only when a value was given: an option given with empty text is still set, so it is
    // refused later instead of passed over.
    bool set = false;
};

// What one configuration file gave: its keys in file order, repeats included, and a message for
// each line it could not read.
struct ConfigFile {
    QString path;
    QList<std::pair<QString, Value>> values;
    QStringList errors;
};

// A file that is missing or cannot be opened gives an empty result and no message, so an absent
// configuration file is not an error.
ConfigFile readConfigFile(const QString &path)
{
    ConfigFile result;
    result.path = path;
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return result;
    // Lines are split on line feeds and trimmed, which also drops the carriage return that ends a
    // line with Windows line ends.
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines.at(i).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')) ||
            line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('[')))
            continue;
        // Line numbers count from 1 and include the skipped comment and empty lines, so they match
        // what an editor shows.
        const QString origin = QStringLiteral("soubor %1, řádek %2").arg(path).arg(i + 1);
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // With no "=", left(-1) returns the whole line, so the key test below fails too and the
        // line is reported once.
        const QString key = line.left(equals).trimmed();
        if (equals < 0 || (key != OfferHostKey && key != InstallationKey)) {
            result.errors << QStringLiteral("Řádek „%1“ (%2) nelze přečíst: soubor zná jen "
                                            "„offer-host = SERVER“ a „installation = SLOŽKA“.")
                                 .arg(line, origin);
            continue;
        }
        Value value;
        value.text = line.mid(equals + 1).trimmed();
        value.origin = origin;
        value.relativeTo = QFileInfo(path).absolutePath();
        // An empty value such as "installation =" is kept out of the list, so it neither sets the
        // key nor hides the same key in a later file.
        value.set = !value.text.isEmpty();
        if (value.set)
            result.values.append({key, value});
    }
    return result;
}

// The value that wins: the command line's, else the first file's that sets it.
Value chooseValue(const Value &option, const QList<ConfigFile> &files, const QString &key)
{
    if (option.set)
        return option;
    for (const ConfigFile &file : files) {
        // A key written twice in one file: its last line counts.
        Value found;
        // The whole list is scanned and the last match kept: a file with "offer-host = a" and then
        // "offer-host = b" gives b.
        for (const auto &[name, value] : file.values) {
            if (name == key)
                found = value;
        }
        if (found.set)
            return found;
    }
    return {};
}

QString installationProblem(const QString &folder)
{
    // The folder must exist before its account list is looked for; the two messages tell which of
    // these failed.
    if (!QFileInfo(folder).isDir())
        return QStringLiteral("složka neexistuje");
    if (AccountsFileOf(folder).isEmpty())
        return QStringLiteral("ve složce není seznam účtů Firmy_Prenos.txt (ani v její "
                              "podsložce Data)");
    return QString();
}

} // namespace

CommandLine parseCommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    // In this mode a single dash also starts a long option, so "-offer-host SERVER" works as
    // "--offer-host SERVER".
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("help"));
    const QCommandLineOption version(QStringLiteral("version"), QStringLiteral("version"));
    const QCommandLineOption host(OfferHostKey, QStringLiteral("host"), QStringLiteral("SERVER"));
    const QCommandLineOption installation(InstallationKey, QStringLiteral("installation"),
                                          QStringLiteral("SLOŽKA"));
    parser.addOptions({help, version, host, installation});

    CommandLine result;
    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty()) {
            // Only the first unknown option is named; a one-letter name gets one dash and a longer
            // one two, e.g. "x" gives -x and "foo" gives --foo.
            const QString &name = unknown.first();
            result.error =
                QStringLiteral("Neznámá volba „%1%2“.")
                    .arg(name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--"), name);
        } else {
            // The one other failure: a value option at the end, without its value.
            const QString last = arguments.isEmpty() ? QString() : arguments.last();
            // The last argument is taken as the option that lacked its value; with no arguments at
            // all it is empty.
            result.error = QStringLiteral("Volba „%1“ potřebuje hodnotu.").arg(last);
        }
        result.error += QStringLiteral(" Volby vypíše „offer-viewer --help“.");
        return result;
    }
    // The program takes no positional arguments; the first one found is named in the message.
    if (!parser.positionalArguments().isEmpty()) {
        result.error = QStringLiteral("Program nebere argument „%1“. Volby vypíše "
                                      "„offer-viewer --help“.")
                           .arg(parser.positionalArguments().first());
        return result;
    }
    result.help = parser.isSet(help);
    result.version = parser.isSet(version);
    // Whether an option was given is kept apart from its value, so an explicit empty value can be
    // told from no value at all.
    result.offerHostGiven = parser.isSet(host);
    result.offerHost = parser.value(host);
    result.installationGiven = parser.isSet(installation);
    result.installation = parser.value(installation);
    return result;
}

QString commandLineHelp()
{
    return QStringLiteral(
        "Použití: offer-viewer [volby]\n"
        "Ukazuje aktuální nabídku vozidel zvolené pobočky.\n"
        "\n"
        "Volby:\n"
        "  --offer-host SERVER     server nabídky: jméno nebo adresa, případně s portem\n"
        "                          (například nabidka.example.cz nebo 192.0.2.7:8080)\n"
        "  --installation SLOŽKA   složka instalace se seznamem účtů Firmy_Prenos.txt\n"
        "  --version               vypíše verzi programu\n"
        "  -h, --help              vypíše tuto nápovědu\n"
        "\n"
        "Server a složku lze nastavit i v souboru offer-viewer/offer-viewer.conf\n"
        "v uživatelově složce nastavení ($XDG_CONFIG_HOME, obvykle ~/.config) nebo pro\n"
        "všechny uživatele v /etc/xdg, řádky „offer-host = SERVER“ a\n"
        "„installation = SLOŽKA“. Volba má přednost před souborem uživatele a ten před\n"
        "souborem v /etc/xdg.\n");
}

QString offerHostProblem(const QString &host)
{
    // The checks run from the plainest mistake to the general pattern, so a URL with a scheme or a
    // path gets a message naming that instead of the generic one.
    if (host.isEmpty())
        return QStringLiteral("je prázdný");
    if (host.contains(QLatin1String("://")))
        return QStringLiteral("obsahuje schéma (například „http://“); zadává se jen jméno "
                              "serveru");
    for (const QChar c : host) {
        if (c.isSpace())
            return QStringLiteral("obsahuje mezeru");
    }
    if (host.contains(QLatin1Char('/')) || host.contains(QLatin1Char('\\')) ||
        host.contains(QLatin1Char('?')) || host.contains(QLatin1Char('#')))
        return QStringLiteral("obsahuje cestu; zadává se jen jméno serveru, případně s portem");
    // A name or an IPv4 address, or an IPv6 address in brackets; then maybe ":port".
    static const QRegularExpression form(QStringLiteral(
        "^(?:[A-Za-z0-9](?:[A-Za-z0-9_-]*[A-Za-z0-9])?(?:\\.[A-Za-z0-9](?:[A-Za-z0-9_-]*"
        "[A-Za-z0-9])?)*|\\[[0-9A-Fa-f:.]+\\])(?::([^:]*))?$"));
    // For example "server.local:8080" and "[::1]:80" match, while an unbracketed "::1" or a label
    // that starts with a hyphen does not.
    const QRegularExpressionMatch match = form.match(host);
    if (!match.hasMatch())
        return QStringLiteral("není platné jméno ani adresa serveru");
    // A trailing colon with nothing after it captures an empty port, which the digit check
    // refuses, so "server:" reports an empty port. With "server:65536" the digits pass but the
    // number is above 65535. With "server:+80" the digit pattern fails, although toInt would
    // accept it.
    if (match.capturedLength(1) > 0 || host.endsWith(QLatin1Char(':'))) {
        bool ok = false;
        const QString port = match.captured(1);
        const int number = port.toInt(&ok);
        static const QRegularExpression digits(QStringLiteral("^[0-9]{1,5}$"));
        if (!digits.match(port).hasMatch() || !ok || number < 1 || number > 65535)
            return QStringLiteral("má port „%1“ mimo rozsah 1 až 65535").arg(port);
    }
    return QString();
}

Configuration resolveConfiguration(const CommandLine &options, const QStringList &configFolders,
                                   const QString &builtInHost)
{
    Configuration result;
    QList<ConfigFile> files;
    for (const QString &folder : configFolders) {
        // The files are read in the given order, and the messages of every file are kept even when
        // the command line overrides each value.
        files.append(readConfigFile(folder + QLatin1Char('/') + FileName));
        result.errors += files.last().errors;
    }

    Value hostOption{options.offerHost, QStringLiteral("volba --offer-host"), QString(),
                     options.offerHostGiven};
    const Value host = chooseValue(hostOption, files, OfferHostKey);
    // Only a host set somewhere is checked; when none is set, the built-in host is used without a
    // check.
    if (host.set) {
        const QString problem = offerHostProblem(host.text);
        // A refused host leaves offerHost empty instead of falling back to a file or to the
        // built-in host.
        if (problem.isEmpty())
            result.offerHost = host.text;
        else
            result.errors << QStringLiteral("Server nabídky „%1“ (%2) %3.")
                                 .arg(host.text, host.origin, problem);
    } else {
        result.offerHost = builtInHost;
    }

    Value folderOption{options.installation, QStringLiteral("volba --installation"),
                       QDir::currentPath(), options.installationGiven};
    const Value folder = chooseValue(folderOption, files, InstallationKey);
    if (folder.set) {
        // The text is made absolute against relativeTo and cleaned; "data/../inst" in
        // /etc/xdg/offer-viewer/offer-viewer.conf becomes /etc/xdg/offer-viewer/inst. An absolute
        // text ignores relativeTo.
        const QString path = QDir::cleanPath(QDir(folder.relativeTo).absoluteFilePath(folder.text));
        // Only an option given as empty can arrive here with empty text, because file values with
        // empty text are never stored.
        const QString problem =
            folder.text.isEmpty() ? QStringLiteral("je prázdná") : installationProblem(path);
        if (problem.isEmpty())
            result.installationFolder =
                path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
        else
            result.errors << QStringLiteral("Složka instalace „%1“ (%2): %3.")
                                 .arg(folder.text, folder.origin, problem);
    }
    return result;
}

} // namespace Unit1
