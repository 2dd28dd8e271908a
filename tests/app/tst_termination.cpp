// The program itself, ended by the system: SIGTERM (logout, kill) and SIGINT (Ctrl+C in a
// terminal) close the main window as its close box would, so that the last view is stored,
// and the program then ends normally.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace {

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Waits until the program has read the file and closed it again: nothing to see on the
// offscreen platform, but the file system tells. False after the time is up.
bool waitUntilReadAndClosed(int watch, const QByteArray &name, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    alignas(inotify_event) char buffer[4096];
    while (timer.elapsed() < timeoutMs) {
        pollfd poller{watch, POLLIN, 0};
        if (::poll(&poller, 1, 200) <= 0)
            continue;
        const ssize_t length = ::read(watch, buffer, sizeof buffer);
        for (ssize_t at = 0; at < length;) {
            const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
            if ((event->mask & IN_CLOSE_NOWRITE) && event->len > 0 && name == event->name)
                return true;
            at += ssize_t(sizeof(inotify_event) + event->len);
        }
    }
    return false;
}

} // namespace

class TestTermination : public QObject {
    Q_OBJECT

private slots:
    void signalStoresTheLastViewAndEnds_data();
    void signalStoresTheLastViewAndEnds();
};

void TestTermination::signalStoresTheLastViewAndEnds_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGINT") << int(SIGINT);
}

void TestTermination::signalStoresTheLastViewAndEnds()
{
    QFETCH(int, signal);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The program's folder is the folder of its executable.
    const QString program = dir.filePath(QStringLiteral("offer-viewer"));
    if (::link(PROGRAM_PATH, QFile::encodeName(program).constData()) != 0)
        QVERIFY(QFile::copy(QStringLiteral(PROGRAM_PATH), program));
    writeFile(dir.filePath(QStringLiteral("Firmy_Prenos.txt")), "praha01\r\nbrno02\r\n");
    writeFile(dir.filePath(QStringLiteral("Route.ddd")), "Lemvary\r\nPrenos\r\ncentrala\r\n");
    writeFile(dir.filePath(QStringLiteral("On_Line_Config.ddd")),
              "praha01\r\nPraha\r\nbrno02\r\nBrno\r\ncentrala\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n"
              "0\r\n\r\n");
    // A branch that the settings no longer hold: nothing is chosen, so what the program
    // stores at the end differs from what it read.
    writeFile(dir.filePath(QStringLiteral("On_Line_Aktual.ddd")), "praha01\r\nOlomouc\r\n");

    const int watch = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    QVERIFY(watch >= 0);
    const auto closeWatch = qScopeGuard([watch] { ::close(watch); });
    QVERIFY(::inotify_add_watch(watch, QFile::encodeName(dir.path()).constData(),
                                IN_CLOSE_NOWRITE) >= 0);

    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The web engine's profile and caches go to the test's folder, not the user's.
    environment.insert(QStringLiteral("HOME"), dir.filePath(QStringLiteral("home")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("home/data")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"),
                       dir.filePath(QStringLiteral("home/cache")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                       dir.filePath(QStringLiteral("home/config")));
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.setWorkingDirectory(dir.path());
    process.start(program, {});
    QVERIFY(process.waitForStarted());
    const auto stop = qScopeGuard([&process] {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
        }
    });

    // Once the last view has been read, the window's show handler is through.
    QVERIFY(waitUntilReadAndClosed(watch, "On_Line_Aktual.ddd", 60000));
    QCOMPARE(::kill(pid_t(process.processId()), signal), 0);
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);

    QFile lastView(dir.filePath(QStringLiteral("On_Line_Aktual.ddd")));
    QVERIFY(lastView.open(QIODevice::ReadOnly));
    QCOMPARE(lastView.readAll(), QByteArray("praha01\r\n\r\n"));
}

QTEST_GUILESS_MAIN(TestTermination)
#include "tst_termination.moc"
