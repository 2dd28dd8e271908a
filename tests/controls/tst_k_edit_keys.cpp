// The edit field at the keyboard, with real key events on a window read from a form: what
// each edit type does with typed characters and with the keys of the key-down step, moving
// the focus, the owner's key handlers before or after the field's own steps, the side
// button's shortcut, the editing keys of a line edit, where the caret goes on entering, and
// a date typed and left.

#include "controls/k_edit.h"
#include "fieldstack.h"
#include "kedit_test_access.h"
#include "suitesetup.h"
#include "toolkit/core/locale.h"
#include "toolkit/widgets/form.h"
#include "toolkit/widgets/messageboxes.h"

#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QTest>

using namespace K_Edit;

namespace {

// Inherits every constructor of the toolkit form and adds only its own meta-object; KeyWindow
// reads the form text built for "FormKeys" into one of these.
class TFormKeys : public toolkit::Form {
    Q_OBJECT
public:
    using toolkit::Form::Form;
};

// An OK button in the stored-form syntax, appended whole by addObject when a KeyWindow is made
// with `withOk`; Default = True is what lets Enter in a field press it in
// enterPressesTheDefaultButton.
const char *const OkButton = R"(  object Ok: TButton
    Left = 200
    Top = 10
    Width = 75
    Height = 25
    Caption = 'OK'
    Default = True
    TabOrder = 4
  end
)";

// A window of four fields in this tab order: Prev, Edit1 (with the given stored
// properties), Next and Other (with its own), and with `withOk` an OK button that is the
// window's default button. Edit1's handlers write what they see into `log`: "down <key>",
// "press <character code>", "enter", "button"; OnKeyDown consumes `consumeKey` and
// OnKeyPress refuses `refuseChar`.
struct KeyWindow {
    // The window the form text is read into; it owns the four fields and the optional button.
    TFormKeys form;
    // Edit1 once the form text has been read; every test works on this field.
    TKEdit *edit = nullptr;
    // Stays null without `withOk`, because findChild then finds no "Ok" object and the clicked
    // connection is skipped.
    QPushButton *ok = nullptr;
    // What Edit1's handlers and the OK button saw, in the order they saw it; tests compare it
    // whole, so an extra or missing entry fails.
    QStringList log;
    // Key-down code that OnKeyDown sets to 0; -1 never matches, since a quint16 key promoted to
    // int runs only from 0 to 65535.
    int consumeKey = -1;
    // Character code that OnKeyPress replaces with QChar(0); -1 never matches a QChar's unicode().
    int refuseChar = -1;

    // The handlers are set after the form text has been read, so they sit on the Edit1 that the
    // reading created.
    explicit KeyWindow(const QString &properties, const QString &otherProperties = {},
                       bool withOk = false)
    {
        // Builds the form text for the four fields in tab order, on a 400 × 250 form with
        // 150-pixel-wide fields.
        testsupport::FormText text = testsupport::FieldStack({"Prev", "Edit1", "Next", "Other"})
                                         .form("FormKeys")
                                         .size({400, 250})
                                         .width(150)
                                         .text();
        // Stored properties for Edit1 and Other go in before reading, so the fields come up with
        // them already set.
        text.add("Edit1", properties).add("Other", otherProperties);
        if (withOk)
            text.addObject(OkButton);
        text.readInto(&form);
        // Null here would make every later step fail, so "Edit1" must stay the name used in the
        // field stack above.
        edit = field("Edit1");
        // findChild searches the form's children recursively and returns null when no "Ok" button
        // was added.
        ok = form.findChild<QPushButton *>(QStringLiteral("Ok"));
        if (ok)
            QObject::connect(ok, &QPushButton::clicked, &form, [this] { log << "ok"; });
        // The key arrives by reference: setting it to 0 consumes it, so the field's own steps see
        // nothing. With consumeKey 65 ('A'), Ctrl+A selects nothing.
        edit->OnKeyDown = toolkit::KeyEvent([this](QObject *, quint16 &key, toolkit::ShiftState) {
            log << QStringLiteral("down %1").arg(key);
            if (key == consumeKey)
                key = 0;
        });
        // Logs the code as received, so "press 65" for a typed "a" means the field upper-cased it
        // first, and "press 0" means an earlier step took it.
        edit->OnKeyPress = toolkit::KeyPressEvent([this](QObject *, QChar &key) {
            log << QStringLiteral("press %1").arg(key.unicode());
            if (key.unicode() == refuseChar)
                key = QChar(0);
        });
        edit->OnEnter = toolkit::NotifyEvent([this](QObject *) { log << "enter"; });
        // Lets shortCut see where the side button's click falls relative to the key-down entries.
        edit->setOnClickButton(toolkit::NotifyEvent([this](QObject *) { log << "button"; }));
    }

    // Finds a field by its object name; null when no such field exists.
    TKEdit *field(const char *name) { return form.findChild<TKEdit *>(QLatin1String(name)); }

    // Shows the window and enters Edit1 by keyboard from Prev; the log starts empty.
    bool enter()
    {
        // Prev gets the focus first, so Edit1 is then entered by Tab, the keyboard way that its
        // caret placement and colour on entering depend on.
        if (!testsupport::showActive(&form) || !testsupport::focusByTab(field("Prev")))
            return false;
        // Cleared between the two steps so the log holds only what entering Edit1 itself caused;
        // caretOnEntering expects exactly {"enter"}.
        log.clear();
        return testsupport::focusByTab(edit);
    }

    // Enters Edit1, then gives it the text with the caret at `caret` (-1: the whole text
    // selected) and forgets what the entering logged.
    bool enterWith(const QString &text, int caret)
    {
        if (!enter())
            return false;
        // The text is set after entering, so the caret placement on entering cannot move the caret
        // the row asks for.
        edit->setText(text);
        // With -1 the whole text is selected, the case the esRight rows use to show that a
        // selection keeps the focus in the field.
        if (caret < 0)
            edit->selectAll();
        else
            edit->setSelStart(caret);
        // Drops the "enter" entry, so the log holds only what the keys under test cause.
        log.clear();
        return true;
    }

