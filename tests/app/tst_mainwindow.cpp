// The main window and the settings dialog in a temporary program folder, with a loopback
// offer server as OfferHost: the settings file, the last view, the branch choice, the
// refresh and the whole start and end of the program.

#include "app/mainwindow.h"
#include "app/settingsdialog.h"
#include "app/settingsfile.h"
#include "app/startup.h"
#include "app/storedfiles.h"
#include "app/viewerstate.h"
#include "app/webbrowser.h"
#include "controls/k_box.h"
#include "controls/k_edit.h"
#include "installation.h"
#include "offerserver.h"
#include "storedlines.h"
#include "toolkit/core/clock.h"
#include "toolkit/core/error.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <memory>

namespace {

// Twenty seconds, in milliseconds, for every wait on the web engine or the server.
constexpr int LoadTimeout = 20000;

// The 14 lines of a settings file: names of slots 1..6, the flag and the period.
QByteArray settingsFile(const QList<QByteArray> &branches, const QByteArray &flag,
                        const QByteArray &period)
{
    // Account names for the six slots; the last two are left empty.
    const QList<QByteArray> accounts{"praha01", "brno02", "plzen03", "centrala", "", ""};
    QList<QByteArray> lines;
    // Writes an account line and then its branch line for each slot. value() gives an empty name
    // past the end of the list, so a short list leaves the remaining branches empty.
    for (int i = 0; i < Unit1::SlotCount; ++i)
        lines << accounts[i] << branches.value(i);
    // Six slots of two lines, plus the flag and the period, make the 14 lines.
    return crlf(lines << flag << period);
}

} // namespace

// The windows are the program's global forms, FormLemvary and FormNastaveni, made anew by
// makeWindows. Each case has its own installation, while one offer server serves all the cases.
class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void loadSettings_data();
    void loadSettings();
    void periodThatIsNoNumber();
    void saveSettings_data();
    void saveSettings();
    void settingsRoundTripByteForByte();
    void aLongBranchNameIsSavedWhole();
    void settingsDialogShowsAndGivesBack_data();
    void settingsDialogShowsAndGivesBack();
    void periodBoxExit_data();
    void periodBoxExit();
    void enterInThePeriodBoxPressesTheDefaultButton();
    void loadLastView_data();
    void loadLastView();
    void saveLastView();
    void noAccountAsksTheServerNothing_data();
    void noAccountAsksTheServerNothing();
    void branchChoiceByKeyboard();
    void firstStartThenNextStart();
    void timerTickReloadsAndRenewsTheStamp();
    void backAtTheStartChangesNothing();
    void closingWritesTheLastViewWithoutAChoice();
    void anErrorEndsTheShowHandler();
    void anAddressTheEngineCannotOpenIsReported_data();
    void anAddressTheEngineCannotOpenIsReported();
    void tabOrderOfTheWindows();
    void picturesForEachScale_data();
    void picturesForEachScale();

private:
    void write(const QString &name, const QByteArray &bytes);
    QByteArray read(const QString &name) const;
    void makeWindows();
    // requestedPaths holds every path the server was asked for since it started, including paths
    // asked for in earlier cases.
    bool received(const QString &path) const { return m_server.requestedPaths().contains(path); }
    // The path the server sees for a page of one account, such as "/brno02/data/nabidka.php". An
    // empty account would give a path starting with "//".
    QString page(const char *account, const char *file) const
    {
        return QStringLiteral("/%1/data/%2").arg(QLatin1String(account), QLatin1String(file));
    }

    // Started once for the whole run, so the paths it has seen build up from case to case.
    OfferServer m_server;
    std::unique_ptr<testsupport::TemporaryInstallation> m_installation;
};

void TestMainWindow::initTestCase()
{
    // No case can run without the server, so a failed start stops the run here.
    QVERIFY(m_server.start());
}

void TestMainWindow::init()
{
    // No program-folder name is given, so files sit at the top of the installation. The server's
    // host is given, and the clock is fixed at the time against which the stamp tests check.
    m_installation = std::make_unique<testsupport::TemporaryInstallation>(
        QString(), m_server.hostText(), QDateTime(QDate(2026, 12, 14), QTime(10, 13, 33)));
    // Every case starts with these two files. The three accounts in the list are the ones the
    // settings tests expect in slots 1 to 3.
    write(QStringLiteral("Firmy_Prenos.txt"), crlf({"praha01", "brno02", "plzen03"}));
    write(QStringLiteral("Route.ddd"), crlf({"Lemvary", "Prenos", "centrala"}));
}

void TestMainWindow::cleanup()
{
    m_installation.reset();
}

void TestMainWindow::write(const QString &name, const QByteArray &bytes)
{
    // On failure, QVERIFY returns from this helper only and records the failure; the calling case
    // goes on.
    QVERIFY(m_installation->write(name, bytes));
}

QByteArray TestMainWindow::read(const QString &name) const
{
    return m_installation->read(name);
}

void TestMainWindow::makeWindows()
{
    // Makes the global forms FormLemvary and FormNastaveni, which the cases use from here on.
    createViewerWindows();
}

// --- the settings file ------------------------------------------------------------------

