// scripts/bench's runner: starts the offer viewer and the bare web view side by side (A and
// B alternating, pair by pair), serves their page from the sample offer server in this
// process, reads what each costs from /proc, runs the field benchmark, and prints one table.
//
//   bench-runner --viewer PATH --bare PATH --fields PATH --installation DIR
//                [--pairs N] [--idle-seconds S] [--only start,memory,idle,files,fields]
//
// Start figures run on the offscreen platform and, when DISPLAY is set (scripts/bench starts
// an Xvfb), on that X server. Every program gets a home of its own in a temporary folder, so
// that its web profile is the same from run to run and nobody else's.

#include "benchcommon.h"
#include "offerserver.h"
#include "proctree.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <map>
#include <signal.h>
#include <unistd.h>

namespace {

// --- the process tree, read from /proc ----------------------------------------------------

using proctree::processTree;

// The proportional set size of the whole tree, in MiB.
double treePssMiB(qint64 root)
{
    // treePssKb sums kB over the tree, so dividing by 1024.0 gives MiB as a fraction, e.g. 204800
    // kB → 200.0 MiB.
    return proctree::treePssKb(root) / 1024.0;
}

// The CPU time that every thread of the tree has run so far, in nanoseconds.
qint64 treeCpuNs(qint64 root)
{
    // Adds up the first field of each thread's schedstat, its time on a CPU in nanoseconds, over
    // every thread of every process in the tree. A process or thread that ends between the listing
    // and the read adds nothing, because its file no longer opens.
    qint64 ns = 0;
    for (qint64 pid : processTree(root)) {
        const QString taskDir = QStringLiteral("/proc/%1/task").arg(pid);
        const QStringList tasks = QDir(taskDir).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        for (const QString &task : tasks) {
            QFile schedstat(taskDir + QLatin1Char('/') + task + QStringLiteral("/schedstat"));
            if (schedstat.open(QIODevice::ReadOnly))
                ns += schedstat.readAll().split(' ').value(0).toLongLong();
        }
    }
    return ns;
}

// The whole tree is listed before the first kill: once a parent dies its children are given a new
// parent and would no longer be found under root.
void killTree(qint64 root)
{
    for (qint64 pid : processTree(root))
        ::kill(pid_t(pid), SIGKILL);
}

// std::exit does not unwind the stack, so the temporary folder and its logs are left in place, and
// no table is printed past this point.
void fail(const QString &message)
{
    std::fprintf(stderr, "bench-runner: %s\n", qPrintable(message));
    std::exit(1);
}

// --- one run of one or more programs at once -----------------------------------------------

struct Launch {
    // Relative program paths are not looked up here; callers pass absolute paths built from the
    // temporary root.
    QString program;
    QStringList arguments;
    QString directory;
    QProcessEnvironment environment;
    // The program's standard error is appended to this file, so every run of the same kind of
    // program adds to one log.
    QString log;
};

// Each figure stays -1 until measured; require() turns any value still below zero into a failure
// of the whole benchmark.
struct Measured {
    // Only set when one program runs alone, since the server cannot tell which of several programs
    // asked.
    double requestMs = -1; // start → the page request reaches the server
    double loadedMs = -1;  // start → loadFinished
    // Only Probe::Memory fills pssMiB, and only Probe::Idle fills cpuMs.
    double pssMiB = -1;
    double cpuMs = -1;
    // Taken from the third word of the program's "loaded" line, where "1" means success.
    bool pageOk = false;
};

// Chooses what run() measures after the first page: nothing, the tree's PSS, or its CPU time over
// the idle window.
enum class Probe { None, Memory, Idle };

constexpr int SettleMs = 3000; // after the first page, before memory and idle are read

struct Runner {
    OfferServer server;
    QString host;
    // Replaced in main by --idle-seconds times 1000.
    int idleMs = 60000;

    // The time the program is asked to stay after its first page. With a probe, the runner
    // ends the program itself once it has taken the probe; the stay is only the bound for a
    // runner that never gets to it, long enough that a busy machine cannot end the program
    // before its probe is read.
    int stayMs(Probe probe) const
    {
        // With idleMs at 60000, Probe::Idle gives 3000 + 60000 + 30000 = 93000 ms; Probe::None
        // gives 0, so the program ends right after reporting its first page.
        switch (probe) {
        case Probe::None:
            return 0;
        case Probe::Memory:
            return SettleMs + 30000;
        case Probe::Idle:
            return SettleMs + idleMs + 30000;
        }
        // Reached only for a Probe value outside the three enumerators.
        return 0;
    }

