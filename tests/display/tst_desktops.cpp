// The offer viewer on the desktops where it runs: a first start that names no branch, and a
// Wayland session (weston, nested in the suite's X server as a window of its own, so that
// keys still go through the X server and the screen is read back from it).

#include "offerserver.h"
#include "viewerrun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QScopeGuard>
#include <QTest>

#include <functional>
#include <memory>

using namespace displaytest;

namespace {

constexpr QRgb White = 0xFFFFFF;
constexpr QRgb PaleYellow = 0xFFFF99; // the focus colour, 10092543
constexpr QRgb Navy = 0x000080;       // the update stamp

const QString WestonTitle = QStringLiteral("Weston Compositor - screen0");
const QString WaylandSocket = QStringLiteral("wayland-offer-viewer");

// The smallest rectangle around the pixels of the colour; empty when there are none.
QRect areaOf(const QImage &image, QRgb colour, const std::function<bool(QPoint)> &where = {})
{
    QRect area;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if ((image.pixel(x, y) & 0xFFFFFF) == colour && (!where || where({x, y})))
                area |= QRect(x, y, 1, 1);
        }
    }
    return area;
}

} // namespace

class TestDesktops : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void firstStartWithoutABranchAsksTheServerNothing();
    void onWayland();
    void aBadOfferHostStopsTheStart();

private:
    bool startWeston(QString *why);

    XServer x_;
    std::unique_ptr<Program> viewer_;
    std::unique_ptr<Program> weston_;
    QProcessEnvironment env_;
};

void TestDesktops::initTestCase()
{
    QVERIFY2(x_.start(), qPrintable(x_.failure()));
    env_ = viewerEnvironment(x_);
}

void TestDesktops::cleanup()
{
    endViewer(viewer_);
    weston_.reset();
}

// The first start: the dialog asks for the branches, and Enter closes it without a name.
// The view shows the program's own note (a white page with its heading) and the server is
// asked nothing, at this start and at the next, whose last view holds no account. Once a
// branch is named, the start after chooses it and its offer shows.
void TestDesktops::firstStartWithoutABranchAsksTheServerNothing()
{
    OfferServer server;
    QVERIFY(server.start());
    ProgramFolder folder;
    QVERIFY(folder.isValid());
    const QString program = installViewer(folder, {ListFile, RouteFile});
    QVERIFY(!program.isEmpty());
    const auto start = [&] {
        viewer_ = std::make_unique<Program>();
        return startOfferViewer(*viewer_, program, folder.path(), env_, server.hostText());
    };
    const auto closeMain = [&] { return x_.requestClose(MainTitle) && viewer_->waitForExit(); };
    const auto noteShown = [&] {
        const QSize size = x_.geometry(MainTitle).size();
        // The note is a white page; its heading is the sample pages' blue.
        return x_.waitForColour(MainTitle, QRect(size.width() / 2, 200, 200, 100), White, 0.95) &&
               x_.waitForColour(MainTitle, pageHeaderStrip(size), White, 0.5);
    };

    for (int run = 0; run < 2; ++run) {
        QVERIFY2(start(), qPrintable(viewer_->error()));
        DISPLAY_VERIFY(x_, x_.waitForWindow(SettingsTitle) && x_.waitForFocus(SettingsTitle),
                       "the dialog asks for the branches");
        QVERIFY(x_.key(QStringLiteral("Return")));
        DISPLAY_VERIFY(x_, x_.waitForNoWindow(SettingsTitle), "Enter closes the dialog");
        DISPLAY_VERIFY(x_, noteShown(), "the program's note in the view");
        QCOMPARE(server.requestedPaths(), QStringList());
        DISPLAY_VERIFY(x_, closeMain(), "the main window closes");
        QCOMPARE(folder.readFile(LastViewFile), crlf({"", ""}));
    }

    // The user names Prague's branch; the next start offers it, and choosing it shows it.
    QVERIFY2(start(), qPrintable(viewer_->error()));
    DISPLAY_VERIFY(x_, x_.waitForWindow(SettingsTitle) && x_.waitForFocus(SettingsTitle),
                   "the dialog asks for the branches");
    QVERIFY(x_.keys({QStringLiteral("Tab"), QStringLiteral("Tab")}));
    QVERIFY2(x_.type(QStringLiteral("Praha")), qPrintable(x_.failure()));
    QVERIFY(x_.keys(
        {QStringLiteral("shift+Tab"), QStringLiteral("shift+Tab"), QStringLiteral("Return")}));
    DISPLAY_VERIFY(x_, x_.waitForNoWindow(SettingsTitle), "Enter closes the dialog");
    DISPLAY_VERIFY(x_, closeMain(), "the main window closes");
    QCOMPARE(server.requestedPaths(), QStringList());

    QVERIFY2(start(), qPrintable(viewer_->error()));
    DISPLAY_VERIFY(x_, x_.waitForWindow(MainTitle) && x_.waitForFocus(MainTitle),
                   "the main window in front");
    DISPLAY_VERIFY(x_, noteShown(), "the note until a branch is chosen");
    QVERIFY(x_.keys({QStringLiteral("shift+Tab"), QStringLiteral("ctrl+Down")}));
    QVERIFY2(waitFor([&] { return server.requestedPaths().contains(PrahaOffer); }),
             qPrintable(server.requestedPaths().join(QLatin1Char(' '))));
    DISPLAY_VERIFY(x_,
                   x_.waitForColour(MainTitle, pageHeaderStrip(x_.geometry(MainTitle).size()),
                                    PageHeader, 0.9),
                   "the offer shown");
    // Besides the offer, the page's own parts; never an address without an account.
    for (const QString &path : server.requestedPaths())
        QVERIFY2(!path.startsWith(QLatin1String("//")), qPrintable(path));
}

