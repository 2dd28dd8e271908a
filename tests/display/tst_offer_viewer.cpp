// The offer viewer on a real X server, driven as a user drives it: keys pressed through the
// server, and read back from what the user sees: the window titles, the keyboard focus,
// the colours on the screen, the pages the viewer asks the offer server for, and the files
// it writes. Each case starts the viewer in a temporary program folder with the files of
// the sample installation it needs, and a sample offer server of its own on a free
// loopback port.

#include "offerserver.h"
#include "viewerrun.h"

#include <QTest>
#include <memory>
#include <unistd.h>

using namespace displaytest;

namespace {

constexpr QRgb White = 0xFFFFFF;
constexpr QRgb PaleYellow = 0xFFFF99; // the focus colour, 10092543

// Most of the branch box's field is its colour; the branch's name and the arrow take the
// rest.
constexpr double FieldShare = 0.6;

// The sample server lists four vehicles for brno02, each a link: four tab stops in the page.
constexpr int BrnoPageLinks = 4;

// The branch box: 183 x 24 at 221,7 in the 410 pixels wide panel at the right of the top
// panel, whose border is one pixel.
QRect branchBox(const QSize &window)
{
    return {window.width() - 1 - 410 + 221, 1 + 7, 183, 24};
}

// Inside the box's frame.
QRect branchField(const QSize &window)
{
    return branchBox(window).adjusted(3, 3, -3, -3);
}

// The settings dialog's period box: 52 x 24 at 426,272; inside its frame.
const QRect PeriodField = QRect(426, 272, 52, 24).adjusted(3, 3, -3, -3);

} // namespace

class TestOfferViewer : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void startFocusIsOnSettingsButton();
    void clickOnSettingsButtonOpensDialog();
    void shiftTabWrapsToBranchBoxAndTabBack();
    void tabOrderRunsThroughThePage();
    void branchBoxColoursAreFlat();
    void ctrlDownOpensNextBranchAlsoAfterLoad();
    void branchListKeepsTheFocusColour_data();
    void branchListKeepsTheFocusColour();
    void periodListKeepsTheFocusColour();
    void closeRequestWritesLastView();
    void firstStartAsksForSettingsAndEnterSavesThem();
    void startAndEndAreQuiet();
    void messageBoxKeepsItsOwnTitle();

private:
    // Starts the viewer in the case's program folder with these files of the sample
    // installation (beside any the case wrote there before).
    bool startViewer(const QStringList &files);
    // Waits until the offer server has been asked for the path more often than `times`.
    bool waitForRequest(const QString &path, qsizetype times = 0);
    // Waits until the main window shows a page of the offer server, and until the keyboard
    // focus is on it.
    bool waitForPageInFront();
    bool waitForBranchBoxColour(QRgb colour);
    QSize mainSize() const { return x_.geometry(MainTitle).size(); }

    XServer x_;
    std::unique_ptr<OfferServer> server_;
    std::unique_ptr<ProgramFolder> folder_;
    std::unique_ptr<Program> viewer_;
    QString why_;
};

void TestOfferViewer::initTestCase()
{
    QVERIFY2(x_.start(), qPrintable(x_.failure()));
}

void TestOfferViewer::init()
{
    server_ = std::make_unique<OfferServer>();
    QVERIFY(server_->start());
    folder_ = std::make_unique<ProgramFolder>();
    QVERIFY(folder_->isValid());
    why_.clear();
}

void TestOfferViewer::cleanup()
{
    endViewer(viewer_);
    folder_.reset();
    server_.reset();
}

bool TestOfferViewer::startViewer(const QStringList &files)
{
    const QString program = installViewer(*folder_, files);
    if (program.isEmpty()) {
        why_ = QStringLiteral("cannot lay out the program folder");
        return false;
    }
    viewer_ = std::make_unique<Program>();
    if (!startOfferViewer(*viewer_, program, folder_->path(), viewerEnvironment(x_),
                          server_->hostText())) {
        why_ = viewer_->error();
        return false;
    }
    return true;
}

