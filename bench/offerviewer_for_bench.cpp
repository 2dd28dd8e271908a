// The offer viewer as scripts/bench runs it. It is the program itself, with two differences
// that its users never see: the offer server's host is given as the first argument,
// "--offer-host=HOST", in place of the build setting, and "--end-after-load=MS" makes it
// report its first loaded page (benchcommon.h) and end MS milliseconds later. The page is
// watched from outside the program: nothing of the program's start order changes.

#include "benchcommon.h"

#include "app/programstart.h"
#include "app/programstate.h"
#include "app/unit1.h"
#include "app/webbrowser.h"

#include <QCoreApplication>
#include <QString>
#include <QTimer>
#include <QWebEngineView>

#include <cstring>
#include <vector>

namespace {

int endAfterLoadMs = -1;

// Runs once the message loop has started, when the main window exists; its page has not
// loaded by then, since loading takes the web engine's own processes.
void watchFirstLoad()
{
    if (!FormLemvary || !FormLemvary->WebBrowser1) {
        QTimer::singleShot(0, qApp, &watchFirstLoad);
        return;
    }
    QObject::connect(
        FormLemvary->WebBrowser1->view(), &QWebEngineView::loadFinished, qApp,
        [](bool ok) {
            bench::reportFirstLoad(ok);
            QTimer::singleShot(endAfterLoadMs, qApp, &QCoreApplication::quit);
        },
        Qt::SingleShotConnection);
}

void startWatching() { QTimer::singleShot(0, qApp, &watchFirstLoad); }

bool takeOption(std::vector<char *> &arguments, const char *option, QString *value)
{
    const size_t length = std::strlen(option);
    for (auto it = arguments.begin() + 1; it != arguments.end(); ++it) {
        if (std::strncmp(*it, option, length) == 0) {
            *value = QString::fromLocal8Bit(*it + length);
            arguments.erase(it);
            return true;
        }
    }
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    std::vector<char *> arguments(argv, argv + argc);
    QString value;
    if (takeOption(arguments, "--offer-host=", &value))
        Unit1::OfferHost = value;
    if (takeOption(arguments, "--end-after-load=", &value)) {
        endAfterLoadMs = value.toInt();
        qAddPreRoutine(startWatching);
    }
    int count = int(arguments.size());
    arguments.push_back(nullptr);
    return runOfferViewer(count, arguments.data());
}