void TestMainWindow::loadSettings_data()
{
    // For each settings file, the columns give the branch box's items, the tick, the period box's
    // text and the timer's interval in milliseconds.
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<QString>("period");
    QTest::addColumn<int>("interval");

    // "(none)" tells the case to write no settings file. The branch box is then left with no items
    // at all.
    QTest::newRow("no file: empty box, not even all branches")
        << QByteArray("(none)") << QStringList() << false << "" << 600000;
    // Only the named slots become items, in slot order, followed by the all-branches item.
    QTest::newRow("names in slots 2 and 5 only")
        << settingsFile({"", "Brno", "", "", "Ostrava", ""}, "0", "")
        << QStringList{"Brno", "Ostrava", Unit1::AllBranchesText} << false << "" << 600000;
    // With flag 0 the stored period is only shown. The timer stays at 600000 ms, which is 10
    // minutes.
    QTest::newRow("flag 0 with period 30: the box shows it, the timer keeps 10 minutes")
        << settingsFile({"Praha"}, "0", "30") << QStringList{"Praha", Unit1::AllBranchesText}
        << false << "30" << 600000;
    // With flag 1 the timer takes 7 × 60000 = 420000 ms. The box offers no 7, so its text is
    // empty.
    QTest::newRow("flag 1 with period 7: the timer takes it, the box chooses nothing")
        << settingsFile({"Praha"}, "1", "7") << QStringList{"Praha", Unit1::AllBranchesText} << true
        << "" << 420000;
    QTest::newRow("flag 1 with period 60")
        << settingsFile({"Praha"}, "1", "60") << QStringList{"Praha", Unit1::AllBranchesText}
        << true << "60" << 3600000;
    // Periods of zero or below leave the timer at 600000.
    QTest::newRow("flag 1 with period 0: the timer keeps its period")
        << settingsFile({"Praha"}, "1", "0") << QStringList{"Praha", Unit1::AllBranchesText} << true
        << "" << 600000;
    QTest::newRow("flag 1 with a negative period")
        << settingsFile({"Praha"}, "1", "-5") << QStringList{"Praha", Unit1::AllBranchesText}
        << true << "" << 600000;
    // 35792 × 60000 = 2,147,520,000 ms, which is more than 2,147,483,647, the largest int, so the
    // timer keeps 600000.
    QTest::newRow("flag 1 with a period beyond 32 bits of milliseconds")
        << settingsFile({"Praha"}, "1", "35792") << QStringList{"Praha", Unit1::AllBranchesText}
        << true << "" << 600000;
    // Lines the file lacks read as empty. The one branch present still gives its item.
    QTest::newRow("fewer than 14 lines: the rest reads empty")
        << crlf({"praha01", "Praha", "brno02"}) << QStringList{"Praha", Unit1::AllBranchesText}
        << false << "" << 600000;
}

void TestMainWindow::loadSettings()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, items);
    QFETCH(bool, ticked);
    QFETCH(QString, period);
    QFETCH(int, interval);

    if (file != "(none)")
        write(Unit1::SettingsFileName, file);
    makeWindows();
    // Called directly, without showing the window, so the show handler does not run.
    FormLemvary->LoadSettings();

    QCOMPARE(FormLemvary->KComboBoxPobocka->Items(), items);
    // Loading the settings fills the box but chooses no branch.
    QCOMPARE(FormLemvary->KComboBoxPobocka->ItemIndex(), -1);
    QCOMPARE(FormNastaveni->CheckBoxAktualizace->isChecked(), ticked);
    if (ticked) // the tick's click handler enables the period box
        QVERIFY(FormNastaveni->KComboBoxInterval->isEnabled());
    QCOMPARE(FormNastaveni->KComboBoxInterval->Text(), period);
    QCOMPARE(FormLemvary->Timer1->interval(), interval);
    // The timer runs after loading, whether or not the flag is set.
    QVERIFY(FormLemvary->Timer1->isActive());
    // The dialog's edits hold the same names as Unit1's arrays.
    for (int i = 0; i < Unit1::SlotCount; ++i) {
        QCOMPARE(FormNastaveni->KEdit_UzivJm[i]->text(), Unit1::UserNames[i]);
        QCOMPARE(FormNastaveni->KEdit_Pobocka[i]->text(), Unit1::BranchNames[i]);
    }
    // This holds in every row, even the one with no file. The fourth account is therefore filled
    // from the files that init writes, and not only from the settings file's lines.
    QCOMPARE(Unit1::UserNames[3], QStringLiteral("centrala"));
    // Nothing was reported to the user.
    QVERIFY(m_installation->messages().isEmpty());
}

// The timer is set to 1200000 first, so that keeping its period can be told apart from the default
// of 600000.
void TestMainWindow::periodThatIsNoNumber()
{
    write(Unit1::SettingsFileName, settingsFile({"Praha", "Brno"}, "1", "deset"));
    makeWindows();
    FormLemvary->Timer1->setInterval(1200000);
    // The conversion error leaves LoadSettings instead of being handled inside it.
    QVERIFY_THROWS_EXCEPTION(toolkit::ConvertError, FormLemvary->LoadSettings());
    // What was loaded stays; the timer keeps its period and no period is chosen.
    QCOMPARE(FormLemvary->KComboBoxPobocka->Items(),
             QStringList({"Praha", "Brno", Unit1::AllBranchesText}));
    // The branch names and the tick were loaded before the period failed to convert.
    QVERIFY(FormNastaveni->CheckBoxAktualizace->isChecked());
    QCOMPARE(FormLemvary->Timer1->interval(), 1200000);
    QCOMPARE(FormNastaveni->KComboBoxInterval->ItemIndex(), -1);
}

// periodIndex is the item chosen in the period box, with -1 meaning none. Index 2 is the box's 20
// minutes.
void TestMainWindow::saveSettings_data()
{
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<int>("periodIndex");
    QTest::addColumn<QByteArray>("flagAndPeriod");
    QTest::newRow("not ticked, no period") << false << -1 << QByteArray("0\r\n\r\n");
    QTest::newRow("ticked with 20 minutes") << true << 2 << QByteArray("1\r\n20\r\n");
}

