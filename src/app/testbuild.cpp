#include "testbuild.h"

#include "mainwindow.h"
#include "refreshperiod.h"
#include "startup.h"
#include "webbrowser.h"

#include <QCoreApplication>
#include <QTimer>
#include <QWebEngineView>

#include <cstring>
#include <utility>

namespace TestBuild {

namespace {

std::function<void(bool)> firstLoadHook;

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
        [](bool ok) { firstLoadHook(ok); }, Qt::SingleShotConnection);
}

void startWatching()
{
    QTimer::singleShot(0, qApp, &watchFirstLoad);
}

} // namespace

bool takeOption(std::vector<char *> &arguments, const char *option, QString *value)
{
    const size_t length = std::strlen(option);
    for (size_t i = 1; i < arguments.size(); ++i) {
        if (std::strncmp(arguments[i], option, length) == 0) {
            *value = QString::fromLocal8Bit(arguments[i] + length);
            arguments.erase(arguments.begin() + qsizetype(i));
            return true;
        }
    }
    return false;
}

int run(int argc, char *argv[], std::function<void(bool ok)> onFirstLoad)
{
    std::vector<char *> arguments(argv, argv + argc);
    QString value;
    // The test minute is taken out before the program's own options are read.
    if (takeOption(arguments, "--minute-ms=", &value) && value.toInt() > 0)
        Unit1::MinuteMs = value.toInt();
    if (onFirstLoad) {
        firstLoadHook = std::move(onFirstLoad);
        qAddPreRoutine(startWatching);
    }
    int count = int(arguments.size());
    arguments.push_back(nullptr);
    return runOfferViewer(count, arguments.data());
}

} // namespace TestBuild
