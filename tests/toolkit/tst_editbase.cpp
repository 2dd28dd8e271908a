// The toolkit's edit control: which keys act in the key-down step and which in the
// character step, the editing keys of a line edit in those steps, and that dialog keys
// never reach the control.

#include "toolkit/input/editbase.h"

#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace {

// An edit that can refuse one character in its character step or consume one key in its
// key-down step, and records what reached those steps.
class RecordingEdit : public toolkit::EditBase {
public:
    using toolkit::EditBase::EditBase;
    // Character code that KeyPress replaces with QChar(0) before the base class sees it; -1
    // matches nothing, because a character's code is never negative.
    int refuseChar = -1;
    // Key-down code that KeyDown sets to 0 before the base class sees it; -1 matches nothing,
    // because a quint16 key is never negative.
    int consumeKey = -1;
    // Each key-down code in arrival order, stored before consumeKey can clear it.
    QList<int> keyDowns;
    // Each character code in arrival order, stored before refuseChar can clear it.
    QList<int> chars;

    // The key is recorded first and zeroed afterwards, so keyDowns still lists a consumed key.
    // Zeroing stops the keys that act here (Delete, Shift+Insert, Ctrl+A) but not the ones that
    // act in the character step (Backspace, Ctrl+Backspace).
    void KeyDown(quint16 &key, toolkit::ShiftState shift) override
    {
        keyDowns << key;
        if (key == consumeKey)
            key = 0;
        toolkit::EditBase::KeyDown(key, shift);
    }
    // A refused character reaches the base as QChar(0), which stops Backspace (#8), Ctrl+V (#22),
    // redo (#26) and plain letters.
    void KeyPress(QChar &key) override
    {
        chars << key.unicode();
        if (key.unicode() == refuseChar)
            key = QChar(0);
        toolkit::EditBase::KeyPress(key);
    }
};

// A shown, active window with the recording edit first and a plain edit second, so Tab moves from
// edit to next. Each test builds its own window, so no state carries over between rows.
struct Window {
    QWidget window;
    RecordingEdit *edit;
    toolkit::EditBase *next;
    Window()
    {
        auto *layout = new QVBoxLayout(&window);
        edit = new RecordingEdit;
        next = new toolkit::EditBase;
        layout->addWidget(edit);
        layout->addWidget(next);
        window.show();
        window.activateWindow();
        // A window that does not become active only gives a warning; the key tests that follow
        // then fail on their own checks.
        if (!QTest::qWaitForWindowActive(&window))
            qWarning("window not active");
        // Focus is given with a mouse reason, not a keyboard one; tabMovesTheFocus shows that
        // keyboard entry selects all the text.
        edit->setFocus(Qt::MouseFocusReason);
    }
};

} // namespace

class TestEditBase : public QObject {
    Q_OBJECT

private slots:
    void keySteps_data();
    void keySteps();
    void editingKeys_data();
    void editingKeys();
    void redoIsTheCharacterStepsAction();
    void consumedKeyDownStillGetsItsCharacter();
    void dialogKeysNeverReachTheControl();
    void tabMovesTheFocus();
    void selectionProperties();
    void readOnlyAndMaxLength();
    void changeAndFocusEvents();
    void anotherWindowIsNoFocusChange();
    void eventsCopyAsTheyAre();
};

