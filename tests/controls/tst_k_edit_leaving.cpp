// Leaving an edit field through real focus changes on a window of three fields: the
// completion by edit type, Required, the reading and the checks of a number, the messages
// exactly as the user reads them, and the focus coming back after a failed check without
// a second leaving, without entering the next field, and without holding a user whose
// window closes or is left for another one.

#include "controls/k_edit.h"
#include "currencyprinter.h"
#include "fieldstack.h"
#include "kedit_test_access.h"
#include "suitesetup.h"
#include "toolkit/widgets/form.h"
#include "toolkit/widgets/messageboxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

using toolkit::Currency;
using namespace K_Edit;

namespace {

class TFormTest : public toolkit::Form {
    Q_OBJECT
public:
    using toolkit::Form::Form;
    QStringList errors;
public slots:
    void EditError(QObject *, const QString &message) { errors << message; }
};

// A window of three fields: Edit1 with the given stored properties, Edit2 and Edit3
// plain. Edit1 holds the focus at the start; `log` records the enter and exit events.
struct ThreeFields {
    TFormTest form;
    TKEdit *edit[3] = {};
    QStringList log;

    explicit ThreeFields(const QString &properties)
    {
        testsupport::FieldStack({"Edit1", "Edit2", "Edit3"})
            .size({300, 200})
            .text()
            .add("Edit1", properties)
            .readInto(&form);
        for (int i = 0; i < 3; ++i) {
            edit[i] = form.findChild<TKEdit *>(QStringLiteral("Edit%1").arg(i + 1));
            const QString n = QString::number(i + 1);
            edit[i]->OnEnter = toolkit::NotifyEvent([this, n](QObject *) { log << "enter " + n; });
            edit[i]->OnExit = toolkit::NotifyEvent([this, n](QObject *) { log << "exit " + n; });
        }
    }

    // Shows the window with the focus in Edit1 and forgets how it got there.
    bool start()
    {
        if (!testsupport::showActive(&form))
            return false;
        if (!edit[0]->hasFocus() && !testsupport::focusByTab(edit[0]))
            return false;
        log.clear();
        return true;
    }

    // Types into Edit1 ("paste:" pastes the rest with Shift+Insert) and leaves it by Tab;
    // returns once the focus has settled.
    void typeAndLeave(const QString &typed)
    {
        if (typed.startsWith(QLatin1String("paste:"))) {
            QApplication::clipboard()->setText(typed.mid(6));
            QTest::keyClick(edit[0], Qt::Key_Insert, Qt::ShiftModifier);
        } else {
            QTest::keyClicks(edit[0], typed);
        }
        QTest::keyClick(edit[0], Qt::Key_Tab);
        settle();
    }

    // Lets queued focus requests run.
    static void settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
};

Currency amount(const QString &text)
{
    Currency c;
    if (!Currency::fromString(text, &c))
        qFatal("bad amount");
    return c;
}

const QString Required = QStringLiteral("Zadání položky je povinné !");

} // namespace

class TestKEditLeaving : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { testsupport::initControlsSuite(); }
    void init() { testsupport::initCzechCase(); }
    void cleanup() { testsupport::cleanupCzechCase(); }

    void leaving_data();
    void leaving();
    void messageBoxShownOnceAndFocusBack();
    void windowBackDuringTheLeavingIsNoEntering();
    void otherWindowOrClosingHoldsNobody();
    void fieldDisabledWhileLeft();
    void caretRememberedForNextEntry();
};

