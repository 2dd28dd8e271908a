// The offer viewer left alone with pages and networks that misbehave, on a real X server:
// an answer that never comes, a script that never yields, a page that keeps its renderer
// busy, a renderer that dies, a server that is down, answers 503 or redirects for a while,
// new windows, downloads, the page's own boxes, permissions, and addresses that are no web
// content. Cases that wait on the timer or on the pauses before a failed page is tried again
// start the viewer with a minute of a few seconds (--minute-ms). The
// pages come from a test server of their own on a free loopback port; the viewer's offer host
// is that server, so the branch shown (brno02, from the last view) is whatever the case
// serves at its offer address.

#include "pageserver.h"
#include "viewerrun.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <memory>
#include <unistd.h>

using namespace displaytest;

namespace {

const QString SaveTitle = QStringLiteral("Uložit stažený soubor");

// The offer of the branch shown: brno02, from the last view.
const QString Offer = BrnoOffer;

constexpr QRgb HungHeader = 0xAA2222;   // the band of a page whose script never ends
constexpr QRgb NoticeHeader = 0x22AA22; // the band of a notice that a redirect brings
constexpr QRgb BusyHeader = 0x7A4B99;   // the band of a page that keeps its renderer busy
constexpr QRgb White = 0xFFFFFF;        // the program's page about a failed load

// A minute of 4 s: the pauses before a failed page is tried again are 1 s, 2 s, 4 s, 8 s and
// 20 s, and the timer's period of 10 minutes is 40 s.
constexpr int ShortMinuteMs = 4000;

// A page with a band of the colour on top.
QByteArray bandPage(QRgb colour, const QByteArray &extra = {})
{
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><style>body{margin:0}"
           "header{background:" +
           colourName(colour).toLatin1() + ";height:64px}</style></head><body>" + extra +
           "<header></header></body></html>";
}

// The offer page as the viewer shows it: the band on top, and below it a block of the page
// per case, 300 x 60 each, one under another, for clicks.
QByteArray offerPage(const QByteArray &extra = {})
{
    return PageServer::offerPage(QStringLiteral("Nabídka brno02"), extra);
}

// The middle of the page's n-th block (0 on), in window coordinates: the view starts below
// the 40 pixels of the top panel and inside the frame of its panel; the header band is 64
// pixels high.
QPoint block(int n)
{
    return {1 + 150, 40 + 1 + 64 + 60 * n + 30};
}

QByteArray blockStyle(int n)
{
    return "style=\"position:absolute;display:block;left:0;width:300px;height:60px;top:" +
           QByteArray::number(64 + 60 * n) + "px\"";
}

// The buttons of the top panel, by their places in the form: "Stop" and "Aktualizuj".
const QPoint StopButton(1 + 174 + 37, 1 + 2 + 18);
const QPoint RefreshButton(1 + 249 + 45, 1 + 2 + 18);

// The sample installation's settings, with the automatic update every `minutes`.
QByteArray settings(const QByteArray &minutes)
{
    return crlf({"praha01", "Praha", "brno02", "Brno", "plzen03", "Plze\xF2", "centrala",
                 "Centr\xE1la", "", "", "", "", "1", minutes});
}

// A script of the page that tells the server what happened: a request for /report?<what>.
const QByteArray ReportScript =
    "<script>function report(what){fetch('/report?'+what).catch(function(){});}</script>";

} // namespace

class TestUnattendedDisplay : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void refreshAsksAgainForAnAnswerThatNeverCame_data();
    void refreshAsksAgainForAnAnswerThatNeverCame();
    void pageLoopingInScriptIsEndedByRefresh();
    void busyPageIsNotEnded();
    void offerComesBackAfterAnOutage_data();
    void offerComesBackAfterAnOutage();
    void stopEndsTheTries();
    void redirectGivesWayToTheOfferAtTheNextTick();
    void heavyPageGivesItsMemoryBack();
    void killedRendererComesBackAndTheFocusStays();
    void rendererDyingOnEveryLoadIsReloadedThreeTimes();
    void newWindowsGoToTheDesktopBrowser();
    void attachmentIsSavedWhole();
    void unansweredAlertHoldsNoRefresh();
    void leavePageQuestionHoldsNoRefresh();
    void permissionsAreDeniedAtOnce();
    void programFilesStayOutOfThePage();
    void consoleAndFailedConnectionSayNothing();

