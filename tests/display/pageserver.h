#pragma once
// A web server for the display tests, on a free loopback port: each path answers as the
// test sets it (a page, a file, or nothing at all), and every request is recorded with its
// headers. Paths that were not set are answered 404.

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QTcpServer>

#include <functional>

class QTcpSocket;

namespace displaytest {

class PageServer final : public QTcpServer {
    Q_OBJECT
public:
    struct Answer {
        int status = 200;
        QByteArray contentType = "text/html; charset=utf-8";
        QList<QByteArray> headers; // further header lines, "Name: value"
        QByteArray body;
        bool silent = false; // the connection is taken, and never answered
    };
    struct Request {
        QString target;  // as on the request line
        QByteArray head; // the whole head
        qint64 at = 0;   // when it came, in milliseconds since the server was made
    };

    explicit PageServer(QObject *parent = nullptr);

    bool start();
    // "127.0.0.1:<port>".
    QString hostText() const;

    // The answer for the path (the request target without its query).
    void set(const QString &path, const Answer &answer);
    void setPage(const QString &path, const QByteArray &html);
    // Takes the connections for the path and never answers them.
    void setSilent(const QString &path);

    // Called for every request as soon as its head is read, before the answer.
    std::function<void(const Request &)> onRequest;

    QList<Request> requests() const { return requests_; }
    // How many requests asked for the path (query included when the path has one).
    qsizetype count(const QString &target) const;
    bool wasAsked(const QString &target) const { return count(target) > 0; }

    // A page in the sample offer server's manner, with its blue header band on top (what
    // the tests look for on the screen), the title and the markup given in its body.
    static QByteArray offerPage(const QString &title, const QByteArray &extra = {});

private:
    void serve(QTcpSocket *socket);

    QHash<QString, Answer> answers_;
    QList<Request> requests_;
    QList<QPointer<QTcpSocket>> silent_;
    QElapsedTimer clock_;
};

} // namespace displaytest