void TestKEditLeaving::leaving_data()
{
    QTest::addColumn<QString>("properties");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("focusBack");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret"); // -1: not looked at
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("onExit");

    const QString range = QStringLiteral("EditType = teCurrency\nNumber.Valid = True\n"
                                         "Number.ValueMin = 10\nNumber.ValueMax = 100\n");
    const QString noRead = QStringLiteral("Number.NumberTextToValue = False\n");
    const QString belowZero = QStringLiteral("EditType = teCurrency\nNumber.Valid = True\n"
                                             "Number.ValueMin = -50\nNumber.ValueMax = 0\n");
    const QString maximum = QStringLiteral("Maximální číselná hodnota je \"%1\"");
    const QString minimum = QStringLiteral("Minimální číselná hodnota je \"%1\"");

    // The four outcomes.
    QTest::newRow("all passed") << range << "50" << QStringList() << false << "50" << -1 << "50"
                                << true;
    QTest::newRow("Required failed: focus back, no OnExit")
        << "EditType = teString\nRequired = True"
        << "" << QStringList{Required} << true << "" << -1 << "0" << false;
    QTest::newRow("validation failed: text and caret before the last character, OnExit")
        << range + noRead << "150" << QStringList{maximum.arg("100")} << true << "15" << 2 << "0"
        << true;
    QTest::newRow("reading failed: its own message, the focus moves on")
        << "EditType = teCurrency\nNumber.Valid = True"
        << "-" << QStringList{QStringLiteral("'-' není platné číslo.")} << false << "-" << -1 << "0"
        << true;

    // The sign rule for 0.
    const QString valid = QStringLiteral("EditType = teCurrency\nNumber.Valid = True\n");
    QTest::newRow("only positive refuses 0")
        << valid + "Number.NumberArea = naOnlyPositive"
        << "0" << QStringList{"Zadání je pouze pro kladná čísla.\n0,00 nevyhovuje."} << true << ""
        << 0 << "0" << true;
    QTest::newRow("only negative refuses 0")
        << valid + "Number.NumberArea = naOnlyNegative"
        << "0" << QStringList{"Zadání je pouze pro záporná čísla.\n0,00 nevyhovuje."} << true << ""
        << 0 << "0" << true;
    QTest::newRow("positive takes 0") << valid + "Number.NumberArea = naPositive"
                                      << "0" << QStringList() << false << "0" << -1 << "0" << true;
    QTest::newRow("negative takes 0") << valid + "Number.NumberArea = naNegative"
                                      << "0" << QStringList() << false << "0" << -1 << "0" << true;

    // The range, with and without reading Value from the text.
    QTest::newRow("5 into 10-100 is raised by the reading")
        << range << "5" << QStringList() << false << "10" << -1 << "10" << true;
    QTest::newRow("150 into 10-100 is lowered by the reading")
        << range << "150" << QStringList() << false << "100" << -1 << "100" << true;
    QTest::newRow("5 into 10-100 without reading")
        << range + noRead << "5" << QStringList{minimum.arg("10")} << true << "" << 0 << "0"
        << true;
    QTest::newRow("1 into -50-0 fails the upper bound of 0")
        << belowZero << "1" << QStringList{maximum.arg("0")} << true << "" << 0 << "0" << true;
    QTest::newRow("1 into -50-0 without reading")
        << belowZero + noRead << "1" << QStringList{maximum.arg("0")} << true << "" << 0 << "0"
        << true;
    QTest::newRow("-51 into -50-0 is raised by the reading")
        << belowZero << "-51" << QStringList() << false << "-50" << -1 << "-50" << true;
    QTest::newRow("-51 into -50-0 without reading")
        << belowZero + noRead << "-51" << QStringList{minimum.arg("-50")} << true << "-5" << 2
        << "0" << true;

    QTest::newRow("an empty text is no number without reading")
        << valid + noRead << "" << QStringList{"Zadaná číselná hodnota \"\" není číslo !"} << true
        << "" << 0 << "0" << true;
    QTest::newRow("a pasted -5 without the minus allowed is checked as 5")
        << valid + "Number.NumberArea = naOnlyPositive"
        << "paste:-5" << QStringList() << false << "-5" << -1 << "-5" << true;
    QTest::newRow("NumberNoneDoZero comes before Required")
        << "EditType = teCurrency\nRequired = True\nNumber.NumberNoneDoZero = True"
        << "" << QStringList() << false << "0" << -1 << "0" << true;
    QTest::newRow("a mask's blank template is never empty")
        << "EditType = teMask\nRequired = True\nMaskEdit.Mask = '!99.99.9999'"
        << "" << QStringList() << false << "__.__.____" << -1 << "0" << true;
    QTest::newRow("AlignLeftChar pads up to MaxLength")
        << "MaxLength = 5\nStringEdit.AlignLeftChar = '0'"
        << "42" << QStringList() << false << "00042" << -1 << "0" << true;
    QTest::newRow("AlignLeftChar leaves an empty text")
        << "MaxLength = 5\nStringEdit.AlignLeftChar = '0'"
        << "" << QStringList() << false << "" << -1 << "0" << true;
    QTest::newRow("AlignLeftChar without MaxLength")
        << "StringEdit.AlignLeftChar = '0'"
        << "42" << QStringList() << false << "42" << -1 << "0" << true;
}