    QString focused() const
    {
        // Empty when the application has no focus widget, which then fails any focus comparison.
        const QWidget *w = QApplication::focusWidget();
        return w ? w->objectName() : QString();
    }
};

// Typing a text, each character with the key a keyboard gives it (Qt's own typing of a
// text takes only ASCII).
class TypedText : public QTestEvent {
public:
    explicit TypedText(const QString &text) : m_text(text) {}
    // For each character, the key code is that of its upper-case form when that fits in 0..0xFF,
    // else 0, and the text is the character as given. "a" thus sends key 65 with text "a", which
    // is why OnKeyDown logs "down 65"; "á" sends 0xC1 with text "á".
    void simulate(QWidget *w) override
    {
        for (const QChar c : m_text) {
            const QChar upper = c.toUpper();
            const int code = upper.unicode() <= 0xFF ? upper.unicode() : 0;
            // A Click sends the press and the release together, as a keyboard would for one
            // character.
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key(code), QString(c), Qt::NoModifier);
        }
    }
    // QTestEventList copies and the operator+ below need each event to produce its own copy; only
    // the text is copied.
    QTestEvent *clone() const override { return new TypedText(*this); }

private:
    QString m_text;
};

// The whole text is one event in the list, played character by character when simulated.
QTestEventList typed(const QString &text)
{
    QTestEventList events;
    events.append(new TypedText(text));
    return events;
}

// One press and release of the key with the given modifiers, e.g. key(Qt::Key_V, ctrl) for Ctrl+V.
QTestEventList key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTestEventList events;
    events.addKeyClick(k, modifiers);
    return events;
}

// The list owns its events: the second list's are copied.
QTestEventList operator+(QTestEventList a, const QTestEventList &b)
{
    // `a` comes by value, so the caller's left list is left as it was; the clones keep the order,
    // so typed("x") + key(Qt::Key_Z, ctrl) types x and then presses Ctrl+Z.
    for (const QTestEvent *event : b)
        a.append(event->clone());
    return a;
}

// Stored-property snippets for the rows; the masked ones are joined to further properties with
// "\n".
const QString Integer = QStringLiteral("EditType = teInteger");
const QString Float = QStringLiteral("EditType = teFloat");
const QString Currency = QStringLiteral("EditType = teCurrency");
// The rows call this an overwrite mask: a digit replaces the blank under the caret and the caret
// steps over the dots.
const QString Date = QStringLiteral("EditType = teMask\nMaskEdit.Mask = '!99.99.9999'");
// The rows call this an insert mask: a typed digit pushes the digits after it one place on and the
// last one drops off.
const QString Phone = QStringLiteral("EditType = teMask\nMaskEdit.Mask = '999 999 999'");
// Each entry is "value‡ shown text", so the field's text becomes the value, e.g. "02" for the row
// "02 Brno".
const QString Branch = QStringLiteral(
    "EditType = teComboBox\nComboBox.Items = '01\u2021 Praha|02\u2021 Brno|03\u2021 Plzeň'");

} // namespace

class TestKEditKeys : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { testsupport::initControlsSuite(); }
    void init()
    {
        // A fixed "now" of 14.12.2026 09:05:33, so moSystem fills in "14.12.2026" and
        // dateTypedAndLeft completes a missing year with 2026.
        testsupport::initCzechCase(QDateTime(QDate(2026, 12, 14), QTime(9, 5, 33)));
        // Set before every row, so Shift+Insert always pastes "34", whatever an earlier row left
        // on the clipboard.
        QApplication::clipboard()->setText(QStringLiteral("34"));
    }
    void cleanup() { testsupport::cleanupCzechCase(); }

    void typing_data();
    void typing();
    void editingKeys_data();
    void editingKeys();
    void moving_data();
    void moving();
    void enterPressesTheDefaultButton();
    void ownerSeesTheKey_data();
    void ownerSeesTheKey();
    void shortCut_data();
    void shortCut();
    void caretOnEntering_data();
    void caretOnEntering();
    void enteringSetsColourAndDropsItems();
    void readOnlyStaysOnAFarEastSystem();
    void dateTypedAndLeft_data();
    void dateTypedAndLeft();
};

