// The browser wrapper against the sample offer server on a free loopback port: what each
// operation makes the view load, and what the server answers.

#include "app/loadfailure.h"
#include "app/refreshperiod.h"
#include "app/webbrowser.h"
#include "app/webcontent.h"
#include "app/webengine_setup.h"
#include "offerserver.h"

#include <QMenu>
#include <QTcpServer>

#include <QApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTcpSocket>
#include <QVBoxLayout>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <QtTest>

namespace {

// Upper bound in milliseconds for every QTRY wait on a load, a request or a title; the macros
// return as soon as their condition holds, so this much time is only spent when a case is about to
// fail.
constexpr int LoadTimeout = 20000;

// Result filled by fetch: status is the number from the status line, head runs up to and including
// the last header line's CR LF, and body is the rest decoded as UTF-8.
struct Reply {
    int status = 0;
    QByteArray head;
    QString body;
};

// A server whose every path answers as the case sets it (404 when not set), and that writes
// down when each path was asked for.
class StatusServer final : public QTcpServer {
public:
    // One canned response per path; a default Answer is a 200 with an empty body and no extra
    // header lines.
    struct Answer {
        int status = 200;
        QByteArray body;
        QByteArray headers; // further header lines, each ending in CR LF
    };

    // The clock starts here, so every time in askedAt is milliseconds since this server was built.
    // Each accepted socket gets serve on every readyRead and deletes itself once the peer is gone;
    // the loop drains all pending connections because one newConnection signal can stand for
    // several.
    StatusServer()
    {
        clock_.start();
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = nextPendingConnection()) {
                // serve can run several times for one socket as bytes trickle in; it collects them
                // and answers only once the whole head is there.
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }

    // QHash::insert replaces an earlier answer for the same path, so a case can switch a path from
    // 503 to 200 while the browser keeps trying it.
    void set(const QString &path, int status, const QByteArray &body,
             const QByteArray &headers = {})
    {
        answers_.insert(path, {status, body, headers});
    }
    // Empty list for a path never asked for; otherwise one entry per request, in order of arrival.
    QList<qint64> askedAt(const QString &path) const { return asked_.value(path); }
    QString address(const QString &path) const
    {
        return QStringLiteral("127.0.0.1:%1%2").arg(serverPort()).arg(path);
    }

private:
    void serve(QTcpSocket *socket)
    {
        // Bytes so far are kept as a dynamic property of the socket between readyRead calls.
        // Nothing is answered before the blank line ending the head, and the "served" flag stops
        // later bytes on the same connection from drawing a second response.
        QByteArray head = socket->property("head").toByteArray() + socket->readAll();
        socket->setProperty("head", head);
        if (!head.contains("\r\n\r\n") || socket->property("served").toBool())
            return;
        socket->setProperty("served", true);
        // The second space-separated token of the request line, raw and with its query. For "GET
        // /brno02/data/nabidka.php HTTP/1.1" it gives "/brno02/data/nabidka.php". Keys given to
        // set must match it byte for byte.
        const QString path = QString::fromLatin1(head.split(' ').value(1));
        // Recorded before the answer is chosen, so requests for unset paths that get the 404 are
        // counted too.
        asked_[path].append(clock_.elapsed());
        const Answer answer = answers_.value(path, {404, "<title>404</title>", {}});
        // Content-Length comes from the body's size. no-store makes the engine ask the server
        // again on every retry or refresh instead of using its disk cache. Connection: close plus
        // the disconnect below mean each request uses a new connection, so every try shows up in
        // askedAt. Extra header lines such as Location go in just before the blank line.
        socket->write("HTTP/1.1 " + QByteArray::number(answer.status) +
                      " X\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " +
                      QByteArray::number(answer.body.size()) +
                      "\r\nCache-Control: no-store\r\nConnection: close\r\n" + answer.headers +
                      "\r\n" + answer.body);
        // The socket closes once its pending output is written; its disconnected signal then
        // triggers the deleteLater set up in the constructor.
        socket->disconnectFromHost();
    }

    // Canned answers by raw path, as filled by set.
    QHash<QString, Answer> answers_;
    // Arrival times per raw path, in clock_ milliseconds.
    QHash<QString, QList<qint64>> asked_;
    QElapsedTimer clock_;
};

// Smallest UTF-8 page whose title and body text are the same string, so a case can tell by the
// view's title which answer is shown: titled("Nabídka") gives the title "Nabídka".
QByteArray titled(const QByteArray &title)
{
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + title +
           "</title></head><body>" + title + "</body></html>";
}

// The text of the page's body, asked again until the condition holds or the time
// is over.
QString pageTextWhen(WebBrowser &browser, const std::function<bool(const QString &)> &holds,
                     int timeoutMs = 20000)
{
    // runJavaScript answers later, possibly after this function has returned; the shared pointer
    // keeps the string alive for a late callback.
    const auto text = std::make_shared<QString>();
    QElapsedTimer clock;
    clock.start();
    // Each round asks for the body text again and then waits 100 ms with events running, so the
    // answer to this or an earlier round can land. If the condition never holds, the last text
    // seen is returned, and callers print it in their failure message.
    while (clock.elapsed() < timeoutMs) {
        browser.view()->page()->runJavaScript(
            QStringLiteral("document.body ? document.body.innerText : ''"),
            [text](const QVariant &t) { *text = t.toString(); });
        QTest::qWait(100);
        if (holds(*text))
            break;
    }
    return *text;
}

// A minute of 4 s for the tries' pauses: 1 s, 2 s, 4 s, 8 s, 20 s.
constexpr int TestMinuteMs = 4000;

} // namespace

// QtTest runs the private slots in their declared order, initTestCase first. All cases share one
// OfferServer, so its list of requested paths grows across cases; cases take a count before acting
// and compare against it. Cases that need answers the sample server cannot give build their own
// StatusServer.
class TestWebBrowser : public QObject {
    Q_OBJECT

private slots:
    // Sets the test minute, prepares the engine and starts server_; runs before any other slot.
    void initTestCase();

    // Engine command-line switches and the shared profile.
    void engineFlagsKeepWhatIsGiven_data();
    void engineFlagsKeepWhatIsGiven();
    void profileIsPersistentAndShared();
    void webContentOnly_data();
    void webContentOnly();