void TestKEditLeaving::leaving()
{
    QFETCH(QString, properties);
    QFETCH(QString, typed);
    QFETCH(QStringList, messages);
    QFETCH(bool, focusBack);
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(QString, value);
    QFETCH(bool, onExit);

    // Once with the warning box (its recorder), once with an OnError handler, which gets
    // the same texts while no box is shown.
    for (const bool handler : {false, true}) {
        const QString round = handler ? QStringLiteral("OnError: ") : QStringLiteral("box: ");
        toolkit::MessageLog boxes;
        ThreeFields w(properties + (handler ? QStringLiteral("\nOnError = EditError") : QString()));
        QVERIFY(w.start());
        w.typeAndLeave(typed);

        QCOMPARE(handler ? w.form.errors : boxes.messages, messages);
        if (handler)
            QVERIFY2(boxes.messages.isEmpty(), qPrintable(round + boxes.messages.join('|')));
        TKEdit *field = w.edit[0];
        QVERIFY2(QTest::qWaitFor([&] { return (focusBack ? field : w.edit[1])->hasFocus(); }),
                 qPrintable(round + "focus"));
        QCOMPARE(field->text(), text);
        if (caret >= 0) {
            QCOMPARE(field->SelStart(), caret);
            QCOMPARE(field->SelLength(), 0);
        }
        QCOMPARE(field->getValue(), amount(value));
        QCOMPARE(w.log.contains(QStringLiteral("exit 1")), onExit);
        // The next field is entered only when the focus moves on, and never left again.
        QCOMPARE(w.log.contains(QStringLiteral("enter 2")), !focusBack);
        QVERIFY(!w.log.contains(QStringLiteral("exit 2")));
        if (focusBack) // the visit goes on in the focus colour
            QCOMPARE(field->color(), field->getColorOnFocus());
    }
}

void TestKEditLeaving::messageBoxShownOnceAndFocusBack()
{
    // A real warning box, answered with OK as it comes up. The field the focus was going
    // to is required and empty: entering or leaving it would show a second box.
    QStringList shown;
    auto answer = [&](QObject *watched, QEvent *event) {
        if (event->type() == QEvent::Show) {
            if (auto *box = qobject_cast<QMessageBox *>(watched)) {
                shown << box->text();
                QMetaObject::invokeMethod(
                    box, [box] { box->button(QMessageBox::Ok)->click(); }, Qt::QueuedConnection);
            }
        }
        return false;
    };
    struct Filter : QObject {
        std::function<bool(QObject *, QEvent *)> f;
        bool eventFilter(QObject *o, QEvent *e) override { return f(o, e); }
    } filter;
    filter.f = answer;
    qApp->installEventFilter(&filter);

    ThreeFields w(QStringLiteral("EditType = teCurrency\nNumber.Valid = True\n"
                                 "Number.NumberTextToValue = False\nNumber.ValueMax = 100"));
    w.edit[1]->setRequired(true);
    QVERIFY(w.start());
    QTest::keyClicks(w.edit[0], QStringLiteral("150"));
    QTest::keyClick(w.edit[0], Qt::Key_Tab);
    QTRY_VERIFY(w.edit[0]->hasFocus());
    QTest::qWait(50); // nothing more may come: no second box, no focus change
    qApp->removeEventFilter(&filter);

    QCOMPARE(shown, QStringList{"Maximální číselná hodnota je \"100\""});
    QVERIFY(w.edit[0]->hasFocus());
    QVERIFY(w.form.isActiveWindow());
    QCOMPARE(w.log, QStringList{"exit 1"});
    QCOMPARE(w.edit[0]->text(), QStringLiteral("15"));
    QCOMPARE(w.edit[0]->color(), w.edit[0]->getColorOnFocus());

    // The user mends the value and goes on: one leaving, the next field entered.
    QTest::keyClick(w.edit[0], Qt::Key_Backspace);
    QTest::keyClick(w.edit[0], Qt::Key_Tab);
    QTRY_VERIFY(w.edit[1]->hasFocus());
    QCOMPARE(w.log, QStringList({"exit 1", "exit 1", "enter 2"}));
    QCOMPARE(w.edit[0]->text(), QStringLiteral("1,00"));
}

