/*
 * Serves made-up car offers as HTML over HTTP/1.1 on the loopback address. acceptConnections gives
 * each socket a deadline timer and a shared Connection; readyRead gathers bytes into its buffer
 * until readRequest finds the blank line ending the head and checks the request line, and answer
 * then routes by method and path to the page builders. Those pages draw their vehicles from Dice
 * seeded with the account name, so equal names give equal cars. The answered flag, shared by the
 * timer and the read handler, switches a connection from reading its request to draining and
 * closing it.
 */
#include "offerserver.h"

#include <QDateTime>
#include <QHostAddress>
#include <QList>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

#include <algorithm>
#include <iterator>
#include <memory>
#include <sys/socket.h>

namespace {

// A request whose head grows past this without its blank line is not a browser's.
constexpr qsizetype MaxHeadSize = 16 * 1024;

// One generated car: priceKc in whole crowns, mileageKm in kilometres, year as a calendar year.
struct Vehicle {
    QString make;
    QString model;
    QString fuel;
    QString colour;
    int year = 0;
    int mileageKm = 0;
    int priceKc = 0;
};

// How long a connection answered early may go on sending before it is dropped.
constexpr int LingerMs = 2000;

// Shared through a shared_ptr by the deadline and readyRead lambdas of one socket. Once answered
// is true, incoming data is only drained, and the next deadline firing aborts the socket.
struct Connection {
    QByteArray buffer;
    bool answered = false;
};

// Answers before the request was read to its end (too large, malformed, too slow). The
// reply goes out and the sending side is shut; what the client still sends is read and
// dropped for a moment, since closing with unread input would reset the connection,
// possibly before the client has read the reply.
void answerEarly(QTcpSocket *socket, QTimer *deadline, const QByteArray &reply)
{
    socket->write(reply);
    // Shuts the sending side only once nothing is left queued and the socket is still connected,
    // so the reply is never cut short.
    const auto shutSending = [socket] {
        if (socket->bytesToWrite() == 0 && socket->state() == QAbstractSocket::ConnectedState)
            ::shutdown(int(socket->socketDescriptor()), SHUT_WR);
    };
    // Runs again after each written chunk, so the shutdown follows the last byte however many
    // chunks the reply needs.
    QObject::connect(socket, &QTcpSocket::bytesWritten, socket, shutSending);
    socket->flush();
    // Called directly as well, since a reply already fully written by flush raises no further
    // bytesWritten.
    shutSending();
    // Restarting the timer opens the linger window; its next timeout finds answered set and aborts
    // the socket.
    deadline->start(LingerMs);
}

// A branch must show the same cars on every run and on every machine, so the numbers come
// from the account name through fixed arithmetic (FNV-1a, then splitmix64), not from
// qHash or the standard distributions, whose results may differ between builds.
class Dice {
public:
    // FNV-1a over the UTF-8 bytes; the unsigned char cast keeps bytes above 0x7F from being
    // sign-extended before the xor.
    explicit Dice(const QString &account)
    {
        state_ = 0xcbf29ce484222325ULL;
        for (const char c : account.toUtf8()) {
            state_ ^= static_cast<unsigned char>(c);
            state_ *= 0x100000001b3ULL;
        }
    }
    // A value from 0 to n-1, e.g. n = 4 gives 0..3; n must be above zero.
    int below(int n) { return static_cast<int>(next() % static_cast<quint64>(n)); }
    // Both ends included: between(4, 7) is 4 + below(4), so 4..7.
    int between(int low, int high) { return low + below(high - low + 1); }

private:
    // Each call advances the state by a fixed step, so the values depend on the order of calls;
    // reordering the draws in vehiclesOf changes every branch's cars.
    quint64 next()
    {
        quint64 z = (state_ += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    quint64 state_;
};

QList<Vehicle> vehiclesOf(const QString &account)
{
    static const struct {
        const char *make;
        const char *model;
    } models[] = {
        {"Škoda", "Octavia"},  {"Škoda", "Fabia"},     {"Škoda", "Superb"},
        {"Škoda", "Kodiaq"},   {"Volkswagen", "Golf"}, {"Volkswagen", "Passat"},
        {"Toyota", "Corolla"}, {"Hyundai", "i30"},     {"Ford", "Focus"},
        {"Renault", "Mégane"}, {"Peugeot", "308"},     {"Kia", "Ceed"},
        {"Dacia", "Duster"},   {"Mazda", "CX-5"},
    };
    static const char *fuels[] = {"benzín", "nafta", "benzín + LPG", "hybrid"};
    static const char *colours[] = {"bílá",  "černá",   "stříbrná metalíza",
                                    "modrá", "červená", "šedá metalíza"};

    Dice dice(account);
    QList<Vehicle> vehicles;
    // Four to seven vehicles; the draws below must keep their order to keep the cars the same.
    const int count = dice.between(4, 7);
    for (int i = 0; i < count; ++i) {
        const auto &m = models[dice.below(int(std::size(models)))];
        Vehicle v;
        v.make = QString::fromUtf8(m.make);
        v.model = QString::fromUtf8(m.model);
        v.fuel = QString::fromUtf8(fuels[dice.below(int(std::size(fuels)))]);
        v.colour = QString::fromUtf8(colours[dice.below(int(std::size(colours)))]);
        v.year = dice.between(2008, 2023);
        // E.g. year 2020: age 4, mileage 32 000 to 88 000 km plus 0 to 900 in steps of 100; a
        // price draw of 700 gives (700 − 152) × 1000 = 548 000 Kč.
        const int age = 2024 - v.year;
        v.mileageKm = dice.between(age * 8, age * 22) * 1000 + dice.below(10) * 100;
        // The floor of 49 matters for old cars: at age 16 the draw minus 608 ranges from 12 to
        // 282.
        v.priceKc = std::max(49, dice.between(620, 890) - age * 38) * 1000;
        vehicles.append(v);
    }
    return vehicles;
}

// "189 000" with a no-break space, so that a number never wraps in a table cell.
QString grouped(int value)
{
    // Inserts from the right every three digits: 189000 has size 6, so i = 3 gives "189 000", and
    // i = 0 ends the loop.
    QString digits = QString::number(value);
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, QChar(0x00A0));
    return digits;
}

// Every text that reaches the HTML, account names taken from the request among them, goes through
// here.
QString esc(const QString &text)
{
    return text.toHtmlEscaped();
}

QString servedAt()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("d. M. yyyy H:mm:ss"));
}