    // The sample server alone, spoken to over a raw socket.
    void serverAnswers_data();
    void serverAnswers();
    void serverRecordsRawPath();
    void serverWaitsForWholeHead();

    // Browser operations against server_: each checks what the view loads and what the server was
    // asked.
    void navigateWithoutScheme();
    void navigateRefusesEmptyAddress();
    void navigateRefusesWhatTheEngineWouldNotLoad_data();
    void navigateRefusesWhatTheEngineWouldNotLoad();
    void navigateAgainToTheSamePage();
    void nothingLoadedYet();
    void goBackAtFirstPageFails();
    void backAndForward();
    void refreshLoadsShownPageAgain();
    void stopSucceeds();

    void oneTabStopAtItsPlace();

    // Text the user sees in Czech: the program's error page and the context menu.
    void refusedConnectionShowsCzechErrorPage();
    void contextMenuInCzech();

    // Failed loads: how each is sorted and which ones are tried again on a timer.
    void loadFailuresAreClassified_data();
    void loadFailuresAreClassified();
    void failedLoadIsTriedAgainUntilTheServerAnswers_data();
    void failedLoadIsTriedAgainUntilTheServerAnswers();
    void triesEndWithStopAndAnotherPage_data();
    void triesEndWithStopAndAnotherPage();
    void clientErrorIsShownAsItCame();
    void refreshOfRedirectedPageAsksTheOriginalAddress();

private:
    // Sends the chunks one after another, as a slow client would, and reads the whole reply.
    void fetch(const QList<QByteArray> &chunks, Reply *reply);
    void navigateAndWait(WebBrowser &browser, const QString &path);
    QString pageAddress(const QString &path) const;
    qsizetype timesRequested(const QString &path) const;

    // Started once in initTestCase and shared by every case; hostText gives its host and port
    // without a scheme.
    OfferServer server_;
};

void TestWebBrowser::initTestCase()
{
    // Set before any WebBrowser exists, so every retry schedule in these cases uses the short
    // minute. The cases' timing checks (a first pause of 1 s, then 2 s) rest on it.
    Unit1::MinuteMs = TestMinuteMs;
    // The engine starts with the program's switches (its language among them).
    prepareWebEngine();
    // The profile is persistent; keep what the tests store out of the user's own folders.
    QStandardPaths::setTestModeEnabled(true);
    // Every navigation case builds its address from this server's port, so nothing can run if it
    // failed to listen.
    QVERIFY(server_.start());
    QVERIFY(server_.port() != 0);
    // hostText is exactly host and port, the form that Navigate and pageAddress put a path after.
    QCOMPARE(server_.hostText(), QStringLiteral("127.0.0.1:%1").arg(server_.port()));
}

// given is what was already set, root and sandboxDisabled describe the user and the sandbox
// variable, withoutGpu the machine, and flags the full expected string.
void TestWebBrowser::engineFlagsKeepWhatIsGiven_data()
{
    QTest::addColumn<QByteArray>("given");
    QTest::addColumn<bool>("root");
    QTest::addColumn<bool>("sandboxDisabled");
    QTest::addColumn<bool>("withoutGpu");
    QTest::addColumn<QByteArray>("flags");

    // With nothing given and no special case, only the language and log level are added.
    QTest::newRow("nothing given, a user with a GPU")
        << QByteArray() << false << false << false << QByteArray("--lang=cs --log-level=3");
    QTest::newRow("root without a GPU")
        << QByteArray() << true << false << true
        << QByteArray("--no-sandbox --disable-gpu --lang=cs --log-level=3");
    // When the sandbox is already off through the variable, root alone adds no --no-sandbox.
    QTest::newRow("root, the sandbox turned off by the variable")
        << QByteArray() << true << true << false << QByteArray("--lang=cs --log-level=3");
    // Given switches keep their order and lose extra spaces, and a switch already given is not
    // added again.
    QTest::newRow("given ones kept, none twice")
        << QByteArray("  --disable-gpu   --no-sandbox ") << true << false << true
        << QByteArray("--disable-gpu --no-sandbox --lang=cs --log-level=3");
    // A given language or log level stands in place of the default one.
    QTest::newRow("another language and log level")
        << QByteArray("--log-level=0 --lang=de") << false << false << false
        << QByteArray("--log-level=0 --lang=de");
}

void TestWebBrowser::engineFlagsKeepWhatIsGiven()
{
    QFETCH(QByteArray, given);
    QFETCH(bool, root);
    QFETCH(bool, sandboxDisabled);
    QFETCH(bool, withoutGpu);
    QFETCH(QByteArray, flags);
    // The braces fill the environment description in the order root, sandbox turned off, without a
    // GPU.
    QCOMPARE(engineFlags(given, {root, sandboxDisabled, withoutGpu}), flags);
}

void TestWebBrowser::profileIsPersistentAndShared()
{
    // One profile stored on disk, under the test-mode data folder set in initTestCase, with a disk
    // cache.
    QWebEngineProfile *profile = offerProfile();
    QVERIFY(profile);
    QVERIFY(!profile->isOffTheRecord());
    QCOMPARE(profile->storageName(), QStringLiteral("OfferViewer"));
    QVERIFY(profile->persistentStoragePath().startsWith(
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)));
    QCOMPARE(profile->httpCacheType(), QWebEngineProfile::DiskHttpCache);

    // Two browsers made in a row both get that same profile object, so cookies and cache are
    // shared between them.
    WebBrowser first;
    WebBrowser second;
    QCOMPARE(first.view()->page()->profile(), profile);
    QCOMPARE(second.view()->page()->profile(), profile);
    QCOMPARE(profile->httpAcceptLanguage(), QStringLiteral("cs"));
}