// Starts weston in a window of the X server, with a Wayland socket for the viewer.
bool TestDesktops::startWeston(QString *why)
{
    weston_ = std::make_unique<Program>();
    const QString runtime = env_.value(QStringLiteral("XDG_RUNTIME_DIR"));
    QFile::remove(runtime + QLatin1Char('/') + WaylandSocket);
    QFile::remove(runtime + QLatin1Char('/') + WaylandSocket + QStringLiteral(".lock"));
    if (!weston_->start(QStringLiteral("weston"),
                        {QStringLiteral("--backend=x11-backend.so"),
                         QStringLiteral("--socket=") + WaylandSocket,
                         QStringLiteral("--width=1024"), QStringLiteral("--height=768"),
                         QStringLiteral("--idle-time=0")},
                        env_, runtime)) {
        *why = QStringLiteral("weston cannot be started: ") + weston_->error();
        return false;
    }
    if (!waitFor([&] {
            return QFile::exists(runtime + QLatin1Char('/') + WaylandSocket) &&
                   x_.findWindow(WestonTitle) != 0;
        })) {
        *why = QStringLiteral("weston did not start: ") +
               QString::fromLocal8Bit(weston_->standardError().right(2000));
        return false;
    }
    return true;
}

// On a Wayland session: the program starts on it and shows the last view's offer, tells its
// app id (the menu entry's name), lies whole on the screen, and takes keys in its settings
// dialog.
void TestDesktops::onWayland()
{
    QString why;
    if (!startWeston(&why))
        QSKIP(qPrintable(why));
    OfferServer server;
    QVERIFY(server.start());
    ProgramFolder folder;
    QVERIFY(folder.isValid());
    const QString program =
        installViewer(folder, {ListFile, RouteFile, SettingsFile, LastViewFile});
    QVERIFY(!program.isEmpty());
    QProcessEnvironment env = env_;
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
    env.insert(QStringLiteral("WAYLAND_DISPLAY"), WaylandSocket);
    env.insert(QStringLiteral("WAYLAND_DEBUG"), QStringLiteral("client"));
    env.remove(QStringLiteral("DISPLAY"));
    viewer_ = std::make_unique<Program>();
    QVERIFY2(startOfferViewer(*viewer_, program, folder.path(), env, server.hostText()),
             qPrintable(viewer_->error()));
    const auto told = [&](const QByteArray &request) {
        return waitFor([&] { return viewer_->standardError().contains(request); });
    };

    QVERIFY2(waitFor([&] { return server.requestedPaths().contains(BrnoOffer); }),
             "the last view's offer was not asked for");
    QVERIFY2(told("set_app_id(\"cz.autonabidka.OfferViewer\")"),
             "the app id is not the desktop entry's name");
    DISPLAY_VERIFY(
        x_, waitFor([&] { return areaOf(x_.grabWindow(WestonTitle), PageHeader).width() > 300; }),
        "the offer shown");

    // The main window lies whole on the screen: its branch panel at the top and its update
    // stamp at the bottom are both on weston's output.
    QRect top;
    DISPLAY_VERIFY(x_, waitFor([&] {
                       top = areaOf(x_.grabWindow(WestonTitle), PaleYellow);
                       return top.width() > 300;
                   }),
                   "the branch panel on the screen");
    const QImage shown = x_.grabWindow(WestonTitle);
    QVERIFY2(!areaOf(shown, Navy, [&](QPoint p) { return p.y() > top.bottom() + 400; }).isEmpty(),
             "the update stamp at the window's bottom is not on the screen");

    // The keys go to weston's window through the X server, and weston hands them on. At the
    // start the focus is on "Nastavení": space opens the dialog. Its first stop is its
    // button; Tab goes to the first field and Down to the next, each painted in the focus
    // colour while it has the focus.
    DISPLAY_VERIFY(x_, x_.waitForFocus(WestonTitle), "weston's window has the focus");
    const QImage withoutDialog = x_.grabWindow(WestonTitle);
    QVERIFY(x_.key(QStringLiteral("space")));
    QVERIFY2(told("set_title(\"" + SettingsTitle.toUtf8() + "\")"),
             "the settings dialog did not open");
    // The dialog drawn, and nothing changing any more (weston gives a new window the
    // keyboard when it shows it).
    QImage before;
    QVERIFY(waitFor([&] {
        const QImage now = x_.grabWindow(WestonTitle);
        const bool settled = !before.isNull() && now == before && now != withoutDialog;
        before = now;
        return settled;
    }));
    // What turns the focus colour since the image before.
    const auto newlyFocused = [&](const QImage &earlier) {
        QRect area;
        waitFor([&] {
            const QImage now = x_.grabWindow(WestonTitle);
            area = areaOf(now, PaleYellow,
                          [&](QPoint p) { return (earlier.pixel(p) & 0xFFFFFF) != PaleYellow; });
            return area.width() > 50;
        });
        return area;
    };
    QVERIFY(x_.key(QStringLiteral("Tab")));
    const QRect first = newlyFocused(before);
    QVERIFY2(first.width() > 50, "Tab gave no field the focus");
    const QImage afterTab = x_.grabWindow(WestonTitle);
    QVERIFY(x_.key(QStringLiteral("Down")));
    const QRect second = newlyFocused(afterTab);
    QVERIFY2(second.width() > 50, "Down did not move the focus");
    QVERIFY(second != first);
    QVERIFY(x_.key(QStringLiteral("Return")));
}

