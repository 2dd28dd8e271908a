// The long run: the main window with the sample installation and the sample offer server on
// loopback, the refresh timer set to a few hundred milliseconds, for thousands of refreshes.
// Every 50 refreshes the user picks another branch, every 200 the settings dialog is opened
// and closed with its button (which saves the settings). The sum of the proportional set
// size (PSS) of the process tree, the program and the web engine's processes, is printed
// after the first 200 refreshes and at the end, and every 50 refreshes in between.
//
// Each cycle of 200 refreshes also holds what a day brings:
// - a heavy page: the program opens a page whose script makes its renderer hold about 1.3 GB
//   and builds a table, then another branch is chosen; the run reports the tree at the
//   heavy page and how long after the choice it was back within 100 MB of its size before;
// - an outage: the server refuses connections for OutagePhaseMs, then answers 503 for as
//   long, then answers again. The timer stands still meanwhile (with the period of 10
//   minutes), so the offer comes back by the browser's own tries alone; the run reports how
//   long each outage kept the offer away after the server was back.
// The server the program talks to is a gate in front of the sample server (OfferGate) that
// serves the heavy page itself and plays the outages.
//
// One reading of a process tree that collects garbage swings by a fifth either way from one
// moment to the next, with the page's heaps and caches. So the two marks are read settled:
// the refreshes pause, the page's garbage is collected (the engine runs with V8's gc()
// exposed, in this program only), the page is hidden and frozen, which makes the engine give
// back what its caches and allocators hold, and the tree is read; then the page is thawed
// and shown, and the refreshes go on. The run fails when the settled reading at the end is 5 %
// or more above the first, the mark of a leak that grows with use (a heavy page's fresh
// renderer may leave it lower), or when an outage or a heavy page did not come back. For comparison
// it also prints the lowest, median and highest single readings of the 100 refreshes from the 200th
// on and of the last 100.
//
//   longrun [REFRESHES [PERIOD_MS]]       2000 refreshes every 300 ms by default
//   longrun --busy-page [ROWS]            a table of ROWS rows (200,000 by default, about
//                                         15 MB): its load in a bare web view and in the
//                                         program's browser, and whether the browser ended it

#include "app/mainwindow.h"
#include "app/offerpage.h"
#include "app/refreshperiod.h"
#include "app/settingsdialog.h"
#include "app/viewerstate.h"
#include "app/webbrowser.h"
#include "controls/k_box.h"
#include "controls/k_edit.h"
#include "offerserver.h"
#include "proctree.h"
#include "toolkit/core/paths.h"
#include "toolkit/widgets/messageboxes.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QPushButton>
#include <QStyleFactory>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <limits>
#include <vector>

namespace {

constexpr int OutagePhaseMs = 10000;
constexpr qint64 BackWithinKb = 100 * 1024;

// The server the program is given: relays every request to the sample offer server, except
// the heavy and the busy pages, which it serves itself; it can refuse (not listen) or answer
// 503 for a while.
class OfferGate final : public QTcpServer {
public:
    OfferGate(quint16 upstream, int tableRows) : upstream_(upstream)
    {
        heavy_ = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Velk\xc3\xa1 "
                 "str\xc3\xa1nka</title></head><body><script>var held=[];"
                 "for(var i=0;i<13;++i)held.push(new Uint8Array(100<<20).fill(i+1));"
                 "var t=document.createElement('table');for(var r=0;r<20000;++r){"
                 "var tr=t.insertRow();for(var c=0;c<5;++c)tr.insertCell().textContent="
                 "'\xc5\x99\xc3\xa1"
                 "dek '+r+' sloupec '+c;}document.body.appendChild(t);"
                 "</script></body></html>";
        table_ = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Tabulka</title>"
                 "</head><body><table>";
        for (int r = 0; r < tableRows; ++r) {
            table_ += "<tr><td>" + QByteArray::number(r) +
                      "</td><td>\xc5\xa0koda Octavia Combi</td><td>2019</td><td>85 000 km</td>"
                      "<td>289 000 K\xc4\x8d</td></tr>\n";
        }
        table_ += "</table></body></html>";
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }

    bool start(quint16 port = 0) { return listen(QHostAddress::LocalHost, port); }
    QString hostText() const { return QStringLiteral("127.0.0.1:%1").arg(port_); }
    bool unavailable = false; // answers 503