QString page(const QString &title, const QString &subtitle, const QString &content)
{
    static const QString style = QStringLiteral(
        "body{margin:0;font-family:'DejaVu Sans',Arial,sans-serif;background:#f3f5f7;"
        "color:#222}"
        "header{background:#1f4e79;color:#fff;padding:14px 24px}"
        "header h1{margin:0;font-size:22px;font-weight:normal}"
        "header p{margin:4px 0 0;font-size:13px;opacity:.85}"
        "main{padding:16px 24px}"
        "h2{font-size:17px;color:#1f4e79;margin:20px 0 8px}"
        "table{border-collapse:collapse;width:100%;background:#fff;"
        "box-shadow:0 1px 3px rgba(0,0,0,.15)}"
        "th,td{padding:8px 12px;text-align:left;border-bottom:1px solid #e3e7eb}"
        "th{background:#e8eef4;font-weight:normal;color:#445}"
        "td.num,th.num{text-align:right;white-space:nowrap}"
        "td.price{font-weight:bold;color:#1f4e79}"
        "tr:hover td{background:#fffbe6}"
        "a{color:#1f4e79}"
        "dl{display:grid;grid-template-columns:max-content auto;gap:6px 18px;"
        "background:#fff;padding:16px 20px;box-shadow:0 1px 3px rgba(0,0,0,.15)}"
        "dt{color:#667}dd{margin:0}");
    // The multi-argument arg fills %1 in both title and heading in one pass, so a percent sign
    // inside title or content is not taken for a placeholder. Callers pass title and content
    // already escaped.
    return QStringLiteral("<!DOCTYPE html>\n<html lang=\"cs\"><head><meta charset=\"utf-8\">"
                          "<title>%1</title><style>%2</style></head>\n<body><header><h1>%1"
                          "</h1><p>%3</p></header>\n<main>%4</main></body></html>\n")
        .arg(title, style, subtitle, content);
}

