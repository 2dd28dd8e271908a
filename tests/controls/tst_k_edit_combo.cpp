// The drop-down list of a choice field, opened by a real click on its side button and
// worked with real keys and mouse events: its rows and values, the row it comes up with,
// its size and place, every way to close it, and the side button's action on other fields.

#include "kedit_window.h"
#include "suitesetup.h"

#include "controls/k_edit.h"
#include "controls/k_edit_combo.h"
#include "toolkit/widgets/form.h"
#include "toolkit/widgets/messageboxes.h"

#include <QApplication>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <functional>

using namespace K_Edit;

namespace {

const QString Branches = QStringLiteral("01\u2021 Praha|02\u2021 Brno|03\u2021 Plzeň");
const QStringList BranchRows{"01 Praha", "02 Brno", "03 Plzeň"};
const QStringList BranchValues{"01", "02", "03"};

// Twelve entries "A".."L".
QString twelveEntries()
{
    QStringList entries;
    for (char c = 'A'; c <= 'L'; ++c)
        entries << QString(QLatin1Char(c));
    return entries.join(QLatin1Char('|'));
}

// A shown window with a field of the given stored properties at 10,10 and a second field
// that holds the focus first.
struct Window : KEditWindow {
    explicit Window(const QString &properties, int width = 150) : KEditWindow(properties, width) {}
    bool show()
    {
        form.move(100, 100);
        return KEditWindow::show();
    }
    // Moves the shown window so that the field's top-left corner is at the screen point.
    void placeField(QPoint at) { form.move(form.pos() + at - fieldOnScreen().topLeft()); }
    // The field's outer rectangle on the screen.
    QRect fieldOnScreen() const { return {edit->mapToGlobal(QPoint(0, 0)), edit->size()}; }
    // A real click on the side button; returns once the field's list (if any) has closed.
    void clickButton() { QTest::mouseClick(edit->sideButton(), Qt::LeftButton); }
};

// What a test saw of the shown list.
struct Seen {
    bool shown = false;
    QStringList rows;
    QStringList values;
    int selected = -1;
    QRect window;
    int viewportHeight = 0;
    bool scrolls = false;
    bool listFocused = false;
    toolkit::TColor listColor = 0;
    toolkit::TColor fieldColor = 0;
    bool frameless = false;
    bool modal = false;
    QPointer<QWidget> windowObject;
    QPointer<QWidget> listObject;
};

using Action = std::function<void(TCombo *list)>;

// Where the pointer goes while a list is shown: the list, the window's frame around it, out
// of the window.
enum Place { List, Frame, Outside };

// Runs the action on the list once it is shown and holds the focus, after noting what it
// looks like. A list that the action leaves open is closed after a while (`stuck`), so that
// a failing test does not hang.
class ListDriver {
public:
    explicit ListDriver(Action action, TKEdit *field) : m_action(std::move(action)), m_field(field)
    {
        m_poll.setInterval(5);
        QObject::connect(&m_poll, &QTimer::timeout, [this] { poll(); });
        m_poll.start();
        m_watchdog.setSingleShot(true);
        m_watchdog.setInterval(5000);
        QObject::connect(&m_watchdog, &QTimer::timeout, [this] {
            if (shownComboForm()) {
                stuck = true;
                shownComboForm()->reject();
            }
        });
        m_watchdog.start();
    }

    Seen seen;
    bool stuck = false;

private:
    void poll()
    {
        if (!shownComboForm() || !shownComboList() || !shownComboForm()->isVisible() ||
            !shownComboList()->hasFocus())
            return;
        m_poll.stop();
        TCombo *list = shownComboList();
        seen.shown = true;
        seen.rows = list->Items();
        seen.values = list->values();
        seen.selected = list->selectedItems().isEmpty() ? -1 : list->row(list->selectedItems()[0]);
        seen.window = shownComboForm()->geometry();
        seen.viewportHeight = list->viewport()->height();
        seen.scrolls = list->verticalScrollBar()->isVisible();
        seen.listFocused = QApplication::focusWidget() == list;
        seen.listColor = list->color();
        seen.fieldColor = m_field ? m_field->color() : 0;
        seen.frameless = shownComboForm()->windowFlags() & Qt::FramelessWindowHint;
        seen.modal = shownComboForm()->isModal();
        seen.windowObject = shownComboForm();
        seen.listObject = list;
        m_action(list);
    }

