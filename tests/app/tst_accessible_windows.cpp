// What a screen reader finds in the program's two windows, read through QAccessible as the
// AT-SPI bridge reads it: the windows' roles and names, each field's name, label and value,
// the branch box's label; and when the web engine is told to build the page's tree.

#include "accessibleread.h"
#include "app/mainwindow.h"
#include "app/settingsdialog.h"
#include "app/viewerstate.h"
#include "app/webengine_setup.h"
#include "controls/k_box.h"
#include "controls/k_edit.h"
#include "installation.h"
#include "storedlines.h"

#include <QAccessible>
#include <QTest>
#include <memory>

// Each test that needs the windows builds its own installation through makeViewerWindows; cleanup
// drops it after every test function and every data row, so no row sees another's files.
class TestAccessibleWindows : public QObject {
    Q_OBJECT

private slots:
    void cleanup();

    void settingsDialog_data();
    void settingsDialog();
    void mainWindow();
    void rendererAccessibilityOnlyWhenAsked_data();
    void rendererAccessibilityOnlyWhenAsked();
    void assistiveTechnologyAskedFor();

private:
    void makeViewerWindows();

    std::unique_ptr<testsupport::TemporaryInstallation> m_installation;
};

void TestAccessibleWindows::cleanup()
{
    m_installation.reset();
}

void TestAccessibleWindows::makeViewerWindows()
{
    m_installation = std::make_unique<testsupport::TemporaryInstallation>(
        QString(), QStringLiteral("127.0.0.1:9"), QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
    QVERIFY(m_installation->write(QStringLiteral("Firmy_Prenos.txt"),
                                  crlf({"praha01", "brno02", "plzen03"})));
    // Fourteen lines: six account and branch pairs, the last three of them empty, then two further
    // values; the three accounts match the list written above.
    QVERIFY(m_installation->write(QStringLiteral("On_Line_Config.ddd"),
                                  crlf({"praha01", "Praha", "brno02", "Brno", "plzen03", "Plzeň",
                                        "", "", "", "", "", "", "1", "10"})));
    createViewerWindows();
    FormLemvary->LoadSettings();
}

// --- the program's windows --------------------------------------------------------------

void TestAccessibleWindows::settingsDialog_data()
{
    QTest::addColumn<int>("row");
    // Rows run from 1 to Unit1::SlotCount, so each number matches the accessible names, such as
    // "Uživ. jméno 1" for the first row.
    for (int i = 1; i <= Unit1::SlotCount; ++i)
        QTest::addRow("row %d", i) << i;
}

void TestAccessibleWindows::settingsDialog()
{
    QFETCH(int, row);
    makeViewerWindows();
    QAccessibleInterface *dialog = iface(FormNastaveni);
    QCOMPARE(dialog->role(), QAccessible::Dialog);
    QCOMPARE(dialog->text(QAccessible::Name),
             QStringLiteral("Nastavení parametrů aktuálního stavu nabídky poboček"));

    // row is 1-based and the field arrays are indexed from 0, so row 1 reads element 0.
    TKEdit *account = FormNastaveni->KEdit_UzivJm[row - 1];
    TKEdit *branch = FormNastaveni->KEdit_Pobocka[row - 1];
    QCOMPARE(iface(account)->text(QAccessible::Name), QStringLiteral("Uživ. jméno %1").arg(row));
    // For the account field, the accessible name and the label's text agree; for the branch field
    // below, they differ.
    QCOMPARE(labelledBy(account), QStringLiteral("Uživ. jméno %1").arg(row));
    QVERIFY(iface(account)->state().readOnly);
    // Six labels read "Název pobočky:"; the fields are told apart by their row.
    QCOMPARE(iface(branch)->text(QAccessible::Name), QStringLiteral("Název pobočky %1").arg(row));
    QCOMPARE(labelledBy(branch), QStringLiteral("Název pobočky:"));
    // The fields' values must equal the names held in Unit1 for the same slot.
    QCOMPARE(iface(branch)->text(QAccessible::Value), Unit1::BranchNames[row - 1]);
    QCOMPARE(iface(account)->text(QAccessible::Value), Unit1::UserNames[row - 1]);
}

void TestAccessibleWindows::mainWindow()
{
    makeViewerWindows();
    QAccessibleInterface *window = iface(FormLemvary);
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name),
             QStringLiteral("Sledování aktuálního stavu nabídky jednotlivých poboček"));
    QAccessibleInterface *box = iface(FormLemvary->KComboBoxPobocka);
    QCOMPARE(box->role(), QAccessible::ComboBox);
    QCOMPARE(labelledBy(FormLemvary->KComboBoxPobocka),
             QStringLiteral("Aktuální nabídka pobočky: "));
    // Index 1 selects the second entry, whose value the test expects to read as "Brno".
    FormLemvary->KComboBoxPobocka->setCurrentIndex(1);
    QCOMPARE(box->text(QAccessible::Value), QStringLiteral("Brno"));
}

// --- the page ---------------------------------------------------------------------------

void TestAccessibleWindows::rendererAccessibilityOnlyWhenAsked_data()
{
    QTest::addColumn<QByteArray>("given");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<QByteArray>("flags");

    // Without a reader, the flags come back exactly as they were given.
    QTest::newRow("no reader: nothing added")
        << QByteArray("--lang=cs --log-level=3") << false << QByteArray("--lang=cs --log-level=3");
    // The doubled space in the input comes back single once the flag is appended, so the
    // whitespace is normalised as the flag is added.
    QTest::newRow("a reader: the renderer builds its tree")
        << QByteArray("--lang=cs  --log-level=3") << true
        << QByteArray("--lang=cs --log-level=3 --force-renderer-accessibility");
    // A flag that is already given is not added a second time.
    QTest::newRow("given already: not twice")
        << QByteArray("--force-renderer-accessibility") << true
        << QByteArray("--force-renderer-accessibility");
    // An empty input with no reader stays empty.
    QTest::newRow("nothing given, no reader") << QByteArray() << false << QByteArray();
}

void TestAccessibleWindows::rendererAccessibilityOnlyWhenAsked()
{
    QFETCH(QByteArray, given);
    QFETCH(bool, asked);
    QFETCH(QByteArray, flags);
    QCOMPARE(withRendererAccessibility(given, asked), flags);
}

void TestAccessibleWindows::assistiveTechnologyAskedFor()
{
    // The display tier's run forces Qt's bridge on; the offscreen run has no reader and, on
    // a machine without a desktop session, no bus to ask.
    if (qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON")) {
        // With the variable set, Qt's bridge is forced on, so the program must see assistive
        // technology as asked for.
        QVERIFY(assistiveTechnologyAsked());
        return;
    }
    if (qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"))
        QSKIP("a desktop session's bus: its accessibility setting decides");
    // The bridge is not forced on and there is no bus to ask, so the answer must be no.
    QVERIFY(!assistiveTechnologyAsked());
}

QTEST_MAIN(TestAccessibleWindows)
#include "tst_accessible_windows.moc"