bool TestOfferViewer::waitForRequest(const QString &path, qsizetype times)
{
    if (waitFor([&] { return server_->requestedPaths().count(path) > times; }))
        return true;
    why_ = QStringLiteral("the offer server was not asked for %1 (asked for: %2)")
               .arg(path, server_->requestedPaths().join(QStringLiteral(", ")));
    return false;
}

bool TestOfferViewer::waitForPageInFront()
{
    return x_.waitForWindow(MainTitle) &&
           x_.waitForColour(MainTitle, pageHeaderStrip(mainSize()), PageHeader, 0.9) &&
           x_.waitForFocus(MainTitle);
}

bool TestOfferViewer::waitForBranchBoxColour(QRgb colour)
{
    return x_.waitForColour(MainTitle, branchField(mainSize()), colour, FieldShare);
}

// The settings button holds the focus when the window comes up: Space presses it.
void TestOfferViewer::startFocusIsOnSettingsButton()
{
    QVERIFY2(startViewer({ListFile, RouteFile, SettingsFile, LastViewFile}), qPrintable(why_));
    QVERIFY2(waitForRequest(BrnoOffer), qPrintable(why_));
    DISPLAY_VERIFY(x_, waitForPageInFront(), "the last view's page in front");

    QVERIFY(x_.key(QStringLiteral("space")));
    DISPLAY_VERIFY(x_, x_.waitForWindow(SettingsTitle), "Space opens the settings dialog");
    DISPLAY_VERIFY(x_, x_.waitForFocus(SettingsTitle), "the settings dialog has the focus");
}

// The mouse works as well: a click on "Nastavení", in the bottom panel, opens the dialog.
void TestOfferViewer::clickOnSettingsButtonOpensDialog()
{
    QVERIFY2(startViewer({ListFile, RouteFile, SettingsFile, LastViewFile}), qPrintable(why_));
    DISPLAY_VERIFY(x_, waitForPageInFront(), "the last view's page in front");

    // The button: 105 x 28 at 7,3 in the bottom panel, 33 pixels high with a border of one.
    const QSize size = mainSize();
    QVERIFY(x_.click(MainTitle, QPoint(1 + 7 + 50, size.height() - 33 + 1 + 3 + 14)));
    DISPLAY_VERIFY(x_, x_.waitForWindow(SettingsTitle), "the click opens the settings dialog");
}

// "Nastavení" is the first control and the branch box the last: Shift+Tab and Tab wrap
// between them, past the page that the web view shows.
void TestOfferViewer::shiftTabWrapsToBranchBoxAndTabBack()
{
    QVERIFY2(startViewer({ListFile, RouteFile, SettingsFile, LastViewFile}), qPrintable(why_));
    DISPLAY_VERIFY(x_, waitForPageInFront(), "the last view's page in front");

    QVERIFY(x_.key(QStringLiteral("shift+Tab")));
    DISPLAY_VERIFY(x_, waitForBranchBoxColour(PaleYellow),
                   "Shift+Tab from \"Nastavení\" reaches the branch box");

    QVERIFY(x_.key(QStringLiteral("Tab")));
    DISPLAY_VERIFY(x_, waitForBranchBoxColour(White), "Tab leaves the branch box");
    QVERIFY(x_.key(QStringLiteral("space")));
    DISPLAY_VERIFY(x_, x_.waitForWindow(SettingsTitle),
                   "Tab from the branch box reaches \"Nastavení\"");
}