// Accounts are taken from what was loaded, branches from the edits, and the flag and period from
// the tick and the box.
void TestMainWindow::saveSettings()
{
    QFETCH(bool, ticked);
    QFETCH(int, periodIndex);
    QFETCH(QByteArray, flagAndPeriod);

    makeWindows();
    FormLemvary->LoadSettings();
    FormNastaveni->KEdit_Pobocka[0]->setText(QStringLiteral("Praha"));
    FormNastaveni->KEdit_Pobocka[4]->setText(QStringLiteral("Kolín"));
    FormNastaveni->CheckBoxAktualizace->setChecked(ticked);
    FormNastaveni->KComboBoxInterval->setItemIndex(periodIndex);
    // Writes what the dialog shows, slot by slot, and then the flag and the period.
    FormNastaveni->SaveSettings();

    // Slots 2, 3 and 4 keep their accounts with empty branches. Slots 5 and 6 have no account, and
    // slot 5 holds the branch typed into its edit.
    QCOMPARE(read(Unit1::SettingsFileName),
             QByteArray(
                 "praha01\r\nPraha\r\nbrno02\r\n\r\nplzen03\r\n\r\ncentrala\r\n\r\n\r\nKol\xedn\r\n"
                 "\r\n\r\n") +
                 flagAndPeriod);
}

// The file holds code-page bytes. Loading decodes them, as the check on BranchNames[0] shows, and
// saving must encode them to the same bytes again.
void TestMainWindow::settingsRoundTripByteForByte()
{
    const QByteArray file = settingsFile({"Plze\xf2 - st\xf8"
                                          "ed",
                                          "\xc8"
                                          "esk\xe9 Bud\xec"
                                          "jovice",
                                          "", "\xdast\xed", "",
                                          "\x8a"
                                          "umperk"},
                                         "1", "30");
    write(Unit1::SettingsFileName, file);
    makeWindows();
    FormLemvary->LoadSettings();
    QCOMPARE(Unit1::BranchNames[0], QStringLiteral("Plzeň - střed"));
    FormNastaveni->SaveSettings();
    QCOMPARE(read(Unit1::SettingsFileName), file);
}

// 1 << 20 is 1,048,576 characters. Saving has no length limit.
void TestMainWindow::aLongBranchNameIsSavedWhole()
{
    makeWindows();
    FormLemvary->LoadSettings();
    const QString name(1 << 20, QLatin1Char('p'));
    FormNastaveni->KEdit_Pobocka[0]->setText(name);
    FormNastaveni->SaveSettings();
    // Splitting on LF gives one piece per line, each ending in CR, plus an empty piece after the
    // last LF.
    const QList<QByteArray> lines = read(Unit1::SettingsFileName).split('\n');
    QCOMPARE(lines.size(), 15);                    // 14 lines and what follows the last line end
    QCOMPARE(lines.at(1).size(), name.size() + 1); // with its CR
}

void TestMainWindow::settingsDialogShowsAndGivesBack_data()
{
    QTest::addColumn<QStringList>("branches");
    QTest::addColumn<bool>("update");
    QTest::addColumn<QString>("period");
    QTest::addColumn<int>("periodIndex");
    QTest::addColumn<QString>("periodBack"); // what the dialog gives back

    // The period box offers 30 minutes at index 3, 5 at index 0 and 60 at index 4.
    QTest::newRow("update on with 30 minutes")
        << QStringList{"Praha", "Brno", "Plzeň"} << true << "30" << 3 << "30";
    QTest::newRow("update off keeps the period")
        << QStringList{"Praha"} << false << "5" << 0 << "5";
    QTest::newRow("every slot named, Czech letters")
        << QStringList{"Jedna", "Dvě", "Tři", "Čtyři", "Pět", "Šest"} << true << "60" << 4 << "60";
    // A period the box does not offer chooses no item, so what comes back is empty.
    QTest::newRow("a period the box does not offer: none chosen")
        << QStringList{"Praha"} << true << "7" << -1 << "";
    QTest::newRow("nothing named, no period") << QStringList{} << false << "" << -1 << "";
}

// The dialog shows the settings it is handed, field by field, and gives back what it shows.
void TestMainWindow::settingsDialogShowsAndGivesBack()
{
    QFETCH(QStringList, branches);
    QFETCH(bool, update);
    QFETCH(QString, period);
    QFETCH(int, periodIndex);
    QFETCH(QString, periodBack);

    makeWindows();
    // Slots are given the accounts ucet1 to ucet6.
    Unit1::SettingsFile settings;
    for (int i = 0; i < Unit1::SlotCount; ++i) {
        settings.accounts[i] = QStringLiteral("ucet%1").arg(i + 1);
        settings.branches[i] = branches.value(i);
    }
    settings.automaticUpdate = update;
    settings.period = period;
    // Shown over other settings, so that each field must change.
    Unit1::SettingsFile other;
    other.accounts.fill(QStringLiteral("jiny"));
    other.branches.fill(QStringLiteral("Jiná"));
    other.automaticUpdate = !update;
    other.period = QStringLiteral("20");
    // Shown first over other values, so a field the second call failed to set would still hold the
    // other value and fail the checks.
    FormNastaveni->showSettings(other);
    FormNastaveni->showSettings(settings);

    for (int i = 0; i < Unit1::SlotCount; ++i) {
        QCOMPARE(FormNastaveni->KEdit_UzivJm[i]->text(), settings.accounts[i]);
        QCOMPARE(FormNastaveni->KEdit_Pobocka[i]->text(), settings.branches[i]);
    }
    QCOMPARE(FormNastaveni->CheckBoxAktualizace->isChecked(), update);
    // The tick's click handler follows it: the period box is used only with the update on.
    QCOMPARE(FormNastaveni->KComboBoxInterval->isEnabled(), update);
    QCOMPARE(FormNastaveni->KComboBoxInterval->ItemIndex(), periodIndex);

    // The period is taken from the box's chosen item, so a period the box does not offer comes
    // back empty.
    const Unit1::SettingsFile back = FormNastaveni->settings();
    QCOMPARE(back.accounts, settings.accounts);
    QCOMPARE(back.branches, settings.branches);
    QCOMPARE(back.automaticUpdate, update);
    QCOMPARE(back.period, periodBack);
}