    Action m_action;
    QPointer<TKEdit> m_field;
    QTimer m_poll;
    QTimer m_watchdog;
};

void key(Qt::Key k)
{
    QTest::keyClick(QApplication::focusWidget(), k);
}

// The second row, chosen from the keyboard.
void downAndEnter(TCombo *)
{
    key(Qt::Key_Down);
    key(Qt::Key_Return);
}

// The centre of the row, in the list's coordinates.
QPoint rowCentre(TCombo *list, int row)
{
    return list->viewport()->mapTo(list, list->visualItemRect(list->item(row)).center());
}

// The pointer over the shown list's window, as the window system reports it: the window is
// entered, the pointer moves in it, the window is left. (QTest moves the pointer only
// inside a window.)
class Pointer {
public:
    void to(QPoint inWindow)
    {
        QWindow *window = shownComboForm()->windowHandle();
        if (!m_inside) {
            QEnterEvent enter(inWindow, inWindow, window->mapToGlobal(inWindow));
            QCoreApplication::sendEvent(window, &enter);
            m_inside = true;
        }
        QTest::mouseMove(window, inWindow);
    }
    void outOfTheWindow()
    {
        if (!m_inside)
            return;
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(shownComboForm()->windowHandle(), &leave);
        m_inside = false;
    }

private:
    bool m_inside = false;
};

} // namespace

Q_DECLARE_METATYPE(Action)

class TestKEditCombo : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { testsupport::initControlsSuite(); }
    void init()
    {
        testsupport::initCzechCase();
        // The pointer starts away from every window.
        QCursor::setPos(QPoint(0, 0));
    }
    void cleanup() { testsupport::cleanupCzechCase(); }

    void closing_data();
    void closing();
    void comesUpUnderTheField();
    void preselection_data();
    void preselection();
    void rowsShown_data();
    void rowsShown();
    void opensAboveNearTheBottom();
    void growsToTheLeft_data();
    void growsToTheLeft();
    void mouseLeaving_data();
    void mouseLeaving();
    void buttonClick_data();
    void buttonClick();
    void shortCutOpensTheList();
    void errorWhileChoosingFreesTheList();
    void oneListAtATime();
};

void TestKEditCombo::closing_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<Action>("action");
    QTest::addColumn<QString>("after");

    QTest::newRow("Down and Enter choose the second") << "" << Action(downAndEnter) << "02";
    QTest::newRow("Enter chooses the preselected")
        << "03" << Action([](TCombo *) { key(Qt::Key_Enter); }) << "03";
    QTest::newRow("Up on the first row stays there") << "" << Action([](TCombo *) {
        key(Qt::Key_Up);
        key(Qt::Key_Return);
    }) << "01";
    QTest::newRow("double click chooses its row") << "01" << Action([](TCombo *list) {
        QTest::mouseDClick(shownComboForm()->windowHandle(), Qt::LeftButton, {},
                           list->mapTo(shownComboForm(), rowCentre(list, 2)));
    }) << "03";
    QTest::newRow("a click moves the selection, Enter chooses") << "01" << Action([](TCombo *list) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(1)).center());
        QCOMPARE(shownComboForm() && shownComboForm()->isVisible(), true);
        key(Qt::Key_Return);
    }) << "02";
    QTest::newRow("Escape cancels") << "01" << Action([](TCombo *) {
        key(Qt::Key_Down);
        key(Qt::Key_Escape);
    }) << "01";
    QTest::newRow("right click cancels") << "01" << Action([](TCombo *list) {
        QTest::mouseClick(list->viewport(), Qt::RightButton, {},
                          list->visualItemRect(list->item(2)).center());
    }) << "01";
    QTest::newRow("close request cancels") << "01" << Action([](TCombo *) {
        key(Qt::Key_Down);
        shownComboForm()->close();
    }) << "01";
}