// Which URLs count as web content: the scheme check ignores case, and of the about: pages only
// blank and srcdoc pass.
void TestWebBrowser::webContentOnly_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("web");
    QTest::newRow("http") << "http://127.0.0.1:8765/brno02/data/nabidka.php" << true;
    QTest::newRow("https in capitals") << "HTTPS://example.cz/" << true;
    QTest::newRow("data") << "data:text/html,<p>x" << true;
    QTest::newRow("blob") << "blob:http://example.cz/0d1e" << true;
    QTest::newRow("empty document") << "about:blank" << true;
    QTest::newRow("inline frame") << "about:srcdoc" << true;
    QTest::newRow("program's resources") << "qrc:/forms/Unit1.dfm" << false;
    QTest::newRow("file") << "file:///etc/passwd" << false;
    QTest::newRow("engine's pages") << "chrome://gpu" << false;
    QTest::newRow("source view") << "view-source:http://example.cz/" << false;
    QTest::newRow("other about page") << "about:config" << false;
    QTest::newRow("ftp") << "ftp://example.cz/" << false;
}

void TestWebBrowser::webContentOnly()
{
    QFETCH(QString, url);
    QFETCH(bool, web);
    QCOMPARE(isWebContentUrl(QUrl(url)), web);
}

// present lists substrings the body must contain and absent ones it must not; status is the
// expected HTTP code.
void TestWebBrowser::serverAnswers_data()
{
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");

    // Headings and cell endings of the vehicle table, shared by both offer pages.
    const QStringList table{QStringLiteral("Rok výroby"), QStringLiteral("Najeto"),
                            QStringLiteral("Cena"), QStringLiteral(" Kč</td>"),
                            QStringLiteral(" km</td>")};

    QTest::newRow("offer of a branch")
        << QByteArray("/praha01/data/nabidka.php") << 200
        << table + QStringList{QStringLiteral("Aktuální nabídka vozidel pobočky praha01"),
                               QStringLiteral("<a href=\"detail.php?id=1\">"),
                               QStringLiteral("Stav nabídky k ")}
        << QStringList();
    QTest::newRow("offer of all branches")
        << QByteArray("/praha01/data/nabid_vse.php") << 200
        << table + QStringList{QStringLiteral("Pobočka praha01"), QStringLiteral("Pobočka brno02"),
                               QStringLiteral("Pobočka plzen03"),
                               QStringLiteral("<a href=\"/brno02/data/detail.php?id=1\">")}
        << QStringList();
    // An account that is not a branch still gets an all-branches page, headed with its own name.
    QTest::newRow("all branches with an account of its own")
        << QByteArray("/centrala/data/nabid_vse.php") << 200
        << QStringList{QStringLiteral("Pobočka centrala"), QStringLiteral("Pobočka brno02")}
        << QStringList();
    QTest::newRow("detail of a vehicle")
        << QByteArray("/brno02/data/detail.php?id=2") << 200
        << QStringList{QStringLiteral("Rok výroby"), QStringLiteral("<dd>brno02</dd>"),
                       QStringLiteral("<a href=\"nabidka.php\">")}
        << QStringList();
    // A detail number outside the offer, or none at all, gives a 404 rather than an empty detail.
    QTest::newRow("detail beyond the offer")
        << QByteArray("/brno02/data/detail.php?id=99") << 404 << QStringList() << QStringList();
    QTest::newRow("detail without a number")
        << QByteArray("/brno02/data/detail.php") << 404 << QStringList() << QStringList();
    QTest::newRow("unknown page") << QByteArray("/praha01/data/jine.php") << 404 << QStringList()
                                  << QStringList();
    QTest::newRow("page outside the data folder")
        << QByteArray("/praha01/nabidka.php") << 404 << QStringList() << QStringList();
    QTest::newRow("empty account")
        << QByteArray("//data/nabidka.php") << 404 << QStringList() << QStringList();
    QTest::newRow("root") << QByteArray("/") << 404 << QStringList() << QStringList();
    // Markup in the account segment is escaped in the heading; the raw form must not appear
    // anywhere in the body.
    QTest::newRow("markup in the account")
        << QByteArray("/<b>x&y\"/data/nabidka.php") << 200
        << QStringList{QStringLiteral("pobočky &lt;b&gt;x&amp;y&quot;</h1>")}
        << QStringList{QStringLiteral("<b>x")};
    // A percent-encoded account is decoded before it is escaped, so the encoded script tag reaches
    // the heading only as text.
    QTest::newRow("encoded markup in the account")
        << QByteArray("/%3Cscript%3Ealert(1)%3C%2Fscript%3E/data/nabidka.php") << 200
        << QStringList{QStringLiteral("pobočky &lt;script&gt;alert(1)&lt;/script&gt;</h1>")}
        << QStringList{QStringLiteral("<script>")};
    // In the all-branches page the same account is decoded and escaped in the heading but kept
    // encoded inside link addresses.
    QTest::newRow("encoded markup in all branches")
        << QByteArray("/%3Ci%3E/data/nabid_vse.php") << 200
        << QStringList{QStringLiteral("Pobočka &lt;i&gt;</h2>"),
                       QStringLiteral("href=\"/%3Ci%3E/data/detail.php?id=1\"")}
        << QStringList{QStringLiteral("<i>")};
}

// Sends the whole request in one chunk, with a Host header naming the server, and checks status,
// content type, charset and the listed substrings.
void TestWebBrowser::serverAnswers()
{
    QFETCH(QByteArray, target);
    QFETCH(int, status);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);

    Reply reply;
    fetch({"GET " + target + " HTTP/1.1\r\nHost: " + server_.hostText().toLatin1() + "\r\n\r\n"},
          &reply);
    // A failed check inside fetch only returns from fetch, so the case must stop here rather than
    // read a half-filled reply.
    if (QTest::currentTestFailed())
        return;

    QCOMPARE(reply.status, status);
    // Every answer, 404s included, carries the HTML content type and a UTF-8 meta tag.
    QVERIFY(reply.head.contains("\r\nContent-Type: text/html; charset=utf-8\r\n"));
    QVERIFY(reply.body.contains(QLatin1String("<meta charset=\"utf-8\">")));
    for (const QString &text : present)
        QVERIFY2(reply.body.contains(text), qPrintable(text));
    for (const QString &text : absent)
        QVERIFY2(!reply.body.contains(text), qPrintable(text));
}