// Leaving the period box sets the timer from the chosen item: index 0 gives 5 × 60000 = 300000,
// and index 4 gives 60 × 60000 = 3600000.
void TestMainWindow::periodBoxExit_data()
{
    QTest::addColumn<int>("periodIndex");
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("messages");
    QTest::newRow("5 minutes") << 0 << 300000 << 0;
    QTest::newRow("60 minutes") << 4 << 3600000 << 0;
    QTest::newRow("no period chosen: an error, the timer keeps its period") << -1 << 600000 << 1;
}

// The dialog must be shown and active, because the box's exit handler runs only when focus really
// leaves it.
void TestMainWindow::periodBoxExit()
{
    QFETCH(int, periodIndex);
    QFETCH(int, interval);
    QFETCH(int, messages);

    makeWindows();
    FormNastaveni->show();
    FormNastaveni->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(FormNastaveni));
    QTRY_COMPARE(QApplication::focusWidget(), FormNastaveni->BitBtn1); // first in tab order
    // Enabled by hand, since the box is only usable while the tick is on.
    FormNastaveni->KComboBoxInterval->setEnabled(true);
    FormNastaveni->KComboBoxInterval->setItemIndex(periodIndex);
    // Focus is given with a tab reason so that it is handled like moving to the box with Tab.
    FormNastaveni->KComboBoxInterval->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(FormNastaveni->KComboBoxInterval->hasFocus());
    FormNastaveni->KEdit_Pobocka[0]->setFocus(Qt::TabFocusReason); // leaving the box
    QTRY_VERIFY(FormNastaveni->KEdit_Pobocka[0]->hasFocus());
    // With no item chosen, the timer stays at its 600000 and one error is reported.
    QCOMPARE(FormLemvary->Timer1->interval(), interval);
    QCOMPARE(m_installation->messages().size(), messages);
    // Hidden again so that the next case starts with the dialog closed.
    FormNastaveni->hide();
}

// exec blocks until the dialog closes, so the steps are queued to run once its event loop has
// started.
void TestMainWindow::enterInThePeriodBoxPressesTheDefaultButton()
{
    makeWindows();
    FormLemvary->LoadSettings();
    QTimer::singleShot(0, this, [] {
        FormNastaveni->CheckBoxAktualizace->setChecked(true);
        FormNastaveni->KComboBoxInterval->setItemIndex(3);
        FormNastaveni->KComboBoxInterval->setFocus(Qt::TabFocusReason);
        // Return in the period box reaches the dialog's default button, which closes the dialog.
        QTest::keyClick(FormNastaveni->KComboBoxInterval, Qt::Key_Return);
    });
    FormNastaveni->exec();
    QVERIFY(!FormNastaveni->isVisible());
    QVERIFY(read(Unit1::SettingsFileName).endsWith("1\r\n30\r\n")); // closing saved it
    QCOMPARE(FormNastaveni->KComboBoxInterval->ItemIndex(), 3);     // Enter chose nothing
}

// --- the last view ----------------------------------------------------------------------

void TestMainWindow::loadLastView_data()
{
    // For each last-view file, the columns give the branch then shown in the box, the account it
    // makes current and the page the server must be asked for.
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("currentUser");
    QTest::addColumn<QString>("path");

    const QByteArray longName(51, 'x');
    QTest::newRow("a branch of the settings is chosen again")
        << crlf({"brno02", "Brno"}) << "Brno"
        << "brno02" << page("brno02", "nabidka.php");
    QTest::newRow("a branch that is gone: nothing chosen, the page of line 1 opens")
        << crlf({"brno02", "Olomouc"}) << ""
        << "brno02" << page("brno02", "nabidka.php");
    QTest::newRow("all branches from the first account, whatever line 2 holds")
        << crlf({"všechny pobočky", "Praha"}).replace("š", "\x9a").replace("č", "\xe8") << "Praha"
        << Unit1::AllBranchesText << page("praha01", "nabid_vse.php");
    QTest::newRow("a branch name of more than 50 characters is never chosen")
        << crlf({"plzen03", longName}) << ""
        << "plzen03" << page("plzen03", "nabidka.php");
    // The cut account is the one that becomes current and forms the page's path.
    QTest::newRow("line 1 is cut to 30 characters")
        << crlf({"abcdefghijklmnopqrstuvwxyz0123456789", ""}) << ""
        << "abcdefghijklmnopqrstuvwxyz0123"
        << page("abcdefghijklmnopqrstuvwxyz0123", "nabidka.php");
}

// Slot 3 gets the 51-character name, so the long-name row has an item that it must not match.
void TestMainWindow::loadLastView()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, chosen);
    QFETCH(QString, currentUser);
    QFETCH(QString, path);

    const QByteArray longBranch(51, 'x');
    write(Unit1::SettingsFileName, settingsFile({"Praha", "Brno", longBranch}, "0", ""));
    write(Unit1::LastViewFileName, file);
    makeWindows();
    int changes = 0;
    FormLemvary->LoadSettings();
    // Counted only from here on, so that changes made while loading the settings are not counted.
    FormLemvary->KComboBoxPobocka->OnChange = toolkit::NotifyEvent([&](QObject *) { ++changes; });
    FormLemvary->LoadLastView();

    QCOMPARE(FormLemvary->KComboBoxPobocka->Text(), chosen);
    // Choosing the branch from the last view fires no change event. LoadLastView must therefore
    // open the page itself, as the wait below checks.
    QCOMPARE(changes, 0);
    QCOMPARE(Unit1::CurrentUser, currentUser);
    QTRY_VERIFY_WITH_TIMEOUT(received(path), LoadTimeout);
}