private:
    bool startViewer(const QByteArray &period = "10", int minuteMs = 0);
    bool waitForOffer(QRgb band = PageHeader, int timeoutMs = DefaultTimeout);
    bool waitForRequests(const QString &target, qsizetype count, int timeoutMs = DefaultTimeout);
    QList<qint64> renderers() const;
    qint64 treePssKb() const;
    void killRenderers();
    QString downloadFolder() const;

    XServer x_;
    std::unique_ptr<PageServer> server_;
    std::unique_ptr<ProgramFolder> folder_;
    std::unique_ptr<Program> viewer_;
    std::unique_ptr<QTemporaryDir> bin_; // the recording xdg-open
    QProcessEnvironment env_;
    QString host_; // the server's, also while it is stopped
    QString why_;
};

void TestUnattendedDisplay::initTestCase()
{
    QVERIFY2(x_.start(), qPrintable(x_.failure()));
}

void TestUnattendedDisplay::init()
{
    server_ = std::make_unique<PageServer>();
    QVERIFY(server_->start());
    host_ = server_->hostText();
    server_->setPage(QStringLiteral("/report"), "ok");
    folder_ = std::make_unique<ProgramFolder>();
    QVERIFY(folder_->isValid());
    bin_ = std::make_unique<QTemporaryDir>();
    QVERIFY(bin_->isValid());
    why_.clear();
}

void TestUnattendedDisplay::cleanup()
{
    endViewer(viewer_);
    folder_.reset();
    server_.reset();
    bin_.reset();
}