void TestKEditLeaving::windowBackDuringTheLeavingIsNoEntering()
{
    // What a message box does while the field is left: another window comes to the front
    // and the field's window comes back. The next field is entered once, when the focus
    // change is over, not also when its window comes back.
    QWidget other;
    ThreeFields w(QStringLiteral("EditType = teCurrency\nOnError = EditError"));
    w.edit[0]->setOnError(toolkit::ErrorEvent([&](QObject *, const QString &message) {
        w.form.errors << message;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        w.form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w.form));
    }));
    QVERIFY(w.start());
    w.typeAndLeave(QStringLiteral("-"));
    QTRY_VERIFY(w.edit[1]->hasFocus());
    QCOMPARE(w.form.errors, QStringList{"'-' není platné číslo."});
    QCOMPARE(w.log, QStringList({"exit 1", "enter 2"}));
}

void TestKEditLeaving::otherWindowOrClosingHoldsNobody()
{
    toolkit::MessageLog boxes;
    ThreeFields w(QStringLiteral("EditType = teString\nRequired = True"));
    QVERIFY(w.start());

    // Another window in front is no leaving: no message, and the field keeps the visit.
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    w.form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w.form));
    QTRY_VERIFY(w.edit[0]->hasFocus());
    QVERIFY(boxes.messages.isEmpty());
    QVERIFY(w.log.isEmpty());

    // Closing the window with the empty required field in it: no message, and nothing
    // brings the window back for the field.
    w.form.close();
    ThreeFields::settle();
    QTest::qWait(50);
    QVERIFY(!w.form.isVisible());
    QVERIFY(boxes.messages.isEmpty());
    QVERIFY(!w.edit[0]->hasFocus());
}

void TestKEditLeaving::fieldDisabledWhileLeft()
{
    // A field disabled while it has the focus is left for the next one; its check fails,
    // but it cannot take the focus back, so the next field's visit begins after all.
    toolkit::MessageLog boxes;
    ThreeFields w(QStringLiteral("EditType = teString\nRequired = True"));
    QVERIFY(w.start());
    w.edit[0]->setEnabled(false);
    ThreeFields::settle();
    QCOMPARE(boxes.messages, QStringList{Required});
    QTRY_VERIFY(w.edit[1]->hasFocus());
    QCOMPARE(w.log, QStringList{"enter 2"});
    QTest::keyClick(w.edit[1], Qt::Key_Tab);
    QTRY_VERIFY(w.edit[2]->hasFocus());
    QCOMPARE(w.log, QStringList({"enter 2", "exit 2", "enter 3"}));
}

void TestKEditLeaving::caretRememberedForNextEntry()
{
    toolkit::MessageLog boxes;
    ThreeFields w(QStringLiteral("CursorEndField = cfPosition\nStringEdit.ExitString = esRight"));
    QVERIFY(w.start());
    QTest::keyClicks(w.edit[0], QStringLiteral("abcd"));
    QTest::keyClick(w.edit[0], Qt::Key_Left);
    QTest::keyClick(w.edit[0], Qt::Key_Tab);
    QTRY_VERIFY(w.edit[1]->hasFocus());
    QCOMPARE(TKEditTestAccess::rememberedCaret(*w.edit[0]), 3);

    // Without an ExitString the caret is not remembered.
    ThreeFields plain(QStringLiteral("CursorEndField = cfPosition"));
    QVERIFY(plain.start());
    QTest::keyClicks(plain.edit[0], QStringLiteral("abcd"));
    QTest::keyClick(plain.edit[0], Qt::Key_Tab);
    QTRY_VERIFY(plain.edit[1]->hasFocus());
    QCOMPARE(TKEditTestAccess::rememberedCaret(*plain.edit[0]), 0);
}

QTEST_MAIN(TestKEditLeaving)
#include "tst_k_edit_leaving.moc"