void TestKEditCombo::closing()
{
    QFETCH(QString, before);
    QFETCH(Action, action);
    QFETCH(QString, after);

    Window w(QStringLiteral("EditType = teComboBox\nComboBox.Items = '%1'").arg(Branches));
    QVERIFY(w.show());
    w.edit->setText(before);
    ListDriver driver(action, w.edit);
    w.clickButton();

    QVERIFY(driver.seen.shown);
    QVERIFY(!driver.stuck);
    QCOMPARE(driver.seen.rows, BranchRows);
    QCOMPARE(driver.seen.values, BranchValues);
    QCOMPARE(w.edit->text(), after);
    // Gone whatever closed it; the field has the focus and its focus colour.
    QVERIFY(!shownComboForm());
    QVERIFY(!shownComboList());
    QVERIFY(!driver.seen.windowObject);
    QVERIFY(!driver.seen.listObject);
    QCOMPARE(w.edit->color(), w.edit->getColorOnFocus());
    QTRY_VERIFY(w.edit->hasFocus());
}

void TestKEditCombo::comesUpUnderTheField()
{
    Window w(QStringLiteral("EditType = teComboBox\nComboBox.Items = '%1'").arg(Branches));
    QVERIFY(w.show());
    w.edit->setColorOnFocus(toolkit::clWhite); // apart from the list's focus colour
    ListDriver driver([](TCombo *) { key(Qt::Key_Escape); }, w.edit);
    w.clickButton();

    QVERIFY(driver.seen.shown);
    // The window's left edge is the field's, its top one pixel above the field's bottom.
    const QRect field = w.fieldOnScreen();
    QCOMPARE(driver.seen.window, QRect(field.left(), field.bottom(), field.width(), 49));
    QVERIFY(driver.seen.frameless);
    QVERIFY(driver.seen.modal);
    QVERIFY(driver.seen.listFocused);
    QCOMPARE(driver.seen.listColor, toolkit::clPaleYellow);
    QCOMPARE(driver.seen.fieldColor, toolkit::clInfoBk);
    QCOMPARE(w.edit->color(), toolkit::clWhite);
}

void TestKEditCombo::preselection_data()
{
    QTest::addColumn<QString>("items");
    QTest::addColumn<bool>("sorted");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("chosen"); // by Enter

    QTest::newRow("empty field") << Branches << false << "" << BranchRows << 0 << "01";
    QTest::newRow("by value") << Branches << false << "02" << BranchRows << 1 << "02";
    QTest::newRow("by shown text") << Branches << false << "03 Plzeň" << BranchRows << 2 << "03";
    QTest::newRow("no such row") << Branches << false << "Brno" << BranchRows << 0 << "01";
    QTest::newRow("case counts") << Branches << false << "02 brno" << BranchRows << 0 << "01";
    QTest::newRow("empty entries skipped")
        << "Praha||Brno|" << false << "Brno" << QStringList{"Praha", "Brno"} << 1 << "Brno";
    QTest::newRow("sorted") << QStringLiteral("03\u2021 Plzeň|01\u2021 Praha|02\u2021 Brno") << true
                            << "02" << BranchRows << 1 << "02";
    // Sorted on the whole entry: "1#" before "1‡!"; the rows stay where they were sorted
    // when the mark goes, although "1!" would come before "1#".
    QTest::newRow("sorted with the marks")
        << QStringLiteral("1\u2021!|1#") << true << "1" << QStringList{"1#", "1!"} << 1 << "1";
    QTest::newRow("not sorted") << QStringLiteral("1\u2021!|1#") << false << "1#"
                                << QStringList{"1!", "1#"} << 1 << "1#";
}

void TestKEditCombo::preselection()
{
    QFETCH(QString, items);
    QFETCH(bool, sorted);
    QFETCH(QString, text);
    QFETCH(QStringList, rows);
    QFETCH(int, selected);
    QFETCH(QString, chosen);

    Window w(QStringLiteral("EditType = teComboBox\nComboBox.Items = '%1'\nComboBox.Sorted = %2")
                 .arg(items, sorted ? "True" : "False"));
    QVERIFY(w.show());
    w.edit->setText(text);
    ListDriver driver([](TCombo *) { key(Qt::Key_Return); }, w.edit);
    w.clickButton();

    QCOMPARE(driver.seen.rows, rows);
    QCOMPARE(driver.seen.selected, selected);
    QCOMPARE(w.edit->text(), chosen);
}

