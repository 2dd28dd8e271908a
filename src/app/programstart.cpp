#include "programstart.h"

#include "termination.h"
#include "unit1.h"
#include "unit_formnastaveni.h"
#include "webengine_setup.h"

#include "toolkit/widgets/report.h"

#include <QApplication>
#include <QStyleFactory>

int runOfferViewer(int &argc, char **argv)
{
    // The web engine's start conditions must be in place before the QApplication is made.
    prepareWebEngine();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("OfferViewer"));
    toolkit::setApplicationTitle(QStringLiteral("Nabídka poboček"));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

    try {
        FormLemvary = new TFormLemvary;
        FormNastaveni = new TFormNastaveni(FormLemvary);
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