void TestKEditKeys::typing_data()
{
    QTest::addColumn<QString>("properties");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QTestEventList>("keys");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("caretAfter"); // -1: not looked at

    // Modifiers for the Ctrl+V and Shift+Insert rows below.
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier;

    // Numbers (the clipboard holds "34").
    QTest::newRow("integer refuses separators")
        << Integer << "" << 0 << typed("12,5.3") << "1253" << 4;
    // With no decimals, the currency field refuses ',' just as an integer field does.
    QTest::newRow("no decimals refuse separators")
        << Currency + "\nNumber.Decimal = 0\nNumber.DecimalShow = 0"
        << "" << 0 << typed("1,5") << "15" << 2;
    // The Czech decimal separator is ',', so a typed '.' is stored as ','.
    QTest::newRow("'.' types the separator ','") << Float << "" << 0 << typed("1.5") << "1,5" << 3;
    // Traced: '1' and ',' are taken, '2' follows, '.' would be a second separator and is refused,
    // '3' is taken, and the last ',' is refused, leaving "1,23" with the caret at 4.
    QTest::newRow("a second separator is refused")
        << Float << "" << 0 << typed("1,2.3,") << "1,23" << 4;
    // With the caret at 0, ahead of the '-', neither separator key is taken and the caret stays at
    // 0.
    QTest::newRow("no separator in front of '-'") << Float << "-5" << 0 << typed(",.") << "-5" << 0;
    QTest::newRow("a separator behind '-'") << Float << "-5" << 1 << typed(".") << "-,5" << 2;
    QTest::newRow("'-' at the start") << Float << "5" << 0 << typed("-") << "-5" << 1;
    // With the caret at 1, behind the '5', '-' is refused.
    QTest::newRow("'-' only at the start") << Float << "5" << 1 << typed("-") << "5" << 1;
    QTest::newRow("'-' only once") << Float << "-5" << 0 << typed("-") << "-5" << 0;
    // Only ValueMax is set here, and the row expects the '-' refused while the '5' is taken,
    // leaving the caret at 1.
    QTest::newRow("no '-' where the range has no negatives") << Currency + "\nNumber.ValueMax = 100"
                                                             << "" << 0 << typed("-5") << "5" << 1;
    QTest::newRow("letters and spaces refused") << Currency << "" << 0 << typed("a1 b") << "1" << 1;
    // Backspace passes in every numeric field that is not read-only, even though typed letters are
    // refused.
    QTest::newRow("Backspace always passes")
        << Integer << "12" << 2 << key(Qt::Key_Backspace) << "1" << 1;
    // Pasting with Ctrl+V is refused in a number, while Shift+Insert in the next row pastes "34"
    // after "12", leaving the caret at 4.
    QTest::newRow("Ctrl+V refused") << Integer << "12" << 2 << key(Qt::Key_V, ctrl) << "12" << 2;
    QTest::newRow("Shift+Insert pastes")
        << Integer << "12" << 2 << key(Qt::Key_Insert, shift) << "1234" << 4;
    // Neither the typed '7' nor Backspace changes "5" or moves the caret from 1.
    QTest::newRow("read-only number takes nothing")
        << Integer + "\nReadOnly = True"
        << "5" << 1 << typed("7") + key(Qt::Key_Backspace) << "5" << 1;

    // Strings.
    QTest::newRow("proper case") << "CaseMode = cmProperCase"
                                 << "" << 0 << typed("jan novák") << "Jan Novák" << 9;
    // Proper case only raises a letter at the start of a word; capitals typed stay capitals.
    QTest::newRow("proper case keeps capitals") << "CaseMode = cmProperCase"
                                                << "" << 0 << typed("JAN") << "JAN" << 3;
    // Only the typed letters are cased: "jan " inserted at 2 becomes "Jan ", while the "novák"
    // already there stays lower case, leaving the caret at 6.
    QTest::newRow("proper case in front of a word")
        << "CaseMode = cmProperCase"
        << "x novák" << 2 << typed("jan ") << "x Jan novák" << 6;
    // Upper-casing covers letters beyond ASCII: "á" becomes "Á".
    QTest::newRow("upper case") << "CaseMode = cmUpperCase"
                                << "" << 0 << typed("ábc") << "ÁBC" << 3;
    QTest::newRow("lower case") << "CaseMode = cmLowerCase"
                                << "" << 0 << typed("ABC") << "abc" << 3;
    // The filter looks at the character as typed, before its case is changed.
    QTest::newRow("filter") << "CaseMode = cmUpperCase\nStringEdit.Filtr = "
                               "'0123456789ABCDEF'\nStringEdit.FiltrUse = True"
                            << "" << 0 << typed("1aG2B") << "12B" << 3;
    // With a filter on, Backspace is still taken and deletes the 'B'.
    QTest::newRow("filter lets Backspace through")
        << "StringEdit.Filtr = 'AB'\nStringEdit.FiltrUse = True"
        << "AB" << 2 << key(Qt::Key_Backspace) << "A" << 1;
    // FiltrUse without a filter text does not refuse anything.
    QTest::newRow("an empty filter is switched off") << "StringEdit.FiltrUse = True"
                                                     << "" << 0 << typed("xy") << "xy" << 2;
    // A read-only string field takes neither the typed 'c' nor Backspace.
    QTest::newRow("read-only string takes nothing")
        << "ReadOnly = True"
        << "ab" << 2 << typed("c") + key(Qt::Key_Backspace) << "ab" << 2;

    // Masks.
    QTest::newRow("date typed into the overwrite mask")
        << Date << "" << 0 << typed("12052024") << "12.05.2024" << 10;
    // Traced: "1" and "2" fill the day, the caret steps over the dot to 3, the typed '.' is
    // dropped, "0" and "5" fill the month, and the caret steps over the next dot to 6.
    QTest::newRow("'.' is dropped in a mask")
        << Date << "" << 0 << typed("12.05") << "12.05.____" << 6;
    // 'a' is refused, so '1' fills the first place and the caret stops at 1.
    QTest::newRow("letters refused in a mask")
        << Date << "" << 0 << typed("a1") << "1_.__.____" << 1;
    // Backspace blanks the digit before the caret instead of closing the gap.
    QTest::newRow("overwrite mask Backspace")
        << Date << "12.05.2024" << 2 << key(Qt::Key_Backspace) << "1_.05.2024" << 1;
    // From 3, just after the dot, Backspace only moves the caret back over the literal.
    QTest::newRow("overwrite mask Backspace keeps the literal")
        << Date << "12.05.2024" << 3 << key(Qt::Key_Backspace) << "12.05.2024" << 2;
    // Delete at the year's start pulls the year's remaining digits left and leaves a blank at the
    // end: "2024" becomes "024_".
    QTest::newRow("overwrite mask Delete")
        << Date << "12.05.2024" << 6 << key(Qt::Key_Delete) << "12.05.024_" << 6;
    // Shift+Insert and Ctrl+V paste nothing into a mask, and the caret stays at 3.
    QTest::newRow("Shift+Insert dropped in a mask")
        << Date << "12.__.____" << 3 << key(Qt::Key_Insert, shift) << "12.__.____" << 3;
    QTest::newRow("Ctrl+V refused in a mask")
        << Date << "12.__.____" << 3 << key(Qt::Key_V, ctrl) << "12.__.____" << 3;
    // Traced: "1234" fills "12.34" and leaves the caret past the second dot, as in the '.' row
    // above; Backspace only steps back over that dot; Home and Delete then pull the '2' into the
    // first place, giving "2_.34.____" with the caret at 0.
    QTest::newRow("read-only mask takes digits, Backspace and Delete")
        << Date + "\nReadOnly = True"
        << "" << 0
        << typed("1234") + key(Qt::Key_Backspace) + key(Qt::Key_Home) + key(Qt::Key_Delete)
        << "2_.34.____" << 0;
    // Nine digits fill the mask and the caret ends past the last one, at 11.
    QTest::newRow("digits typed into the insert mask")
        << Phone << "" << 0 << typed("123456789") << "123 456 789" << 11;
    // The '5' goes in at 0, every digit moves one place on across the spaces, and the '9' falls
    // off the end.
    QTest::newRow("a digit inserted in front moves the others")
        << Phone << "123 456 789" << 0 << typed("5") << "512 345 678" << 1;
    // The '0' goes in at 2, the '3' moves past the space, and the caret steps over the space to 4.
    QTest::newRow("a digit inserted before a literal")
        << Phone << "123 456 789" << 2 << typed("0") << "120 345 678" << 4;
    // Backspace at 5 removes the '4'; the later digits close up across the space and a blank fills
    // the end.
    QTest::newRow("insert mask Backspace closes up")
        << Phone << "123 456 789" << 5 << key(Qt::Key_Backspace) << "123 567 89_" << 4;
    // Delete at 2 removes the '3', and the rest close up across both spaces.
    QTest::newRow("insert mask Delete closes up across literals")
        << Phone << "123 456 789" << 2 << key(Qt::Key_Delete) << "124 567 89_" << 2;

    // Choice fields.
    QTest::newRow("a letter picks the last value, again the first")
        << Branch << "" << 0 << typed("0") << "03" << -1;
    // From an empty field, one '0' gives "03" and a second one "01".
    QTest::newRow("pressed again, the first") << Branch << "" << 0 << typed("00") << "01" << -1;
    QTest::newRow("a key without a value keeps the text")
        << Branch << "02" << 0 << typed("x") << "02" << -1;
    // With no entries the field is emptied by any key, not only by a key matching a value.
    QTest::newRow("without Items a key empties the field")
        << QStringLiteral("EditType = teComboBox") << "02" << 0 << typed("x") << "" << -1;
    QTest::newRow("no search without ItemActionKey") << Branch + "\nComboBox.ItemActionKey = False"
                                                     << "02" << 0 << typed("0") << "02" << -1;
    // Backspace and Delete empty a choice field whole, setting the caret to 0.
    QTest::newRow("Backspace empties") << Branch << "02" << 2 << key(Qt::Key_Backspace) << "" << 0;
    QTest::newRow("Delete empties") << Branch << "02" << 0 << key(Qt::Key_Delete) << "" << 0;
    // With OffDelKey neither Delete nor Backspace empties the field.
    QTest::newRow("not with OffDelKey")
        << Branch + "\nComboBox.OffDelKey = True"
        << "02" << 0 << key(Qt::Key_Delete) + key(Qt::Key_Backspace) << "02" << 0;
}

