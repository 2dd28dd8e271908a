// The sample offer server under load, on a free loopback port: many connections at once,
// slow, stalled and cut-off requests and oversized request lines. None of them may stop it
// from serving the next request.

#include "offerserver.h"

#include <QHostAddress>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <QtTest>

#include <memory>
#include <vector>

namespace {

// Sixty seconds bound each QTRY wait; these waits run the event loop, so the server and the client
// sockets make progress while a test waits.
constexpr int Timeout = 60000;

// One client connection: it sends what it is given when connected and keeps what comes back.
class Client : public QObject {
    Q_OBJECT
public:
    // The socket starts connecting during construction. The request is written only once the
    // connection stands, and an empty request sends nothing, which leaves a silent open
    // connection.
    explicit Client(quint16 port, const QByteArray &request = {}) : m_request(request)
    {
        connect(&socket, &QTcpSocket::connected, this, [this] {
            connected = true;
            if (!m_request.isEmpty())
                socket.write(m_request);
        });
        // The reply is built up across readyRead signals, because an answer may arrive in several
        // pieces.
        connect(&socket, &QTcpSocket::readyRead, this, [this] { reply += socket.readAll(); });
        // Bytes still buffered are read before closed is set, so a test that waits for closed sees
        // the whole reply.
        connect(&socket, &QTcpSocket::disconnected, this, [this] {
            if (socket.isOpen())
                reply += socket.readAll();
            closed = true;
        });
        socket.connectToHost(QHostAddress::LocalHost, port);
    }

    // Reads the status from the first reply line: "HTTP/1.1 408 ..." gives 408. An empty reply,
    // another protocol name or a line with fewer than two fields gives 0.
    int status() const
    {
        const QList<QByteArray> line = reply.left(reply.indexOf("\r\n")).split(' ');
        return line.size() >= 2 && line.at(0) == "HTTP/1.1" ? line.at(1).toInt() : 0;
    }

    QTcpSocket socket;
    QByteArray reply;
    bool connected = false;
    bool closed = false;

private:
    QByteArray m_request;
};

// Builds a complete request head that ends in the blank line which marks the end of the head.
QByteArray get(const QByteArray &path)
{
    return "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nUser-Agent: test\r\n\r\n";
}

} // namespace

class TestOfferServerLoad : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void manyConnectionsAtOnce();
    void slowRequestsWhileOthersAreServed();
    void stalledRequestsAreAnsweredAndClosed();
    void cutOffRequests_data();
    void cutOffRequests();
    void oversizedRequests_data();
    void oversizedRequests();

private:
    // A plain request, answered in full, proves that the server still serves.
    void servesTheNextRequest();

    OfferServer m_server;
};

void TestOfferServerLoad::initTestCase()
{
    QVERIFY(m_server.start());
}

void TestOfferServerLoad::init()
{
    // init runs before each test function and restores the 10-second head timeout, because the
    // stalled-request test lowers it to 500 ms.
    m_server.setHeadTimeout(10000);
}

void TestOfferServerLoad::servesTheNextRequest()
{
    // The first path segment comes back in the page heading, so the reply can be matched to this
    // request.
    Client client(m_server.port(), get("/brno02/data/nabidka.php"));
    QTRY_VERIFY_WITH_TIMEOUT(client.closed, Timeout);
    QCOMPARE(client.status(), 200);
    QVERIFY(client.reply.contains("pobočky brno02</h1>"));
}

void TestOfferServerLoad::manyConnectionsAtOnce()
{
    constexpr int count = 200;
    std::vector<std::unique_ptr<Client>> clients;
    // All 200 clients are created before any event processing, so their connections arrive
    // together; a distinct path per client lets each reply be matched to its own request.
    for (int i = 0; i < count; ++i)
        clients.push_back(std::make_unique<Client>(
            m_server.port(), get("/pobocka" + QByteArray::number(i) + "/data/nabidka.php")));
    QTRY_VERIFY_WITH_TIMEOUT(
        std::all_of(clients.begin(), clients.end(), [](const auto &c) { return c->closed; }),
        Timeout);
    for (int i = 0; i < count; ++i) {
        QCOMPARE(clients[i]->status(), 200);
        QVERIFY(clients[i]->reply.contains("pobočky pobocka" + QByteArray::number(i) + "</h1>"));
    }
    servesTheNextRequest();
}

