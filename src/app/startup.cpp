#include "startup.h"

#include "configuration.h"
#include "mainwindow.h"
#include "termination.h"
#include "viewerstate.h"
#include "webengine_setup.h"

#include "toolkit/widgets/messageboxes.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QStandardPaths>
#include <QStyleFactory>
#include <QTranslator>

#include <cstdio>

namespace {

// The name of the program's desktop entry: on Wayland the window's app id, by which the
// shell finds the entry's name and icon and groups the window with a pinned launcher.
const QString DesktopEntryName = QStringLiteral("cz.autonabidka.OfferViewer");

// Qt's own texts (the buttons of its dialogs, the file dialog) in Czech, as the program's.
void installCzechTranslations(QApplication &app)
{
    auto *translator = new QTranslator(&app);
    if (translator->load(QLocale(QLocale::Czech, QLocale::CzechRepublic), QStringLiteral("qtbase"),
                         QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
}

void printTo(std::FILE *stream, const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

// What stops the start: on standard error for whoever started it from a terminal, and in a
// message box for whoever started it from the menu.
void refuseToStart(const QStringList &errors)
{
    for (const QString &error : errors)
        printTo(stderr, QStringLiteral("offer-viewer: ") + error + QLatin1Char('\n'));
    toolkit::WarningBox(errors.join(QLatin1Char('\n')) +
                        QStringLiteral("\n\nProgram se nespustí, dokud nastavení neopravíte."));
}

QStringList rawArguments(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

} // namespace

QIcon programIcon()
{
    QIcon own;
    own.addFile(QStringLiteral(":/icons/program-48.png"), QSize(48, 48));
    own.addFile(QStringLiteral(":/icons/program-256.png"), QSize(256, 256));
    return QIcon::fromTheme(DesktopEntryName, own);
}

int runOfferViewer(int &argc, char **argv)
{
    // --help and --version need no display: they are answered before Qt's application
    // object (which needs one) is made. Anything else is read again from the arguments the
    // application object leaves (it takes its own, such as -platform).
    const Unit1::CommandLine early = Unit1::parseCommandLine(rawArguments(argc, argv));
    if (early.error.isEmpty() && early.help) {
        printTo(stdout, Unit1::commandLineHelp());
        return 0;
    }
    if (early.error.isEmpty() && early.version) {
        printTo(stdout, QStringLiteral("offer-viewer " OFFER_VIEWER_VERSION "\n"));
        return 0;
    }

    // The web engine's start conditions must be in place before the QApplication is made.
    prepareWebEngine();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("OfferViewer"));
    QGuiApplication::setDesktopFileName(DesktopEntryName);
    QApplication::setWindowIcon(programIcon());
    toolkit::setApplicationTitle(QStringLiteral("Nabídka poboček"));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    installCzechTranslations(app);
    // Whether a screen reader reads the page is known only now, and must be before the first
    // web view.
    prepareWebEngineAccessibility();

    const Unit1::CommandLine options = Unit1::parseCommandLine(QApplication::arguments());
    if (!options.error.isEmpty()) {
        refuseToStart({options.error});
        return 2;
    }
    // Asked for beside Qt's own options (-platform ...), which only now are taken out.
    if (options.help || options.version) {
        printTo(stdout, options.help ? Unit1::commandLineHelp()
                                     : QStringLiteral("offer-viewer " OFFER_VIEWER_VERSION "\n"));
        return 0;
    }
    const Unit1::Configuration configuration = Unit1::resolveConfiguration(
        options, QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation),
        Unit1::OfferHost);
    if (!configuration.errors.isEmpty()) {
        refuseToStart(configuration.errors);
        return 2;
    }
    Unit1::OfferHost = configuration.offerHost;
    Unit1::InstallationFolder = configuration.installationFolder;

    try {
        createViewerWindows();
    } catch (const std::exception &e) {
        toolkit::ReportError(e);
        return 1;
    }
    closeOnTermination(FormLemvary);
    FormLemvary->show();
    const int result = app.exec();
    delete FormLemvary;
    return result;
}