// Each row runs on a fresh window, so nothing one row types carries over to the next.
void TestKEditKeys::typing()
{
    QFETCH(QString, properties);
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(QTestEventList, keys);
    QFETCH(QString, expected);
    QFETCH(int, caretAfter);

    KeyWindow w(properties);
    QVERIFY(w.enterWith(text, caret));
    keys.simulate(w.edit);
    QCOMPARE(w.edit->text(), expected);
    if (caretAfter >= 0)
        QCOMPARE(w.edit->SelStart(), caretAfter);
    // None of these keys may move the focus out of Edit1.
    QCOMPARE(w.focused(), QStringLiteral("Edit1"));
}

void TestKEditKeys::editingKeys_data()
{
    QTest::addColumn<QString>("properties");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QTestEventList>("keys");
    QTest::addColumn<int>("consumeKey"); // by the owner's OnKeyDown
    QTest::addColumn<int>("refuseChar"); // by the owner's OnKeyPress
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("selected");

    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    // Built once here and handed to several rows as copies.
    const auto ctrlA = key(Qt::Key_A, ctrl);
    const auto ctrlBackspace = key(Qt::Key_Backspace, ctrl);
    const auto ctrlDelete = key(Qt::Key_Delete, ctrl);
    // Passed as consumeKey or refuseChar when the row's handlers leave every key alone.
    const int none = -1;

    QTest::newRow("string: Ctrl+A selects all")
        << ""
        << "jan novák" << 2 << ctrlA << none << none << "jan novák"
        << "jan novák";
    // OnKeyDown zeroes key 65, the code Ctrl+A's key-down carries, so the field never selects and
    // SelText stays empty.
    QTest::newRow("string: Ctrl+A consumed by OnKeyDown")
        << ""
        << "jan novák" << 2 << ctrlA << int('A') << none << "jan novák"
        << "";
    QTest::newRow("string: Ctrl+Backspace deletes the word")
        << ""
        << "jan novák" << 9 << ctrlBackspace << none << none << "jan "
        << "";
    // 8 is the code Backspace reaches OnKeyPress with (see the "press 8" rows below), so refusing
    // it stops the word deletion.
    QTest::newRow("string: Ctrl+Backspace refused by OnKeyPress")
        << ""
        << "jan novák" << 9 << ctrlBackspace << none << 8 << "jan novák"
        << "";
    QTest::newRow("string: Ctrl+Delete deletes the word")
        << ""
        << "jan novák" << 0 << ctrlDelete << none << none << "novák"
        << "";
    // 46 is the key-down code this row expects Ctrl+Delete to carry; zeroing it leaves the text
    // whole.
    QTest::newRow("string: Ctrl+Delete consumed by OnKeyDown")
        << ""
        << "jan novák" << 0 << ctrlDelete << 46 << none << "jan novák"
        << "";
    // Traced: "x" gives "janx", Ctrl+Z takes it back to "jan", and Ctrl+Shift+Z brings back
    // "janx".
    QTest::newRow("string: Ctrl+Shift+Z redoes")
        << ""
        << "jan" << 3
        << typed("x") + key(Qt::Key_Z, ctrl) + key(Qt::Key_Z, ctrl | Qt::ShiftModifier) << none
        << none << "janx"
        << "";
    QTest::newRow("mask: Ctrl+A selects all")
        << Date << "12.05.2024" << 2 << ctrlA << none << none << "12.05.2024"
        << "12.05.2024";
    // In a mask, Ctrl+Backspace acts as a plain Backspace: at 5 it blanks the '5'.
    QTest::newRow("mask: Ctrl+Backspace as Backspace")
        << Date << "12.05.2024" << 5 << ctrlBackspace << none << none << "12.0_.2024"
        << "";
    // At 3, just after the dot, it only steps back over the literal, as Backspace does.
    QTest::newRow("mask: Ctrl+Backspace keeps the literal")
        << Date << "12.05.2024" << 3 << ctrlBackspace << none << none << "12.05.2024"
        << "";
    QTest::newRow("mask: Ctrl+Delete as Delete")
        << Date << "12.05.2024" << 6 << ctrlDelete << none << none << "12.05.024_"
        << "";
    // At the end, 11, it removes the '9' and leaves a blank in its place at the end.
    QTest::newRow("insert mask: Ctrl+Backspace as Backspace")
        << Phone << "123 456 789" << 11 << ctrlBackspace << none << none << "123 456 78_"
        << "";
    QTest::newRow("number: Ctrl+A selects all")
        << Currency << "1234,5" << 0 << ctrlA << none << none << "1234,5"
        << "1234,5";
    // In a number, Ctrl+Backspace removes one character, not a word: at 4 it removes the '4'.
    QTest::newRow("number: Ctrl+Backspace deletes one character")
        << Currency << "1234,5" << 4 << ctrlBackspace << none << none << "123,5"
        << "";
    // At 1, just after the '-', Ctrl+Delete removes the '1'.
    QTest::newRow("number: Ctrl+Delete deletes one character")
        << Currency << "-12,5" << 1 << ctrlDelete << none << none << "-2,5"
        << "";
    // In a choice field, Ctrl+Backspace empties it as Backspace does, and Ctrl+Delete with
    // OffDelKey keeps it as Delete does.
    QTest::newRow("choice: Ctrl+Backspace empties")
        << Branch << "02" << 0 << ctrlBackspace << none << none << ""
        << "";
    QTest::newRow("choice: Ctrl+Delete with OffDelKey keeps")
        << Branch + "\nComboBox.OffDelKey = True"
        << "02" << 0 << ctrlDelete << none << none << "02"
        << "";
}