// With no account to show (the last view holds none, there is no last view, the first
// account is empty for all branches) the view shows the program's own Czech note and the
// server is asked nothing; choosing a branch then shows its offer.
void TestMainWindow::noAccountAsksTheServerNothing_data()
{
    QTest::addColumn<QByteArray>("list");
    // A null array means no file. crlf never gives a null one, even for two empty lines.
    QTest::addColumn<QByteArray>("lastView"); // null: no file
    QTest::addColumn<QString>("chosen");

    const QByteArray list = crlf({"praha01", "brno02", "plzen03"});
    QTest::newRow("two empty lines") << list << crlf({"", ""}) << "";
    QTest::newRow("no last view") << list << QByteArray() << "";
    QTest::newRow("all branches of an empty first account")
        << crlf({"", "brno02"})
        << crlf({"všechny pobočky", "všechny pobočky"}).replace("š", "\x9a").replace("č", "\xe8")
        << Unit1::AllBranchesText;
}

void TestMainWindow::noAccountAsksTheServerNothing()
{
    QFETCH(QByteArray, list);
    QFETCH(QByteArray, lastView);
    QFETCH(QString, chosen);

    // Replaces the list that init wrote, with the one from the row.
    write(QStringLiteral("Firmy_Prenos.txt"), list);
    write(Unit1::SettingsFileName, settingsFile({"Praha", "Brno"}, "0", ""));
    if (!lastView.isNull())
        write(Unit1::LastViewFileName, lastView);
    makeWindows();
    FormLemvary->LoadSettings();
    FormLemvary->LoadLastView();
    QCOMPARE(FormLemvary->KComboBoxPobocka->Text(), chosen);

    QWebEnginePage *webPage = FormLemvary->WebBrowser1->view()->page();
    // The note is shown from a data: address, not fetched from the server.
    QTRY_COMPARE_WITH_TIMEOUT(FormLemvary->WebBrowser1->url().scheme(), QStringLiteral("data"),
                              LoadTimeout);
    // An answer may come after the case has ended: it goes to a text that outlives it.
    const auto text = std::make_shared<QString>();
    // The comma operator asks the page for its text on each try and then tests the last answer
    // that came back. An early try may still see the text as empty.
    QTRY_VERIFY_WITH_TIMEOUT((webPage->toPlainText([text](const QString &t) { *text = t; }),
                              text->contains(QStringLiteral("Není zvolena žádná pobočka"))),
                             LoadTimeout);
    QVERIFY2(text->contains(QStringLiteral("„Nastavení“")), qPrintable(*text));
    QCOMPARE(webPage->title(), QStringLiteral("Nabídka poboček"));
    // What an earlier case asked for may still arrive; nothing without an account may.
    const auto noEmptyAccount = [this] {
        for (const QString &path : m_server.requestedPaths())
            QVERIFY2(!path.startsWith(QLatin1String("//")), qPrintable(path));
    };
    noEmptyAccount();

    // Refresh shows the note again and still asks nothing; a branch with an account shows
    // its offer.
    FormLemvary->RefreshOffer();
    // Setting the text alone is not relied upon: the case runs the choice handler itself.
    FormLemvary->KComboBoxPobocka->setText(QStringLiteral("Brno"));
    FormLemvary->ShowChosenBranch();
    QTRY_VERIFY_WITH_TIMEOUT(received(page("brno02", "nabidka.php")), LoadTimeout);
    noEmptyAccount();
    QVERIFY(m_installation->messages().isEmpty());
}

// The last view is the current account and the box's text, written as two CRLF lines.
void TestMainWindow::saveLastView()
{
    write(Unit1::SettingsFileName, settingsFile({"Praha", "Brno"}, "0", ""));
    makeWindows();
    FormLemvary->LoadSettings();
    Unit1::CurrentUser = QStringLiteral("brno02");
    FormLemvary->KComboBoxPobocka->setText(QStringLiteral("Brno"));
    FormLemvary->SaveLastView();
    QCOMPARE(read(Unit1::LastViewFileName), QByteArray("brno02\r\nBrno\r\n"));

    // Files that cannot be written are skipped without a word.
    QFile::remove(m_installation->path(Unit1::LastViewFileName));
    // A folder bearing the file's name, so the write cannot open the file.
    QVERIFY(QDir().mkdir(m_installation->path(Unit1::LastViewFileName)));
    FormLemvary->SaveLastView();
    QVERIFY(QFileInfo(m_installation->path(Unit1::LastViewFileName)).isDir());
    QVERIFY(m_installation->messages().isEmpty());
}

// --- the program as the user sees it ----------------------------------------------------