// The whole order: "Nastavení", the page (each of its links), "Zpět", "Dopředu", "Stop",
// "Aktualizuj", the branch box; and back the same way.
void TestOfferViewer::tabOrderRunsThroughThePage()
{
    QVERIFY2(startViewer({ListFile, RouteFile, SettingsFile, LastViewFile}), qPrintable(why_));
    DISPLAY_VERIFY(x_, waitForPageInFront(), "the last view's page in front");

    // The page takes its keys in a process of its own and hands the focus back later; a
    // key comes only once the one before has shown (the focus mark has moved).
    const int stops = 1 + BrnoPageLinks + 4; // from "Nastavení" on to the branch box
    for (const QString &chord : {QStringLiteral("Tab"), QStringLiteral("shift+Tab")}) {
        for (int i = 1; i <= stops; ++i) {
            const QImage before = x_.grabWindow(MainTitle);
            QVERIFY(x_.key(chord));
            DISPLAY_VERIFY(x_, x_.waitForChange(MainTitle, before),
                           QStringLiteral("%1 number %2 shows").arg(chord).arg(i));
        }
        DISPLAY_VERIFY(x_,
                       waitForBranchBoxColour(chord == QLatin1String("Tab") ? PaleYellow : White),
                       chord + QStringLiteral(" through the page and the buttons"));
    }
    // Space on a link of the page would open a vehicle; on "Nastavení" it opens the dialog.
    QVERIFY(x_.key(QStringLiteral("space")));
    DISPLAY_VERIFY(x_, x_.waitForWindow(SettingsTitle),
                   "Shift+Tab back through the page reaches \"Nastavení\"");
    const QString asked = server_->requestedPaths().join(QLatin1Char(' '));
    QVERIFY2(!asked.contains(QLatin1String("detail.php")), qPrintable(asked));
}

// The box is painted flat in its colour, white and, with the focus, pale yellow; not as a
// shaded button lightened from it.
void TestOfferViewer::branchBoxColoursAreFlat()
{
    QVERIFY2(startViewer({ListFile, RouteFile, SettingsFile, LastViewFile}), qPrintable(why_));
    DISPLAY_VERIFY(x_, waitForPageInFront(), "the last view's page in front");

    for (const QRgb colour : {White, PaleYellow}) {
        if (colour == PaleYellow)
            QVERIFY(x_.key(QStringLiteral("shift+Tab")));
        DISPLAY_VERIFY(x_, waitForBranchBoxColour(colour), "the branch box's field");
        // A shaded field would differ between its top and its bottom.
        const QRect box = branchBox(mainSize());
        for (const QPoint corner :
             {box.topLeft() + QPoint(2, 2), box.bottomRight() - QPoint(2, 2),
              QPoint(box.right() - 2, box.top() + 2), QPoint(box.left() + 2, box.bottom() - 2)}) {
            const QColor found = x_.pixel(MainTitle, corner);
            DISPLAY_VERIFY(x_, found.rgb() == (colour | 0xFF000000u),
                           QStringLiteral("the field at %1,%2 is %3, not %4")
                               .arg(corner.x())
                               .arg(corner.y())
                               .arg(colourName(found.rgb()), colourName(colour)));
        }
    }
}

// Ctrl+Down reaches the box, which chooses the next branch and opens its page. The first
// page load makes the web engine's widget, and the box keeps the focus through it.
void TestOfferViewer::ctrlDownOpensNextBranchAlsoAfterLoad()
{
    // No last view: no page until the user chooses a branch.
    QVERIFY2(startViewer({ListFile, RouteFile, SettingsFile}), qPrintable(why_));
    DISPLAY_VERIFY(x_, x_.waitForWindow(MainTitle) && x_.waitForFocus(MainTitle),
                   "the main window in front");
    DISPLAY_VERIFY(x_, waitForBranchBoxColour(White), "the branch box shown");

    QVERIFY(x_.key(QStringLiteral("shift+Tab")));
    DISPLAY_VERIFY(x_, waitForBranchBoxColour(PaleYellow), "Shift+Tab reaches the branch box");

    QVERIFY(x_.key(QStringLiteral("ctrl+Down")));
    QVERIFY2(waitForRequest(PrahaOffer), qPrintable(why_));
    DISPLAY_VERIFY(x_, x_.waitForColour(MainTitle, pageHeaderStrip(mainSize()), PageHeader, 0.9),
                   "Praha's page shown");
    DISPLAY_VERIFY(x_, waitForBranchBoxColour(PaleYellow), "the branch box keeps the focus");

    QVERIFY(x_.key(QStringLiteral("ctrl+Down")));
    QVERIFY2(waitForRequest(BrnoOffer), qPrintable(why_));
}