// consumeKey and refuseChar are set after entering, so they touch only the keys under test; the
// handlers read them when each key comes.
void TestKEditKeys::editingKeys()
{
    QFETCH(QString, properties);
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(QTestEventList, keys);
    QFETCH(int, consumeKey);
    QFETCH(int, refuseChar);
    QFETCH(QString, expected);
    QFETCH(QString, selected);

    KeyWindow w(properties);
    QVERIFY(w.enterWith(text, caret));
    w.consumeKey = consumeKey;
    w.refuseChar = refuseChar;
    keys.simulate(w.edit);
    QCOMPARE(w.edit->text(), expected);
    // SelText tells whether Ctrl+A selected the text; in every other row nothing may be left
    // selected.
    QCOMPARE(w.edit->SelText(), selected);
}

void TestKEditKeys::moving_data()
{
    QTest::addColumn<QString>("properties");
    QTest::addColumn<QString>("other");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret"); // -1: the whole text selected
    QTest::addColumn<QTestEventList>("keys");
    QTest::addColumn<QString>("focused");

    // Snippets for the rows; `down` sends Down from Edit1 to Other, unless Other cannot take the
    // focus.
    const QString esRight = QStringLiteral("StringEdit.ExitString = esRight");
    const QString esLeft = QStringLiteral("StringEdit.ExitString = esLeft");
    const QString down = QStringLiteral("FocusControl.Down = Other");

    // With the default KeyLikeTab, Down and Up move through the tab order, with or without Shift.
    QTest::newRow("Down moves on") << ""
                                   << ""
                                   << "abc" << 1 << key(Qt::Key_Down) << "Next";
    QTest::newRow("Shift+Down moves on")
        << ""
        << ""
        << "abc" << 1 << key(Qt::Key_Down, Qt::ShiftModifier) << "Next";
    QTest::newRow("Up moves back") << ""
                                   << ""
                                   << "abc" << 1 << key(Qt::Key_Up) << "Prev";
    // KeyLikeTab without keyDownUp keeps Down in the field; the next rows show the same for Enter
    // without keyEnter.
    QTest::newRow("not without keyDownUp") << "KeyLikeTab = [keyEnter]"
                                           << ""
                                           << "abc" << 1 << key(Qt::Key_Down) << "Edit1";
    QTest::newRow("Enter moves on") << ""
                                    << ""
                                    << "abc" << 1 << key(Qt::Key_Return) << "Next";
    QTest::newRow("Enter moves on from a number") << Currency << ""
                                                  << "12" << 1 << key(Qt::Key_Enter) << "Next";
    QTest::newRow("not without keyEnter") << "KeyLikeTab = [keyDownUp]"
                                          << ""
                                          << "abc" << 1 << key(Qt::Key_Return) << "Edit1";
    QTest::newRow("Down to FocusControl.Down") << down << ""
                                               << "abc" << 1 << key(Qt::Key_Down) << "Other";
    QTest::newRow("Up to FocusControl.Up") << "FocusControl.Up = Other"
                                           << ""
                                           << "abc" << 1 << key(Qt::Key_Up) << "Other";
    // A disabled or hidden FocusControl.Down does not take the focus; Down falls back to the next
    // control in tab order.
    QTest::newRow("FocusControl.Down disabled: the next control")
        << down << "Enabled = False"
        << "abc" << 1 << key(Qt::Key_Down) << "Next";
    QTest::newRow("FocusControl.Down hidden: the next control")
        << down << "Visible = False"
        << "abc" << 1 << key(Qt::Key_Down) << "Next";
    // FocusControl.Down is used only by Down: Enter still goes to the next control.
    QTest::newRow("Enter ignores FocusControl.Down") << down << ""
                                                     << "abc" << 1 << key(Qt::Key_Return) << "Next";
    QTest::newRow("esRight at the end") << esRight << ""
                                        << "abc" << 3 << key(Qt::Key_Right) << "Next";
    QTest::newRow("esRight in an empty field") << esRight << ""
                                               << "" << 0 << key(Qt::Key_Right) << "Next";
    // The caret is not taken to be at the end while the whole text is selected, so Right stays in
    // the field.
    QTest::newRow("esRight with the whole text selected stays")
        << esRight << ""
        << "abc" << -1 << key(Qt::Key_Right) << "Edit1";
    QTest::newRow("esRight inside the text stays") << esRight << ""
                                                   << "abc" << 2 << key(Qt::Key_Right) << "Edit1";
    // ExitString moves on even with an empty KeyLikeTab.
    QTest::newRow("esRight whatever KeyLikeTab holds")
        << esRight + "\nKeyLikeTab = []"
        << ""
        << "abc" << 3 << key(Qt::Key_Right) << "Next";
    QTest::newRow("esRight does not take Left") << esRight << ""
                                                << "abc" << 0 << key(Qt::Key_Left) << "Edit1";
    QTest::newRow("esLeft at the start") << esLeft << ""
                                         << "abc" << 0 << key(Qt::Key_Left) << "Prev";
    QTest::newRow("esLeftRight at the start") << "StringEdit.ExitString = esLeftRight"
                                              << ""
                                              << "abc" << 0 << key(Qt::Key_Left) << "Prev";
    QTest::newRow("esNormal at the end stays") << ""
                                               << ""
                                               << "abc" << 3 << key(Qt::Key_Right) << "Edit1";
    // A mask ignores ExitString: Right at the end stays in the field.
    QTest::newRow("no ExitString in a mask") << Date + "\nStringEdit.ExitString = esRight"
                                             << ""
                                             << "12.05.2024" << 10 << key(Qt::Key_Right) << "Edit1";
    // A choice field with text "02" still moves on with Down instead of changing its value.
    QTest::newRow("Down moves on from a choice field") << Branch << ""
                                                       << "02" << 0 << key(Qt::Key_Down) << "Next";
}

