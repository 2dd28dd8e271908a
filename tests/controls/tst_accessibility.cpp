// What a screen reader finds in the controls gallery and in windows read from form text,
// read through QAccessible as the AT-SPI bridge reads it: each control's role, name, label
// and value (unfocused and focused), the side buttons, the drop-down list, how a label is
// found, and the text changes that entering and leaving a field send. The display tier
// runs the suite again on an X server with the AT-SPI bus, where the controls send events.

#include "accessibleread.h"
#include "controls/k_box.h"
#include "controls/k_edit.h"
#include "controls/k_edit_combo.h"
#include "formtext.h"
#include "gallery/gallerywindow.h"
#include "suitesetup.h"
#include "toolkit/forms/accessiblenames.h"
#include "toolkit/widgets/accessibility.h"
#include "toolkit/widgets/form.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <memory>

namespace {

// What the filter passes on, as the platform would get it.
struct TextEvent {
    // The object the event names; textEventsOf matches on this pointer alone, so an event sent for
    // a child object, such as a field's side button, does not count toward the field.
    QObject *object;
    QAccessible::Event type;
};
// One list shared by all test functions, held in a function-local static so it exists before
// initTestCase installs record; init and the tests clear it so each count starts from zero.
QList<TextEvent> &recorded()
{
    static QList<TextEvent> events;
    return events;
}
// Update handler installed in initTestCase: it keeps the three text-change event types and ignores
// every other update, so textEventsOf counts text changes only.
void record(QAccessibleEvent *event)
{
    switch (event->type()) {
    case QAccessible::TextInserted:
    case QAccessible::TextRemoved:
    case QAccessible::TextUpdated:
        recorded().append({event->object(), event->type()});
        break;
    default:
        break;
    }
}
// Counts the recorded events whose object is exactly the given pointer, adding the bool of each
// comparison as 0 or 1; with nothing recorded the result is 0.
int textEventsOf(const QObject *object)
{
    int n = 0;
    for (const TextEvent &event : std::as_const(recorded()))
        n += event.object == object;
    return n;
}

// Geometry for each labelsByPlace row: LabelLeft sits left of Edit1 on nearly its row (top 12
// against 8), LabelAbove ends at 53 just above Edit2 at 56 with the same Left, and LabelFar is on
// the row of Edit3 and Edit4, with Edit3 between it and Edit4; '&Kód:' carries an accelerator sign
// that the name must drop.
const char *OneLabelForm = R"(object Form1: Form
  Width = 400
  Height = 300
  Caption = 'Pokus'
  object LabelLeft: TLabel
    Left = 8
    Top = 12
    Width = 60
    Height = 13
    Caption = '&Kód:'
  end
  object Edit1: TKEdit
    Left = 80
    Top = 8
    Width = 120
    Height = 21
    Version = '2.67'
  end
  object LabelAbove: TLabel
    Left = 80
    Top = 40
    Width = 60
    Height = 13
    Caption = 'Poznámka'
  end
  object Edit2: TKEdit
    Left = 80
    Top = 56
    Width = 120
    Height = 21
    Version = '2.67'
  end
  object LabelFar: TLabel
    Left = 8
    Top = 104
    Width = 60
    Height = 13
    Caption = 'Daleko:'
  end
  object Edit3: TKEdit
    Left = 80
    Top = 100
    Width = 60
    Height = 21
    Version = '2.67'
  end
  object Edit4: TKEdit
    Left = 160
    Top = 100
    Width = 60
    Height = 21
    Version = '2.67'
  end
end)";

} // namespace

class TestAccessibility : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void galleryControls_data();
    void galleryControls();
    void galleryValues_data();
    void galleryValues();
    void sideButtonsAndDropDownList();
    void labelsByPlace_data();
    void labelsByPlace();
    void aNameOfItsOwnWins();
    void enteringAndLeavingSendNoTextChange_data();
    void enteringAndLeavingSendNoTextChange();
    void aRealChangeSendsOne();

private:
    // Finds a child anywhere below the gallery window by object name, cast to T; gives null when
    // there is none or it is not a T, so m_gallery must be made first.
    template <class T> T *galleryPart(const char *name)
    {
        return m_gallery->findChild<T *>(QLatin1String(name));
    }

    // Made inside each test that needs the gallery and destroyed in cleanup, so every data row
    // starts with a fresh window.
    std::unique_ptr<TFormUkazka> m_gallery;
};