// The pathRequested signal and requestedPaths both carry the target exactly as sent,
// percent-encoding and query kept, while the page's heading shows the decoded account "a b". One
// request means one signal.
void TestWebBrowser::serverRecordsRawPath()
{
    QSignalSpy spy(&server_, &OfferServer::pathRequested);
    const QByteArray target("/a%20b/data/nabidka.php?x=%C5%A1");
    Reply reply;
    fetch({"GET " + target + " HTTP/1.1\r\n\r\n"}, &reply);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(reply.status, 200);
    QVERIFY(reply.body.contains(QStringLiteral("pobočky a b</h1>")));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), QString::fromLatin1(target));
    QCOMPARE(server_.requestedPaths().last(), QString::fromLatin1(target));
}

// The request line is split mid-path and the head mid-header; the server must wait for the blank
// line and then answer the joined path once.
void TestWebBrowser::serverWaitsForWholeHead()
{
    QSignalSpy spy(&server_, &OfferServer::pathRequested);
    Reply reply;
    fetch({"GET /plzen03/da", "ta/nabidka.php HTTP/1.1\r\nHo", "st: x\r\n", "\r\n"}, &reply);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(reply.status, 200);
    QVERIFY(reply.body.contains(QStringLiteral("pobočky plzen03</h1>")));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("/plzen03/data/nabidka.php"));
}

// An address without a scheme is loaded over http. The case first waits for the server to see the
// path, then for loadFinished, and the shown URL must be the full http form.
void TestWebBrowser::navigateWithoutScheme()
{
    WebBrowser browser;
    QSignalSpy loaded(browser.view(), &QWebEngineView::loadFinished);
    const QString path = QStringLiteral("/praha01/data/nabidka.php");

    QVERIFY(browser.Navigate(server_.hostText() + path));
    QTRY_VERIFY_WITH_TIMEOUT(server_.requestedPaths().contains(path), LoadTimeout);
    QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty(), LoadTimeout);
    QCOMPARE(loaded.first().first().toBool(), true);
    QCOMPARE(browser.url(), QUrl(pageAddress(path)));
    QCOMPARE(browser.view()->title(), QStringLiteral("Aktuální nabídka vozidel pobočky praha01"));
}

// Empty and blank addresses are refused and leave the browser with no URL at all.
void TestWebBrowser::navigateRefusesEmptyAddress()
{
    WebBrowser browser;
    QVERIFY(!browser.Navigate(QString()));
    QVERIFY(!browser.Navigate(QStringLiteral("   ")));
    QVERIFY(browser.url().isEmpty());
}

// Each path is put after the server's host; in every row Navigate must return false.
void TestWebBrowser::navigateRefusesWhatTheEngineWouldNotLoad_data()
{
    QTest::addColumn<QString>("path");
    // The engine drops dot segments, however they are written, and asks for another page.
    QTest::newRow("dot dot") << "/../data/nabidka.php";
    QTest::newRow("encoded dot dot") << "/%2E%2E/data/nabidka.php";
    QTest::newRow("encoded dot") << "/%2e/data/nabidka.php";
    // These the engine itself refuses without a word.
    QTest::newRow("NUL") << QStringLiteral("/a") + QChar(0) + QStringLiteral("b/data/nabidka.php");
    // 3 << 20 is 3,145,728 characters of x in one path segment.
    QTest::newRow("beyond the engine's length limit") << QLatin1Char('/') +
                                                             QString(3 << 20, QLatin1Char('x')) +
                                                             QStringLiteral("/data/nabidka.php");
}

// Refusal is checked with nothing loaded and again with a page shown. A later navigation must
// still work, and the collapsed form the engine would have asked for never reaches the server.
void TestWebBrowser::navigateRefusesWhatTheEngineWouldNotLoad()
{
    QFETCH(QString, path);
    WebBrowser browser;
    QVERIFY(!browser.Navigate(server_.hostText() + path));
    QVERIFY(browser.url().isEmpty());

    const QString offer = QStringLiteral("/brno02/data/nabidka.php");
    navigateAndWait(browser, offer);
    QVERIFY(!browser.Navigate(server_.hostText() + path));
    navigateAndWait(browser, QStringLiteral("/plzen03/data/nabidka.php"));
    QVERIFY(!server_.requestedPaths().contains(QStringLiteral("/data/nabidka.php")));
}

// Navigating to the page already shown still asks the server again: one more request. Navigating
// twice to the bare host must succeed both times and ends in a request for "/".
void TestWebBrowser::navigateAgainToTheSamePage()
{
    WebBrowser browser;
    const QString offer = QStringLiteral("/praha01/data/nabid_vse.php");
    navigateAndWait(browser, offer);
    const qsizetype before = timesRequested(offer);
    QVERIFY(browser.Navigate(server_.hostText() + offer));
    QTRY_COMPARE_WITH_TIMEOUT(timesRequested(offer), before + 1, LoadTimeout);
    // The engine writes the host alone with a "/": still the same address.
    QVERIFY(browser.Navigate(server_.hostText()));
    QVERIFY(browser.Navigate(server_.hostText()));
    QTRY_VERIFY_WITH_TIMEOUT(server_.requestedPaths().contains(QStringLiteral("/")), LoadTimeout);
}

// Back, Forward and Refresh all fail while nothing has been loaded. The page callback shows the
// page exists, and the 200 ms wait gives a stray load time to appear before the history and
// request count are checked.
void TestWebBrowser::nothingLoadedYet()
{
    const qsizetype requestsBefore = server_.requestedPaths().size();
    WebBrowser browser;
    QVERIFY(!browser.GoBack());
    QVERIFY(!browser.GoForward());
    QVERIFY(!browser.Refresh());
    QVERIFY(browser.url().isEmpty());
    // The browser gets its page ready before the first address: once the page answers,
    // still nothing has been loaded or asked of a server, and there is no way back.
    bool answered = false;
    browser.view()->page()->toPlainText([&answered](const QString &) { answered = true; });
    QTRY_VERIFY_WITH_TIMEOUT(answered, LoadTimeout);
    QTest::qWait(200);
    QVERIFY(browser.url().isEmpty());
    QCOMPARE(browser.view()->history()->count(), 0);
    QVERIFY(!browser.GoBack());
    QCOMPARE(server_.requestedPaths().size(), requestsBefore);
}