void TestKEditKeys::moving()
{
    QFETCH(QString, properties);
    QFETCH(QString, other);
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(QTestEventList, keys);
    QFETCH(QString, focused);

    KeyWindow w(properties, other);
    QVERIFY(w.enterWith(text, caret));
    keys.simulate(w.edit);
    // QTRY_COMPARE waits, because the focus may pass on only after the key event has returned.
    QTRY_COMPARE(w.focused(), focused);
    // The moving keys must leave the text as set, including the Right and Left that do not move.
    QCOMPARE(w.edit->text(), text);
}

// The log holding only "ok" shows that this Enter pressed the default button and never reached
// Edit1's OnKeyDown, unlike the rows where Enter moves the focus; the focus stays in Edit1.
void TestKEditKeys::enterPressesTheDefaultButton()
{
    KeyWindow w(QString(), QString(), true);
    QVERIFY(w.enterWith(QStringLiteral("abc"), 1));
    QTest::keyClick(w.edit, Qt::Key_Return);
    QCOMPARE(w.log, QStringList({"ok"}));
    QCOMPARE(w.focused(), QStringLiteral("Edit1"));
}

void TestKEditKeys::ownerSeesTheKey_data()
{
    QTest::addColumn<QString>("properties");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QTestEventList>("keys");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<QString>("expected");

    // With KeyFirstInherited the owner's handlers run before the field's own steps, as the "first"
    // rows compare.
    const QString first = QStringLiteral("\nKeyFirstInherited = True");

    // Without "first", OnKeyPress sees 'A' (65) after upper-casing; with it, the next row logs 'a'
    // (97) before the change, and the text is "A" either way.
    QTest::newRow("a letter: both, after the field's steps")
        << "CaseMode = cmUpperCase"
        << "" << typed("a") << QStringList{"down 65", "press 65"} << "A";
    QTest::newRow("first: both, before the field's steps")
        << "CaseMode = cmUpperCase" + first << "" << typed("a")
        << QStringList{"down 65", "press 97"} << "A";
    // A Down that moved the focus reaches neither handler; with "first" only OnKeyDown sees it, as
    // 40.
    QTest::newRow("Down that moved: not seen") << ""
                                               << "" << key(Qt::Key_Down) << QStringList{} << "";
    QTest::newRow("first: Down that moved")
        << first << "" << key(Qt::Key_Down) << QStringList{"down 40"} << "";
    // An Enter that moved the focus logs its key-down only; with "first" OnKeyPress also sees it,
    // as 13.
    QTest::newRow("Enter that moved: key-down only")
        << ""
        << "" << key(Qt::Key_Return) << QStringList{"down 13"} << "";
    QTest::newRow("first: Enter that moved")
        << first << "" << key(Qt::Key_Return) << QStringList{"down 13", "press 13"} << "";
    // The number field refuses 'a' before OnKeyPress, unless KeyFirstInherited lets the owner see
    // it first.
    QTest::newRow("a refused number character")
        << Integer << "" << typed("a") << QStringList{"down 65"} << "";
    QTest::newRow("first: a refused number character")
        << Integer + first << "" << typed("a") << QStringList{"down 65", "press 97"} << "";
    QTest::newRow("a refused mask character")
        << Date << "__.__.____" << typed("a") << QStringList{"down 65"} << "__.__.____";
    // The mask places the digit itself and OnKeyPress then gets 0, as the log shows.
    QTest::newRow("a mask digit: placed by the mask")
        << Date << "__.__.____" << typed("1") << QStringList{"down 49", "press 0"} << "1_.__.____";
    // Without "first", the choice field consumes Backspace before OnKeyDown runs, so only "press
    // 8" is logged.
    QTest::newRow("a Backspace consumed by a choice field")
        << Branch << "02" << key(Qt::Key_Backspace) << QStringList{"press 8"} << "";
    QTest::newRow("first: a Backspace consumed by a choice field")
        << Branch + first << "02" << key(Qt::Key_Backspace) << QStringList{"down 8", "press 8"}
        << "";
}

void TestKEditKeys::ownerSeesTheKey()
{
    QFETCH(QString, properties);
    QFETCH(QString, text);
    QFETCH(QTestEventList, keys);
    QFETCH(QStringList, log);
    QFETCH(QString, expected);

    KeyWindow w(properties);
    // The caret is set to 0 so every row starts from the same place.
    QVERIFY(w.enterWith(text, 0));
    keys.simulate(w.edit);
    QCOMPARE(w.log, log);
    QCOMPARE(w.edit->text(), expected);
}

