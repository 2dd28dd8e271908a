#pragma once
// What the offer viewer's display suites share: the titles of its windows, the files and
// offers of the sample installation, the header band of the sample server's pages and where
// the main window shows it, and the viewer started as a user starts it, from a program
// folder of the test's own, with the offer host of the test's server.

#include "displayharness.h"
#include "storedlines.h"

#include <QProcessEnvironment>
#include <QRect>
#include <QRgb>
#include <QSize>
#include <QString>
#include <QStringList>

#include <memory>

namespace displaytest {

inline const QString MainTitle =
    QStringLiteral("Sledování aktuálního stavu nabídky jednotlivých poboček");
inline const QString SettingsTitle =
    QStringLiteral("Nastavení parametrů aktuálního stavu nabídky poboček");
// The title of the message boxes, the program's name; the page's own boxes carry it too.
inline const QString MessageTitle = QStringLiteral("Nabídka poboček");

// The files of an installation and the program's own two.
inline const QString ListFile = QStringLiteral("Firmy_Prenos.txt");
inline const QString RouteFile = QStringLiteral("Route.ddd");
inline const QString SettingsFile = QStringLiteral("On_Line_Config.ddd");
inline const QString LastViewFile = QStringLiteral("On_Line_Aktual.ddd");

// The sample installation: the accounts praha01, brno02, plzen03 and the installation's own
// centrala, named Praha, Brno, Plzeň and Centrála; the last view shows Brno.
inline const QString BrnoOffer = QStringLiteral("/brno02/data/nabidka.php");
inline const QString PrahaOffer = QStringLiteral("/praha01/data/nabidka.php");
inline const QString PlzenOffer = QStringLiteral("/plzen03/data/nabidka.php");

// The band at the top of the sample server's pages.
constexpr QRgb PageHeader = 0x1F4E79;

// A strip of the page's header band, right of its title: the web view starts below the
// 40 pixels of the top panel.
QRect pageHeaderStrip(const QSize &window);

// The environment of the viewer on the server as a user's: as root the viewer turns the web
// engine's sandbox off itself; another user keeps the test environment's switches, as the
// engine's sandbox may not start where the tests run.
QProcessEnvironment viewerEnvironment(const XServer &x);

// Puts the viewer built for the tests into the folder, as its own program "offer-viewer",
// with these files of the sample installation. The program's path there; empty when the
// folder cannot be laid out.
QString installViewer(ProgramFolder &folder, const QStringList &sampleFiles);

// Starts the program in the folder with the environment and, unless it is empty, the offer
// host as "--offer-host="; with a minute of minuteMs milliseconds (a real one when 0), as
// "--minute-ms=" after it, for the timer and the pauses before a failed page is tried again.
// False (see Program::error()) when it cannot be started.
bool startOfferViewer(Program &viewer, const QString &program, const QString &folder,
                      const QProcessEnvironment &environment, const QString &offerHost,
                      int minuteMs = 0);

// Ends the case's viewer, if it has one; after a failed case its standard error goes to the
// test's log first.
void endViewer(std::unique_ptr<Program> &viewer);

} // namespace displaytest
