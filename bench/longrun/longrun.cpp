// The long run: the main window with the sample installation and the sample offer server on
// loopback, the refresh timer set to a few hundred milliseconds, for thousands of refreshes.
// Every 50 refreshes the user picks another branch, every 200 the settings dialog is opened
// and closed with its button (which saves the settings). The sum of the proportional set
// size (PSS) of the process tree, the program and the web engine's processes, is printed
// after the first 200 refreshes and at the end.
//
// One reading of a process tree that collects garbage swings by a fifth either way from one
// moment to the next, with the page's heaps and caches. So the two marks are read settled:
// the refreshes pause, the page's garbage is collected (the engine runs with V8's gc()
// exposed, in this program only), the page is hidden and frozen, which makes the engine give
// back what its caches and allocators hold, and the tree is read; then the page is thawed
// and shown, and the refreshes go on. The run fails when the two settled readings differ by
// 5 % or more, the mark of a leak that grows with use. For comparison it also prints the
// lowest, median and highest single readings of the 100 refreshes from the 200th on and of
// the last 100.
//
//   longrun [REFRESHES [PERIOD_MS]]       2000 refreshes every 300 ms by default

#include "app/programstate.h"
#include "app/unit1.h"
#include "app/unit_formnastaveni.h"
#include "app/webbrowser.h"
#include "controls/k_box.h"
#include "controls/k_edit.h"
#include "offerserver.h"
#include "proctree.h"
#include "toolkit/core/paths.h"
#include "toolkit/widgets/report.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QPushButton>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct ProcessPss {
    qint64 pid;
    QByteArray name;
    qint64 pssKb;
};

// The PSS of the process and of each of its descendants, in kB, from /proc.
QList<ProcessPss> processTree(qint64 root)
{
    QList<ProcessPss> tree;
    for (qint64 pid : proctree::processTree(root)) {
        ProcessPss process{pid, {}, proctree::pssKb(pid)};
        QFile comm(QStringLiteral("/proc/%1/cmdline").arg(pid));
        if (comm.open(QIODevice::ReadOnly)) {
            // The web engine's helpers differ by their --type= argument.
            const QList<QByteArray> args = comm.readAll().split('\0');
            process.name = args.value(0).mid(args.value(0).lastIndexOf('/') + 1);
            for (const QByteArray &arg : args) {
                if (arg.startsWith("--type="))
                    process.name += ' ' + arg.mid(7);
            }
        }
        tree.append(process);
    }
    return tree;
}

qint64 processTreePss(qint64 root)
{
    return proctree::treePssKb(root);
}

void printProcessTree(qint64 root)
{
    for (const ProcessPss &process : processTree(root))
        std::printf("    %-40s %8lld kB\n", process.name.constData(), process.pssKb);
}

struct Window {
    std::vector<qint64> readings;
    qint64 lowest() const { return *std::min_element(readings.begin(), readings.end()); }
    qint64 median() const
    {
        std::vector<qint64> sorted = readings;
        std::sort(sorted.begin(), sorted.end());
        return sorted[sorted.size() / 2];
    }
    qint64 highest() const { return *std::max_element(readings.begin(), readings.end()); }
    void print(const char *name) const
    {
        std::printf("%s: lowest %lld kB, median %lld kB, highest %lld kB (%zu readings)\n", name,
                    lowest(), median(), highest(), readings.size());
    }
};