void TestOfferViewer::branchListKeepsTheFocusColour_data()
{
    QTest::addColumn<int>("row");        // the row clicked in the list; -1: Escape instead
    QTest::addColumn<QString>("chosen"); // the page the choice opens
    QTest::addColumn<QString>("next");   // the page Ctrl+Down opens afterwards

    // The list: Praha, Brno, Plzeň, Centrála and all the branches; Brno is shown.
    QTest::newRow("closed by Escape") << -1 << QString() << PlzenOffer;
    QTest::newRow("closed by a row clicked") << 0 << PrahaOffer << BrnoOffer;
}

// A click on the branch box gives it the focus and opens its list. However the list is
// closed, the box has the focus again, in its focus colour, and Ctrl+Down acts on it.
void TestOfferViewer::branchListKeepsTheFocusColour()
{
    QFETCH(int, row);
    QFETCH(QString, chosen);
    QFETCH(QString, next);

    QVERIFY2(startViewer({ListFile, RouteFile, SettingsFile, LastViewFile}), qPrintable(why_));
    DISPLAY_VERIFY(x_, waitForPageInFront(), "the last view's page in front");

    QVERIFY(x_.click(MainTitle, branchBox(mainSize()).center()));
    const QRect list = x_.waitForPopup();
    DISPLAY_VERIFY(x_, !list.isEmpty(), "the click opens the branch list");
    if (row < 0) {
        QVERIFY(x_.key(QStringLiteral("Escape")));
    } else {
        const int rowHeight = list.height() / 5;
        const QPoint inRow(list.center().x(), list.top() + row * rowHeight + rowHeight / 2);
        QVERIFY(x_.click(MainTitle, inRow - x_.geometry(MainTitle).topLeft()));
    }
    DISPLAY_VERIFY(x_, x_.waitForNoPopup(), "the list closes");
    if (!chosen.isEmpty())
        QVERIFY2(waitForRequest(chosen), qPrintable(why_));
    DISPLAY_VERIFY(x_, waitForBranchBoxColour(PaleYellow), "the branch box keeps its focus colour");

    const qsizetype asked = server_->requestedPaths().count(next);
    QVERIFY(x_.key(QStringLiteral("ctrl+Down")));
    QVERIFY2(waitForRequest(next, asked), qPrintable(why_));
    DISPLAY_VERIFY(x_, waitForBranchBoxColour(PaleYellow), "the branch box still has the focus");
}

// The settings dialog's period box as well: clicked, its list closed by Escape.
void TestOfferViewer::periodListKeepsTheFocusColour()
{
    QVERIFY2(startViewer({ListFile, RouteFile, SettingsFile, LastViewFile}), qPrintable(why_));
    DISPLAY_VERIFY(x_, waitForPageInFront(), "the last view's page in front");
    QVERIFY(x_.key(QStringLiteral("space")));
    DISPLAY_VERIFY(x_, x_.waitForWindow(SettingsTitle) && x_.waitForFocus(SettingsTitle),
                   "the settings dialog in front");

    QVERIFY(x_.click(SettingsTitle, PeriodField.center()));
    DISPLAY_VERIFY(x_, !x_.waitForPopup().isEmpty(), "the click opens the period list");
    QVERIFY(x_.key(QStringLiteral("Escape")));
    DISPLAY_VERIFY(x_, x_.waitForNoPopup(), "Escape closes the list");
    DISPLAY_VERIFY(x_, x_.waitForColour(SettingsTitle, PeriodField, PaleYellow, FieldShare),
                   "the period box keeps its focus colour");
}

// The window manager's close request ends the program, which stores the branch shown last.
void TestOfferViewer::closeRequestWritesLastView()
{
    QVERIFY2(startViewer({ListFile, RouteFile, SettingsFile, LastViewFile}), qPrintable(why_));
    DISPLAY_VERIFY(x_, waitForPageInFront(), "the last view's page in front");

    QVERIFY(x_.keys({QStringLiteral("shift+Tab"), QStringLiteral("ctrl+Down")}));
    QVERIFY2(waitForRequest(PlzenOffer), qPrintable(why_));

    DISPLAY_VERIFY(x_, x_.requestClose(MainTitle), "the close request");
    QVERIFY2(viewer_->waitForExit(), qPrintable(viewer_->error()));
    QCOMPARE(viewer_->exitCode(), 0);
    QCOMPARE(folder_->readFile(LastViewFile), crlf({"plzen03", "Plze\xF2"}));
}