// Every row clicks one key on "abc" with the caret at 2. Backspace removes 'b' ("ac"), Delete
// removes 'c' ("ab"), and a paste puts "XY" at 2 ("abXYc"). Backspace and Ctrl+V act in the
// character step: refusing #8 or #22 stops them, and consuming the key-down does not. Delete and
// Shift+Insert act in the key-down step, so consuming 46 or 45 stops them.
void TestEditBase::keySteps_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("refuseChar");
    QTest::addColumn<int>("consumeKey");
    QTest::addColumn<QString>("expected"); // text "abc", caret after "b", clipboard "XY"

    // The columns hold plain ints; keySteps casts them back to Qt::Key and Qt::KeyboardModifiers.
    const int none = int(Qt::NoModifier), ctrl = int(Qt::ControlModifier),
              shift = int(Qt::ShiftModifier);
    QTest::newRow("Backspace deletes") << int(Qt::Key_Backspace) << none << -1 << -1 << "ac";
    QTest::newRow("Backspace refused as character #8")
        << int(Qt::Key_Backspace) << none << 8 << -1 << "abc";
    QTest::newRow("Backspace consumed in key-down still deletes")
        << int(Qt::Key_Backspace) << none << -1 << 8 << "ac";
    QTest::newRow("Ctrl+V pastes") << int(Qt::Key_V) << ctrl << -1 << -1 << "abXYc";
    QTest::newRow("Ctrl+V refused as character #22") << int(Qt::Key_V) << ctrl << 22 << -1 << "abc";
    QTest::newRow("Delete deletes") << int(Qt::Key_Delete) << none << -1 << -1 << "ab";
    QTest::newRow("Delete consumed in key-down")
        << int(Qt::Key_Delete) << none << -1 << 46 << "abc";
    QTest::newRow("Shift+Insert pastes") << int(Qt::Key_Insert) << shift << -1 << -1 << "abXYc";
    QTest::newRow("Shift+Insert consumed in key-down")
        << int(Qt::Key_Insert) << shift << -1 << 45 << "abc";
    QTest::newRow("a letter is inserted") << int(Qt::Key_Z) << none << -1 << -1 << "abzc";
    QTest::newRow("a letter refused as character")
        << int(Qt::Key_Z) << none << int('z') << -1 << "abc";
}

void TestEditBase::keySteps()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, refuseChar);
    QFETCH(int, consumeKey);
    QFETCH(QString, expected);

    Window w;
    // The clipboard is set again for each row, so the paste rows always insert "XY".
    QApplication::clipboard()->setText(QStringLiteral("XY"));
    w.edit->setText(QStringLiteral("abc"));
    w.edit->setSelStart(2);
    w.edit->refuseChar = refuseChar;
    w.edit->consumeKey = consumeKey;

    // One click goes through RecordingEdit::KeyDown and then, for keys that give a character,
    // RecordingEdit::KeyPress.
    QTest::keyClick(w.edit, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(w.edit->text(), expected);
}