void TestKEditKeys::shortCut_data()
{
    QTest::addColumn<QString>("properties");
    QTest::addColumn<QTestEventList>("keys");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<int>("caretAfter"); // text "abc", caret at 3

    const QString button = QStringLiteral("ButtonVisible = True\n");
    // The row names give 115 as F4 and 0x2000 + 115 as Shift+F4; OnKeyDown logs F4 as "down 115".
    const int f4 = 115, shiftF4 = 0x2000 + 115;

    // The shortcut clicks the button first; the same key then goes on to the field and its
    // OnKeyDown.
    QTest::newRow("F4 clicks and goes on to the edit")
        << button + QStringLiteral("ButtonShortCut = %1").arg(f4) << key(Qt::Key_F4)
        << QStringList{"button", "down 115"} << 3;
    QTest::newRow("first: the owner sees it before the click")
        << button + QStringLiteral("ButtonShortCut = %1\nKeyFirstInherited = True").arg(f4)
        << key(Qt::Key_F4) << QStringList{"down 115", "button"} << 3;
    // Shift+F4 is not the F4 shortcut: no click, only Shift's own key-down (16) and F4's.
    QTest::newRow("Shift+F4 is another shortcut")
        << button + QStringLiteral("ButtonShortCut = %1").arg(f4)
        << key(Qt::Key_F4, Qt::ShiftModifier) << QStringList{"down 16", "down 115"} << 3;
    QTest::newRow("Shift+F4") << button + QStringLiteral("ButtonShortCut = %1").arg(shiftF4)
                              << key(Qt::Key_F4, Qt::ShiftModifier)
                              << QStringList{"down 16", "button", "down 115"} << 3;
    // With ButtonVisible unset the shortcut does not click.
    QTest::newRow("no click without the button") << QStringLiteral("ButtonShortCut = %1").arg(f4)
                                                 << key(Qt::Key_F4) << QStringList{"down 115"} << 3;
    // The click does not stop the key: Home still takes the caret from 3 to 0.
    QTest::newRow("Home clicks and moves the caret")
        << button + QStringLiteral("ButtonShortCut = 36") << key(Qt::Key_Home)
        << QStringList{"button", "down 36"} << 0;
    // Down moves the focus first, so neither the click nor any handler logs anything and the caret
    // stays at 3.
    QTest::newRow("Down moves before it can click")
        << button + QStringLiteral("ButtonShortCut = 40") << key(Qt::Key_Down) << QStringList{}
        << 3;
}

void TestKEditKeys::shortCut()
{
    QFETCH(QString, properties);
    QFETCH(QTestEventList, keys);
    QFETCH(QStringList, log);
    QFETCH(int, caretAfter);

    KeyWindow w(properties);
    // Every row starts from "abc" with the caret at 3, which caretAfter is measured against.
    QVERIFY(w.enterWith(QStringLiteral("abc"), 3));
    keys.simulate(w.edit);
    QCOMPARE(w.log, log);
    QCOMPARE(w.edit->SelStart(), caretAfter);
}

void TestKEditKeys::caretOnEntering_data()
{
    QTest::addColumn<QString>("properties");
    QTest::addColumn<QString>("text"); // set before entering
    QTest::addColumn<QString>("textAfter");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");

    // Both options together: a zero value is selected whole and any other value gets the caret at
    // the end.
    const QString zeroElseEnd =
        Float + "\nCursorEndField = cfZeroElseEnd\nNumber.CursorZeroOver = True";

    QTest::newRow("cfEnd") << ""
                           << "abc"
                           << "abc" << 3 << 0;
    QTest::newRow("cfBegin") << "CursorEndField = cfBegin"
                             << "abc"
                             << "abc" << 0 << 0;
    // Position 2 is the caret the test stores through TKEditTestAccess before entering.
    QTest::newRow("cfPosition") << "CursorEndField = cfPosition"
                                << "abc"
                                << "abc" << 2 << 0;
    // cfNormal and AutoSelect give a selection from 0 over all 3 characters.
    QTest::newRow("cfNormal leaves all selected") << "CursorEndField = cfNormal"
                                                  << "abc"
                                                  << "abc" << 0 << 3;
    QTest::newRow("AutoSelect leaves all selected") << "AutoSelect = True"
                                                    << "abc"
                                                    << "abc" << 0 << 3;
    // The caret goes to the first blank of the mask, at 4.
    QTest::newRow("mask: the first blank") << Date << "12.0_.____"
                                           << "12.0_.____" << 4 << 0;
    // An empty field shows the mask's blank template on entering.
    QTest::newRow("mask: blank template") << Date << ""
                                          << "__.__.____" << 0 << 0;
    QTest::newRow("mask: full, by CursorEndField") << Date << "12.05.2024"
                                                   << "12.05.2024" << 10 << 0;
    // moSystem fills an empty field with today's date from the fixed clock in init().
    QTest::newRow("mask: today by moSystem") << Date + "\nMaskEdit.MaskOnEnter = moSystem"
                                             << ""
                                             << "14.12.2026" << 10 << 0;
    QTest::newRow("mask: AutoSelect") << Date + "\nAutoSelect = True"
                                      << "12.0_.____"
                                      << "12.0_.____" << 0 << 10;
    // "0" counts as zero, so it is selected whole: start 0, length 1.
    QTest::newRow("cfZeroElseEnd, CursorZeroOver: 0 selected") << zeroElseEnd << "0"
                                                               << "0" << 0 << 1;
    QTest::newRow("cfZeroElseEnd, CursorZeroOver: 12,5 at the end") << zeroElseEnd << "12,5"
                                                                    << "12,5" << 4 << 0;
    QTest::newRow("cfZeroElseEnd: 0 stays selected") << Float + "\nCursorEndField = cfZeroElseEnd"
                                                     << "0"
                                                     << "0" << 0 << 1;
    QTest::newRow("cfZeroElseBegin") << Float + "\nCursorEndField = cfZeroElseBegin"
                                     << "12,5"
                                     << "12,5" << 0 << 0;
    QTest::newRow("cfZeroElsePosition") << Float + "\nCursorEndField = cfZeroElsePosition"
                                        << "12,5"
                                        << "12,5" << 2 << 0;
    // "0,00" is also zero and, with CursorZeroOver, is selected whole over all 4 characters even
    // with the default cfEnd.
    QTest::newRow("cfEnd, CursorZeroOver: 0 selected") << Float + "\nNumber.CursorZeroOver = True"
                                                       << "0,00"
                                                       << "0,00" << 0 << 4;
    // "1x" cannot be read as a number, so neither the zero case nor the end applies: the whole
    // text stays selected.
    QTest::newRow("a number that is no number: no caret by value") << zeroElseEnd << "1x"
                                                                   << "1x" << 0 << 2;
    // A choice field starts at 0 whatever CursorEndField held; the test checks it reads cfBegin
    // afterwards.
    QTest::newRow("a choice field from its start") << Branch << "02"
                                                   << "02" << 0 << 0;
}