void TestMainWindow::branchChoiceByKeyboard()
{
    // With three named branches, the box will hold four items once the window is shown.
    write(Unit1::SettingsFileName, settingsFile({"Praha", "Brno", "Plzeň"}, "0", ""));
    makeWindows();
    // The window must be active, so that key clicks reach the box and the show handler runs.
    FormLemvary->show();
    FormLemvary->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(FormLemvary));
    TKComboBox *box = FormLemvary->KComboBoxPobocka;
    // Three names and the all-branches item.
    QTRY_COMPARE(box->count(), 4); // the show handler has loaded the settings
    box->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(box->hasFocus());

    // Ctrl+Down moves to the next item and shows its offer, going from no choice to the first
    // item.
    QTest::keyClick(box, Qt::Key_Down, Qt::ControlModifier);
    QCOMPARE(box->Text(), QStringLiteral("Praha"));
    QCOMPARE(Unit1::CurrentUser, QStringLiteral("praha01"));
    QTRY_VERIFY_WITH_TIMEOUT(received(page("praha01", "nabidka.php")), LoadTimeout);

    QTest::keyClick(box, Qt::Key_Down, Qt::ControlModifier);
    QTRY_VERIFY_WITH_TIMEOUT(received(page("brno02", "nabidka.php")), LoadTimeout);

    // Down alone moves the focus on and leaves the branch as it is.
    QTest::keyClick(box, Qt::Key_Down);
    QVERIFY(!box->hasFocus());
    QCOMPARE(box->Text(), QStringLiteral("Brno"));

    // A button that had the focus is no default button for the branch box's Enter.
    int refreshes = 0;
    // Counts clicks of BitBtn6, the refresh button.
    connect(FormLemvary->BitBtn6, &QPushButton::clicked, this, [&] { ++refreshes; });
    // BitBtn6 has the focus just before the box takes it, so a dialog-style default button would
    // be this one.
    FormLemvary->BitBtn6->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(FormLemvary->BitBtn6->hasFocus());
    box->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(box->hasFocus());
    // Return in the box passes the focus on, as Down does, and clicks nothing.
    QTest::keyClick(box, Qt::Key_Return);
    QVERIFY(!box->hasFocus());
    QCOMPARE(refreshes, 0);

    box->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(box->hasFocus());
    // Ctrl+End chooses the last item, the all-branches one. The current user then becomes that
    // text, and the page comes from the first account.
    QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(box->Text(), Unit1::AllBranchesText);
    QCOMPARE(Unit1::CurrentUser, Unit1::AllBranchesText);
    QTRY_VERIFY_WITH_TIMEOUT(received(page("praha01", "nabid_vse.php")), LoadTimeout);
    QVERIFY(m_installation->messages().isEmpty());
}

void TestMainWindow::firstStartThenNextStart()
{
    // First start: no settings, no last view. The settings dialog opens by itself before
    // the stamp is written; the test answers it.
    QString stampWhileOpen;
    bool answered = false;
    // Polls every 20 ms and answers the dialog once it appears, however the show call returns.
    QTimer answer;
    connect(&answer, &QTimer::timeout, this, [&] {
        // FormNastaveni may not be made yet when the first ticks come. answered makes sure the
        // dialog is answered once only.
        if (!FormNastaveni || !FormNastaveni->isVisible() || answered)
            return;
        answered = true;
        // Taken while the dialog is open, before the show handler writes the stamp.
        stampWhileOpen = FormLemvary->LabelAktualizace->text();
        FormNastaveni->KEdit_Pobocka[0]->setText(QStringLiteral("Praha"));
        FormNastaveni->KEdit_Pobocka[1]->setText(QStringLiteral("Brno"));
        // BitBtn1 of the dialog, the button drawn with the save picture.
        QTest::mouseClick(FormNastaveni->BitBtn1, Qt::LeftButton);
    });
    answer.start(20);
    makeWindows();
    FormLemvary->show();
    QTRY_VERIFY(answered);
    // Once the dialog is closed, the stamp shows the time of the fixed clock.
    QTRY_COMPARE(FormLemvary->LabelAktualizace->text(),
                 QStringLiteral("Aktualizováno: 14.12.2026 (10:13:33)"));
    // The label still holds the text it has before any stamp is written.
    QVERIFY2(stampWhileOpen.startsWith(QStringLiteral("Aktualizováno:  1.4.2004")),
             qPrintable(stampWhileOpen));
    // The branch names were read before the dialog saved them, so this start shows none.
    QCOMPARE(FormLemvary->KComboBoxPobocka->count(), 0); // the names count from the next start
    // Accounts come from the files, branches from the dialog, the flag is 0 and the period is
    // empty.
    QCOMPARE(read(Unit1::SettingsFileName),
             QByteArray("praha01\r\nPraha\r\nbrno02\r\nBrno\r\nplzen03\r\n\r\ncentrala\r\n\r\n"
                        "\r\n\r\n\r\n\r\n0\r\n\r\n"));
    answer.stop();
    // Closing writes the last view. With no account and no branch, both lines are empty.
    FormLemvary->close();
    QCOMPARE(read(Unit1::LastViewFileName), QByteArray("\r\n\r\n"));
    // The global is deleted and set to null, so that makeWindows makes the window anew, and the
    // program's state is reset as for a new start.
    delete FormLemvary;
    FormLemvary = nullptr;
    Unit1::resetProgramState();

    // Next start: the branch box is filled and the last view opened.
    write(Unit1::LastViewFileName, crlf({"brno02", "Brno"}));
    // A later time, so that the new stamp can be told apart from the first.
    toolkit::Clock::setFixed(QDateTime(QDate(2026, 12, 15), QTime(8, 0, 1)));
    makeWindows();
    FormLemvary->show();
    QTRY_COMPARE(FormLemvary->LabelAktualizace->text(),
                 QStringLiteral("Aktualizováno: 15.12.2026 (8:00:01)"));
    // The settings file now exists, so the dialog does not open.
    QVERIFY(!FormNastaveni->isVisible());
    QCOMPARE(FormLemvary->KComboBoxPobocka->Items(),
             QStringList({"Praha", "Brno", Unit1::AllBranchesText}));
    QCOMPARE(FormLemvary->KComboBoxPobocka->Text(), QStringLiteral("Brno"));
    QTRY_VERIFY_WITH_TIMEOUT(received(page("brno02", "nabidka.php")), LoadTimeout);
    QVERIFY(m_installation->messages().isEmpty());
}