// At the first entry of the history, Back and Forward return false without touching the view: no
// urlChanged, and the index stays at 0.
void TestWebBrowser::goBackAtFirstPageFails()
{
    WebBrowser browser;
    const QString path = QStringLiteral("/brno02/data/nabidka.php");
    navigateAndWait(browser, path);
    if (QTest::currentTestFailed())
        return;

    QSignalSpy urlChanged(browser.view(), &QWebEngineView::urlChanged);
    QVERIFY(!browser.GoBack());
    QVERIFY(!browser.GoForward());
    QCOMPARE(browser.url(), QUrl(pageAddress(path)));
    QCOMPARE(browser.view()->history()->currentItemIndex(), 0);
    QVERIFY(urlChanged.isEmpty());
}

// History offer → detail. Back returns to the offer and fails a second time there; Forward returns
// to the detail and then fails. The canGoBack wait lets the history catch up before the last
// Forward.
void TestWebBrowser::backAndForward()
{
    WebBrowser browser;
    const QString offer = QStringLiteral("/plzen03/data/nabidka.php");
    const QString detail = QStringLiteral("/plzen03/data/detail.php?id=1");
    navigateAndWait(browser, offer);
    navigateAndWait(browser, detail);
    if (QTest::currentTestFailed())
        return;

    QVERIFY(browser.GoBack());
    QTRY_COMPARE_WITH_TIMEOUT(browser.url(), QUrl(pageAddress(offer)), LoadTimeout);
    QTRY_COMPARE_WITH_TIMEOUT(browser.view()->title(),
                              QStringLiteral("Aktuální nabídka vozidel pobočky plzen03"),
                              LoadTimeout);
    QVERIFY(!browser.GoBack());

    QVERIFY(browser.GoForward());
    QTRY_COMPARE_WITH_TIMEOUT(browser.url(), QUrl(pageAddress(detail)), LoadTimeout);
    QTRY_VERIFY_WITH_TIMEOUT(browser.view()->history()->canGoBack(), LoadTimeout);
    QVERIFY(!browser.GoForward());
    QCOMPARE(browser.url(), QUrl(pageAddress(detail)));
}

// Refresh loads only the page shown: one more request for the detail, none for the offer before
// it, a successful load, and the same URL.
void TestWebBrowser::refreshLoadsShownPageAgain()
{
    WebBrowser browser;
    const QString offer = QStringLiteral("/praha01/data/nabidka.php");
    const QString detail = QStringLiteral("/praha01/data/detail.php?id=2");
    navigateAndWait(browser, offer);
    navigateAndWait(browser, detail);
    if (QTest::currentTestFailed())
        return;

    const qsizetype detailsBefore = timesRequested(detail);
    const qsizetype offersBefore = timesRequested(offer);
    QSignalSpy loaded(browser.view(), &QWebEngineView::loadFinished);
    QVERIFY(browser.Refresh());
    QTRY_COMPARE_WITH_TIMEOUT(timesRequested(detail), detailsBefore + 1, LoadTimeout);
    QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty(), LoadTimeout);
    QCOMPARE(loaded.first().first().toBool(), true);
    QCOMPARE(timesRequested(offer), offersBefore);
    QCOMPARE(browser.url(), QUrl(pageAddress(detail)));
}

// Stop reports success both when nothing is loading and right after a navigation has started.
void TestWebBrowser::stopSucceeds()
{
    WebBrowser browser;
    QVERIFY(browser.Stop());
    QVERIFY(browser.Navigate(server_.hostText() + QStringLiteral("/brno02/data/nabid_vse.php")));
    QVERIFY(browser.Stop());
}

// Between two buttons the browser is one tab stop at its place, also once the page has made
// the web engine's widget, which joins the window's focus chain at its end.
void TestWebBrowser::oneTabStopAtItsPlace()
{
    // Focus chain first → browser → last, then back round to first.
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *first = new QPushButton(QStringLiteral("first"), &window);
    auto *browser = new WebBrowser(&window);
    auto *last = new QPushButton(QStringLiteral("last"), &window);
    layout->addWidget(first);
    layout->addWidget(browser);
    layout->addWidget(last);
    window.resize(400, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    navigateAndWait(*browser, QStringLiteral("/brno02/data/nabidka.php"));
    if (QTest::currentTestFailed())
        return;
    // Once a page has loaded, focus lands in a child widget of the browser, so any descendant
    // counts.
    const auto inBrowser = [browser] {
        return QApplication::focusWidget() && browser->isAncestorOf(QApplication::focusWidget());
    };

    // Backtab from first wraps straight to last: the engine's widget at the end of the chain must
    // not take that wrap.
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Backtab);
    QTRY_VERIFY(last->hasFocus());
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Tab);
    QTRY_VERIFY(inBrowser());
    last->setFocus();
    QTest::keyClick(last, Qt::Key_Backtab);
    QTRY_VERIFY(inBrowser());
    // Tab from last wraps back to first without stopping in the browser again.
    last->setFocus();
    QTest::keyClick(last, Qt::Key_Tab);
    QTRY_VERIFY(first->hasFocus());
}

// A refused connection: the program's own Czech page in place of the engine's, whatever the
// system's language, with the branch and the next try.
void TestWebBrowser::refusedConnectionShowsCzechErrorPage()
{
    // Listening on port 0 picks a free port; closing it at once leaves a loopback port where
    // connections are refused.
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
    const quint16 port = closed.serverPort();
    closed.close();

    WebBrowser browser;
    // The branch name is shown in the heading of the program's error page.
    browser.setBranchName(QStringLiteral("Brno"));
    QSignalSpy loaded(browser.view(), &QWebEngineView::loadFinished);
    const QString address = QStringLiteral("127.0.0.1:%1/brno02/data/nabidka.php").arg(port);
    QVERIFY(browser.Navigate(address));
    QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty(), LoadTimeout);
    // A refused connection ends the load with loadFinished(false).
    QCOMPARE(loaded.first().first().toBool(), false);
    // The program's page text comes after the failed load, so this waits until the retry line is
    // there.
    const QString text = pageTextWhen(
        browser, [](const QString &t) { return t.contains(QLatin1String("Další pokus")); });
    QVERIFY2(text.contains(QStringLiteral("Nabídku pobočky Brno se nepodařilo načíst")),
             qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Server nabídky odmítl spojení.")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Adresa: http://") + address), qPrintable(text));
    // Neither the engine's error code names nor the wording of its own English page may show
    // through.
    QVERIFY2(!text.contains(QLatin1String("ERR_")) && !text.contains(QLatin1String("This site")),
             qPrintable(text));
    QTRY_COMPARE_WITH_TIMEOUT(browser.view()->title(), QStringLiteral("Nabídku nelze načíst"),
                              LoadTimeout);
    // The page stays the failed address's, for the history and for Refresh.
    QCOMPARE(browser.url(), QUrl(QStringLiteral("http://") + address));
    // A retry is scheduled; Stop ends it so no timer from this case fires during later ones.
    QVERIFY(browser.nextRetry().isValid());
    browser.Stop();
}