// Without settings the dialog comes up by itself, in front, with the focus on its button.
// The user names the first branch and comes back to the button, where Enter saves it all.
void TestOfferViewer::firstStartAsksForSettingsAndEnterSavesThem()
{
    QVERIFY2(startViewer({ListFile, RouteFile}), qPrintable(why_));
    DISPLAY_VERIFY(x_, x_.waitForWindow(SettingsTitle), "the settings dialog comes up");
    DISPLAY_VERIFY(x_, x_.waitForFocus(SettingsTitle), "the settings dialog in front");
    DISPLAY_VERIFY(x_, x_.waitForWindow(MainTitle), "the main window behind it");
    QVERIFY(!folder_->exists(SettingsFile));

    // The button, the first account, the first branch name.
    QVERIFY(x_.keys({QStringLiteral("Tab"), QStringLiteral("Tab")}));
    QVERIFY2(x_.type(QStringLiteral("Plzeň")), qPrintable(x_.failure()));
    QVERIFY(x_.keys(
        {QStringLiteral("shift+Tab"), QStringLiteral("shift+Tab"), QStringLiteral("Return")}));
    DISPLAY_VERIFY(x_, x_.waitForNoWindow(SettingsTitle), "Enter closes the dialog");
    QVERIFY2(waitFor([&] { return folder_->exists(SettingsFile); }), "no settings file");
    // The installation's accounts, the one branch name, no automatic update, no period.
    QCOMPARE(folder_->readFile(SettingsFile), crlf({"praha01", "Plze\xF2", "brno02", "", "plzen03",
                                                    "", "centrala", "", "", "", "", "", "0", ""}));
    DISPLAY_VERIFY(x_, x_.waitForWindow(MainTitle), "the main window stays");
}

// A whole run, from the start to the close request, says nothing but, as root, that the
// web engine's sandbox is off.
void TestOfferViewer::startAndEndAreQuiet()
{
    QVERIFY2(startViewer({ListFile, RouteFile, SettingsFile, LastViewFile}), qPrintable(why_));
    DISPLAY_VERIFY(x_, waitForPageInFront(), "the last view's page in front");
    DISPLAY_VERIFY(x_, x_.requestClose(MainTitle), "the close request");
    QVERIFY2(viewer_->waitForExit(), qPrintable(viewer_->error()));

    const QByteArray expected =
        ::geteuid() == 0
            ? QByteArray("offer-viewer: running as root, the web engine's sandbox is turned off\n")
            : QByteArray();
    QCOMPARE(viewer_->standardError(), expected);
    QCOMPARE(viewer_->standardOutput(), QByteArray());
}

// An error at start is shown in a message box titled with the program's name; the main
// window's title stays its caption alone.
void TestOfferViewer::messageBoxKeepsItsOwnTitle()
{
    // Automatic update on, with a period that is no whole number.
    QVERIFY(folder_->writeFile(SettingsFile, crlf({"praha01", "Praha", "brno02", "Brno", "", "", "",
                                                   "", "", "", "", "", "1", "abc"})));
    QVERIFY2(startViewer({ListFile, RouteFile}), qPrintable(why_));
    DISPLAY_VERIFY(x_, x_.waitForWindow(MessageTitle), "the message box");
    DISPLAY_VERIFY(x_, x_.waitForWindow(MainTitle), "the main window's title");
    // The main window's native window is made anew once it shows; the box stays in front.
    DISPLAY_VERIFY(x_, waitFor([&] { return x_.windowTitles().endsWith(MessageTitle); }),
                   "the message box on top");
    DISPLAY_VERIFY(x_, x_.waitForFocus(MessageTitle), "the message box has the focus");

    QVERIFY(x_.key(QStringLiteral("Return")));
    DISPLAY_VERIFY(x_, x_.waitForNoWindow(MessageTitle), "Enter closes the message box");
}

QTEST_GUILESS_MAIN(TestOfferViewer)
#include "tst_offer_viewer.moc"