    // Starts every launch at once and returns one Measured per launch, in the same order, once all
    // have finished or the timeout has killed the rest.
    std::vector<Measured> run(const std::vector<Launch> &launches, Probe probe)
    {
        const size_t n = launches.size();
        std::vector<Measured> result(n);
        std::vector<QProcess *> processes(n);
        std::vector<qint64> started(n);
        // Standard output arrives in pieces; each process keeps here the part after its last full
        // line until the rest of that line comes.
        std::vector<QByteArray> pending(n);
        QEventLoop loop;
        size_t running = n;

        // Records the first request only; later requests, and all requests when several programs
        // run, change nothing.
        auto firstRequest = QObject::connect(&server, &OfferServer::pathRequested, &loop, [&] {
            if (n == 1 && result[0].requestMs < 0)
                result[0].requestMs = (bench::monotonicNs() - started[0]) / 1e6;
        });

        for (size_t i = 0; i < n; ++i) {
            // Owned here and deleted after the loop; the lambdas that use p as their context die
            // with it.
            auto *p = new QProcess;
            processes[i] = p;
            p->setProgram(launches[i].program);
            p->setArguments(launches[i].arguments);
            p->setWorkingDirectory(launches[i].directory);
            p->setProcessEnvironment(launches[i].environment);
            p->setStandardErrorFile(launches[i].log, QIODevice::Append);
            // The lambda captures run()'s locals by reference, which holds only because
            // loop.exec() runs inside run() and the processes are deleted before it returns.
            QObject::connect(p, &QProcess::readyReadStandardOutput, p, [&, i, p] {
                pending[i] += p->readAllStandardOutput();
                qsizetype end;
                // Each full line is split on spaces; a "loaded" line carries a time on the same
                // nanosecond clock as bench::monotonicNs and then the success flag.
                while ((end = pending[i].indexOf('\n')) >= 0) {
                    const QList<QByteArray> words = pending[i].left(end).split(' ');
                    pending[i].remove(0, end + 1);
                    // Only the first "loaded" line counts; later page loads of the same program
                    // are skipped.
                    if (words.value(0) != "loaded" || result[i].loadedMs >= 0)
                        continue;
                    // E.g. started at 1,000,000,000 ns and reported at 1,850,000,000 ns gives
                    // 850.0 ms.
                    result[i].loadedMs = (words.value(1).toLongLong() - started[i]) / 1e6;
                    result[i].pageOk = words.value(2) == "1";
                    // Read now, while the program runs, because QProcess reports no process id
                    // once it has ended.
                    const qint64 pid = p->processId();
                    if (probe == Probe::Memory) {
                        QTimer::singleShot(SettleMs, p, [&, i, pid, p] {
                            result[i].pssMiB = treePssMiB(pid);
                            // terminate() asks the root process to end; its finished signal then
                            // counts it down in the loop.
                            p->terminate();
                        });
                    } else if (probe == Probe::Idle) {
                        QTimer::singleShot(SettleMs, p, [&, i, pid, p] {
                            // The CPU time is read at the start and at the end of the window; only
                            // the difference counts as the idle cost.
                            const qint64 before = treeCpuNs(pid);
                            QTimer::singleShot(idleMs, p, [&, i, pid, before, p] {
                                result[i].cpuMs = (treeCpuNs(pid) - before) / 1e6;
                                p->terminate();
                            });
                        });
                    }
                }
            });
            // The loop ends when the last of the n programs has finished.
            QObject::connect(p, &QProcess::finished, &loop, [&] {
                if (--running == 0)
                    loop.quit();
            });
            // Only a program that cannot start ends the benchmark here; a crash shows up through
            // finished and a figure that stays -1.
            QObject::connect(p, &QProcess::errorOccurred, &loop, [&, i](QProcess::ProcessError e) {
                if (e == QProcess::FailedToStart)
                    fail(QStringLiteral("%1 does not start").arg(launches[i].program));
            });
        }
        // Each start time is taken right before its start(), so every figure includes the time to
        // launch the process.
        for (size_t i = 0; i < n; ++i) {
            started[i] = bench::monotonicNs();
            processes[i]->start();
        }
        // The bound is 60 s plus the stay, e.g. 60000 + 93000 = 153000 ms for Probe::Idle with a
        // 60 s window; past it every tree still running is killed and its missing figures stay -1.
        QTimer timeout;
        timeout.setSingleShot(true);
        QObject::connect(&timeout, &QTimer::timeout, &loop, [&] {
            for (QProcess *p : processes) {
                if (p->state() != QProcess::NotRunning)
                    killTree(p->processId());
            }
            loop.quit();
        });
        timeout.start(60000 + stayMs(probe));
        loop.exec();
        // The connection writes into this call's result, so it is cut before those locals go away.
        QObject::disconnect(firstRequest);
        for (QProcess *p : processes)
            delete p;
        return result;
    }
};

// --- the figures -----------------------------------------------------------------------------

QProcessEnvironment baseEnvironment(const QString &home, const QString &platform)
{
    // HOME and the XDG folders point into the run's own home, so the web engine's profile and
    // cache live in the temporary folder.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    // The same switches for both programs, so that neither starts the engine another way.
    QString flags = QStringLiteral("--disable-gpu");
    // When run as root the engine is started with --no-sandbox as well, and both programs get the
    // same switch.
    if (::geteuid() == 0)
        flags += QStringLiteral(" --no-sandbox");
    env.insert(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"), flags);
    // Removed so that only the flags set above decide how the engine starts.
    env.remove(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"));
    return env;
}

// Copies only the top-level files of the installation, then the viewer under the name
// offer-viewer; a false return means a copy failed, e.g. because the target already exists.
bool copyInstallation(const QString &from, const QString &to, const QString &viewer)
{
    QDir().mkpath(to);
    const QStringList files = QDir(from).entryList(QDir::Files);
    for (const QString &f : files) {
        if (!QFile::copy(from + QLatin1Char('/') + f, to + QLatin1Char('/') + f))
            return false;
    }
    return QFile::copy(viewer, to + QStringLiteral("/offer-viewer"));
}

// The figures of one comparison: a holds those of the first launch of each pair, b those of the
// second.
struct Pairs {
    std::vector<double> a, b;
};

// Returns the value unchanged, so it can wrap a figure where it is stored.
double require(double value, const QString &what, const Launch &launch)
{
    if (value < 0)
        fail(QStringLiteral("%1 of %2 could not be measured (see %3)")
                 .arg(what, launch.program, launch.log));
    return value;
}

// The first three fields of /proc/loadavg, the 1, 5 and 15 minute averages.
QString loadAverage()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    f.open(QIODevice::ReadOnly);
    return QString::fromLatin1(f.readAll()).section(QLatin1Char(' '), 0, 2);
}

// The first "model name" line of /proc/cpuinfo, or "?" when there is none.
QString cpuModel()
{
    QFile f(QStringLiteral("/proc/cpuinfo"));
    f.open(QIODevice::ReadOnly);
    for (const QByteArray &line : f.readAll().split('\n')) {
        if (line.startsWith("model name"))
            return QString::fromLatin1(line.mid(line.indexOf(':') + 1).trimmed());
    }
    return QStringLiteral("?");
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption viewerOpt(QStringLiteral("viewer"), QStringLiteral("viewer"),
                                       QStringLiteral("PATH"));
    const QCommandLineOption bareOpt(QStringLiteral("bare"), QStringLiteral("bare web view"),
                                     QStringLiteral("PATH"));
    const QCommandLineOption fieldsOpt(QStringLiteral("fields"), QStringLiteral("field benchmark"),
                                       QStringLiteral("PATH"));
    const QCommandLineOption installOpt(QStringLiteral("installation"),
                                        QStringLiteral("sample installation"),
                                        QStringLiteral("DIR"));
    const QCommandLineOption pairsOpt(QStringLiteral("pairs"), QStringLiteral("pairs"),
                                      QStringLiteral("N"), QStringLiteral("10"));
    const QCommandLineOption idleOpt(QStringLiteral("idle-seconds"), QStringLiteral("idle window"),
                                     QStringLiteral("S"), QStringLiteral("60"));
    const QCommandLineOption onlyOpt(QStringLiteral("only"), QStringLiteral("figures"),
                                     QStringLiteral("LIST"),
                                     QStringLiteral("start,memory,idle,files,fields"));
    parser.addOptions({viewerOpt, bareOpt, fieldsOpt, installOpt, pairsOpt, idleOpt, onlyOpt});
    parser.process(app);
    // At least one pair: a missing or non-numeric value reads as 0 and becomes 1.
    const int pairs = qMax(1, parser.value(pairsOpt).toInt());
    const QStringList only = parser.value(onlyOpt).split(QLatin1Char(','));
    // Taken as the sign that an X server is there, which adds the xcb platform to the start and
    // idle figures.
    const bool xvfb = qEnvironmentVariableIsSet("DISPLAY");

    // The folder and everything in it is removed when work goes out of scope at the end of main.
    QTemporaryDir work(QDir::tempPath() + QStringLiteral("/offer-viewer-bench-XXXXXX"));
    if (!work.isValid())
        fail(QStringLiteral("no temporary folder"));
    const QString root = work.path();

    Runner runner;
    if (!runner.server.start())
        fail(QStringLiteral("the offer server does not start"));
    runner.host = runner.server.hostText();
    runner.idleMs = parser.value(idleOpt).toInt() * 1000;

    // The program folders: the sample installation, and the same with a large account list.
    const QString installation = QFileInfo(parser.value(installOpt)).absoluteFilePath();
    const QString viewer = QFileInfo(parser.value(viewerOpt)).absoluteFilePath();
    const QString bare = QFileInfo(parser.value(bareOpt)).absoluteFilePath();
    // Three copies of the installation; two of them get a different account list below.
    for (const QString &dir : {QStringLiteral("/viewer"), QStringLiteral("/viewer-100000-lines"),
                               QStringLiteral("/viewer-10MB-line")}) {
        if (!copyInstallation(installation, root + dir, viewer))
            fail(QStringLiteral("cannot lay out %1").arg(root + dir));
    }
    {
        // Lines "ucet100000" to "ucet199999", each 12 bytes with its CRLF, so 1,200,000 bytes in
        // all.
        QFile lines(root + QStringLiteral("/viewer-100000-lines/Firmy_Prenos.txt"));
        lines.open(QIODevice::WriteOnly | QIODevice::Truncate);
        QByteArray text;
        for (int i = 0; i < 100000; ++i)
            text += QByteArray("ucet") + QByteArray::number(100000 + i) + "\r\n";
        lines.write(text);
        QFile line(root + QStringLiteral("/viewer-10MB-line/Firmy_Prenos.txt"));
        line.open(QIODevice::WriteOnly | QIODevice::Truncate);
        // 10 MiB with no line break, so the file is a single line.
        line.write(QByteArray(10 * 1024 * 1024, 'x'));
    }
    // All viewer folders share one home and the bare program has another, so each keeps one web
    // profile over all its runs.
    QDir().mkpath(root + QStringLiteral("/home-viewer"));
    QDir().mkpath(root + QStringLiteral("/home-bare"));

    // The viewer is started from its copied folder, with that folder as working directory, and
    // asked to stay stayMs(probe) after its first page.
    auto viewerLaunch = [&](const QString &platform, Probe probe, const QString &dir) {
        Launch l;
        l.program = root + dir + QStringLiteral("/offer-viewer");
        l.arguments = {QStringLiteral("--offer-host=") + runner.host,
                       QStringLiteral("--end-after-load=%1").arg(runner.stayMs(probe))};
        l.directory = root + dir;
        l.environment = baseEnvironment(root + QStringLiteral("/home-viewer"), platform);
        l.log = root + QStringLiteral("/viewer.log");
        return l;
    };
    // Empty until the first viewer run has shown which page it asks for; bareLaunch captures it by
    // reference, so launches built after that point carry the URL.
    QString page;
    auto bareLaunch = [&](const QString &platform, Probe probe) {
        Launch l;
        l.program = bare;
        // The bare program takes the page URL and the stay in milliseconds as its two arguments.
        l.arguments = {page, QString::number(runner.stayMs(probe))};
        l.directory = root;
        l.environment = baseEnvironment(root + QStringLiteral("/home-bare"), platform);
        l.log = root + QStringLiteral("/bare.log");
        return l;
    };

    std::printf("Machine: %s, %ld cores; load average at the start %s\n", qPrintable(cpuModel()),
                sysconf(_SC_NPROCESSORS_ONLN), qPrintable(loadAverage()));
    std::printf("Qt %s; %d pairs; A and B alternate, each pair A then B\n\n", qVersion(), pairs);
    bench::printHeader();

    // The first run of each makes its web profile and warms the file cache; it does not count.
    // It also tells which page the viewer opens, and the bare program loads that same page.
    const QString firstPlatform = QStringLiteral("offscreen");
    {
        // This run also fills the server's list of requested paths, whose first entry becomes the
        // bare program's page.
        const Launch l = viewerLaunch(firstPlatform, Probe::None, QStringLiteral("/viewer"));
        const Measured m = runner.run({l}, Probe::None)[0];
        require(m.loadedMs, QStringLiteral("the first page"), l);
        if (runner.server.requestedPaths().isEmpty())
            fail(QStringLiteral("the viewer asked for no page"));
        page = QStringLiteral("http://") + runner.host + runner.server.requestedPaths().first();
        // The bare program's warm-up; its figures are not used.
        runner.run({bareLaunch(firstPlatform, Probe::None)}, Probe::None);
    }

    // Runs each pair one after the other, A then B, and keeps the figure that pick selects,
    // failing the benchmark on any that is missing.
    auto alternate = [&](const Launch &a, const Launch &b, Probe probe,
                         const std::function<double(const Measured &)> &pick, const QString &what) {
        Pairs p;
        for (int i = 0; i < pairs; ++i) {
            p.a.push_back(require(pick(runner.run({a}, probe)[0]), what, a));
            p.b.push_back(require(pick(runner.run({b}, probe)[0]), what, b));
        }
        return p;
    };
    const QString viewerName = QStringLiteral("offer-viewer");
    const QString bareName = QStringLiteral("bare QWebEngineView");

    QStringList platforms{QStringLiteral("offscreen")};
    if (xvfb)
        platforms << QStringLiteral("xcb");
    auto platformText = [](const QString &platform) {
        return platform == QLatin1String("xcb") ? QStringLiteral("on Xvfb")
                                                : QStringLiteral("offscreen");
    };

    // The request time and the load time come from the same runs, each program alone, so requestMs
    // is filled.
    if (only.contains(QLatin1String("start"))) {
        for (const QString &platform : platforms) {
            const Launch a = viewerLaunch(platform, Probe::None, QStringLiteral("/viewer"));
            const Launch b = bareLaunch(platform, Probe::None);
            std::vector<double> ra, rb, la, lb;
            for (int i = 0; i < pairs; ++i) {
                const Measured ma = runner.run({a}, Probe::None)[0];
                const Measured mb = runner.run({b}, Probe::None)[0];
                ra.push_back(require(ma.requestMs, QStringLiteral("the page request"), a));
                la.push_back(require(ma.loadedMs, QStringLiteral("the first page"), a));
                rb.push_back(require(mb.requestMs, QStringLiteral("the page request"), b));
                lb.push_back(require(mb.loadedMs, QStringLiteral("the first page"), b));
            }
            bench::Row request{QStringLiteral("start → page request at the server, %1")
                                   .arg(platformText(platform)),
                               viewerName,
                               bareName,
                               QStringLiteral("ms"),
                               bench::Kind::Cost,
                               ra,
                               rb};
            bench::printRow(request);
            bench::Row loaded{
                QStringLiteral("start → first page loaded, %1").arg(platformText(platform)),
                viewerName,
                bareName,
                QStringLiteral("ms"),
                bench::Kind::Cost,
                la,
                lb};
            loaded.maxRatio = 1.05;
            bench::printRow(loaded);
        }
    }

    // Memory is read only on the offscreen platform.
    if (only.contains(QLatin1String("memory"))) {
        const QString platform = QStringLiteral("offscreen");
        const Pairs p = alternate(
            viewerLaunch(platform, Probe::Memory, QStringLiteral("/viewer")),
            bareLaunch(platform, Probe::Memory), Probe::Memory,
            [](const Measured &m) { return m.pssMiB; }, QStringLiteral("PSS"));
        bench::Row row{
            QStringLiteral("PSS of the process tree %1 s after the first page, offscreen")
                .arg(SettleMs / 1000),
            viewerName,
            bareName,
            QStringLiteral("MiB"),
            bench::Kind::Cost,
            p.a,
            p.b};
        row.maxRatio = 1.05;
        bench::printRow(row);
    }

    if (only.contains(QLatin1String("idle"))) {
        // Idle costs next to nothing and needs a long window: the two of a pair run at the
        // same time, in the same window.
        const QString platform = platforms.last();
        const Launch a = viewerLaunch(platform, Probe::Idle, QStringLiteral("/viewer"));
        const Launch b = bareLaunch(platform, Probe::Idle);
        std::vector<double> ca, cb;
        for (int i = 0; i < pairs; ++i) {
            // Both programs run in one call, so m[0] is the viewer and m[1] the bare program;
            // requestMs is left unset because n is 2.
            const auto m = runner.run({a, b}, Probe::Idle);
            ca.push_back(require(m[0].cpuMs, QStringLiteral("the CPU time"), a));
            cb.push_back(require(m[1].cpuMs, QStringLiteral("the CPU time"), b));
        }
        // E.g. a 60 s window gives 60 ms, which is 0.1 % of the 60000 ms one core could run in
        // that time.
        const double limitMs = runner.idleMs * 0.001; // 0.1 % of one core
        bench::Row row{
            QStringLiteral("CPU of the process tree over %1 s idle with the page shown, %2")
                .arg(runner.idleMs / 1000)
                .arg(platformText(platform)),
            viewerName,
            bareName,
            QStringLiteral("ms"),
            bench::Kind::Cost,
            ca,
            cb};
        row.absoluteTarget = QStringLiteral("A < %1 ms (0.1 % of a core)").arg(limitMs, 0, 'f', 0);
        // Only the viewer's median is held against the limit.
        row.absoluteMet = bench::summarize(ca).median < limitMs;
        bench::printRow(row);
    }

    if (only.contains(QLatin1String("files"))) {
        const QString platform = platforms.last();
        // The unchanged sample installation is the B side of both file comparisons; its row label
        // gives it 3 lines.
        const Launch small = viewerLaunch(platform, Probe::None, QStringLiteral("/viewer"));
        for (const auto &[dir, what] :
             {std::pair{QStringLiteral("/viewer-100000-lines"), QStringLiteral("100,000 lines")},
              std::pair{QStringLiteral("/viewer-10MB-line"), QStringLiteral("one 10 MB line")}}) {
            const Pairs p = alternate(
                viewerLaunch(platform, Probe::None, dir), small, Probe::None,
                [](const Measured &m) { return m.loadedMs; }, QStringLiteral("the first page"));
            bench::Row row{QStringLiteral("start → first page loaded, Firmy_Prenos.txt of %1, %2")
                               .arg(what, platformText(platform)),
                           QStringLiteral("offer-viewer, ") + what,
                           QStringLiteral("offer-viewer, 3 lines"),
                           QStringLiteral("ms"),
                           bench::Kind::Cost,
                           p.a,
                           p.b};
            row.maxRatio = 1.05;
            bench::printRow(row);
        }
    }

    if (only.contains(QLatin1String("fields"))) {
        // The field benchmark prints its own rows: its output goes straight to this program's
        // output, and there is no time limit on waiting for it.
        QProcess fields;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        fields.setProcessEnvironment(env);
        fields.setProcessChannelMode(QProcess::ForwardedChannels);
        fields.start(parser.value(fieldsOpt), {QStringLiteral("--pairs"), QString::number(pairs)});
        fields.waitForFinished(-1);
        if (fields.exitStatus() != QProcess::NormalExit || fields.exitCode() != 0)
            fail(QStringLiteral("the field benchmark failed"));
    }

    // Read again so the start and end load averages can be compared.
    std::printf("\nLoad average at the end %s\n", qPrintable(loadAverage()));
    return 0;
}