// Installed before the suite setup and before any window exists, so every text event sent during
// the run reaches record.
void TestAccessibility::initTestCase()
{
    // Before the first window installs the toolkit's filter, which then passes on to it.
    QAccessible::installUpdateHandler(record);
    // On the X server with the AT-SPI bus (the display tier's run), the bridge connects to
    // the accessibility bus after the start; until then nothing is active.
    if (qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"))
        QVERIFY(QTest::qWaitFor([] { return QAccessible::isActive(); }, 10000));
    // Suite setup and the gallery's class registration run once here, before any test builds a
    // TFormUkazka.
    testsupport::initControlsSuite();
    registerGalleryClasses();
}

void TestAccessibility::init()
{
    // Called here without a time; galleryValues calls it again with a fixed date and time so the
    // value a date field takes on entering is known.
    testsupport::initCzechCase();
    // Drops events left by the previous test so its counts cannot leak into this one.
    recorded().clear();
}

void TestAccessibility::cleanup()
{
    // The gallery goes before the Czech case is undone, so its controls are destroyed under the
    // same settings they were made with.
    m_gallery.reset();
    testsupport::cleanupCzechCase();
}

// --- the gallery ------------------------------------------------------------------------

void TestAccessibility::galleryControls_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("name"); // "*": Qt's own, the chosen item
    QTest::addColumn<QString>("label");

    // Every field kind shares the EditableText role; only the list box and combo box rows expect
    // another role.
    const auto edit = QAccessible::EditableText;
    // Each edit row expects the name and the label to be the same caption, the text of the label
    // beside the field.
    QTest::newRow("currency") << "KEditCena" << edit << "Cena:"
                              << "Cena:";
    QTest::newRow("float") << "KEditKurz" << edit << "Kurz:"
                           << "Kurz:";
    QTest::newRow("integer") << "KEditPocet" << edit << "Počet kusů:"
                             << "Počet kusů:";
    QTest::newRow("string") << "KEditJmeno" << edit << "Jméno:"
                            << "Jméno:";
    QTest::newRow("hex string") << "KEditKod" << edit << "Kód (šestnáctkově):"
                                << "Kód (šestnáctkově):";
    QTest::newRow("date") << "KEditDatum" << edit << "Datum:"
                          << "Datum:";
    QTest::newRow("short date") << "KEditDatumKratky" << edit << "Datum s krátkým rokem:"
                                << "Datum s krátkým rokem:";
    QTest::newRow("day and month") << "KEditDenMesic" << edit << "Den a měsíc:"
                                   << "Den a měsíc:";
    QTest::newRow("time") << "KEditCas" << edit << "Čas:"
                          << "Čas:";
    QTest::newRow("hours and minutes") << "KEditCasKratky" << edit << "Hodiny a minuty:"
                                       << "Hodiny a minuty:";
    QTest::newRow("quarter hour") << "KEditCtvrthodina" << edit << "Čtvrthodina:"
                                  << "Čtvrthodina:";
    QTest::newRow("phone mask") << "KEditTelefon" << edit << "Telefon:"
                                << "Telefon:";
    QTest::newRow("choice") << "KEditPobocka" << edit << "Pobočka:"
                            << "Pobočka:";
    QTest::newRow("with side button") << "KEditPoznamka" << edit << "Poznámka:"
                                      << "Poznámka:";
    QTest::newRow("list box") << "KListBoxBarva" << QAccessible::List << "Barva:"
                              << "Barva:";
    // The combo box's name is not compared, but its label must still come through labelledBy.
    QTest::newRow("combo box") << "KComboBoxVelikost" << QAccessible::ComboBox << "*"
                               << "Velikost:";
}

void TestAccessibility::galleryControls()
{
    QFETCH(QString, control);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, name);
    QFETCH(QString, label);

    // The window is made but never shown: role, name and label are read through the accessibility
    // interface without any focus.
    m_gallery = std::make_unique<TFormUkazka>();
    auto *widget = m_gallery->findChild<QWidget *>(control);
    QVERIFY(widget);
    QAccessibleInterface *accessible = iface(widget);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), role);
    // A '*' row skips only the name; role and label are still compared.
    if (name != QLatin1String("*"))
        QCOMPARE(accessible->text(QAccessible::Name), name);
    QCOMPARE(labelledBy(widget), label);
}