void TestKEditCombo::rowsShown_data()
{
    QTest::addColumn<QString>("items");
    QTest::addColumn<int>("dropDownCount");
    QTest::addColumn<int>("rows");       // rows in view
    QTest::addColumn<int>("readsAfter"); // DropDownCount afterwards

    QTest::newRow("3 entries, 8 rows at most") << Branches << 8 << 3 << 8;
    QTest::newRow("12 entries, 8 rows at most") << twelveEntries() << 8 << 8 << 8;
    QTest::newRow("DropDownCount 0") << twelveEntries() << 0 << 6 << 6;
    QTest::newRow("DropDownCount 25") << twelveEntries() << 25 << 6 << 6;
    QTest::newRow("DropDownCount 20") << twelveEntries() << 20 << 12 << 20;
    QTest::newRow("separators only") << "||" << 8 << 0 << 8;
}

void TestKEditCombo::rowsShown()
{
    QFETCH(QString, items);
    QFETCH(int, dropDownCount);
    QFETCH(int, rows);
    QFETCH(int, readsAfter);

    Window w(QStringLiteral("EditType = teComboBox\nComboBox.Items = '%1'\n"
                            "ComboBox.DropDownCount = %2")
                 .arg(items)
                 .arg(dropDownCount));
    QVERIFY(w.show());
    w.edit->setText(QStringLiteral("x"));
    ListDriver driver([](TCombo *) { key(Qt::Key_Return); }, w.edit);
    w.clickButton();

    QVERIFY(driver.seen.shown);
    // 13 pixels a row and 10 of frame (3 × 13 + 10 = 49, 8 × 13 + 10 = 114); each row
    // in view whole.
    QCOMPARE(driver.seen.window.height(), rows * 13 + 10);
    QCOMPARE(driver.seen.viewportHeight, rows * 13);
    QCOMPARE(driver.seen.scrolls, driver.seen.rows.size() > rows);
    QCOMPARE(w.edit->getComboBox()->getDropDownCount(), readsAfter);
    // Enter without a row changes nothing.
    QCOMPARE(w.edit->text(), rows ? driver.seen.values.value(0) : QStringLiteral("x"));
}

void TestKEditCombo::opensAboveNearTheBottom()
{
    Window w(QStringLiteral("EditType = teComboBox\nComboBox.Items = '%1'").arg(Branches));
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY(w.show());
    // The field's bottom edge 30 pixels above the end of the work area: 49 do not fit.
    w.placeField(QPoint(100, area.y() + area.height() - 30 - 21));
    ListDriver driver([](TCombo *) { key(Qt::Key_Escape); }, w.edit);
    w.clickButton();

    const QRect field = w.fieldOnScreen();
    QCOMPARE(field.bottom(), area.y() + area.height() - 31);
    // Its bottom edge one pixel above the field's top edge.
    QCOMPARE(driver.seen.window, QRect(field.left(), field.top() - 50, field.width(), 49));
}

void TestKEditCombo::growsToTheLeft_data()
{
    QTest::addColumn<int>("fieldLeft"); // on the screen
    QTest::addColumn<bool>("atTheEdge");

    QTest::newRow("room on the left") << 400 << false;
    QTest::newRow("at the left screen edge") << 20 << true;
}

void TestKEditCombo::growsToTheLeft()
{
    QFETCH(int, fieldLeft);
    QFETCH(bool, atTheEdge);

    const QString wide = QStringLiteral("02\u2021 Brno – Královo Pole, Purkyňova 99");
    Window w(
        QStringLiteral("EditType = teComboBox\nComboBox.Items = '01\u2021 Praha|%1'").arg(wide),
        97);
    QVERIFY(w.show());
    w.placeField(QPoint(fieldLeft, 100));
    int widest = 0;
    ListDriver driver(
        [&](TCombo *list) {
            widest = list->fontMetrics().horizontalAdvance(list->item(1)->text());
            key(Qt::Key_Escape);
        },
        w.edit);
    w.clickButton();

    const QRect field = w.fieldOnScreen();
    QCOMPARE(field.left(), fieldLeft);
    QVERIFY2(widest > 97, qPrintable(QString::number(widest)));
    QCOMPARE(driver.seen.window.width(), widest + 16);
    // It reaches widest + 11 - 97 pixels further left than the field, its right edge 5
    // pixels right of the field's; never left of the screen.
    if (atTheEdge) {
        QCOMPARE(driver.seen.window.left(), 2);
    } else {
        QCOMPARE(driver.seen.window.left(), field.left() - (widest + 11 - 97));
        QCOMPARE(driver.seen.window.right(), field.right() + 5);
    }
}