void TestKEditKeys::caretOnEntering()
{
    QFETCH(QString, properties);
    QFETCH(QString, text);
    QFETCH(QString, textAfter);
    QFETCH(int, selStart);
    QFETCH(int, selLength);

    // Records every message box; entering must show none.
    toolkit::MessageLog messages;
    KeyWindow w(properties);
    // Set before entering, unlike enterWith, so what entering does to the caret and text is what
    // is measured.
    w.edit->setText(text);
    // The remembered caret that cfPosition and cfZeroElsePosition put back on entering.
    TKEditTestAccess::setRememberedCaret(*w.edit, 2);
    QVERIFY(w.enter());
    QCOMPARE(w.edit->text(), textAfter);
    QCOMPARE(w.edit->SelStart(), selStart);
    QCOMPARE(w.edit->SelLength(), selLength);
    QCOMPARE(w.log, QStringList({"enter"}));
    QCOMPARE(messages.messages, QStringList());
    // The field's own note that it holds the focus must be set by entering, not only the widget
    // focus.
    QVERIFY(TKEditTestAccess::focused(*w.edit));
    if (w.edit->getEditType() == teComboBox)
        QCOMPARE(w.edit->getCursorEndField(), cfBegin);
}

void TestKEditKeys::enteringSetsColourAndDropsItems()
{
    // ComboBox.Items on a field that is not a choice field: entering empties the list and sets
    // clInfoBk.
    KeyWindow w(QStringLiteral("ComboBox.Items = 'a|b'\nColorOnFocus = clInfoBk"));
    QVERIFY(w.enter());
    QCOMPARE(w.edit->color(), toolkit::clInfoBk);
    QCOMPARE(w.edit->getComboBox()->getItems(), QString());

    // With ColorOnFocusActive off, entering keeps the field's Color.
    KeyWindow off(QStringLiteral("ColorOnFocusActive = False\nColor = clWhite"));
    QVERIFY(off.enter());
    QCOMPARE(off.edit->color(), toolkit::clWhite);
}

void TestKEditKeys::readOnlyStaysOnAFarEastSystem()
{
    // A copy of the Czech settings with farEast set, made the active locale for both fields below.
    toolkit::LocaleSettings farEast = toolkit::Locale::czech();
    farEast.farEast = true;
    toolkit::Locale::setOverride(farEast);
    // Both a choice field and a ReadOnly field must stay read-only after entering, and entering
    // must log only "enter".
    for (const QString &properties : {Branch, QStringLiteral("ReadOnly = True")}) {
        KeyWindow w(properties);
        QVERIFY(w.enter());
        QVERIFY2(w.edit->ReadOnly(), qPrintable(properties));
        QCOMPARE(w.log, QStringList({"enter"}));
    }
}

void TestKEditKeys::dateTypedAndLeft_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QTestEventList>("keys");
    QTest::addColumn<QString>("left");

    // Today is 14.12.2026; Right steps over a blank.
    QTest::newRow("day and month")
        << "!99.99.9999" << typed("5") + key(Qt::Key_Right) + typed("3") << "05.03.2026";
    // Typed whole, the date is kept as it is.
    QTest::newRow("a whole date") << "!99.99.9999" << typed("12052024") << "12.05.2024";
    // Leaving with nothing typed gives day 1, month 1 and the current year.
    QTest::newRow("nothing typed") << "!99.99.9999" << QTestEventList() << "01.01.2026";
    // "31.02.24" is revised to 29.02.1924: the two-digit year becomes 1924, a leap year, and the
    // day is cut to February's last.
    QTest::newRow("a day beyond February of a leap year")
        << "!99.99.9999" << typed("310224") << "29.02.1924";
    // "45.13.5" is revised to "05.03.2005": 45 ends as 05, 13 as 03 and the year 5 as 2005.
    QTest::newRow("too large a day and month") << "!99.99.9999" << typed("45135") << "05.03.2005";
    // "10:20" is revised to "10:__" on leaving: the minutes typed are blanked.
    QTest::newRow("a quarter hour that is none") << "!99:15" << typed("1020") << "10:__";
}

void TestKEditKeys::dateTypedAndLeft()
{
    QFETCH(QString, mask);
    QFETCH(QTestEventList, keys);
    QFETCH(QString, left);

    // moRevision is what completes or corrects the text when the field is left.
    KeyWindow w(
        QStringLiteral("EditType = teMask\nMaskEdit.Mask = '%1'\nMaskEdit.MaskOnExit = moRevision")
            .arg(mask));
    QVERIFY(w.enter());
    keys.simulate(w.edit);
    // Tab leaves the field, which triggers the revision on leaving.
    QTest::keyClick(w.edit, Qt::Key_Tab);
    // The focus may pass on after the key event returns, so this waits for it before reading the
    // text.
    QTRY_COMPARE(w.focused(), QStringLiteral("Next"));
    QCOMPARE(w.edit->text(), left);
}

QTEST_MAIN(TestKEditKeys)
#include "tst_k_edit_keys.moc"