void TestOfferServerLoad::slowRequestsWhileOthersAreServed()
{
    // Twenty clients send their requests a few bytes at a time.
    constexpr int count = 20;
    const QByteArray request = get("/plzen03/data/nabid_vse.php");
    std::vector<std::unique_ptr<Client>> slow;
    for (int i = 0; i < count; ++i)
        slow.push_back(std::make_unique<Client>(m_server.port()));
    for (const auto &client : slow)
        QTRY_COMPARE_WITH_TIMEOUT(client->socket.state(), QAbstractSocket::ConnectedState, Timeout);
    // Every 20 ms each slow client gets the next three bytes of the same request, and the timer
    // stops after the last chunk, so sent counts the bytes each client has written.
    qsizetype sent = 0;
    QTimer drip;
    connect(&drip, &QTimer::timeout, this, [&] {
        for (const auto &client : slow)
            client->socket.write(request.mid(sent, 3));
        sent += 3;
        if (sent >= request.size())
            drip.stop();
    });
    drip.start(20);

    // Once a third of the request has gone out, another client must get a full answer.
    QTRY_VERIFY_WITH_TIMEOUT(sent > request.size() / 3, Timeout);
    servesTheNextRequest();
    // The slow requests are still incomplete and no slow client has received anything, so the
    // server did not wait on them before answering the other client.
    QVERIFY(sent < request.size()); // the others were served while the slow ones were still sending
    for (const auto &client : slow)
        QVERIFY(client->reply.isEmpty());

    QTRY_VERIFY_WITH_TIMEOUT(
        std::all_of(slow.begin(), slow.end(), [](const auto &c) { return c->closed; }), Timeout);
    for (const auto &client : slow)
        QCOMPARE(client->status(), 200);
}

void TestOfferServerLoad::stalledRequestsAreAnsweredAndClosed()
{
    // The three clients stall in different ways: one sends nothing, one sends half a request line,
    // and one sends a head without its final CRLF.
    m_server.setHeadTimeout(500);
    std::vector<std::unique_ptr<Client>> stalled;
    stalled.push_back(std::make_unique<Client>(m_server.port())); // says nothing at all
    stalled.push_back(std::make_unique<Client>(m_server.port(), "GET /praha01/data/nab"));
    stalled.push_back(
        std::make_unique<Client>(m_server.port(), get("/x/data/nabidka.php").chopped(2)));
    // The fresh request is answered while the stalled ones are still open; after the 500 ms head
    // timeout each of them gets 408 and is closed.
    servesTheNextRequest();
    for (const auto &client : stalled)
        QVERIFY(!client->closed);
    QTRY_VERIFY_WITH_TIMEOUT(
        std::all_of(stalled.begin(), stalled.end(), [](const auto &c) { return c->closed; }),
        Timeout);
    for (const auto &client : stalled)
        QCOMPARE(client->status(), 408);
    servesTheNextRequest();
}

void TestOfferServerLoad::cutOffRequests_data()
{
    QTest::addColumn<QByteArray>("sent");
    QTest::addColumn<bool>("reset");
    // Each row is repeated twenty times against the same server.
    const QByteArray whole = get("/brno02/data/detail.php?id=1");
    QTest::newRow("half a request line, then closed") << whole.left(10) << false;
    QTest::newRow("half a request line, then reset") << whole.left(10) << true;
    QTest::newRow("the head without its blank line, then reset") << whole.chopped(2) << true;
    QTest::newRow("a whole request, reset before the answer is read") << whole << true;
    QTest::newRow("a whole request, closed before the answer is read") << whole << false;
}

void TestOfferServerLoad::cutOffRequests()
{
    QFETCH(QByteArray, sent);
    QFETCH(bool, reset);
    for (int round = 0; round < 20; ++round) {
        Client client(m_server.port(), sent);
        // The connection is cut only after the bytes have left the socket buffer; abort drops the
        // connection at once, while disconnectFromHost closes it in the normal way.
        QTRY_VERIFY_WITH_TIMEOUT(client.connected && client.socket.bytesToWrite() == 0, Timeout);
        if (reset)
            client.socket.abort();
        else
            client.socket.disconnectFromHost();
    }
    servesTheNextRequest();
}

void TestOfferServerLoad::oversizedRequests_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<int>("status");
    QTest::newRow("a request line of 1 MB without its end")
        << QByteArray("GET /") + QByteArray(1 << 20, 'a') << 431;
    QTest::newRow("a request line of 20 kB")
        << get("/" + QByteArray(20 * 1024, 'a') + "/data/nabidka.php") << 431;
    QTest::newRow("a thousand header lines")
        << QByteArray("GET /a/data/nabidka.php HTTP/1.1\r\n") +
               QByteArray("X-Long: 0123456789\r\n").repeated(1000) + "\r\n"
        << 431;
    QTest::newRow("a request line of 1 MB of line ends") << QByteArray(1 << 20, '\n') << 400;
    QTest::newRow("binary noise") << QByteArray(64 * 1024, '\xff') << 431;
}

void TestOfferServerLoad::oversizedRequests()
{
    QFETCH(QByteArray, request);
    QFETCH(int, status);
    // The list of requested paths must not grow, so a rejected request is never recorded as a
    // path.
    const qsizetype before = m_server.requestedPaths().size();
    Client client(m_server.port(), request);
    QTRY_VERIFY_WITH_TIMEOUT(client.closed, Timeout);
    QCOMPARE(client.status(), status);
    QCOMPARE(m_server.requestedPaths().size(), before);
    servesTheNextRequest();
}

QTEST_GUILESS_MAIN(TestOfferServerLoad)
#include "tst_offerserver_load.moc"
