#pragma once
// What a site sets without a build: the offer server's host and the installation's folder.
// Each comes from the first of these that gives it:
//   1. the command line: --offer-host HOST, --installation DIR;
//   2. offer-viewer/offer-viewer.conf in the XDG configuration folders, the user's own
//      ($XDG_CONFIG_HOME) first, then the system's ($XDG_CONFIG_DIRS, /etc/xdg);
//   3. the build: the offer host built in, and no installation folder (the installation
//      is found from the program's folder).
// The file holds lines "offer-host = HOST" and "installation = DIR" (UTF-8); "#" and ";"
// begin a comment line, a "[section]" line is ignored and an empty value sets nothing.
//
// A value that would make a malformed address or names no installation is refused with a
// Czech message naming where it came from; the program then does not start.

#include <QString>
#include <QStringList>

namespace Unit1 {

struct CommandLine {
    bool help = false;
    bool version = false;
    QString offerHost;    // as given; empty when not given
    QString installation; // as given; empty when not given
    bool offerHostGiven = false;
    bool installationGiven = false;
    QString error; // Czech; set when the arguments cannot be read
};

// Reads the program's arguments (the first one is the program's name).
CommandLine parseCommandLine(const QStringList &arguments);

// The Czech text of --help.
QString commandLineHelp();

struct Configuration {
    QString offerHost;
    QString installationFolder; // absolute, ending in "/"; empty when none is set
    QStringList errors;         // Czech, one for each value refused
};

// The settings in effect. configFolders are the XDG configuration folders, the user's
// first; a relative folder in a file counts from the file's folder, one on the command
// line from the current folder.
Configuration resolveConfiguration(const CommandLine &options, const QStringList &configFolders,
                                   const QString &builtInHost);

// Why the host cannot name the offer server (Czech), or empty when it can: a host name or
// address, optionally with a port of 1 to 65535, without a scheme, path or space.
QString offerHostProblem(const QString &host);

} // namespace Unit1