void TestAccessibility::galleryValues_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("unfocused"); // before the field is first entered
    QTest::addColumn<QString>("focused");
    QTest::addColumn<QString>("left"); // after it is left without typing
    // Empty for fields with nothing to describe; the date, time and phone rows expect the form of
    // input they take.
    QTest::addColumn<QString>("description");

    // Currency: grouped with the currency sign when unfocused and again after leaving, but the
    // bare number while focused.
    QTest::newRow("currency as painted") << "KEditCena"
                                         << "1 500 Kč"
                                         << "1500"
                                         << "1 500 Kč"
                                         << "";
    QTest::newRow("float as painted") << "KEditKurz"
                                      << "25,125"
                                      << "25,125"
                                      << "25,125"
                                      << "";
    // An integer left empty reads empty until it is left, then 0.
    QTest::newRow("empty integer, zero on leaving") << "KEditPocet"
                                                    << ""
                                                    << ""
                                                    << "0"
                                                    << "";
    QTest::newRow("string") << "KEditJmeno"
                            << "Jan Novák"
                            << "Jan Novák"
                            << "Jan Novák"
                            << "";
    // The value is empty rather than the mask's placeholder blanks, and entering fills in the
    // current date, the fixed one galleryValues sets.
    QTest::newRow("empty date: no blanks, its form described; today on entering")
        << "KEditDatum"
        << ""
        << "14.12.2026"
        << "14.12.2026"
        << "datum ve tvaru DD.MM.RRRR";
    // Unlike the date, the empty time stays empty on entering and is filled with zeros only when
    // left.
    QTest::newRow("empty time, completed on leaving") << "KEditCas"
                                                      << ""
                                                      << ""
                                                      << "00:00:00"
                                                      << "čas ve tvaru HH:MM:SS";
    // The phone field stays empty in all three states; only its mask is described.
    QTest::newRow("empty phone") << "KEditTelefon"
                                 << ""
                                 << ""
                                 << ""
                                 << "maska 999 999 999";
}