// linkPrefix leads to the branch's data folder: empty within it, an absolute path otherwise.
QString vehicleTable(const QList<Vehicle> &vehicles, const QString &linkPrefix)
{
    QString rows;
    for (qsizetype i = 0; i < vehicles.size(); ++i) {
        const Vehicle &v = vehicles.at(i);
        // The link id is the 1-based row number; answer looks the car up again at id − 1 in the
        // same vehiclesOf list.
        rows += QStringLiteral("<tr><td><a href=\"%1detail.php?id=%2\">%3 %4</a></td>"
                               "<td class=\"num\">%5</td><td class=\"num\">%6 km</td>"
                               "<td>%7</td><td class=\"num price\">%8 Kč</td></tr>\n")
                    .arg(esc(linkPrefix), QString::number(i + 1), esc(v.make), esc(v.model),
                         QString::number(v.year), grouped(v.mileageKm), esc(v.fuel),
                         grouped(v.priceKc));
    }
    return QStringLiteral("<table><tr><th>Vozidlo</th><th class=\"num\">Rok výroby</th>"
                          "<th class=\"num\">Najeto</th><th>Palivo</th>"
                          "<th class=\"num\">Cena</th></tr>\n%1</table>\n")
        .arg(rows);
}

QString branchData(const QString &account)
{
    // Percent-encoding keeps a slash in an account from adding a path segment; answer splits the
    // path on '/' and decodes the second segment back. E.g. "brno02" gives "/brno02/data/".
    return QLatin1Char('/') + QString::fromLatin1(QUrl::toPercentEncoding(account)) +
           QStringLiteral("/data/");
}

QString offerPage(const QString &account)
{
    return page(QStringLiteral("Aktuální nabídka vozidel pobočky ") + esc(account),
                QStringLiteral("Stav nabídky k ") + servedAt(),
                vehicleTable(vehiclesOf(account), QString()));
}

QString allBranchesPage(const QString &account, const QStringList &branches)
{
    // The asking account comes first when it is not listed; otherwise the list's order stands, and
    // a name listed twice is shown twice.
    QStringList shown = branches;
    if (!shown.contains(account))
        shown.prepend(account);
    QString content;
    for (const QString &branch : shown) {
        content += QStringLiteral("<h2>Pobočka %1</h2>\n").arg(esc(branch));
        content += vehicleTable(vehiclesOf(branch), branchData(branch));
    }
    return page(QStringLiteral("Aktuální nabídka vozidel všech poboček"),
                QStringLiteral("Stav nabídky k ") + servedAt(), content);
}

QString detailPage(const QString &account, const Vehicle &v)
{
    const QString content =
        QStringLiteral("<dl><dt>Pobočka</dt><dd>%1</dd><dt>Rok výroby</dt><dd>%2</dd>"
                       "<dt>Najeto</dt><dd>%3 km</dd><dt>Palivo</dt><dd>%4</dd>"
                       "<dt>Barva</dt><dd>%5</dd><dt>Cena</dt><dd><b>%6 Kč</b></dd></dl>\n"
                       "<p><a href=\"nabidka.php\">Zpět na nabídku pobočky</a></p>\n")
            .arg(esc(account), QString::number(v.year), grouped(v.mileageKm), esc(v.fuel),
                 esc(v.colour), grouped(v.priceKc));
    return page(esc(v.make + QLatin1Char(' ') + v.model),
                QStringLiteral("Stav nabídky k ") + servedAt(), content);
}