void TestKEditCombo::mouseLeaving_data()
{
    QTest::addColumn<bool>("closeIfMouseLeave");
    QTest::addColumn<QList<int>>("path");
    QTest::addColumn<bool>("closedByMouse");
    QTest::addColumn<int>("thenKey"); // pressed when the list is still shown
    QTest::addColumn<QString>("text");

    const int escape = Qt::Key_Escape;
    QTest::newRow("entered, then onto the frame")
        << true << QList<int>{List, Frame} << true << escape << "01";
    QTest::newRow("entered, then out of the window")
        << true << QList<int>{Frame, List, Outside} << true << escape << "01";
    QTest::newRow("never entered")
        << true << QList<int>{Outside, Frame, Outside} << false << escape << "01";
    QTest::newRow("inside, not left") << true << QList<int>{Frame, List} << false << escape << "01";
    QTest::newRow("without CloseIfMouseLeave")
        << false << QList<int>{List, Frame, Outside} << false << escape << "01";
    QTest::newRow("entered, Enter chooses")
        << true << QList<int>{Frame, List} << false << int(Qt::Key_Return) << "02";
}

void TestKEditCombo::mouseLeaving()
{
    QFETCH(bool, closeIfMouseLeave);
    QFETCH(QList<int>, path);
    QFETCH(bool, closedByMouse);
    QFETCH(int, thenKey);
    QFETCH(QString, text);

    Window w(QStringLiteral("EditType = teComboBox\nComboBox.Items = '%1'\n"
                            "ComboBox.CloseIfMouseLeave = %2")
                 .arg(Branches, closeIfMouseLeave ? "True" : "False"));
    QVERIFY(w.show());
    w.edit->setText(QStringLiteral("01"));
    int leaves = 0;
    bool closed = false;
    ListDriver driver(
        [&](TCombo *list) {
            list->OnMouseLeave = toolkit::NotifyEvent([&](QObject *) { ++leaves; });
            key(Qt::Key_Down); // a choice that leaving must not make
            Pointer pointer;
            for (int place : path) {
                if (place == List)
                    pointer.to(list->mapTo(shownComboForm(), rowCentre(list, 0)));
                else if (place == Frame)
                    pointer.to(QPoint(1, 1));
                else
                    pointer.outOfTheWindow();
            }
            closed = !shownComboForm()->isVisible();
            if (!closed)
                key(Qt::Key(thenKey));
        },
        w.edit);
    w.clickButton();

    QVERIFY(driver.seen.shown);
    QCOMPARE(closed, closedByMouse);
    QCOMPARE(w.edit->text(), text);
    QVERIFY(leaves >= (closedByMouse ? 1 : 0));
}

void TestKEditCombo::buttonClick_data()
{
    QTest::addColumn<QString>("properties");
    QTest::addColumn<toolkit::TColor>("duringHandler");
    QTest::addColumn<toolkit::TColor>("afterwards");
    QTest::addColumn<bool>("listShown");
    QTest::addColumn<QString>("textInHandler");
    QTest::addColumn<bool>("focusedInHandler");

    const QString string = QStringLiteral("EditType = teString\nButtonVisible = True\n");
    QTest::newRow("string with ColorEditOnButtActive")
        << string + "ColorEditOnButtActive = True" << toolkit::clInfoBk << toolkit::clPaleYellow
        << false << "" << true;
    QTest::newRow("string, own ColorEditOnButt")
        << string + "ColorEditOnButtActive = True\nColorEditOnButt = clRed" << toolkit::clRed
        << toolkit::clPaleYellow << false << "" << true;
    QTest::newRow("string without ColorEditOnButtActive")
        << string + "ColorEditOnButtActive = False" << toolkit::clPaleYellow
        << toolkit::clPaleYellow << false << "" << true;
    // A choice field runs its handler after the list has closed with the choice; the
    // button colours are not for it. (Its window may take a moment to be active again.)
    QTest::newRow("choice field") << "EditType = teComboBox\nColorEditOnButtActive = True\n"
                                     "ComboBox.Items = '" +
                                         Branches + "'"
                                  << toolkit::clPaleYellow << toolkit::clPaleYellow << true << "02"
                                  << false;
    QTest::newRow("choice field without Items")
        << "EditType = teComboBox\nColorEditOnButtActive = True\nColorOnFocusActive = False"
        << toolkit::clWindow << toolkit::clWindow << false << "" << false;
}