// Waits in the event loop for the given time.
void wait(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// The tree's PSS with the refreshes paused and the page's memory settled: the refresh under
// way finishes, the page's script heap is collected twice, and the page is hidden and frozen
// while the tree is read.
qint64 settledPss(qint64 root)
{
    QTimer *refresh = FormLemvary->Timer1;
    const bool running = refresh->isActive();
    refresh->stop();
    QWebEngineView *view = FormLemvary->WebBrowser1->view();
    QWebEnginePage *page = view->page();
    wait(2000);
    for (int i = 0; i < 2; ++i) {
        page->runJavaScript(QStringLiteral("typeof gc === 'function' && gc()"));
        wait(500);
    }
    view->hide();
    wait(200);
    page->setLifecycleState(QWebEnginePage::LifecycleState::Frozen);
    wait(2000);
    const qint64 pss = processTreePss(root);
    page->setLifecycleState(QWebEnginePage::LifecycleState::Active);
    view->show();
    if (running)
        refresh->start();
    return pss;
}

bool copyInstallation(const QString &to)
{
    const QDir from(QStringLiteral(INSTALLATION_DIR));
    for (const QString &name : from.entryList(QDir::Files)) {
        if (!QFile::copy(from.filePath(name), to + QLatin1Char('/') + name))
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --no-sandbox --js-flags=--expose-gc");
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    const QStringList args = QApplication::arguments();
    const int refreshes = args.size() > 1 ? args.at(1).toInt() : 2000;
    const int periodMs = args.size() > 2 ? args.at(2).toInt() : 300;
    const int firstMark = qMin(200, refreshes);
    constexpr int windowSize = 100;

    QTemporaryDir folder;
    if (!folder.isValid() || !copyInstallation(folder.path())) {
        std::fprintf(stderr, "longrun: cannot lay out the sample installation\n");
        return 2;
    }
    toolkit::setProgramFolderOverride(folder.path() + QLatin1Char('/'));
    toolkit::MessageLog messages; // a message box would stop the run; the messages are counted
    OfferServer server;
    if (!server.start()) {
        std::fprintf(stderr, "longrun: the sample offer server cannot listen\n");
        return 2;
    }
    Unit1::OfferHost = server.hostText();

    createViewerWindows();
    FormLemvary->show();

    int ticks = 0;
    qint64 pssAtFirstMark = 0;
    qint64 pssAtEnd = 0;
    Window first;
    Window last;
    QElapsedTimer clock;
    clock.start();
    const qint64 self = QCoreApplication::applicationPid();
    std::printf("longrun: %d refreshes every %d ms\n", refreshes, periodMs);
    std::fflush(stdout);

    // The ticks of the window's own timer are the refreshes; what the user does comes in
    // between, from the same loop.
    QObject::connect(FormLemvary->Timer1, &QTimer::timeout, FormLemvary, [&] {
        ++ticks;
        if (ticks % 50 == 0 && FormLemvary->KComboBoxPobocka->count() > 0) {
            TKComboBox *box = FormLemvary->KComboBoxPobocka;
            box->setItemIndex((ticks / 50) % box->count());
            FormLemvary->ShowChosenBranch();
        }
        if (ticks % 200 == 100) {
            QTimer::singleShot(periodMs * 3, FormNastaveni, [] {
                if (FormNastaveni->isVisible())
                    QTest::mouseClick(FormNastaveni->BitBtn1, Qt::LeftButton);
            });
            QTimer::singleShot(0, FormLemvary, [] { FormLemvary->BitBtn2->click(); });
        }
        if (ticks >= firstMark && ticks < firstMark + windowSize)
            first.readings.push_back(processTreePss(self));
        if (ticks > refreshes - windowSize)
            last.readings.push_back(processTreePss(self));
        if (ticks == firstMark) {
            pssAtFirstMark = settledPss(self);
            std::printf("after %d refreshes (%.0f s): PSS of the process tree %lld kB\n", ticks,
                        clock.elapsed() / 1000.0, pssAtFirstMark);
            printProcessTree(self);
            std::fflush(stdout);
        } else if (ticks % 500 == 0) {
            std::printf("  %d refreshes (%.0f s): %lld kB\n", ticks, clock.elapsed() / 1000.0,
                        processTreePss(self));
            std::fflush(stdout);
        }
        if (ticks >= refreshes) {
            FormLemvary->Timer1->stop();
            QTimer::singleShot(0, FormLemvary, [&] {
                pssAtEnd = settledPss(self);
                std::printf("after %d refreshes (%.0f s): PSS of the process tree %lld kB\n", ticks,
                            clock.elapsed() / 1000.0, pssAtEnd);
                printProcessTree(self);
                FormLemvary->close();
            });
        }
    });
    // The show handler sets the period from the settings file; the run's own comes after it.
    QTimer::singleShot(2000, FormLemvary, [&] { FormLemvary->Timer1->setInterval(periodMs); });

    app.exec();
    if (first.readings.empty() || last.readings.empty() || pssAtEnd == 0) {
        std::printf("too few refreshes for the two windows of %d\n", windowSize);
        delete FormLemvary;
        return 2;
    }
    first.print("refreshes 200 to 299");
    last.print("the last 100 refreshes");
    const double change = 100.0 * double(pssAtEnd - pssAtFirstMark) / double(pssAtFirstMark);
    std::printf("change of the settled reading: %+.1f %% (less than 5 %% wanted); "
                "of the lowest single readings: %+.1f %%\n",
                change, 100.0 * double(last.lowest() - first.lowest()) / double(first.lowest()));
    std::printf("pages asked of the server: %lld; messages shown: %lld\n",
                qint64(server.requestedPaths().size()), qint64(messages.messages.size()));
    delete FormLemvary;
    return qAbs(change) < 5.0 ? 0 : 1;
}