void TestAccessibility::galleryValues()
{
    QFETCH(QString, control);
    QFETCH(QString, unfocused);
    QFETCH(QString, focused);
    QFETCH(QString, left);
    QFETCH(QString, description);

    // Fixed clock so the date filled in on entering matches the data rows.
    testsupport::initCzechCase(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
    m_gallery = std::make_unique<TFormUkazka>();
    // Focus is moved by Tab below, which needs the window shown and active.
    QVERIFY(testsupport::showActive(m_gallery.get()));
    auto *edit = galleryPart<TKEdit>(control.toLatin1().constData());
    QVERIFY(edit);
    // A second field to move focus to: KEditJmeno, or KEditKod when KEditJmeno is the field under
    // test.
    auto *other =
        galleryPart<TKEdit>(control == QLatin1String("KEditJmeno") ? "KEditKod" : "KEditJmeno");
    // Focus starts elsewhere so the first reads give the value from before the field is ever
    // entered.
    QVERIFY(testsupport::focusByTab(other));

    QAccessibleInterface *accessible = iface(edit);
    QAccessibleTextInterface *text = accessible->textInterface();
    QVERIFY(text);
    QCOMPARE(accessible->text(QAccessible::Value), unfocused);
    // The text interface's whole text must match the Value text; a screen reader may read either.
    QCOMPARE(text->text(0, text->characterCount()), unfocused);
    QCOMPARE(accessible->text(QAccessible::Description), description);

    QVERIFY(testsupport::focusByTab(edit));
    QCOMPARE(accessible->text(QAccessible::Value), focused);
    QCOMPARE(text->text(0, text->characterCount()), focused);
    QVERIFY(accessible->state().focused);
    // With an empty value there is no caret to compare; otherwise the accessible caret must follow
    // the widget's.
    if (!focused.isEmpty())
        QCOMPARE(text->cursorPosition(), edit->cursorPosition());

    // Leaving without typing: left is what the field turns its text into on exit, such as a zero
    // or a completed time.
    QVERIFY(testsupport::focusByTab(other));
    QCOMPARE(accessible->text(QAccessible::Value), left);
}

void TestAccessibility::sideButtonsAndDropDownList()
{
    m_gallery = std::make_unique<TFormUkazka>();
    QVERIFY(testsupport::showActive(m_gallery.get()));
    auto *choice = galleryPart<TKEdit>("KEditPobocka");
    auto *note = galleryPart<TKEdit>("KEditPoznamka");
    // Both fields must have a side button before its name and role are read.
    QVERIFY(choice->sideButton() && note->sideButton());
    // Names are compared with the constants TKEdit exposes, so the test follows whatever text they
    // hold.
    QCOMPARE(iface(choice->sideButton())->text(QAccessible::Name), TKEdit::OpenListButtonName);
    QCOMPARE(iface(choice->sideButton())->role(), QAccessible::Button);
    QCOMPARE(iface(note->sideButton())->text(QAccessible::Name), TKEdit::ChooseButtonName);
    // The button is a child of its field in the tree.
    QAccessibleInterface *field = iface(note);
    // Any child position is accepted; only the presence of the button's object among the field's
    // accessible children counts.
    bool found = false;
    for (int i = 0; i < field->childCount(); ++i)
        found = found || field->child(i)->object() == note->sideButton();
    QVERIFY(found);

    // The drop-down list and its window are named after their field.
    QString windowName, listName, firstRow;
    // Filled in by the timer below while the list is shown; they stay empty or NoRole if it never
    // ran.
    QAccessible::Role listRole = QAccessible::NoRole;
    // ButtonClick returns only after the list closes, so the reads run from a zero timer that
    // fires once the list is up, and the lambda then rejects the list window so the click returns.
    QTimer::singleShot(0, this, [&] {
        // QVERIFY here returns only from the lambda; a failure leaves the strings empty and the
        // comparisons after the click fail.
        QVERIFY(K_Edit::shownComboForm() && K_Edit::shownComboList());
        windowName = iface(K_Edit::shownComboForm())->text(QAccessible::Name);
        listName = iface(K_Edit::shownComboList())->text(QAccessible::Name);
        listRole = iface(K_Edit::shownComboList())->role();
        // child(0) is null for an empty list, and firstRow then stays empty.
        if (QAccessibleInterface *row = iface(K_Edit::shownComboList())->child(0))
            firstRow = row->text(QAccessible::Name);
        K_Edit::shownComboForm()->reject();
    });
    choice->ButtonClick();
    // Both the window and the list carry the field's label caption as their name.
    QCOMPARE(windowName, QStringLiteral("Pobočka:"));
    QCOMPARE(listName, QStringLiteral("Pobočka:"));
    QCOMPARE(listRole, QAccessible::List);
    // The row name holds code and text without the separator character found between them in the
    // combo's stored items.
    QCOMPARE(firstRow, QStringLiteral("01 Praha"));
}

// --- how a label is found ---------------------------------------------------------------

void TestAccessibility::labelsByPlace_data()
{
    QTest::addColumn<QString>("extra"); // properties of the window's objects, "object: line"
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("label");

    // Rows with an empty extra use OneLabelForm unchanged.
    QTest::newRow("on the left, accelerator taken out") << ""
                                                        << "Edit1"
                                                        << "Kód:"
                                                        << "Kód:";
    QTest::newRow("right above") << ""
                                 << "Edit2"
                                 << "Poznámka"
                                 << "Poznámka";
    QTest::newRow("on the left, next to it") << ""
                                             << "Edit3"
                                             << "Daleko:"
                                             << "Daleko:";
    // Edit4 shares LabelFar's row, but Edit3 lies between them, so the expected name and label are
    // empty.
    QTest::newRow("another field between: none") << ""
                                                 << "Edit4"
                                                 << ""
                                                 << "";
    // FocusControl points LabelFar at Edit4, which then gets it although Edit3 is nearer.
    QTest::newRow("named by the form") << "LabelFar: FocusControl = Edit4"
                                       << "Edit4"
                                       << "Daleko:"
                                       << "Daleko:";
    // Once LabelFar is given to Edit4, Edit3 beside it expects no label at all.
    QTest::newRow("a label the form gives away") << "LabelFar: FocusControl = Edit4"
                                                 << "Edit3"
                                                 << ""
                                                 << "";
}

void TestAccessibility::labelsByPlace()
{
    QFETCH(QString, extra);
    QFETCH(QString, control);
    QFETCH(QString, name);
    QFETCH(QString, label);

    testsupport::FormText text(OneLabelForm);
    // extra is split at ': ' into the object and its property line, here LabelFar and FocusControl
    // = Edit4.
    if (!extra.isEmpty())
        text.add(extra.section(QLatin1String(": "), 0, 0), extra.section(QLatin1String(": "), 1));
    toolkit::Form form;
    text.readInto(&form);
    auto *widget = form.findChild<QWidget *>(control);
    QVERIFY(widget);
    QCOMPARE(iface(widget)->text(QAccessible::Name), name);
    QCOMPARE(labelledBy(widget), label);
    // Independent of the row: '&&' becomes one '&' and a single '&' is dropped, so 'A && B &C'
    // gives 'A & B C'.
    QCOMPARE(toolkit::formreading::labelTextAsName(QStringLiteral("A && B &C")),
             QStringLiteral("A & B C"));
}

void TestAccessibility::aNameOfItsOwnWins()
{
    // A bare root with a label left of a line edit on nearly its row (label top 4, edit top 0).
    QWidget root;
    auto *label = new QLabel(QStringLiteral("Cena:"), &root);
    label->setGeometry(0, 4, 40, 13);
    auto *edit = new QLineEdit(&root);
    edit->setGeometry(50, 0, 80, 21);
    // The edit already has a name of its own before labels are matched.
    edit->setAccessibleName(QStringLiteral("Cena bez DPH"));
    toolkit::formreading::nameControlsByLabels(&root, {&root, label, edit});
    // The name set beforehand is kept, while the label relation is still made, so labelledBy still
    // gives the label's caption.
    QCOMPARE(iface(edit)->text(QAccessible::Name), QStringLiteral("Cena bez DPH"));
    QCOMPARE(labelledBy(edit), QStringLiteral("Cena:"));
}

// --- text changes -----------------------------------------------------------------------

void TestAccessibility::enteringAndLeavingSendNoTextChange_data()
{
    QTest::addColumn<QString>("control");
    QTest::newRow("currency") << "KEditCena";
    QTest::newRow("float") << "KEditKurz";
    QTest::newRow("empty mask") << "KEditTelefon";
    QTest::newRow("string") << "KEditKod";
}

void TestAccessibility::enteringAndLeavingSendNoTextChange()
{
    QFETCH(QString, control);
    // The controls send their events only while an assistive technology is active: on the
    // X server with the AT-SPI bus (the display tier's run of this suite), not offscreen.
    if (!QAccessible::isActive())
        QSKIP("no assistive technology active");
    m_gallery = std::make_unique<TFormUkazka>();
    QVERIFY(testsupport::showActive(m_gallery.get()));
    // Each row names a field whose text must survive being entered and left.
    auto *edit = galleryPart<TKEdit>(control.toLatin1().constData());
    auto *other = galleryPart<TKEdit>("KEditJmeno");
    // KEditJmeno, a required field, is given text before focus moves through it.
    other->setText(QStringLiteral("Novák"));
    QVERIFY(testsupport::focusByTab(other));
    // Taken once focus has settled on the other field, so the baseline is the tested field's
    // unfocused text.
    const QString before = edit->text();
    // Events from showing the window and the first focus move are dropped; only the round trips
    // below count.
    recorded().clear();

    // Two full enter-and-leave round trips: the text must end where it began and none of them may
    // send a text event for the field.
    QVERIFY(testsupport::focusByTab(edit));
    QVERIFY(testsupport::focusByTab(other));
    QVERIFY(testsupport::focusByTab(edit));
    QVERIFY(testsupport::focusByTab(other));
    QCOMPARE(edit->text(), before);
    QCOMPARE(textEventsOf(edit), 0);
}

void TestAccessibility::aRealChangeSendsOne()
{
    m_gallery = std::make_unique<TFormUkazka>();
    QVERIFY(testsupport::showActive(m_gallery.get()));
    auto *edit = galleryPart<TKEdit>("KEditPoznamka");
    // Clearing after focus arrives leaves only the typed key's events to count.
    QVERIFY(testsupport::focusByTab(edit));
    recorded().clear();
    if (QAccessible::isActive()) {
        QTest::keyClick(edit, Qt::Key_A);
        QCOMPARE(edit->text(), QStringLiteral("a"));
        // One typed character must send exactly one text event for the field.
        QCOMPARE(textEventsOf(edit), 1);
        recorded().clear();
    }
    // The filter passes on what changes text, and drops only what changes nothing.
    QAccessibleTextUpdateEvent same(edit, 0, QStringLiteral("x"), QStringLiteral("x"));
    QAccessibleTextUpdateEvent changed(edit, 0, QStringLiteral("x"), QStringLiteral("y"));
    // isEmptyTextChange is called directly, so this part runs with or without an active bridge.
    QVERIFY(toolkit::isEmptyTextChange(&same));
    QVERIFY(!toolkit::isEmptyTextChange(&changed));
    // The live path below is only checked when updates are delivered at all.
    if (!QAccessible::isActive())
        return; // nothing is sent at all
    // Sent through QAccessible to the installed handlers: 'same' must not reach record, 'changed'
    // must reach it once.
    QAccessible::updateAccessibility(&same);
    QCOMPARE(textEventsOf(edit), 0);
    QAccessible::updateAccessibility(&changed);
    QCOMPARE(textEventsOf(edit), 1);
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
