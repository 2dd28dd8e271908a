/*
 * Serves canned HTTP answers to the display tests over loopback, and records each request it gets.
 * Each accepted connection is read in `serve` until its head is complete. The head is stored as a
 * `Request`, passed to `onRequest`, and then answered from `answers_`. An answer is looked up by
 * the exact target first and then by the path without its query. A silent answer leaves the
 * connection open and never answers it.
 */
#include "pageserver.h"

#include <QHostAddress>
#include <QTcpSocket>

namespace displaytest {

PageServer::PageServer(QObject *parent) : QTcpServer(parent)
{
    // Started here, so that `Request::at` counts milliseconds from the server's construction.
    clock_.start();
    connect(this, &QTcpServer::newConnection, this, [this] {
        // Several connections can be pending for one signal, so the loop drains them all.
        while (QTcpSocket *socket = nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

bool PageServer::start()
{
    // Port 0 lets the system pick a free port; `hostText` reads it back through `serverPort`.
    return listen(QHostAddress::LocalHost, 0);
}

QString PageServer::hostText() const
{
    return QStringLiteral("127.0.0.1:%1").arg(serverPort());
}

void PageServer::set(const QString &path, const Answer &answer)
{
    answers_.insert(path, answer);
}

void PageServer::setPage(const QString &path, const QByteArray &html)
{
    Answer answer;
    answer.body = html;
    set(path, answer);
}

void PageServer::setSilent(const QString &path)
{
    Answer answer;
    answer.silent = true;
    set(path, answer);
}

qsizetype PageServer::count(const QString &target) const
{
    qsizetype n = 0;
    // A request for "/a?x=1" counts both for "/a?x=1" and for "/a".
    for (const Request &request : requests_) {
        if (request.target == target || request.target.section(QLatin1Char('?'), 0, 0) == target)
            ++n;
    }
    return n;
}

QByteArray PageServer::offerPage(const QString &title, const QByteArray &extra)
{
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + title.toUtf8() +
           "</title><style>body{margin:0;font-family:sans-serif}"
           "header{background:#1F4E79;color:#fff;padding:12px 16px;height:40px}</style></head>"
           "<body><header>" +
           title.toUtf8() + "</header>" + extra + "</body></html>";
}

void PageServer::serve(QTcpSocket *socket)
{
    // The head is small and comes in one piece on loopback; what follows it is not read.
    if (socket->property("served").toBool())
        return;
    // Parts of the head arriving in several reads are gathered in the socket's "head" property
    // until the blank line comes.
    QByteArray head = socket->property("head").toByteArray() + socket->readAll();
    socket->setProperty("head", head);
    const qsizetype end = head.indexOf("\r\n\r\n");
    if (end < 0)
        return;
    socket->setProperty("served", true);
    // Keeps the last header line's CRLF and drops the blank line.
    head.truncate(end + 2);
    const QList<QByteArray> line = head.left(head.indexOf("\r\n")).split(' ');
    Request request;
    request.target = QString::fromLatin1(line.value(1));
    request.head = head;
    request.at = clock_.elapsed();
    requests_.append(request);
    if (onRequest)
        onRequest(request);

    const QString path = request.target.section(QLatin1Char('?'), 0, 0);
    Answer answer;
    // An exact target such as "/a?x=1" set by a test wins over its path "/a".
    if (answers_.contains(request.target))
        answer = answers_.value(request.target);
    else if (answers_.contains(path))
        answer = answers_.value(path);
    else {
        answer.status = 404;
        answer.body = "<!DOCTYPE html><title>404</title>";
    }
    if (answer.silent) {
        // Held as a `QPointer` and never written to, so the client waits until it gives up.
        silent_.append(socket);
        return;
    }
    // Any status other than 200 gets the reason text "Other".
    QByteArray reply = "HTTP/1.1 " + QByteArray::number(answer.status) +
                       (answer.status == 200 ? " OK" : " Other") + "\r\n";
    reply += "Content-Type: " + answer.contentType + "\r\n";
    reply += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n";
    reply += "Cache-Control: no-store\r\nConnection: close\r\n";
    for (const QByteArray &header : answer.headers)
        reply += header + "\r\n";
    reply += "\r\n" + answer.body;
    socket->write(reply);
    socket->disconnectFromHost();
}

} // namespace displaytest