// The page's context menu: the browser's own Czech items, and nothing that opens a window or
// the engine's developer tools.
void TestWebBrowser::contextMenuInCzech()
{
    WebBrowser browser;
    navigateAndWait(browser, QStringLiteral("/plzen03/data/nabidka.php"));
    if (QTest::currentTestFailed())
        return;
    // The caller owns the menu; unique_ptr deletes it at the end of the case.
    std::unique_ptr<QMenu> menu(browser.createPageMenu());
    QStringList items;
    // Separators are left out of the item list, but they still take indices in actions(), which
    // the checks below use.
    for (const QAction *action : menu->actions()) {
        if (!action->isSeparator())
            items.append(action->text());
    }
    QCOMPARE(items, QStringList({QStringLiteral("Zpět"), QStringLiteral("Vpřed"),
                                 QStringLiteral("Znovu načíst"), QStringLiteral("Kopírovat"),
                                 QStringLiteral("Vybrat vše")}));
    // Nothing to go back to, nothing selected yet.
    QVERIFY(!menu->actions().at(0)->isEnabled());
    // Indices 0 to 2 are Back, Forward and Reload, as long as no separator comes before them.
    // After a single navigation there is no Forward either, while Reload is on.
    QVERIFY(!menu->actions().at(1)->isEnabled());
    QVERIFY(menu->actions().at(2)->isEnabled());

    // The menu's reload is the browser's Refresh.
    const qsizetype before = timesRequested(QStringLiteral("/plzen03/data/nabidka.php"));
    // Triggering Reload must produce exactly one more request for the shown page.
    menu->actions().at(2)->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(timesRequested(QStringLiteral("/plzen03/data/nabidka.php")),
                              before + 1, LoadTimeout);
}

void TestWebBrowser::loadFailuresAreClassified_data()
{
    using Info = QWebEngineLoadingInfo;
    using Handling = LoadFailure::Handling;
    // Domain and handling are stored as int because the enum types are not registered for QFETCH.
    // words is a substring expected in the Czech text; an empty value means the text must be
    // empty.
    QTest::addColumn<int>("domain");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("handling");
    QTest::addColumn<QString>("words");

    // ShownAndTried: the program's page and tries on the timer. ShownUntilTick: the program's page
    // but no fast tries. AsItCame: whatever the engine or the server shows, with no text of the
    // program's.
    const int tried = int(Handling::ShownAndTried);
    const int asItCame = int(Handling::AsItCame);
    QTest::newRow("refused") << int(Info::ConnectionErrorDomain) << -102 << tried
                             << "odmítl spojení";
    QTest::newRow("reset") << int(Info::ConnectionErrorDomain) << -101 << tried << "přerušeno";
    QTest::newRow("name not resolved")
        << int(Info::ConnectionErrorDomain) << -105 << tried << "nelze přeložit";
    // The same message as the connection-domain name error, from the engine's DNS domain.
    QTest::newRow("name resolution in its own domain")
        << int(Info::DnsErrorDomain) << -800 << tried << "nelze přeložit";
    QTest::newRow("no network") << int(Info::ConnectionErrorDomain) << -106 << tried
                                << "není připojen k síti";
    QTest::newRow("connection timed out")
        << int(Info::ConnectionErrorDomain) << -118 << tried << "neodpověděl včas";
    QTest::newRow("timed out") << int(Info::InternalErrorDomain) << -7 << tried
                               << "neodpověděl včas";
    QTest::newRow("TLS handshake")
        << int(Info::ConnectionErrorDomain) << -107 << tried << "Zabezpečené spojení";
    QTest::newRow("empty response")
        << int(Info::HttpErrorDomain) << -324 << tried << "neplatnou nebo prázdnou";
    // 503 and 502 are tried again, and their text shows the status number.
    QTest::newRow("503") << int(Info::HttpStatusCodeDomain) << 503 << tried << "(odpověď 503)";
    QTest::newRow("502") << int(Info::HttpStatusCodeDomain) << 502 << tried << "(odpověď 502)";
    QTest::newRow("certificate: the page, no fast tries")
        << int(Info::CertificateErrorDomain) << -202 << int(Handling::ShownUntilTick)
        << "Certifikát";
    // 404 and 403 are answers the server meant, and they are left as they came.
    QTest::newRow("404 is the page's own")
        << int(Info::HttpStatusCodeDomain) << 404 << asItCame << "";
    QTest::newRow("403 is the page's own")
        << int(Info::HttpStatusCodeDomain) << 403 << asItCame << "";
    // A load cut off by Stop, or one refused by the program itself, is left as well.
    QTest::newRow("stopped") << int(Info::InternalErrorDomain) << -3 << asItCame << "";
    QTest::newRow("refused by the program")
        << int(Info::InternalErrorDomain) << -20 << asItCame << "";
    QTest::newRow("unknown scheme") << int(Info::HttpErrorDomain) << -302 << asItCame << "";
}

void TestWebBrowser::loadFailuresAreClassified()
{
    QFETCH(int, domain);
    QFETCH(int, code);
    QFETCH(int, handling);
    QFETCH(QString, words);
    // Converts the int back to the engine's error-domain enum before the call.
    const LoadFailure failure =
        classifyLoadFailure(QWebEngineLoadingInfo::ErrorDomain(domain), code);
    QCOMPARE(int(failure.handling), handling);
    QVERIFY2(words.isEmpty() ? failure.what.isEmpty() : failure.what.contains(words),
             qPrintable(failure.what));
}