// A site's file names the offer server with its scheme: the program says so in Czech, with
// the file and its line, asks for no address, and ends when the box is closed.
void TestDesktops::aBadOfferHostStopsTheStart()
{
    OfferServer server;
    QVERIFY(server.start());
    ProgramFolder folder;
    QVERIFY(folder.isValid());
    const QString program =
        installViewer(folder, {ListFile, RouteFile, SettingsFile, LastViewFile});
    QVERIFY(!program.isEmpty());
    const QString config = env_.value(QStringLiteral("XDG_CONFIG_HOME")) +
                           QStringLiteral("/offer-viewer/offer-viewer.conf");
    QVERIFY(QDir().mkpath(QFileInfo(config).path()));
    QFile file(config);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("# the site's server\noffer-host = http://" + server.hostText().toUtf8() + "\n");
    file.close();
    const auto removeConfig = qScopeGuard([&config] { QFile::remove(config); });

    viewer_ = std::make_unique<Program>();
    QVERIFY2(startOfferViewer(*viewer_, program, folder.path(), env_, QString()),
             qPrintable(viewer_->error()));
    DISPLAY_VERIFY(x_, x_.waitForWindow(MessageTitle) && x_.waitForFocus(MessageTitle),
                   "the message box");
    QVERIFY(!x_.windowTitles().contains(MainTitle));
    QVERIFY(x_.key(QStringLiteral("Return")));
    QVERIFY2(viewer_->waitForExit(), qPrintable(viewer_->error()));
    QCOMPARE(viewer_->exitCode(), 2);
    const QString said = QString::fromLocal8Bit(viewer_->standardError());
    QVERIFY2(said.contains(QStringLiteral("Server nabídky „http://%1“ (soubor %2, řádek 2) "
                                          "obsahuje schéma")
                               .arg(server.hostText(), config)),
             qPrintable(said));
    QCOMPARE(server.requestedPaths(), QStringList());
}

QTEST_GUILESS_MAIN(TestDesktops)
#include "tst_desktops.moc"