void TestMainWindow::timerTickReloadsAndRenewsTheStamp()
{
    write(Unit1::SettingsFileName, settingsFile({"Praha"}, "0", ""));
    write(Unit1::LastViewFileName, crlf({"plzen03", ""}));
    makeWindows();
    FormLemvary->show();
    const QString path = page("plzen03", "nabidka.php");
    QTRY_VERIFY_WITH_TIMEOUT(FormLemvary->WebBrowser1->url().path() == path, LoadTimeout);
    QTRY_VERIFY_WITH_TIMEOUT(received(path), LoadTimeout);
    // The page count before the tick, since the page may be asked for more than once.
    const auto before = m_server.requestedPaths().count(path);

    // A new time, so that the renewed stamp can be told apart.
    toolkit::Clock::setFixed(QDateTime(QDate(2026, 12, 14), QTime(10, 23, 33)));
    // A short interval, so that the timer fires within the wait.
    FormLemvary->Timer1->setInterval(300);
    QTRY_COMPARE_WITH_TIMEOUT(FormLemvary->LabelAktualizace->text(),
                              QStringLiteral("Aktualizováno: 14.12.2026 (10:23:33)"), LoadTimeout);
    QTRY_VERIFY_WITH_TIMEOUT(m_server.requestedPaths().count(path) > before, LoadTimeout);
    QVERIFY(m_installation->messages().isEmpty());
}

void TestMainWindow::backAtTheStartChangesNothing()
{
    write(Unit1::SettingsFileName, settingsFile({"Praha"}, "0", ""));
    write(Unit1::LastViewFileName, crlf({"praha01", "Praha"}));
    makeWindows();
    FormLemvary->show();
    const QString path = page("praha01", "nabidka.php");
    QTRY_VERIFY_WITH_TIMEOUT(FormLemvary->WebBrowser1->url().path() == path, LoadTimeout);
    const int requests = m_server.requestedPaths().size();

    // BitBtn1 and BitBtn3 are the back and forward buttons. With no history at the start, neither
    // may move.
    QTest::mouseClick(FormLemvary->BitBtn1, Qt::LeftButton);
    QTest::mouseClick(FormLemvary->BitBtn3, Qt::LeftButton);
    // Gives any load they might start time to reach the server.
    QTest::qWait(300);
    QCOMPARE(FormLemvary->WebBrowser1->url().path(), path);
    QCOMPARE(m_server.requestedPaths().size(), requests);
    QVERIFY(m_installation->messages().isEmpty());
}

// With no account and no branch chosen, the last view still holds two lines, both empty.
void TestMainWindow::closingWritesTheLastViewWithoutAChoice()
{
    write(Unit1::SettingsFileName, settingsFile({"Praha"}, "0", ""));
    write(Unit1::LastViewFileName, QByteArray("old\r\nold\r\n"));
    makeWindows();
    Unit1::CurrentUser.clear();
    FormLemvary->SaveLastView();
    QCOMPARE(read(Unit1::LastViewFileName), QByteArray("\r\n\r\n"));

    // The close box runs the close handler, which stores the last view.
    FormLemvary->show();
    // Praha and the all-branches item; the show handler has loaded the settings.
    QTRY_COMPARE(FormLemvary->KComboBoxPobocka->count(), 2);
    Unit1::CurrentUser = QStringLiteral("praha01");
    FormLemvary->close();
    QCOMPARE(read(Unit1::LastViewFileName), QByteArray("praha01\r\n\r\n"));
}

void TestMainWindow::anErrorEndsTheShowHandler()
{
    // A stored period that is no whole number: the error is reported, the last view is not
    // opened and the stamp not written; the window goes on with what was loaded.
    write(Unit1::SettingsFileName, settingsFile({"Praha"}, "1", "pet"));
    write(Unit1::LastViewFileName, crlf({"praha01", "Praha"}));
    makeWindows();
    FormLemvary->show();
    // The show handler reports the conversion error once and stops there.
    QTRY_COMPARE(m_installation->messages().size(), 1);
    QCOMPARE(m_installation->messages().first(), QStringLiteral("'pet' není platné celé číslo."));
    QCOMPARE(FormLemvary->KComboBoxPobocka->Items(),
             QStringList({"Praha", Unit1::AllBranchesText}));
    // The settings were loaded, but the last view was not opened, so nothing is chosen.
    QCOMPARE(FormLemvary->KComboBoxPobocka->ItemIndex(), -1);
    // No stamp was written; the label keeps its starting text.
    QVERIFY(FormLemvary->LabelAktualizace->text().startsWith(
        QStringLiteral("Aktualizováno:  1.4.2004")));
    QVERIFY(FormLemvary->isVisible());
    QVERIFY(!FormNastaveni->isVisible());
}

void TestMainWindow::anAddressTheEngineCannotOpenIsReported_data()
{
    QTest::addColumn<QByteArray>("account");
    QTest::addColumn<QString>("segment");
    // The engine would drop a dot segment, encoded or not, and ask for /data/nabidka.php.
    QTest::newRow("two dots") << QByteArray("..") << "%2E%2E";
    QTest::newRow("one dot") << QByteArray(".") << "%2E";
    // The size 8 is given so that the array keeps the NUL and the bytes after it.
    QTest::newRow("a NUL byte") << QByteArray("pra\0ha01", 8)
                                << QStringLiteral("pra") + QChar(0) + "ha01";
}

void TestMainWindow::anAddressTheEngineCannotOpenIsReported()
{
    QFETCH(QByteArray, account);
    QFETCH(QString, segment);

    write(Unit1::SettingsFileName, settingsFile({"Praha"}, "0", ""));
    // The odd account is made current through the last view.
    write(Unit1::LastViewFileName, crlf({account, ""}));
    makeWindows();
    FormLemvary->show();
    QTRY_COMPARE(m_installation->messages().size(), 1);
    // The address is reported with its odd segment in the form the row gives.
    QCOMPARE(m_installation->messages().first(),
             QStringLiteral("Stránku %1/%2/data/nabidka.php nelze otevřít.")
                 .arg(m_server.hostText(), segment));

    // What the server sees: the next page asked for arrives, the wrong one never did.
    TKComboBox *box = FormLemvary->KComboBoxPobocka;
    box->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(box->hasFocus());
    // Ctrl+Down chooses Praha, whose page must arrive. That shows the server is reached, so the
    // odd page was indeed never asked for.
    QTest::keyClick(box, Qt::Key_Down, Qt::ControlModifier);
    QTRY_VERIFY_WITH_TIMEOUT(received(page("praha01", "nabidka.php")), LoadTimeout);
    QVERIFY(!received(QStringLiteral("/data/nabidka.php")));
    // The later choice reports nothing new.
    QCOMPARE(m_installation->messages().size(), 1);
}