void TestKEditCombo::buttonClick()
{
    QFETCH(QString, properties);
    QFETCH(toolkit::TColor, duringHandler);
    QFETCH(toolkit::TColor, afterwards);
    QFETCH(bool, listShown);
    QFETCH(QString, textInHandler);
    QFETCH(bool, focusedInHandler);

    Window w(properties);
    QVERIFY(w.show());
    toolkit::TColor colour = 0;
    bool focused = false;
    bool listThere = true;
    QString text;
    int calls = 0;
    w.edit->setOnClickButton(toolkit::NotifyEvent([&](QObject *sender) {
        ++calls;
        QCOMPARE(sender, w.edit);
        colour = w.edit->color();
        focused = w.edit->hasFocus();
        listThere = shownComboForm() != nullptr;
        text = w.edit->text();
    }));
    ListDriver driver(downAndEnter, w.edit);
    w.clickButton();

    QCOMPARE(calls, 1);
    QCOMPARE(driver.seen.shown, listShown);
    QVERIFY(!listThere);
    QCOMPARE(colour, duringHandler);
    QCOMPARE(text, textInHandler);
    QCOMPARE(w.edit->color(), afterwards);
    if (focusedInHandler)
        QVERIFY(focused);
}

// F4, the field's ButtonShortCut, opens the list from the keyboard; once the list has
// closed, the key goes on to the field.
void TestKEditCombo::shortCutOpensTheList()
{
    Window w(QStringLiteral("EditType = teComboBox\nComboBox.Items = '%1'\nButtonShortCut = 115")
                 .arg(Branches));
    QVERIFY(w.show());
    w.edit->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(w.edit->hasFocus());
    QStringList log;
    w.edit->OnKeyDown = toolkit::KeyEvent([&](QObject *, quint16 &k, toolkit::ShiftState) {
        log << QStringLiteral("down %1").arg(k);
    });
    ListDriver driver(
        [&](TCombo *list) {
            log << QStringLiteral("list");
            downAndEnter(list);
        },
        w.edit);
    QTest::keyClick(w.edit, Qt::Key_F4);

    QCOMPARE(log, (QStringList{"list", "down 115"}));
    QCOMPARE(w.edit->text(), QStringLiteral("02"));
    QVERIFY(!shownComboForm());
}

void TestKEditCombo::errorWhileChoosingFreesTheList()
{
    toolkit::MessageLog boxes;
    Window w(QStringLiteral("EditType = teComboBox\nComboBox.Items = '%1'").arg(Branches));
    QVERIFY(w.show());
    w.edit->OnChange = toolkit::NotifyEvent(
        [](QObject *) { throw toolkit::Error(QStringLiteral("Pobočka nejde zvolit.")); });
    ListDriver driver(downAndEnter, w.edit);
    w.clickButton();

    QVERIFY(driver.seen.shown);
    QCOMPARE(boxes.messages, QStringList{QStringLiteral("Pobočka nejde zvolit.")});
    QCOMPARE(w.edit->text(), QStringLiteral("02"));
    QVERIFY(!shownComboForm());
    QVERIFY(!shownComboList());
    QVERIFY(!driver.seen.windowObject);
    QCOMPARE(w.edit->color(), w.edit->getColorOnFocus());
}

void TestKEditCombo::oneListAtATime()
{
    Window w(QStringLiteral("EditType = teComboBox\nComboBox.Items = '%1'").arg(Branches));
    QVERIFY(w.show());
    w.other->setEditType(teComboBox);
    w.other->getComboBox()->setItems(QStringLiteral("A|B"));
    QPointer<toolkit::Form> first;
    bool secondShown = false;
    ListDriver driver(
        [&](TCombo *) {
            first = shownComboForm();
            w.other->ButtonClick(); // returns at once: a list is shown
            secondShown = shownComboForm() != first || shownComboList()->count() != 3;
            key(Qt::Key_Escape);
        },
        w.edit);
    w.clickButton();

    QVERIFY(driver.seen.shown);
    QVERIFY(!secondShown);
    QVERIFY(!first);
    QVERIFY(!shownComboForm());
}

QTEST_MAIN(TestKEditCombo)
#include "tst_k_edit_combo.moc"