// The text "jan novák" has 9 characters. Ctrl+Backspace at 9 removes "novák" and leaves "jan ". At
// 6 it removes back to the start of the word at 4, giving "jan " + "vák". Ctrl+Delete at 0 removes
// "jan " and leaves "novák". At 5 it removes "ovák" and leaves "jan n".
void TestEditBase::editingKeys_data()
{
    QTest::addColumn<int>("caret");
    QTest::addColumn<QTestEventList>("keys");
    QTest::addColumn<int>("refuseChar");
    QTest::addColumn<int>("consumeKey");
    QTest::addColumn<QString>("expected"); // text "jan novák"
    QTest::addColumn<QString>("selected");

    // Turns a list of (key, modifiers) pairs into key clicks that are sent in the same order.
    const auto keys = [](std::initializer_list<std::pair<Qt::Key, Qt::KeyboardModifiers>> list) {
        QTestEventList events;
        for (const auto &[key, modifiers] : list)
            events.addKeyClick(key, modifiers);
        return events;
    };
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    const auto ctrlA = keys({{Qt::Key_A, ctrl}});
    const auto ctrlBackspace = keys({{Qt::Key_Backspace, ctrl}});
    const auto ctrlDelete = keys({{Qt::Key_Delete, ctrl}});
    // -1 means neither refusing a character nor consuming a key-down.
    const int none = -1;

    QTest::newRow("Ctrl+A selects the whole text") << 2 << ctrlA << none << none << "jan novák"
                                                   << "jan novák";
    // Select-all acts in the key-down step; the key-down code of A is 'A', as
    // consumedKeyDownStillGetsItsCharacter shows. Consuming it leaves the selection empty.
    QTest::newRow("Ctrl+A consumed in key-down") << 2 << ctrlA << none << int('A') << "jan novák"
                                                 << "";
    QTest::newRow("Ctrl+Backspace at the end deletes the last word")
        << 9 << ctrlBackspace << none << none << "jan "
        << "";
    QTest::newRow("Ctrl+Backspace inside a word deletes back to its start")
        << 6 << ctrlBackspace << none << none << "jan vák"
        << "";
    QTest::newRow("Ctrl+Backspace refused as character #8")
        << 9 << ctrlBackspace << 8 << none << "jan novák"
        << "";
    QTest::newRow("Ctrl+Backspace consumed in key-down still deletes the word")
        << 9 << ctrlBackspace << none << 8 << "jan "
        << "";
    QTest::newRow("Ctrl+Delete at the start deletes the first word")
        << 0 << ctrlDelete << none << none << "novák"
        << "";
    QTest::newRow("Ctrl+Delete inside a word deletes up to its end")
        << 5 << ctrlDelete << none << none << "jan n"
        << "";
    QTest::newRow("Ctrl+Delete consumed in key-down")
        << 0 << ctrlDelete << none << 46 << "jan novák"
        << "";
    // Shift+End from 0 selects the whole text, and Ctrl+Shift+Delete then removes it, leaving text
    // and selection empty.
    QTest::newRow("Ctrl+Shift+Delete still cuts the selection")
        << 0 << keys({{Qt::Key_End, Qt::ShiftModifier}, {Qt::Key_Delete, ctrlShift}}) << none
        << none << ""
        << "";
    // From 4, Shift+Right selects the "n", and Ctrl+Backspace then removes only that character,
    // not the word before it.
    QTest::newRow("Ctrl+Backspace deletes a selection only")
        << 4 << keys({{Qt::Key_Right, Qt::ShiftModifier}, {Qt::Key_Backspace, ctrl}}) << none
        << none << "jan ovák"
        << "";
    // The typed 'x' is undone by Ctrl+Z and brought back by Ctrl+Shift+Z, so the end text still
    // has it.
    QTest::newRow("Ctrl+Z undoes, Ctrl+Shift+Z redoes")
        << 9 << keys({{Qt::Key_X, Qt::NoModifier}, {Qt::Key_Z, ctrl}, {Qt::Key_Z, ctrlShift}})
        << none << none << "jan novákx"
        << "";
}

void TestEditBase::editingKeys()
{
    QFETCH(int, caret);
    QFETCH(QTestEventList, keys);
    QFETCH(int, refuseChar);
    QFETCH(int, consumeKey);
    QFETCH(QString, expected);
    QFETCH(QString, selected);

    Window w;
    w.edit->setText(QStringLiteral("jan novák"));
    w.edit->setSelStart(caret);
    w.edit->refuseChar = refuseChar;
    w.edit->consumeKey = consumeKey;
    // Sends the row's clicks one after the other to the edit, each through both key steps.
    keys.simulate(w.edit);
    QCOMPARE(w.edit->text(), expected);
    QCOMPARE(w.edit->SelText(), selected);
}