    bool listen(const QHostAddress &address, quint16 port)
    {
        const bool ok = QTcpServer::listen(address, port);
        if (ok)
            port_ = serverPort();
        return ok;
    }
    quint16 port() const { return port_; }

private:
    void serve(QTcpSocket *socket)
    {
        if (socket->property("served").toBool())
            return;
        QByteArray head = socket->property("head").toByteArray() + socket->readAll();
        socket->setProperty("head", head);
        if (!head.contains("\r\n\r\n"))
            return;
        socket->setProperty("served", true);
        const QByteArray path = head.split(' ').value(1);
        const auto answer = [socket](int status, const QByteArray &body) {
            socket->write("HTTP/1.1 " + QByteArray::number(status) +
                          " X\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " +
                          QByteArray::number(body.size()) +
                          "\r\nCache-Control: no-store\r\nConnection: close\r\n\r\n" + body);
            socket->disconnectFromHost();
        };
        if (path.startsWith("/heavy"))
            return answer(200, heavy_);
        if (path.startsWith("/table"))
            return answer(200, table_);
        if (unavailable)
            return answer(503, "<!DOCTYPE html><title>503</title><h1>Údržba</h1>");
        auto *upstream = new QTcpSocket(socket);
        connect(upstream, &QTcpSocket::connected, upstream,
                [upstream, head] { upstream->write(head); });
        connect(upstream, &QTcpSocket::readyRead, socket,
                [upstream, socket] { socket->write(upstream->readAll()); });
        connect(upstream, &QTcpSocket::disconnected, socket, [upstream, socket] {
            socket->write(upstream->readAll());
            socket->disconnectFromHost();
        });
        upstream->connectToHost(QHostAddress::LocalHost, upstream_);
    }

    quint16 upstream_;
    quint16 port_ = 0;
    QByteArray heavy_;
    QByteArray table_;
};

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

// Waits in the event loop until the condition holds or the time is over; false then.
bool waitUntil(const std::function<bool()> &condition, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        wait(50);
    }
    return true;
}

