// Start of the offer viewer. The web engine's start conditions must be in place before
// the QApplication is made.

#include "webbrowser.h"
#include "webengine_setup.h"

#include <QApplication>
#include <QStyleFactory>

int main(int argc, char *argv[])
{
    prepareWebEngine();
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

    // The browser stands alone until the main window is built around it.
    WebBrowser browser;
    browser.resize(1000, 700);
    browser.show();
    return app.exec();
}
