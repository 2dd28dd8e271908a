// The offer viewer as the display tests and the benchmarks start it. It is the program
// itself: the offer server's host is given as the first argument, "--offer-host=HOST", which
// the program's own option reads, so that each test or benchmark serves the offers from its
// own server on a free loopback port, and runs side by side never meet on one port. Beside it,
// "--minute-ms=N" makes a minute of the program N milliseconds long (refreshperiod.h): the
// refresh timer and the pauses before a failed page is tried again then run in seconds for the
// display tests.
//
// Built with OFFER_VIEWER_END_AFTER_LOAD (the benchmarks' offer-viewer-for-bench), it also
// takes "--end-after-load=MS": it reports its first loaded page (benchcommon.h) and ends MS
// milliseconds later. The page is watched from outside the program: nothing of the
// program's start order changes.

#include "refreshperiod.h"
#include "startup.h"
#include "viewerstate.h"

#ifdef OFFER_VIEWER_END_AFTER_LOAD
#include "benchcommon.h"
#include "mainwindow.h"
#include "webbrowser.h"

#include <QCoreApplication>
#include <QTimer>
#include <QWebEngineView>
#endif

#include <QString>
#include <cstring>
#include <vector>

namespace {

// Takes the argument at `index` out when it is "OPTION=VALUE", and gives its value.
bool takeOptionAt(std::vector<char *> &arguments, size_t index, const char *option, QString *value)
{
    const size_t length = std::strlen(option);
    if (index >= arguments.size() || std::strncmp(arguments[index], option, length) != 0)
        return false;
    *value = QString::fromLocal8Bit(arguments[index] + length);
    arguments.erase(arguments.begin() + qsizetype(index));
    return true;
}

#ifdef OFFER_VIEWER_END_AFTER_LOAD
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

void startWatching()
{
    QTimer::singleShot(0, qApp, &watchFirstLoad);
}
#endif

} // namespace

int main(int argc, char *argv[])
{
    std::vector<char *> arguments(argv, argv + argc);
    QString value;
    // The test minute is no option of the program: it is taken out before the program's own
    // options are read.
    for (size_t i = 1; i < arguments.size(); ++i) {
        if (takeOptionAt(arguments, i, "--minute-ms=", &value)) {
            if (value.toInt() > 0)
                Unit1::MinuteMs = value.toInt();
            break;
        }
    }
#ifdef OFFER_VIEWER_END_AFTER_LOAD
    for (size_t i = 1; i < arguments.size(); ++i) {
        if (takeOptionAt(arguments, i, "--end-after-load=", &value)) {
            endAfterLoadMs = value.toInt();
            qAddPreRoutine(startWatching);
            break;
        }
    }
#endif
    int count = int(arguments.size());
    arguments.push_back(nullptr);
    return runOfferViewer(count, arguments.data());
}