// The server refuses, or answers 503, for a while: the program's page, then the offer with
// nothing pressed, within the first pauses (1 s, 2 s, 4 s of a test minute of 4 s), which
// grow.
void TestWebBrowser::failedLoadIsTriedAgainUntilTheServerAnswers_data()
{
    // true: the port is closed at first; false: the server listens but answers 503.
    QTest::addColumn<bool>("refusing");
    QTest::newRow("refused") << true;
    QTest::newRow("503") << false;
}

void TestWebBrowser::failedLoadIsTriedAgainUntilTheServerAnswers()
{
    // The address is taken while listening, so reopening later on the same port gives the same
    // address back.
    QFETCH(bool, refusing);
    const QString offer = QStringLiteral("/brno02/data/nabidka.php");
    StatusServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost, 0));
    const quint16 port = server.serverPort();
    const QString address = server.address(offer);
    // Both variants start with a 503 "Údržba" page, whose text must never be shown.
    server.set(offer, 503, titled("Údržba"));
    if (refusing)
        server.close();

    WebBrowser browser;
    QVERIFY(browser.Navigate(address));
    const QString text = pageTextWhen(
        browser, [](const QString &t) { return t.contains(QLatin1String("Další pokus")); });
    // The program's page names the cause: refused, or temporarily out of service with the 503.
    QVERIFY2(text.contains(refusing ? QStringLiteral("odmítl spojení")
                                    : QStringLiteral("dočasně mimo provoz (odpověď 503)")),
             qPrintable(text));
    QVERIFY2(!text.contains(QStringLiteral("Údržba")), qPrintable(text));
    if (!refusing) {
        // Tries at 1 s and 2 s after each failure.
        QTRY_VERIFY_WITH_TIMEOUT(server.askedAt(offer).size() >= 3, LoadTimeout);
        const QList<qint64> at = server.askedAt(offer);
        // A lower bound just under each pause allows for timer slack. Requests at 0, 1000 and 3000
        // ms give gaps of 1000 and 2000, which pass both checks, since the second gap must also be
        // longer than the first.
        QVERIFY2(at[1] - at[0] >= 900 && at[2] - at[1] >= 1800,
                 qPrintable(QStringLiteral("%1 %2 %3").arg(at[0]).arg(at[1]).arg(at[2])));
        QVERIFY2(at[2] - at[1] > at[1] - at[0],
                 qPrintable(QStringLiteral("%1 %2 %3").arg(at[0]).arg(at[1]).arg(at[2])));
    } else {
        // Reopens only after the first retry (1 s after the failure) has met the closed port.
        QTest::qWait(1500);
        QVERIFY(server.listen(QHostAddress::LocalHost, port));
    }
    // Both variants then answer 200; the next try must show that page with no key pressed.
    server.set(offer, 200, titled("Nabídka"));
    QTRY_COMPARE_WITH_TIMEOUT(browser.view()->title(), QStringLiteral("Nabídka"), LoadTimeout);
    // Shown under the original address, with no retry left scheduled.
    QCOMPARE(browser.url(), QUrl(QStringLiteral("http://") + address));
    QVERIFY(!browser.nextRetry().isValid());
    // No more tries once it is shown.
    const qsizetype asked = server.askedAt(offer).size();
    // 2500 ms covers more than the first two pauses, yet no further request arrives.
    QTest::qWait(2500);
    QCOMPARE(server.askedAt(offer).size(), asked);
}

// "Stop" ends the tries; so does another page asked for. Refresh is no end: it asks the
// failed address (not the program's page) at once.
void TestWebBrowser::triesEndWithStopAndAnotherPage_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Stop") << "stop";
    QTest::newRow("another branch") << "navigate";
    QTest::newRow("Refresh goes on trying") << "refresh";
}

void TestWebBrowser::triesEndWithStopAndAnotherPage()
{
    QFETCH(QString, how);
    const QString offer = QStringLiteral("/brno02/data/nabidka.php");
    const QString other = QStringLiteral("/praha01/data/nabidka.php");
    // 502 is a failure that is tried again; the other path answers at once.
    StatusServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost, 0));
    server.set(offer, 502, titled("Brána"));
    server.set(other, 200, titled("Praha"));

    WebBrowser browser;
    QVERIFY(browser.Navigate(server.address(offer)));
    // A valid nextRetry means a retry is scheduled; the server has only been asked once so far.
    QTRY_VERIFY_WITH_TIMEOUT(browser.nextRetry().isValid(), LoadTimeout);
    QCOMPARE(server.askedAt(offer).size(), 1);
    if (how == QLatin1String("stop")) {
        QVERIFY(browser.Stop());
    } else if (how == QLatin1String("navigate")) {
        // The new page must load and replace the failed one.
        QVERIFY(browser.Navigate(server.address(other)));
        QTRY_COMPARE_WITH_TIMEOUT(browser.view()->title(), QStringLiteral("Praha"), LoadTimeout);
    } else {
        // Refresh asks the failed address at once: a second request. It fails again, and the retry
        // after it uses the second pause (2 s of the test minute), so it is more than 1.2 s away.
        // The third request then comes from the timer, and Stop ends the series.
        QVERIFY(browser.Refresh());
        QTRY_COMPARE_WITH_TIMEOUT(server.askedAt(offer).size(), 2, LoadTimeout);
        // Failed again: the next pause is the second one.
        QTRY_VERIFY_WITH_TIMEOUT(browser.nextRetry().isValid(), LoadTimeout);
        QVERIFY(QDateTime::currentDateTime().msecsTo(browser.nextRetry()) > 1200);
        QTRY_COMPARE_WITH_TIMEOUT(server.askedAt(offer).size(), 3, LoadTimeout);
        QVERIFY(browser.Stop());
        return;
    }
    // After Stop or the other page, no retry is scheduled.
    QVERIFY(!browser.nextRetry().isValid());
    // 3500 ms covers the first pause and the second (1 s + 2 s), so any retry still pending would
    // have raised the count.
    QTest::qWait(3500); // beyond the first two pauses
    QCOMPARE(server.askedAt(offer).size(), 1);
}