// Typing "ab" and one undo() leave empty text, so both letters form one undo step. Redo comes as
// character #26: when that character is refused, redo does nothing, although the character step
// was reached.
void TestEditBase::redoIsTheCharacterStepsAction()
{
    Window w;
    QTest::keyClicks(w.edit, QStringLiteral("ab"));
    w.edit->undo();
    QCOMPARE(w.edit->text(), QString());
    w.edit->refuseChar = 26;
    QTest::keyClick(w.edit, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(w.edit->text(), QString());
    QCOMPARE(w.edit->chars.last(), 26);
    w.edit->refuseChar = -1;
    QTest::keyClick(w.edit, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(w.edit->text(), QStringLiteral("ab"));
}

// The key-down code of A is 'A' and its character is 'a'. Clearing the key-down still lets the
// character insert the letter.
void TestEditBase::consumedKeyDownStillGetsItsCharacter()
{
    Window w;
    w.edit->consumeKey = 'A';
    QTest::keyClick(w.edit, Qt::Key_A);
    QCOMPARE(w.edit->keyDowns, QList<int>({'A'}));
    QCOMPARE(w.edit->chars, QList<int>({'a'}));
    QCOMPARE(w.edit->text(), QStringLiteral("a"));

    // Arrows and Delete give no character at all.
    w.edit->chars.clear();
    QTest::keyClick(w.edit, Qt::Key_Left);
    QTest::keyClick(w.edit, Qt::Key_Delete);
    QVERIFY(w.edit->chars.isEmpty());
    // Left and Delete reach the key-down step with codes 37 and 46 and never reach the character
    // step.
    QCOMPARE(w.edit->keyDowns, QList<int>({'A', 37, 46}));
}

// Buttons become the dialog's default or cancel button through the dynamic properties "Default"
// and "Cancel". Return then clicks OK and Escape clicks Cancel without either key reaching KeyDown
// or KeyPress.
void TestEditBase::dialogKeysNeverReachTheControl()
{
    Window w;
    auto *ok = new QPushButton(QStringLiteral("OK"), &w.window);
    ok->setProperty("Default", true);
    auto *cancel = new QPushButton(QStringLiteral("Zrušit"), &w.window);
    cancel->setProperty("Cancel", true);
    ok->show();
    cancel->show();
    int okClicks = 0, cancelClicks = 0;
    connect(ok, &QPushButton::clicked, this, [&] { ++okClicks; });
    connect(cancel, &QPushButton::clicked, this, [&] { ++cancelClicks; });
    w.edit->setFocus();

    QTest::keyClick(w.edit, Qt::Key_Return);
    QTest::keyClick(w.edit, Qt::Key_Escape);
    QCOMPARE(okClicks, 1);
    QCOMPARE(cancelClicks, 1);
    QVERIFY(w.edit->keyDowns.isEmpty());
    QVERIFY(w.edit->chars.isEmpty());

    // Without a default button Enter is an ordinary key of the control; a button that Qt
    // made its dialog's default for a while does not count.
    ok->setProperty("Default", false);
    // Qt's own default flag alone is not enough: with the "Default" property false, Return reaches
    // both steps as 13.
    ok->setDefault(true);
    QTest::keyClick(w.edit, Qt::Key_Return);
    QCOMPARE(w.edit->keyDowns, QList<int>({13}));
    QCOMPARE(w.edit->chars, QList<int>({13}));
}

// Tab moves the focus to the next control and is never passed to KeyDown. QTRY_VERIFY waits,
// because the focus can change after the click returns.
void TestEditBase::tabMovesTheFocus()
{
    Window w;
    QTest::keyClick(w.edit, Qt::Key_Tab);
    QTRY_VERIFY(w.next->hasFocus());
    QVERIFY(w.edit->keyDowns.isEmpty());
    QCOMPARE(w.next->selectedText(), w.next->text()); // entered by keyboard: all selected
}

// Trace: on "12345", start 1 with length 3 selects "234". Replacing it with "x" gives "1x5" and
// leaves the caret after the x at 2 with nothing selected. A start of 99 is clamped to the text
// length 3.
void TestEditBase::selectionProperties()
{
    toolkit::EditBase edit;
    edit.setText(QStringLiteral("12345"));
    edit.setSelStart(1);
    edit.setSelLength(3);
    QCOMPARE(edit.SelStart(), 1);
    QCOMPARE(edit.SelLength(), 3);
    QCOMPARE(edit.SelText(), QStringLiteral("234"));
    edit.setSelText(QStringLiteral("x"));
    QCOMPARE(edit.text(), QStringLiteral("1x5"));
    QCOMPARE(edit.SelStart(), 2);
    QCOMPARE(edit.SelLength(), 0);
    edit.setSelStart(99);
    QCOMPARE(edit.SelStart(), 3);
}

// Read-only blocks both typing and Backspace. With a limit of 3, only the 'c' of "cde" fits after
// "ab". A limit of 0 means no limit, so "d" is added.
void TestEditBase::readOnlyAndMaxLength()
{
    Window w;
    w.edit->setText(QStringLiteral("ab"));
    w.edit->setSelStart(2);
    w.edit->setReadOnly(true);
    QTest::keyClicks(w.edit, QStringLiteral("c"));
    QTest::keyClick(w.edit, Qt::Key_Backspace);
    QCOMPARE(w.edit->text(), QStringLiteral("ab"));

    w.edit->setReadOnly(false);
    w.edit->setMaxLength(3);
    QTest::keyClicks(w.edit, QStringLiteral("cde"));
    QCOMPARE(w.edit->text(), QStringLiteral("abc"));
    w.edit->setMaxLength(0);
    QCOMPARE(w.edit->MaxLength(), 0);
    QTest::keyClicks(w.edit, QStringLiteral("d"));
    QCOMPARE(w.edit->text(), QStringLiteral("abcd"));

    // No limit means none at all, also beyond Qt's own default of 32767 characters, for a
    // new edit and for one whose limit was taken away.
    const QString megabyte(1 << 20, QLatin1Char('m'));
    w.edit->setText(megabyte);
    QCOMPARE(w.edit->text().size(), megabyte.size());
    w.edit->setSelStart(int(megabyte.size()));
    QTest::keyClicks(w.edit, QStringLiteral("e"));
    QCOMPARE(w.edit->text().size(), megabyte.size() + 1);
    // A new edit reports a MaxLength of 0 and keeps the whole megabyte set by the program.
    toolkit::EditBase fresh;
    QCOMPARE(fresh.MaxLength(), 0);
    fresh.setText(megabyte);
    QCOMPARE(fresh.text(), megabyte);
}

// OnChange fires for typing and for setText alike, and reads the new text. A focus move fires the
// old control's OnExit before the new control's OnEnter.
void TestEditBase::changeAndFocusEvents()
{
    Window w;
    QStringList log;
    w.edit->OnChange = toolkit::NotifyEvent([&](QObject *) { log << "change " + w.edit->text(); });
    w.edit->OnExit = toolkit::NotifyEvent([&](QObject *) { log << QStringLiteral("exit"); });
    w.next->OnEnter = toolkit::NotifyEvent([&](QObject *) { log << QStringLiteral("enter"); });
    QTest::keyClicks(w.edit, QStringLiteral("x"));
    w.edit->setText(QStringLiteral("y"));
    w.next->setFocus(Qt::TabFocusReason);
    QCOMPARE(log, QStringList({"change x", "change y", "exit", "enter"}));
}

// Only the first focus after the window opens logs "enter". Switching to another window and back
// must log neither "exit" nor a second "enter".
void TestEditBase::anotherWindowIsNoFocusChange()
{
    // The first focus of a window that comes up runs the enter steps.
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *edit = new toolkit::EditBase;
    layout->addWidget(edit);
    QStringList log;
    edit->OnEnter = toolkit::NotifyEvent([&](QObject *) { log << QStringLiteral("enter"); });
    edit->OnExit = toolkit::NotifyEvent([&](QObject *) { log << QStringLiteral("exit"); });
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTRY_VERIFY(edit->hasFocus());
    QCOMPARE(log, QStringList({"enter"}));

    // A window that comes to the front and goes away (a message box) is no change of the
    // control that has the focus.
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    other.hide();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTRY_VERIFY(edit->hasFocus());
    QCOMPARE(log, QStringList({"enter"}));
}

// A copy keeps the handler and its name and calls the same lambda. A default event tests false,
// and calling it is a no-op.
void TestEditBase::eventsCopyAsTheyAre()
{
    int calls = 0;
    toolkit::NotifyEvent original([&](QObject *) { ++calls; }, QStringLiteral("Handler"));
    toolkit::NotifyEvent copy = original; // from a non-const event: a copy, not a wrapper
    copy(nullptr);
    QCOMPARE(calls, 1);
    QCOMPARE(copy.name(), QStringLiteral("Handler"));
    toolkit::NotifyEvent none;
    toolkit::NotifyEvent alsoNone = none;
    QVERIFY(!alsoNone);
    alsoNone(nullptr); // an unassigned event does nothing
}

QTEST_MAIN(TestEditBase)
#include "tst_editbase.moc"