QString notFoundPage()
{
    return page(QStringLiteral("Stránka nenalezena"), QStringLiteral("Chyba 404"),
                QStringLiteral("<p>Požadovaná stránka na tomto serveru není.</p>\n"));
}

// Content-Length counts the body even when withBody is false, so a HEAD reply carries the same
// head a GET would.
QByteArray response(int status, const QByteArray &reason, const QString &html, bool withBody)
{
    const QByteArray body = html.toUtf8();
    QByteArray head = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason + "\r\n";
    head += "Content-Type: text/html; charset=utf-8\r\n";
    head += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    // The offer changes during the day: a reload has to reach us, not the browser's cache.
    head += "Cache-Control: no-cache\r\n";
    // Matches the disconnectFromHost after every reply: one request per connection.
    head += "Connection: close\r\n\r\n";
    return withBody ? head + body : head;
}

// A bare page whose title is the status line; subtitle and content stay empty.
QByteArray errorResponse(int status, const QByteArray &reason, bool withBody = true)
{
    return response(status, reason,
                    page(QString::number(status) + QLatin1Char(' ') + QString::fromLatin1(reason),
                         QString(), QString()),
                    withBody);
}

} // namespace

OfferServer::OfferServer(QObject *parent)
    : QTcpServer(parent), branches_{QStringLiteral("praha01"), QStringLiteral("brno02"),
                                    QStringLiteral("plzen03")}
{
    connect(this, &QTcpServer::newConnection, this, &OfferServer::acceptConnections);
}

bool OfferServer::start(quint16 port)
{
    // Room for a burst of connections arriving together (a page with many pictures, several
    // viewers starting at once), beyond Qt's default of 50.
    setListenBacklogSize(256);
    // LocalHost keeps the server off every other interface.
    return listen(QHostAddress::LocalHost, port);
}

void OfferServer::setHeadTimeout(int milliseconds)
{
    headTimeoutMs_ = milliseconds;
}

int OfferServer::headTimeout() const
{
    return headTimeoutMs_;
}

quint16 OfferServer::port() const
{
    return serverPort();
}

QString OfferServer::hostText() const
{
    return QStringLiteral("127.0.0.1:%1").arg(port());
}

void OfferServer::setBranches(const QStringList &accounts)
{
    branches_ = accounts;
}

QStringList OfferServer::branches() const
{
    return branches_;
}

QStringList OfferServer::requestedPaths() const
{
    return requestedPaths_;
}

void OfferServer::acceptConnections()
{
    // One newConnection signal may stand for several waiting sockets, so all of them are taken
    // here.
    while (QTcpSocket *socket = nextPendingConnection()) {
        auto connection = std::make_shared<Connection>();
        // The deadline timer below is the socket's child and goes with it.
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        // A client that stops half-way through its request is not waited for without end.
        auto *deadline = new QTimer(socket);
        deadline->setSingleShot(true);
        // First firing with no answer yet: 408 and a linger. Second firing, after the linger: the
        // client is still there, so the socket is aborted.
        connect(deadline, &QTimer::timeout, socket, [socket, deadline, connection] {
            if (connection->answered) { // answered, and still not gone
                socket->abort();
                return;
            }
            connection->answered = true;
            connection->buffer.clear();
            answerEarly(socket, deadline, errorResponse(408, "Request Timeout"));
        });
        // Started once, at accept: it bounds the whole head, not the gap between pieces.
        deadline->start(headTimeoutMs_);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, deadline, connection] {
            // Nothing may escape into the event loop; a connection that fails is dropped.
            try {
                // Read even after the answer, so late input is drained rather than left to reset
                // the connection on close.
                const QByteArray data = socket->readAll();
                if (!connection->answered) {
                    connection->buffer += data;
                    // The whole buffer is passed each time; readRequest searches it from the
                    // start.
                    connection->answered = readRequest(socket, connection->buffer, deadline);
                    if (connection->answered)
                        connection->buffer.clear();
                }
            } catch (...) {
                socket->abort();
            }
        });
    }
}