// A 404 is the server's answer: its page is shown as it came, and nothing is tried again.
void TestWebBrowser::clientErrorIsShownAsItCame()
{
    const QString offer = QStringLiteral("/brno02/data/nabidka.php");
    StatusServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost, 0));
    // A 404 sorts as AsItCame, so the server's own page must be what is shown.
    server.set(offer, 404, titled("Stránka neexistuje"));
    WebBrowser browser;
    QSignalSpy loaded(browser.view(), &QWebEngineView::loadFinished);
    QVERIFY(browser.Navigate(server.address(offer)));
    QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty(), LoadTimeout);
    QTRY_COMPARE_WITH_TIMEOUT(browser.view()->title(), QStringLiteral("Stránka neexistuje"),
                              LoadTimeout);
    // Longer than the first pause, so a retry that should not exist would have happened by now.
    QTest::qWait(1500);
    QVERIFY(!browser.nextRetry().isValid());
    QCOMPARE(browser.view()->title(), QStringLiteral("Stránka neexistuje"));
    QCOMPARE(server.askedAt(offer).size(), 1);
}

// The offer address redirects to a notice; once it answers again, Refresh shows the offer. A
// page reached by a link is refreshed as itself (refreshLoadsShownPageAgain).
void TestWebBrowser::refreshOfRedirectedPageAsksTheOriginalAddress()
{
    const QString offer = QStringLiteral("/brno02/data/nabidka.php");
    const QString notice = QStringLiteral("/oznameni.html");
    StatusServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost, 0));
    // A 302 with an empty body, sending the browser on to the notice.
    server.set(offer, 302, {}, "Location: " + notice.toLatin1() + "\r\n");
    server.set(notice, 200, titled("Oznámení"));
    WebBrowser browser;
    QVERIFY(browser.Navigate(server.address(offer)));
    QTRY_COMPARE_WITH_TIMEOUT(browser.view()->title(), QStringLiteral("Oznámení"), LoadTimeout);
    // After the redirect the browser's URL is the notice's.
    QCOMPARE(browser.url(), QUrl(QStringLiteral("http://") + server.address(notice)));

    // Refresh asks the original offer address again rather than the notice, so each path now has
    // two requests.
    QVERIFY(browser.Refresh()); // still redirected
    QTRY_COMPARE_WITH_TIMEOUT(server.askedAt(offer).size(), 2, LoadTimeout);
    QTRY_COMPARE_WITH_TIMEOUT(server.askedAt(notice).size(), 2, LoadTimeout);

    // The offer now answers 200 itself, and the next Refresh shows it under its own address, with
    // exactly three requests for the offer in all.
    server.set(offer, 200, titled("Nabídka"));
    QTest::qWait(500);
    QVERIFY(browser.Refresh());
    QTRY_COMPARE_WITH_TIMEOUT(browser.view()->title(), QStringLiteral("Nabídka"), LoadTimeout);
    QCOMPARE(browser.url(), QUrl(QStringLiteral("http://") + server.address(offer)));
    QCOMPARE(server.askedAt(offer).size(), 3);
}

// Writes each chunk and waits until it has left the socket, with events run in between, so the
// server can see the pieces one by one. The reply is read until the server closes the connection,
// as its Connection: close answers do. Failed checks return from here only, and callers test
// currentTestFailed.
void TestWebBrowser::fetch(const QList<QByteArray> &chunks, Reply *reply)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, server_.port());
    QTRY_COMPARE_WITH_TIMEOUT(socket.state(), QAbstractSocket::ConnectedState, LoadTimeout);
    QByteArray received;
    // Collects data as it comes; the readAll after the disconnect picks up anything still
    // buffered.
    connect(&socket, &QTcpSocket::readyRead, &socket, [&] { received += socket.readAll(); });
    for (const QByteArray &chunk : chunks) {
        socket.write(chunk);
        QTRY_COMPARE_WITH_TIMEOUT(socket.bytesToWrite(), qint64(0), LoadTimeout);
        QCoreApplication::processEvents();
    }
    QTRY_COMPARE_WITH_TIMEOUT(socket.state(), QAbstractSocket::UnconnectedState, LoadTimeout);
    received += socket.readAll();

    // The head ends at the first blank line; a reply without one, or one starting with it, fails
    // and is printed.
    const qsizetype headEnd = received.indexOf("\r\n\r\n");
    QVERIFY2(headEnd > 0, received.constData());
    // headEnd + 2 keeps the last header's CR LF, so each header, the last one too, can be matched
    // as "\r\nName: value\r\n"; the body starts after all four bytes.
    reply->head = received.left(headEnd + 2);
    reply->body = QString::fromUtf8(received.mid(headEnd + 4));
    // From "HTTP/1.1 404 X" the second token gives status 404.
    const QList<QByteArray> statusLine = reply->head.left(reply->head.indexOf("\r\n")).split(' ');
    QVERIFY(statusLine.size() >= 2);
    QCOMPARE(statusLine.at(0), QByteArray("HTTP/1.1"));
    reply->status = statusLine.at(1).toInt();
    // The declared Content-Length must equal the bytes actually received after the blank line.
    QVERIFY(reply->head.contains(
        "\r\nContent-Length: " + QByteArray::number(received.size() - headEnd - 4) + "\r\n"));
}

// The spy exists before Navigate so an early loadFinished is not missed. Only a successful load
// showing pageAddress(path) passes; a failure returns from this helper only, so callers check
// currentTestFailed before going on.
void TestWebBrowser::navigateAndWait(WebBrowser &browser, const QString &path)
{
    QSignalSpy loaded(browser.view(), &QWebEngineView::loadFinished);
    QVERIFY(browser.Navigate(server_.hostText() + path));
    QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty(), LoadTimeout);
    QCOMPARE(loaded.first().first().toBool(), true);
    QCOMPARE(browser.url(), QUrl(pageAddress(path)));
}

// The full http form of an address on server_, as the view reports it once a page is loaded.
QString TestWebBrowser::pageAddress(const QString &path) const
{
    return QStringLiteral("http://") + server_.hostText() + path;
}

// How many times server_ has seen this exact raw path since it started, counting all earlier cases
// too.
qsizetype TestWebBrowser::timesRequested(const QString &path) const
{
    return server_.requestedPaths().count(path);
}

// Creates the application object and runs the cases of TestWebBrowser, each data function feeding
// the case of the same name.
QTEST_MAIN(TestWebBrowser)
#include "tst_webbrowser.moc"