void TestMainWindow::tabOrderOfTheWindows()
{
    makeWindows();
    // Walks the focus chain from the window round to the window itself. It keeps only named
    // widgets of that window which take tab focus, skipping the window and widgets of other
    // windows.
    auto order = [](QWidget *window) {
        QStringList names;
        QWidget *w = window;
        while ((w = w->nextInFocusChain()) != window) {
            if ((w->focusPolicy() & Qt::TabFocus) && !w->objectName().isEmpty() &&
                w->parent() != nullptr && w->window() == window)
                names << w->objectName();
        }
        return names;
    };
    // In the dialog, the first button comes first, then each slot's account edit and branch edit,
    // then the tick and the period box.
    QStringList dialog{"BitBtn1"};
    for (int i = 1; i <= Unit1::SlotCount; ++i)
        dialog << QStringLiteral("KEdit_UzivJm%1").arg(i)
               << QStringLiteral("KEdit_Pobocka%1").arg(i);
    dialog << "CheckBoxAktualizace"
           << "KComboBoxInterval";
    QCOMPARE(order(FormNastaveni), dialog);
    const QStringList main = order(FormLemvary);
    // Only the start of the main window's order and its run from BitBtn1 on are fixed. Whatever
    // lies between is not checked.
    QCOMPARE(main.first(), QStringLiteral("BitBtn2"));
    QCOMPARE(main.mid(main.indexOf(QStringLiteral("BitBtn1"))),
             QStringList({"BitBtn1", "BitBtn3", "BitBtn4", "BitBtn6", "KComboBoxPobocka"}));
}

// The buttons' pictures and the program's icon at the screen's scales: each drawn from a
// picture made for that scale, never a smaller one stretched.
void TestMainWindow::picturesForEachScale_data()
{
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<QString>("suffix"); // of the picture drawn for the scale
    QTest::newRow("1") << 1.0 << "";
    QTest::newRow("1.25") << 1.25 << "@1.25x";
    QTest::newRow("1.5") << 1.5 << "@1.5x";
    QTest::newRow("2") << 2.0 << "@2x";
}

void TestMainWindow::picturesForEachScale()
{
    QFETCH(qreal, scale);
    QFETCH(QString, suffix);
    makeWindows();
    // Each button is paired with the base name of its picture in the resources.
    const QList<std::pair<QPushButton *, const char *>> buttons{
        {FormLemvary->BitBtn1, "back"},     {FormLemvary->BitBtn3, "forward"},
        {FormLemvary->BitBtn4, "stop"},     {FormLemvary->BitBtn6, "refresh"},
        {FormLemvary->BitBtn2, "settings"}, {FormNastaveni->BitBtn1, "save"}};
    for (const auto &[button, name] : buttons) {
        const QString source = QStringLiteral(":/icons/%1%2.png").arg(QLatin1String(name), suffix);
        // Holds the normal and the disabled picture side by side, each a square as high as the
        // strip, with the normal one first.
        const QImage strip(source);
        QVERIFY2(!strip.isNull(), qPrintable(source));
        const QSize logical = button->iconSize();
        QCOMPARE(logical, QSize(24, 24));
        for (const auto &[mode, index] : {std::pair{QIcon::Normal, 0}, {QIcon::Disabled, 1}}) {
            // The pixmap is drawn at the scale's pixel size.
            QImage drawn = button->icon()
                               .pixmap(logical, scale, mode)
                               .toImage()
                               .convertToFormat(QImage::Format_ARGB32_Premultiplied);
            // The ratio is set to 1 so that sizes and pixels are compared in device pixels.
            drawn.setDevicePixelRatio(1);
            const int side = strip.height();
            // At 24 logical pixels the side must equal the strip's height, for example 30 pixels
            // at 1.25.
            QCOMPARE(drawn.size(), QSize(side, side));
            const QImage expected = strip.copy(index * side, 0, side, side)
                                        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
            // The same pixels, but for the rounding of half-transparent ones (compared
            // premultiplied, as they are drawn).
            int differ = 0;
            for (int y = 0; y < side; ++y) {
                for (int x = 0; x < side; ++x) {
                    const QRgb a = drawn.pixel(x, y);
                    const QRgb b = expected.pixel(x, y);
                    // A pixel differs only when a channel is off by more than 2.
                    if (qAbs(qRed(a) - qRed(b)) > 2 || qAbs(qGreen(a) - qGreen(b)) > 2 ||
                        qAbs(qBlue(a) - qBlue(b)) > 2 || qAbs(qAlpha(a) - qAlpha(b)) > 2)
                        ++differ;
                }
            }
            QVERIFY2(differ == 0, qPrintable(QStringLiteral("%1 (%2): %3 pixels differ")
                                                 .arg(QLatin1String(name))
                                                 .arg(index)
                                                 .arg(differ)));
        }
    }
    // The window's icon: drawn from its 256-pixel picture, not a 48-pixel one stretched.
    const QImage icon = programIcon().pixmap(QSize(48, 48), scale).toImage();
    // 48 × scale, for example 60 × 60 at 1.25 and 96 × 96 at 2.
    QCOMPARE(icon.size(), QSize(48, 48) * scale);
}

// A full widget application, since these cases make windows and a web view.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
