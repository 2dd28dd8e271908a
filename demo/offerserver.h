#pragma once
// A small stand-in for the dealer's offer server, on the loopback address only. It serves,
// for any account name,
//   /<account>/data/nabidka.php        the offer of that branch,
//   /<account>/data/nabid_vse.php      the offer of all branches,
//   /<account>/data/detail.php?id=N    one vehicle of that branch,
// and 404 for everything else. The vehicles are made up from the account name, so that a
// branch shows the same cars on every run; each page states when it was served, so that a
// reload can be seen. Tests read the paths that were asked for.

#include <QByteArray>
#include <QStringList>
#include <QTcpServer>

class QTcpSocket;
class QTimer;

class OfferServer final : public QTcpServer {
    Q_OBJECT
public:
    explicit OfferServer(QObject *parent = nullptr);

    // Listens on 127.0.0.1; port 0 takes any free port. False when the port is taken.
    bool start(quint16 port = 0);
    // The port listened on, 0 before start().
    quint16 port() const;
    // "127.0.0.1:<port>", the form the viewer's offer host takes.
    QString hostText() const;

    // Branch accounts whose vehicles the all-branches page lists, besides the account
    // that asks for it. Preset to the accounts of the sample installation.
    void setBranches(const QStringList &accounts);
    QStringList branches() const;

    // How long a connection may take to send its whole request head; a slower one is
    // answered 408 and closed, so that stalled clients do not pile up. 10 s by default.
    void setHeadTimeout(int milliseconds);
    int headTimeout() const;

    // The request target of every GET so far, exactly as it stood on the request line
    // (still percent-encoded, query included), in order of arrival.
    QStringList requestedPaths() const;

signals:
    // Emitted for every GET as soon as its request line is read, before the answer.
    void pathRequested(const QString &path);

private:
    void acceptConnections();
    bool readRequest(QTcpSocket *socket, const QByteArray &buffer, QTimer *deadline);
    void answer(QTcpSocket *socket, const QByteArray &method, const QByteArray &target);

    QStringList branches_;
    QStringList requestedPaths_;
    int headTimeoutMs_ = 10000;
};