// The table page loaded in a bare view and in the program's browser, each timed to its
// load's end; the browser must not end its renderer.
int measureBusyPage(const QString &host)
{
    const QUrl table(QStringLiteral("http://%1/table.html").arg(host));
    QElapsedTimer clock;
    qint64 bareMs = -1;
    {
        QWebEngineView bare;
        bare.resize(1000, 700);
        bare.show();
        bool done = false;
        QObject::connect(&bare, &QWebEngineView::loadFinished, &bare, [&] { done = true; });
        clock.start();
        bare.load(table);
        if (waitUntil([&] { return done; }, 600000))
            bareMs = clock.elapsed();
    }
    std::printf("the table in a bare web view: %lld ms\n", bareMs);
    std::fflush(stdout);

    WebBrowser *browser = FormLemvary->WebBrowser1;
    int ended = 0;
    QObject::connect(browser->page(), &QWebEnginePage::renderProcessTerminated, browser,
                     [&] { ++ended; });
    bool done = false;
    bool ok = false;
    QObject::connect(browser->view(), &QWebEngineView::loadFinished, browser, [&](bool result) {
        done = true;
        ok = result;
    });
    clock.start();
    browser->Navigate(table.toString());
    const bool finished = waitUntil([&] { return done; }, 600000);
    const qint64 browserMs = clock.elapsed();
    std::printf("the table in the program's browser: %lld ms (%.2f times the bare view), "
                "loaded %s, renderer ended %d times\n",
                browserMs, bareMs > 0 ? double(browserMs) / double(bareMs) : 0.0,
                finished && ok ? "yes" : "no", ended);
    return finished && ok && ended == 0 ? 0 : 1;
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
    const bool busyPage = args.value(1) == QLatin1String("--busy-page");
    const int tableRows = busyPage && args.size() > 2 ? args.at(2).toInt() : 200000;
    const int refreshes = !busyPage && args.size() > 1 ? args.at(1).toInt() : 2000;
    const int periodMs = !busyPage && args.size() > 2 ? args.at(2).toInt() : 300;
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
    OfferGate gate(server.port(), busyPage ? tableRows : 10);
    if (!gate.start()) {
        std::fprintf(stderr, "longrun: the gate cannot listen\n");
        return 2;
    }
    Unit1::OfferHost = gate.hostText();

    createViewerWindows();
    FormLemvary->show();
    if (busyPage) {
        FormLemvary->resize(1000, 700);
        wait(3000); // the last view's page
        const int result = measureBusyPage(gate.hostText());
        delete FormLemvary;
        return result;
    }

    int ticks = 0;
    qint64 pssAtFirstMark = 0;
    qint64 pssAtEnd = 0;
    Window first;
    Window last;
    std::vector<qint64> outageAwayMs;
    struct Heavy {
        qint64 beforeKb, heavyKb, backMs;
    };
    std::vector<Heavy> heavies;
    qint64 lowestKb = std::numeric_limits<qint64>::max();
    qint64 highestKb = 0;
    bool busy = false; // a heavy page or an outage is under way
    QElapsedTimer clock;
    clock.start();
    const qint64 self = QCoreApplication::applicationPid();
    std::printf("longrun: %d refreshes every %d ms\n", refreshes, periodMs);
    std::fflush(stdout);

    // The ticks of the window's own timer are the refreshes; what the user does comes in
    // between, from the same loop.
    WebBrowser *browser = FormLemvary->WebBrowser1;
    bool offerShown = false;
    QObject::connect(browser->view(), &QWebEngineView::loadFinished, browser, [&](bool ok) {
        offerShown = ok && browser->url().path().endsWith(QLatin1String(".php"));
    });

    // A page that makes the renderer hold much memory, then another branch.
    const auto heavyPage = [&] {
        QTimer *timer = FormLemvary->Timer1;
        timer->stop();
        wait(1000);
        const qint64 before = processTreePss(self);
        bool loaded = false;
        const auto connection = QObject::connect(browser->view(), &QWebEngineView::loadFinished,
                                                 browser, [&] { loaded = true; });
        browser->Navigate(gate.hostText() + QStringLiteral("/heavy.html"));
        waitUntil([&] { return loaded; }, 120000);
        QObject::disconnect(connection);
        wait(2000);
        const qint64 heavy = processTreePss(self);
        TKComboBox *box = FormLemvary->KComboBoxPobocka;
        box->setItemIndex((box->ItemIndex() + 1) % box->count());
        QElapsedTimer back;
        back.start();
        FormLemvary->ShowChosenBranch();
        const bool returned =
            waitUntil([&] { return processTreePss(self) < before + BackWithinKb; }, 120000);
        heavies.push_back({before, heavy, returned ? back.elapsed() : -1});
        std::printf("  heavy page: %lld kB before, %lld kB with it, back within 100 MB %lld ms "
                    "after another branch\n",
                    before, heavy, heavies.back().backMs);
        std::fflush(stdout);
        timer->start();
    };

    // The server refuses, then answers 503, then answers again; the timer stands still.
    const auto outage = [&] {
        QTimer *timer = FormLemvary->Timer1;
        timer->stop();
        timer->setInterval(Unit1::InProgramMinutes(600000));
        wait(1000);
        const quint16 port = gate.port();
        gate.close();
        offerShown = false;
        FormLemvary->ShowChosenBranch();
        wait(OutagePhaseMs);
        gate.unavailable = true;
        gate.listen(QHostAddress::LocalHost, port);
        wait(OutagePhaseMs);
        gate.unavailable = false;
        offerShown = false;
        QElapsedTimer away;
        away.start();
        const bool back = waitUntil([&] { return offerShown; }, 600000);
        outageAwayMs.push_back(back ? away.elapsed() : -1);
        std::printf("  outage: the offer back %lld ms after the server answered again\n",
                    outageAwayMs.back());
        std::fflush(stdout);
        timer->setInterval(periodMs);
        timer->start();
    };

    QObject::connect(FormLemvary->Timer1, &QTimer::timeout, FormLemvary, [&] {
        if (busy)
            return;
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
        } else if (ticks % 50 == 0) {
            const qint64 kb = processTreePss(self);
            lowestKb = std::min(lowestKb, kb);
            highestKb = std::max(highestKb, kb);
            std::printf("  %d refreshes (%.0f s): %lld kB\n", ticks, clock.elapsed() / 1000.0, kb);
            std::fflush(stdout);
        }
        if (ticks < refreshes && (ticks % 200 == 60 || ticks % 200 == 160)) {
            const bool heavyTurn = ticks % 200 == 60;
            QTimer::singleShot(0, FormLemvary, [&, heavyTurn] {
                busy = true;
                if (heavyTurn)
                    heavyPage();
                else
                    outage();
                busy = false;
            });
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
    std::printf("change of the settled reading: %+.1f %% (growth of less than 5 %% wanted); "
                "of the lowest single readings: %+.1f %%\n",
                change, 100.0 * double(last.lowest() - first.lowest()) / double(first.lowest()));
    std::printf("the tree every 50 refreshes: lowest %lld kB, highest %lld kB\n", lowestKb,
                highestKb);
    for (size_t i = 0; i < heavies.size(); ++i)
        std::printf("heavy page %zu: %lld kB before, %lld kB with it, back %lld ms after\n", i + 1,
                    heavies[i].beforeKb, heavies[i].heavyKb, heavies[i].backMs);
    for (size_t i = 0; i < outageAwayMs.size(); ++i)
        std::printf("outage %zu: the offer away %lld ms after the server was back\n", i + 1,
                    outageAwayMs[i]);
    const bool recovered =
        std::none_of(outageAwayMs.begin(), outageAwayMs.end(), [](qint64 ms) { return ms < 0; }) &&
        std::none_of(heavies.begin(), heavies.end(), [](const Heavy &h) { return h.backMs < 0; });
    std::printf("pages asked of the server: %lld; messages shown: %lld\n",
                qint64(server.requestedPaths().size()), qint64(messages.messages.size()));
    delete FormLemvary;
    // A leak grows; a tree that a heavy page's fresh renderer left smaller is none.
    return change < 5.0 && recovered ? 0 : 1;
}