bool TestUnattendedDisplay::startViewer(const QByteArray &period, int minuteMs)
{
    const QString program = installViewer(*folder_, {ListFile, RouteFile, LastViewFile});
    if (program.isEmpty() || !folder_->writeFile(SettingsFile, settings(period))) {
        why_ = QStringLiteral("cannot lay out the program folder");
        return false;
    }
    // The desktop's web browser, as the viewer finds it: xdg-open first on the PATH, here one
    // that writes down the address it is given.
    QFile opener(bin_->filePath(QStringLiteral("xdg-open")));
    if (!opener.open(QIODevice::WriteOnly) ||
        opener.write("#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"$(dirname \"$0\")/opened\"\n") < 0) {
        why_ = QStringLiteral("cannot write the recording xdg-open");
        return false;
    }
    opener.close();
    opener.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    env_ = viewerEnvironment(x_);
    env_.insert(QStringLiteral("PATH"),
                bin_->path() + QLatin1Char(':') + env_.value(QStringLiteral("PATH")));
    viewer_ = std::make_unique<Program>();
    if (!startOfferViewer(*viewer_, program, folder_->path(), env_, host_, minuteMs)) {
        why_ = viewer_->error();
        return false;
    }
    return true;
}

bool TestUnattendedDisplay::waitForOffer(QRgb band, int timeoutMs)
{
    return x_.waitForWindow(MainTitle) &&
           x_.waitForColour(MainTitle, pageHeaderStrip(x_.geometry(MainTitle).size()), band, 0.9,
                            timeoutMs);
}

bool TestUnattendedDisplay::waitForRequests(const QString &target, qsizetype count, int timeoutMs)
{
    if (waitFor([&] { return server_->count(target) >= count; }, timeoutMs))
        return true;
    why_ = QStringLiteral("%1 was asked for %2 times, not %3")
               .arg(target)
               .arg(server_->count(target))
               .arg(count);
    return false;
}

// The web engine's renderers are forked from its zygote process and keep its command line.
QList<qint64> TestUnattendedDisplay::renderers() const
{
    const QList<Program::Process> processes = viewer_->processes();
    QList<qint64> zygotes;
    for (const Program::Process &process : processes) {
        if (process.arguments.contains("--type=zygote"))
            zygotes.append(process.pid);
    }
    QList<qint64> found;
    for (const Program::Process &process : processes) {
        if (zygotes.contains(process.pid) && zygotes.contains(process.parent))
            found.append(process.pid);
    }
    return found;
}

// The proportional set size of the viewer's process tree, in kB.
qint64 TestUnattendedDisplay::treePssKb() const
{
    qint64 kb = 0;
    for (const Program::Process &process : viewer_->processes()) {
        QFile rollup(QStringLiteral("/proc/%1/smaps_rollup").arg(process.pid));
        if (!rollup.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &line : rollup.readAll().split('\n')) {
            if (line.startsWith("Pss:"))
                kb += line.mid(4).trimmed().split(' ').value(0).toLongLong();
        }
    }
    return kb;
}

void TestUnattendedDisplay::killRenderers()
{
    for (const qint64 pid : renderers())
        ::kill(pid_t(pid), SIGKILL);
}

QString TestUnattendedDisplay::downloadFolder() const
{
    return env_.value(QStringLiteral("HOME")) + QStringLiteral("/Downloads");
}

// The first answer never comes, the user stops the load; "Aktualizuj" or the timer's tick
// asks the server again and the offer is shown.
void TestUnattendedDisplay::refreshAsksAgainForAnAnswerThatNeverCame_data()
{
    QTest::addColumn<bool>("byTimer");
    QTest::newRow("Aktualizuj") << false;
    QTest::newRow("timer's tick") << true;
}

void TestUnattendedDisplay::refreshAsksAgainForAnAnswerThatNeverCame()
{
    QFETCH(bool, byTimer);
    server_->setSilent(Offer);
    QVERIFY2(startViewer("1", ShortMinuteMs), qPrintable(why_));
    QVERIFY2(waitForRequests(Offer, 1), qPrintable(why_));
    DISPLAY_VERIFY(x_, x_.waitForWindow(MainTitle), "the main window");
    server_->setPage(Offer, offerPage());

    QVERIFY(x_.click(MainTitle, StopButton));
    if (!byTimer)
        QVERIFY(x_.click(MainTitle, RefreshButton));
    // The timer's period is a minute of 4 s.
    QVERIFY2(waitForRequests(Offer, 2), qPrintable(why_));
    DISPLAY_VERIFY(x_, waitForOffer(), "the offer shown");
}

// A page whose script never ends holds its renderer; "Aktualizuj" ends it and shows the offer.
void TestUnattendedDisplay::pageLoopingInScriptIsEndedByRefresh()
{
    server_->setPage(Offer,
                     "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><style>body{margin:0}"
                     "header{background:#AA2222;height:64px}</style></head><body><header>"
                     "</header><script>onload=function(){setTimeout(function(){report('looping');"
                     "setTimeout(function(){for(;;){}},300);},1500);};</script>" +
                         ReportScript + "</body></html>");
    QVERIFY2(startViewer(), qPrintable(why_));
    DISPLAY_VERIFY(x_, waitForOffer(HungHeader), "the page that will loop");
    QVERIFY2(waitForRequests(QStringLiteral("/report?looping"), 1), qPrintable(why_));
    server_->setPage(Offer, offerPage());
    QTest::qWait(1000); // the loop has begun

    QVERIFY(x_.click(MainTitle, RefreshButton));
    QElapsedTimer clock;
    clock.start();
    DISPLAY_VERIFY(x_, waitForOffer(PageHeader, 20000), "the offer within 20 s of Aktualizuj");
    qInfo("the offer came back %lld ms after Aktualizuj", clock.elapsed());
}

// A page whose renderer is busy for 8 s while its document is parsed (an inline script here,
// a table of 200,000 rows on a slow machine) loads, and is not taken for a hung one: its band
// comes, the server is asked once, and "Aktualizuj" loads it again the same way.
void TestUnattendedDisplay::busyPageIsNotEnded()
{
    server_->setPage(Offer,
                     bandPage(BusyHeader, ReportScript + "<script>var t=Date.now();"
                                                         "while(Date.now()-t<8000){}</script>"
                                                         "<script>report('parsed');</script>"));
    QVERIFY2(startViewer(), qPrintable(why_));
    DISPLAY_VERIFY(x_, waitForOffer(BusyHeader), "the busy page loaded");
    QVERIFY2(waitForRequests(QStringLiteral("/report?parsed"), 1), qPrintable(why_));
    QCOMPARE(server_->count(Offer), 1);
    QVERIFY(x_.click(MainTitle, RefreshButton));
    QVERIFY2(waitForRequests(QStringLiteral("/report?parsed"), 2), qPrintable(why_));
    DISPLAY_VERIFY(x_, waitForOffer(BusyHeader), "the busy page loaded again");
    QTest::qWait(1000);
    QCOMPARE(server_->count(Offer), 2);
}

// The server refuses at start, answers 503 at start, or stops and starts again on its port
// after the offer was shown: the program's page (white) until it answers, then the offer,
// with no key pressed, within the first pauses (1 s, 2 s, 4 s).
void TestUnattendedDisplay::offerComesBackAfterAnOutage_data()
{
    QTest::addColumn<QString>("outage");
    QTest::newRow("refused at start") << "refused";
    QTest::newRow("503 at start") << "503";
    QTest::newRow("server stopped and started again") << "restarted";
}

void TestUnattendedDisplay::offerComesBackAfterAnOutage()
{
    QFETCH(QString, outage);
    const quint16 port = server_->serverPort();
    PageServer::Answer unavailable;
    unavailable.status = 503;
    unavailable.body = bandPage(HungHeader);
    if (outage == QLatin1String("503"))
        server_->set(Offer, unavailable);
    else if (outage == QLatin1String("refused"))
        server_->close();
    else
        server_->setPage(Offer, offerPage());
    QVERIFY2(startViewer("10", ShortMinuteMs), qPrintable(why_));
    if (outage == QLatin1String("restarted")) {
        DISPLAY_VERIFY(x_, waitForOffer(), "the offer");
        server_->close();
        QVERIFY(x_.click(MainTitle, RefreshButton));
    }
    DISPLAY_VERIFY(x_, waitForOffer(White), "the program's page in place of the offer");
    if (outage == QLatin1String("503")) {
        QVERIFY2(waitForRequests(Offer, 2), qPrintable(why_));
        DISPLAY_VERIFY(x_, waitForOffer(White), "the program's page, not the server's");
    } else {
        QTest::qWait(1500);
        QVERIFY(server_->listen(QHostAddress::LocalHost, port));
    }
    server_->setPage(Offer, offerPage());
    QElapsedTimer clock;
    clock.start();
    DISPLAY_VERIFY(x_, waitForOffer(), "the offer back by itself");
    qInfo("the offer came back %lld ms after the server answered again", clock.elapsed());
}

// The server answers 503; "Stop" ends the tries: nothing more is asked within the next pauses.
void TestUnattendedDisplay::stopEndsTheTries()
{
    PageServer::Answer unavailable;
    unavailable.status = 503;
    unavailable.body = bandPage(HungHeader);
    server_->set(Offer, unavailable);
    QVERIFY2(startViewer("10", ShortMinuteMs), qPrintable(why_));
    QVERIFY2(waitForRequests(Offer, 2), qPrintable(why_));
    DISPLAY_VERIFY(x_, waitForOffer(White), "the program's page");
    QVERIFY(x_.click(MainTitle, StopButton));
    const qsizetype asked = server_->count(Offer);
    QTest::qWait(7000); // the next two pauses are 2 s and 4 s
    QCOMPARE(server_->count(Offer), asked);
}

// The offer address redirects to a notice, then answers normally: the next tick (every 4 s)
// asks the offer address, not the notice's, and shows the offer.
void TestUnattendedDisplay::redirectGivesWayToTheOfferAtTheNextTick()
{
    PageServer::Answer redirect;
    redirect.status = 302;
    redirect.headers = {"Location: /oznameni.html"};
    server_->set(Offer, redirect);
    server_->setPage(QStringLiteral("/oznameni.html"), bandPage(NoticeHeader));
    QVERIFY2(startViewer("1", ShortMinuteMs), qPrintable(why_));
    DISPLAY_VERIFY(x_, waitForOffer(NoticeHeader), "the notice");
    server_->setPage(Offer, offerPage());
    DISPLAY_VERIFY(x_, waitForOffer(), "the offer at the next tick");
}

// A page that makes its renderer hold 1.3 GB, then another branch chosen with the keyboard:
// the tree's memory is back near its size before within 15 s, the view never shows grey, the
// new branch is shown and the branch box keeps the focus (Ctrl+Down goes on to the next).
// An ordinary page is left in its renderer.
void TestUnattendedDisplay::heavyPageGivesItsMemoryBack()
{
    server_->setPage(Offer, offerPage());
    server_->setPage(PlzenOffer, offerPage());
    QVERIFY2(startViewer(), qPrintable(why_));
    DISPLAY_VERIFY(x_, waitForOffer() && x_.waitForFocus(MainTitle), "the offer in front");
    QTest::qWait(2000); // the first page's memory settles
    const qint64 before = treePssKb();
    const QList<qint64> ordinary = renderers();
    QVERIFY(!ordinary.isEmpty());

    server_->setPage(Offer, bandPage(BusyHeader, ReportScript +
                                                     "<script>var held=[];for(var i=0;i<13;++i)"
                                                     "held.push(new Uint8Array(100<<20).fill(i+1));"
                                                     "report('held');</script>"));
    QVERIFY(x_.click(MainTitle, RefreshButton));
    QVERIFY2(waitForRequests(QStringLiteral("/report?held"), 1), qPrintable(why_));
    DISPLAY_VERIFY(x_, waitForOffer(BusyHeader), "the heavy page");
    QCOMPARE(renderers(), ordinary); // the ordinary page left its renderer alone
    const qint64 heavy = treePssKb();
    QVERIFY2(heavy > before + 1000 * 1024,
             qPrintable(QStringLiteral("%1 kB, before %2 kB").arg(heavy).arg(before)));

    // Tab from "Aktualizuj" reaches the branch box, Ctrl+Down chooses Plzeň.
    QVERIFY(x_.key(QStringLiteral("Tab")));
    QVERIFY(x_.key(QStringLiteral("ctrl+Down")));
    QElapsedTimer clock;
    clock.start();
    // The page's white all the way, below the band: no grey of an empty view while the
    // renderer is changed.
    QStringList seen;
    while (clock.elapsed() < 1500) {
        const QImage area = x_.grabWindow(MainTitle, QRect(300, 200, 100, 100));
        const QString colour = colourName(dominantColour(area).colour);
        if (seen.isEmpty() || seen.last() != colour)
            seen << colour;
    }
    QCOMPARE(seen, QStringList{colourName(White)});
    QVERIFY2(waitForRequests(PlzenOffer, 1), qPrintable(why_));
    DISPLAY_VERIFY(x_, waitForOffer(), "Plzeň's offer");
    const qint64 bound = before + before / 2;
    qint64 after = 0;
    const bool back = waitFor(
        [&] {
            after = treePssKb();
            return after < bound;
        },
        15000);
    qInfo("the tree: %lld kB before, %lld kB with the heavy page, %lld kB %lld ms after "
          "another branch was chosen",
          before, heavy, after, clock.elapsed());
    QVERIFY2(back,
             qPrintable(QStringLiteral("%1 kB after 15 s, %2 kB before").arg(after).arg(before)));
    QVERIFY(x_.key(QStringLiteral("ctrl+Down")));
    QVERIFY2(waitForRequests(QStringLiteral("/centrala/data/nabidka.php"), 1), qPrintable(why_));
}

// The renderer killed from outside: the offer is back within 5 s with no key pressed, and the
// keyboard focus is where it was, on "Nastavení", which Space presses.
void TestUnattendedDisplay::killedRendererComesBackAndTheFocusStays()
{
    server_->setPage(Offer, offerPage());
    QVERIFY2(startViewer(), qPrintable(why_));
    DISPLAY_VERIFY(x_, waitForOffer() && x_.waitForFocus(MainTitle), "the offer in front");
    QVERIFY2(waitForRequests(Offer, 1), qPrintable(why_));
    QVERIFY(!renderers().isEmpty());

    killRenderers();
    QVERIFY2(waitForRequests(Offer, 2, 5000), qPrintable(why_));
    DISPLAY_VERIFY(x_, waitForOffer(PageHeader, 5000), "the offer back");

    QVERIFY(x_.key(QStringLiteral("space")));
    DISPLAY_VERIFY(x_, x_.waitForWindow(SettingsTitle), "Space still presses \"Nastavení\"");
}

// A renderer that dies at every load is brought back three times, then left for the next tick.
void TestUnattendedDisplay::rendererDyingOnEveryLoadIsReloadedThreeTimes()
{
    server_->setPage(
        Offer, offerPage("<script>onload=function(){report('loaded');};</script>" + ReportScript));
    server_->onRequest = [this](const PageServer::Request &request) {
        if (request.target == QLatin1String("/report?loaded"))
            killRenderers();
    };
    QVERIFY2(startViewer(), qPrintable(why_));
    QVERIFY2(waitForRequests(Offer, 4), qPrintable(why_));
    QVERIFY2(waitForRequests(QStringLiteral("/report?loaded"), 4), qPrintable(why_));
    // A fifth load would come at once; none comes.
    QTest::qWait(8000);
    QCOMPARE(server_->count(Offer), 4);
}

// A link to "_blank", window.open and a middle click on a link hand http addresses to the
// desktop's browser; the view keeps the offer and asks for none of them. Another scheme is
// refused.
void TestUnattendedDisplay::newWindowsGoToTheDesktopBrowser()
{
    const QByteArray host = server_->hostText().toLatin1();
    server_->setPage(Offer,
                     offerPage("<a " + blockStyle(0) + " href=\"http://" + host +
                               "/elsewhere/blank.html\" target=\"_blank\">nová karta</a>"
                               "<a " +
                               blockStyle(1) + " href=\"#\" onclick=\"window.open('http://" + host +
                               "/elsewhere/opened.html');return false;\">window.open</a>"
                               "<a " +
                               blockStyle(2) + " href=\"http://" + host +
                               "/elsewhere/middle.html\">prostřední tlačítko</a>"
                               "<a " +
                               blockStyle(3) +
                               " href=\"#\" onclick=\"window.open('file:///etc/hostname');"
                               "return false;\">soubor</a>"
                               // A pop-up that no user action opened.
                               "<script>onload=function(){window.open('http://" +
                               host + "/elsewhere/popup.html');};</script>"));
    QVERIFY2(startViewer(), qPrintable(why_));
    DISPLAY_VERIFY(x_, waitForOffer() && x_.waitForFocus(MainTitle), "the offer in front");

    QVERIFY(x_.click(MainTitle, block(0)));
    QVERIFY(x_.click(MainTitle, block(1)));
    QVERIFY(x_.click(MainTitle, block(2), 2));
    QVERIFY(x_.click(MainTitle, block(3)));
    const QString opened = bin_->filePath(QStringLiteral("opened"));
    const QStringList expected = {
        QStringLiteral("http://%1/elsewhere/blank.html").arg(server_->hostText()),
        QStringLiteral("http://%1/elsewhere/opened.html").arg(server_->hostText()),
        QStringLiteral("http://%1/elsewhere/middle.html").arg(server_->hostText())};
    const auto openedLines = [&] {
        QFile file(opened);
        if (!file.open(QIODevice::ReadOnly))
            return QStringList();
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    };
    QVERIFY2(waitFor([&] { return openedLines().size() >= 3; }),
             qPrintable(openedLines().join(QLatin1Char(' '))));
    QTest::qWait(1000); // anything more would have come by now
    QStringList lines = openedLines();
    lines.sort();
    QStringList sorted = expected;
    sorted.sort();
    QCOMPARE(lines, sorted);
    for (const PageServer::Request &request : server_->requests())
        QVERIFY2(!request.target.startsWith(QLatin1String("/elsewhere/")),
                 qPrintable(request.target));
    DISPLAY_VERIFY(x_, waitForOffer(), "the offer stays");
    QCOMPARE(x_.windowTitles().count(MainTitle), 1);
}

// An attachment: the save dialog opens in the download folder with the server's name for the
// file, Enter saves it, whole.
void TestUnattendedDisplay::attachmentIsSavedWhole()
{
    QByteArray bytes;
    for (int i = 0; i < 200000; ++i)
        bytes += char(i * 7 % 251);
    PageServer::Answer pdf;
    pdf.contentType = "application/pdf";
    pdf.headers = {"Content-Disposition: attachment; filename=\"cenik.pdf\""};
    pdf.body = bytes;
    server_->set(QStringLiteral("/files/cenik.pdf"), pdf);
    server_->setPage(Offer,
                     offerPage("<a " + blockStyle(0) + " href=\"/files/cenik.pdf\">ceník</a>"));
    QVERIFY2(startViewer(), qPrintable(why_));
    DISPLAY_VERIFY(x_, waitForOffer() && x_.waitForFocus(MainTitle), "the offer in front");

    QVERIFY(x_.click(MainTitle, block(0)));
    DISPLAY_VERIFY(x_, x_.waitForWindow(SaveTitle) && x_.waitForFocus(SaveTitle),
                   "the save dialog");
    QVERIFY(x_.key(QStringLiteral("Return")));
    DISPLAY_VERIFY(x_, x_.waitForNoWindow(SaveTitle), "Enter closes the dialog");
    const QString saved = downloadFolder() + QStringLiteral("/cenik.pdf");
    const auto savedBytes = [&] {
        QFile file(saved);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    QVERIFY2(waitFor([&] { return savedBytes().size() == bytes.size(); }), qPrintable(saved));
    QVERIFY(savedBytes() == bytes);
    QCOMPARE(QDir(downloadFolder()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("cenik.pdf")});
    DISPLAY_VERIFY(x_, waitForOffer(), "the offer stays");
}

// The page says something in a box at every load, and nobody answers: the timer's refresh
// still reaches the server, and there is never more than one box.
void TestUnattendedDisplay::unansweredAlertHoldsNoRefresh()
{
    server_->setPage(Offer, offerPage("<script>alert('Nabídka se změnila.');</script>"));
    QVERIFY2(startViewer("1", ShortMinuteMs), qPrintable(why_));
    DISPLAY_VERIFY(x_, x_.waitForWindow(MessageTitle), "the page's box");
    int most = 0;
    const bool refreshed = waitFor([&] {
        most = qMax(most, int(x_.windowTitles().count(MessageTitle)));
        return server_->count(Offer) >= 2;
    });
    QVERIFY2(refreshed, "the timer's refresh never reached the server");
    DISPLAY_VERIFY(x_, x_.waitForWindow(MessageTitle), "the page's box again");
    QTest::qWait(1000);
    most = qMax(most, int(x_.windowTitles().count(MessageTitle)));
    QCOMPARE(most, 1);
}

// A page that asks before it is left, once the user has worked in it: "Aktualizuj" reloads it
// without asking, and no box comes up.
void TestUnattendedDisplay::leavePageQuestionHoldsNoRefresh()
{
    server_->setPage(Offer, offerPage("<input " + blockStyle(0) +
                                      "><script>onbeforeunload=function(e){e.preventDefault();"
                                      "e.returnValue='';return '';};</script>"));
    QVERIFY2(startViewer(), qPrintable(why_));
    DISPLAY_VERIFY(x_, waitForOffer() && x_.waitForFocus(MainTitle), "the offer in front");
    // The user types into the page: now it may ask before it is left.
    QVERIFY(x_.click(MainTitle, block(0)));
    QVERIFY(x_.type(QStringLiteral("abc")));

    QVERIFY(x_.click(MainTitle, RefreshButton));
    QVERIFY2(waitForRequests(Offer, 2), qPrintable(why_));
    DISPLAY_VERIFY(x_, waitForOffer(), "the offer again");
    QTest::qWait(1000);
    QVERIFY2(!x_.windowTitles().contains(MessageTitle), qPrintable(x_.windowTitles().join(", ")));
}

// Location, notifications and the camera are denied at once; the page reports the answers.
void TestUnattendedDisplay::permissionsAreDeniedAtOnce()
{
    server_->setPage(
        Offer,
        offerPage(ReportScript +
                  "<script>"
                  "navigator.geolocation.getCurrentPosition(function(){report('geo=granted');},"
                  "function(e){report('geo=denied'+e.code);});"
                  "Notification.requestPermission().then(function(p){report('notify='+p);});"
                  "navigator.mediaDevices.getUserMedia({video:true}).then("
                  "function(){report('camera=granted');},function(e){report('camera=denied');});"
                  "</script>"));
    QVERIFY2(startViewer(), qPrintable(why_));
    QVERIFY2(waitForRequests(Offer, 1), qPrintable(why_));
    QVERIFY2(waitForRequests(QStringLiteral("/report"), 3), qPrintable(why_));
    qint64 pageAt = -1;
    QStringList answers;
    for (const PageServer::Request &request : server_->requests()) {
        if (request.target == Offer)
            pageAt = request.at;
        else if (request.target.startsWith(QLatin1String("/report?"))) {
            answers.append(request.target.mid(8));
            QVERIFY2(request.at - pageAt < 1000,
                     qPrintable(QStringLiteral("%1 came %2 ms after the page")
                                    .arg(request.target)
                                    .arg(request.at - pageAt)));
        }
    }
    answers.sort();
    QCOMPARE(answers, QStringList({QStringLiteral("camera=denied"), QStringLiteral("geo=denied1"),
                                   QStringLiteral("notify=denied")}));
}

// The program's own resources and the machine's files are neither shown, embedded nor
// fetched; the page stays.
void TestUnattendedDisplay::programFilesStayOutOfThePage()
{
    server_->setPage(
        Offer, offerPage(ReportScript +
                         "<iframe src=\"qrc:/forms/Unit1.dfm\"></iframe>"
                         "<iframe src=\"file:///etc/hostname\"></iframe>"
                         "<img src=\"qrc:/icons/back.png\" onload=\"report('image=loaded')\" "
                         "onerror=\"report('image=refused')\">"
                         "<script>"
                         "fetch('qrc:/forms/Unit1.dfm').then(function(){report('fetch=loaded');},"
                         "function(){report('fetch=refused');});"
                         "setTimeout(function(){location.href='qrc:/forms/Unit1.dfm';},300);"
                         "setTimeout(function(){location.href='file:///etc/hostname';},600);"
                         "setTimeout(function(){report('still=here');},1500);"
                         "</script>"));
    QVERIFY2(startViewer(), qPrintable(why_));
    QVERIFY2(waitForRequests(QStringLiteral("/report?still=here"), 1), qPrintable(why_));
    QVERIFY(server_->wasAsked(QStringLiteral("/report?image=refused")));
    QVERIFY(server_->wasAsked(QStringLiteral("/report?fetch=refused")));
    QVERIFY(!server_->wasAsked(QStringLiteral("/report?image=loaded")));
    QVERIFY(!server_->wasAsked(QStringLiteral("/report?fetch=loaded")));
    DISPLAY_VERIFY(x_, waitForOffer(), "the offer stays");
    QCOMPARE(server_->count(Offer), 1);
}

// A whole run, a page that writes to its console and fails to fetch a picture (the
// connection is refused) included, says nothing on standard error but, as root, that the web
// engine's sandbox is off. The page is asked for in Czech.
void TestUnattendedDisplay::consoleAndFailedConnectionSayNothing()
{
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
    const QByteArray port = QByteArray::number(closed.serverPort());
    closed.close();
    server_->setPage(Offer, offerPage(ReportScript +
                                      "<script>console.log('zpr\xc3\xa1va');"
                                      "console.warn('varov\xc3\xa1n\xc3\xad');"
                                      "console.error('chyba');</script>"
                                      "<img src=\"http://127.0.0.1:" +
                                      port + "/obrazek.png\" onerror=\"report('failed')\">"));
    QVERIFY2(startViewer(), qPrintable(why_));
    QVERIFY2(waitForRequests(QStringLiteral("/report?failed"), 1), qPrintable(why_));
    DISPLAY_VERIFY(x_, waitForOffer(), "the offer shown");
    const QByteArray head = server_->requests().constFirst().head;
    QVERIFY2(head.contains("\r\nAccept-Language: cs\r\n"), head.constData());

    DISPLAY_VERIFY(x_, x_.requestClose(MainTitle), "the close request");
    QVERIFY2(viewer_->waitForExit(), qPrintable(viewer_->error()));
    QCOMPARE(viewer_->exitCode(), 0);
    const QByteArray expected =
        ::geteuid() == 0
            ? QByteArray("offer-viewer: running as root, the web engine's sandbox is turned off\n")
            : QByteArray();
    QCOMPARE(viewer_->standardError(), expected);
    QCOMPARE(viewer_->standardOutput(), QByteArray());
}

QTEST_GUILESS_MAIN(TestUnattendedDisplay)
#include "tst_unattended_display.moc"
