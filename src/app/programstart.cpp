#include "programstart.h"

#include "termination.h"
#include "unit1.h"
#include "webengine_setup.h"

#include "toolkit/widgets/report.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QStyleFactory>
#include <QTranslator>

namespace {

// Qt's own texts (the buttons of its dialogs, the file dialog) in Czech, as the program's.
void installCzechTranslations(QApplication &app)
{
    auto *translator = new QTranslator(&app);
    if (translator->load(QLocale(QLocale::Czech, QLocale::CzechRepublic), QStringLiteral("qtbase"),
                         QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
}

} // namespace

int runOfferViewer(int &argc, char **argv)
{
    // The web engine's start conditions must be in place before the QApplication is made.
    prepareWebEngine();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("OfferViewer"));
    toolkit::setApplicationTitle(QStringLiteral("Nabídka poboček"));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    installCzechTranslations(app);
    // Whether a screen reader reads the page is known only now, and must be before the first
    // web view.
    prepareWebEngineAccessibility();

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