// The head may come in pieces; nothing is answered before its blank line is in. True once
// the request has been answered.
bool OfferServer::readRequest(QTcpSocket *socket, const QByteArray &buffer, QTimer *deadline)
{
    // Bare LF line ends are accepted too; end is the offset where the blank line begins.
    qsizetype end = buffer.indexOf("\r\n\r\n");
    if (end < 0)
        end = buffer.indexOf("\n\n");
    // Nothing is lost by waiting while the buffer is still within the limit.
    if (end < 0 && buffer.size() <= MaxHeadSize)
        return false;
    // Whether the head came in one piece or in several, its size decides alone.
    if (end < 0 || end > MaxHeadSize) {
        answerEarly(socket, deadline, errorResponse(431, "Request Header Fields Too Large"));
        return true;
    }

    // The request line runs to the first '\n', which exists because a blank line was found;
    // trimmed drops a trailing '\r'. "GET /praha01/data/nabidka.php HTTP/1.1" splits into three
    // parts, while a doubled space yields an empty part and a 400.
    const qsizetype lineEnd = buffer.indexOf('\n');
    const QList<QByteArray> parts = buffer.left(lineEnd).trimmed().split(' ');
    if (parts.size() != 3 || !parts.at(2).startsWith("HTTP/")) {
        answerEarly(socket, deadline, errorResponse(400, "Bad Request"));
        return true;
    }
    // Bytes after the head are never read as a body.
    answer(socket, parts.at(0), parts.at(1));
    return true;
}

void OfferServer::answer(QTcpSocket *socket, const QByteArray &method, const QByteArray &target)
{
    const bool head = method == "HEAD";
    if (method != "GET" && !head) {
        socket->write(errorResponse(405, "Method Not Allowed"));
        socket->disconnectFromHost();
        return;
    }
    // HEAD requests are neither recorded nor signalled.
    if (!head) {
        const QString path = QString::fromLatin1(target);
        requestedPaths_.append(path);
        // A slot on pathRequested may delete the socket; the QPointer turns null then, and nothing
        // is written to it.
        const QPointer<QTcpSocket> alive(socket);
        emit pathRequested(path);
        if (!alive)
            return;
    }

    const qsizetype queryStart = target.indexOf('?');
    const QByteArray path = queryStart < 0 ? target : target.left(queryStart);
    const QString query =
        queryStart < 0 ? QString() : QString::fromLatin1(target.mid(queryStart + 1));
    // E.g. "/praha01/data/detail.php" gives "", "praha01", "data", "detail.php": four segments,
    // the first empty.
    const QList<QByteArray> segments = path.split('/');

    QByteArray reply;
    if (segments.size() == 4 && segments.at(0).isEmpty() && !segments.at(1).isEmpty() &&
        segments.at(2) == "data") {
        // Decoding reverses branchData's encoding, so a linked branch seeds Dice with the same
        // name.
        const QString account = QString::fromUtf8(QByteArray::fromPercentEncoding(segments.at(1)));
        const QByteArray &file = segments.at(3);
        if (file == "nabidka.php") {
            reply = response(200, "OK", offerPage(account), !head);
        } else if (file == "nabid_vse.php") {
            reply = response(200, "OK", allBranchesPage(account, branches_), !head);
        } else if (file == "detail.php") {
            const QList<Vehicle> vehicles = vehiclesOf(account);
            bool ok = false;
            // "id=3" selects vehicles.at(2); a missing, non-numeric or out-of-range id leaves
            // reply empty and falls to the 404.
            const int id = QUrlQuery(query).queryItemValue(QStringLiteral("id")).toInt(&ok);
            if (ok && id >= 1 && id <= vehicles.size())
                reply = response(200, "OK", detailPage(account, vehicles.at(id - 1)), !head);
        }
    }
    // An empty reply means no route matched.
    if (reply.isEmpty())
        reply = response(404, "Not Found", notFoundPage(), !head);

    socket->write(reply);
    // disconnectFromHost waits for the queued reply to be written before closing.
    socket->disconnectFromHost();
}
