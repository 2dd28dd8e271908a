// The list and combo boxes with real key events, on a window of three controls:
// a line before the box, the box, and a line after it.

#include "controls/k_box.h"
#include "toolkit/input/editbase.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace {

// Which of the three controls holds focus after a key.
enum class Where { Before, Box, After };
// How a combo box's drop-down list is opened and closed.
enum class Opening { Click, F4 };
// The ways focusColourSurvivesTheList closes the shown list.
enum class Closing { Escape, Return, RowClicked, ClickElsewhere };

// Three controls stacked so that Tab goes before, box, after; a key that leaves the box lands on
// one of its neighbours.
template <class Box> struct Window {
    QWidget window;
    toolkit::EditBase *before;
    Box *box;
    toolkit::EditBase *after;

    Window()
    {
        auto *layout = new QVBoxLayout(&window);
        before = new toolkit::EditBase;
        box = new Box;
        after = new toolkit::EditBase;
        layout->addWidget(before);
        layout->addWidget(box);
        layout->addWidget(after);
        window.show();
        window.activateWindow();
        // QVERIFY in a constructor only returns from it; the test goes on even if the window never
        // becomes active.
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }

    void focusBox()
    {
        box->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(box->hasFocus());
    }

    // Anything but the two lines counts as the box, including no focus at all.
    Where focus() const
    {
        if (before->hasFocus())
            return Where::Before;
        if (after->hasFocus())
            return Where::After;
        return Where::Box;
    }
};

// Rows take mid(0, n) of these to get an empty or full list.
QStringList threeItems()
{
    return {QStringLiteral("Praha"), QStringLiteral("Brno"), QStringLiteral("Plzeň")};
}

} // namespace

Q_DECLARE_METATYPE(Where)
Q_DECLARE_METATYPE(Opening)
Q_DECLARE_METATYPE(Closing)

class TestKBox : public QObject {
    Q_OBJECT

private slots:
    // CtrlDown is shared by all boxes; it is reset so a Ctrl state left by one test cannot change
    // keys in the next.
    void init() { K_Box::CtrlDown = false; }

    void listKeys_data();
    void listKeys();
    void ctrlReleasedInAnotherBox();
    void comboKeys_data();
    void comboKeys();
    void withoutKeyDownUpNothingIsAdded();
    void colours();
    void focusColourSurvivesTheList_data();
    void focusColourSurvivesTheList();
    void colourOfDisabledAtLoading();
    void version();
    void propertiesAfterCreation();
};

void TestKBox::listKeys_data()
{
    QTest::addColumn<bool>("inLine");
    QTest::addColumn<int>("items");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("ctrl");
    QTest::addColumn<Where>("focus");
    QTest::addColumn<int>("rowAfter");

    // With keyInLine, Down and Enter move the selection and leave forward only from the last item,
    // Up leaves backward only from the first, and Ctrl with an arrow leaves at once.
    QTest::newRow("in line: Down on the first item moves the selection")
        << true << 3 << 0 << int(Qt::Key_Down) << false << Where::Box << 1;
    QTest::newRow("in line: Down on a middle item moves the selection")
        << true << 3 << 1 << int(Qt::Key_Down) << false << Where::Box << 2;
    QTest::newRow("in line: Down on the last item leaves forward")
        << true << 3 << 2 << int(Qt::Key_Down) << false << Where::After << 2;
    QTest::newRow("in line: Enter on the last item leaves forward")
        << true << 3 << 2 << int(Qt::Key_Return) << false << Where::After << 2;
    QTest::newRow("in line: Enter on the first item moves the selection")
        << true << 3 << 0 << int(Qt::Key_Return) << false << Where::Box << 1;
    QTest::newRow("in line: Up on the first item leaves backward")
        << true << 3 << 0 << int(Qt::Key_Up) << false << Where::Before << 0;
    QTest::newRow("in line: Up on a middle item moves the selection")
        << true << 3 << 1 << int(Qt::Key_Up) << false << Where::Box << 0;
    // An empty list has index -1, and both arrows leave it at once.
    QTest::newRow("in line: Down in an empty list leaves")
        << true << 0 << -1 << int(Qt::Key_Down) << false << Where::After << -1;
    QTest::newRow("in line: Up in an empty list leaves")
        << true << 0 << -1 << int(Qt::Key_Up) << false << Where::Before << -1;
    QTest::newRow("in line: Ctrl+Down on the first item leaves")
        << true << 3 << 0 << int(Qt::Key_Down) << true << Where::After << 0;
    // Without keyInLine, plain arrows move only within the list; only Ctrl with an arrow leaves.
    QTest::newRow("not in line: Down on the last item stays")
        << false << 3 << 2 << int(Qt::Key_Down) << false << Where::Box << 2;
    QTest::newRow("not in line: Up on the first item stays")
        << false << 3 << 0 << int(Qt::Key_Up) << false << Where::Box << 0;
    QTest::newRow("not in line: Down in an empty list stays")
        << false << 0 << -1 << int(Qt::Key_Down) << false << Where::Box << -1;
    QTest::newRow("not in line: Ctrl+Down leaves forward")
        << false << 3 << 1 << int(Qt::Key_Down) << true << Where::After << 1;
    QTest::newRow("not in line: Ctrl+Up leaves backward")
        << false << 3 << 1 << int(Qt::Key_Up) << true << Where::Before << 1;
}

void TestKBox::listKeys()
{
    QFETCH(bool, inLine);
    QFETCH(int, items);
    QFETCH(int, row);
    QFETCH(int, key);
    QFETCH(bool, ctrl);
    QFETCH(Where, focus);
    QFETCH(int, rowAfter);

    Window<TKListBox> w;
    w.box->setItems(threeItems().mid(0, items));
    w.box->setItemIndex(row);
    // keyEnter and keyDownUp are always on here; rows differ only in keyInLine.
    K_Box::TKeyLikeTab flags = K_Box::keyEnter | K_Box::keyDownUp;
    if (inLine)
        flags |= K_Box::keyInLine;
    w.box->setKeyLikeTab(flags);
    w.focusBox();

    QTest::keyClick(w.box, Qt::Key(key), ctrl ? Qt::ControlModifier : Qt::NoModifier);

    QCOMPARE(w.focus(), focus);
    QCOMPARE(w.box->ItemIndex(), rowAfter);
}

void TestKBox::ctrlReleasedInAnotherBox()
{
    Window<TKListBox> w;
    auto *other = new TKComboBox(&w.window);
    other->show();
    auto *plain = new QLineEdit(&w.window);
    plain->show();

    // Ctrl pressed in a box with keyDownUp, on by default for a list box, sets the shared flag.
    QTest::keyPress(w.box, Qt::Key_Control);
    QVERIFY(K_Box::CtrlDown);
    QTest::keyRelease(plain, Qt::Key_Control); // another kind of control: nobody clears it
    QVERIFY(K_Box::CtrlDown);
    // The release in another box clears it, though Ctrl was never pressed there.
    QTest::keyRelease(other, Qt::Key_Control, Qt::ControlModifier);
    QVERIFY(!K_Box::CtrlDown);

    // Ctrl in a box without keyDownUp does not set it.
    w.box->setKeyLikeTab(K_Box::keyEnter);
    QTest::keyPress(w.box, Qt::Key_Control);
    QVERIFY(!K_Box::CtrlDown);
}

void TestKBox::comboKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("ctrl");
    QTest::addColumn<Where>("focus");
    QTest::addColumn<int>("indexAfter");
    QTest::addColumn<int>("changes");

    // The combo box starts on item 1 with its default keyInLine, keyEnter and keyDownUp: plain
    // keys leave without a change, Ctrl with an arrow changes the item and fires OnChange once.
    QTest::newRow("Enter leaves without choosing")
        << int(Qt::Key_Return) << false << Where::After << 1 << 0;
    QTest::newRow("Down leaves without choosing")
        << int(Qt::Key_Down) << false << Where::After << 1 << 0;
    QTest::newRow("Up leaves backward without choosing")
        << int(Qt::Key_Up) << false << Where::Before << 1 << 0;
    QTest::newRow("Ctrl+Down chooses the next item")
        << int(Qt::Key_Down) << true << Where::Box << 2 << 1;
    QTest::newRow("Ctrl+Up chooses the previous item")
        << int(Qt::Key_Up) << true << Where::Box << 0 << 1;
}

void TestKBox::comboKeys()
{
    QFETCH(int, key);
    QFETCH(bool, ctrl);
    QFETCH(Where, focus);
    QFETCH(int, indexAfter);
    QFETCH(int, changes);

    Window<TKComboBox> w;
    w.box->setStyle(TKComboBox::csDropDownList);
    w.box->setItems(threeItems());
    w.box->setItemIndex(1);
    int changed = 0;
    QString textAtChange;
    // Records the text inside the handler to show the new item is already in place when OnChange
    // runs.
    w.box->OnChange = toolkit::NotifyEvent([&](QObject *sender) {
        QCOMPARE(sender, w.box);
        ++changed;
        textAtChange = w.box->Text();
    });
    w.focusBox();

    QTest::keyClick(w.box, Qt::Key(key), ctrl ? Qt::ControlModifier : Qt::NoModifier);

    QCOMPARE(w.focus(), focus);
    QCOMPARE(w.box->ItemIndex(), indexAfter);
    QCOMPARE(changed, changes);
    if (changes)
        QCOMPARE(textAtChange, threeItems().at(indexAfter));
    QVERIFY(!K_Box::CtrlDown); // the release of Ctrl cleared it
}

void TestKBox::withoutKeyDownUpNothingIsAdded()
{
    Window<TKListBox> list;
    list.box->setItems(threeItems());
    list.box->setItemIndex(2);
    // Without keyDownUp, Enter on the last item neither leaves nor moves, and Up moves within the
    // list.
    list.box->setKeyLikeTab(K_Box::keyEnter);
    list.focusBox();
    QTest::keyClick(list.box, Qt::Key_Return);
    QCOMPARE(list.focus(), Where::Box);
    QCOMPARE(list.box->ItemIndex(), 2);
    QTest::keyClick(list.box, Qt::Key_Up);
    QCOMPARE(list.focus(), Where::Box);
    QCOMPARE(list.box->ItemIndex(), 1);

    Window<TKComboBox> combo;
    combo.box->setStyle(TKComboBox::csDropDownList);
    combo.box->setItems(threeItems());
    combo.box->setItemIndex(0);
    // keyInLine and keyEnter but no keyDownUp: Down chooses the next item, firing OnChange,
    // instead of leaving.
    combo.box->setKeyLikeTab(K_Box::keyInLine | K_Box::keyEnter);
    int changed = 0;
    combo.box->OnChange = toolkit::NotifyEvent([&](QObject *) { ++changed; });
    combo.focusBox();
    QTest::keyClick(combo.box, Qt::Key_Down);
    QCOMPARE(combo.focus(), Where::Box);
    QCOMPARE(combo.box->ItemIndex(), 1);
    QCOMPARE(changed, 1);
}

void TestKBox::colours()
{
    Window<TKComboBox> w;
    // The colour the box must come back to after leaving.
    w.box->setColor(toolkit::clWhite);
    int entered = 0, left = 0;
    toolkit::TColor atEnter = 0, atExit = 0;
    w.box->OnEnter = toolkit::NotifyEvent([&](QObject *) {
        ++entered;
        atEnter = w.box->color();
    });
    w.box->OnExit = toolkit::NotifyEvent([&](QObject *) {
        ++left;
        atExit = w.box->color();
    });

    w.focusBox();
    QCOMPARE(w.box->color(), toolkit::clPaleYellow);
    // The focus colour is also set as the palette's Button role, compared here as RGB.
    QCOMPARE(w.box->palette().color(QPalette::Button), QColor(255, 255, 153));
    w.after->setFocus(Qt::TabFocusReason);
    // Waits, since the exit and its colour change may come after setFocus returns.
    QTRY_COMPARE(w.box->color(), toolkit::clWhite);
    QCOMPARE(entered, 1);
    QCOMPARE(left, 1);
    QCOMPARE(atEnter, toolkit::clPaleYellow); // the colour changes before the handlers
    QCOMPARE(atExit, toolkit::clWhite);

    // Switched off while focused: the focus colour stays after leaving.
    w.focusBox();
    // Turned off while the box has focus, so nothing restores white on exit.
    w.box->ColorOnFocusActive = false;
    w.after->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(w.after->hasFocus());
    QCOMPARE(w.box->color(), toolkit::clPaleYellow);
}

void TestKBox::focusColourSurvivesTheList_data()
{
    QTest::addColumn<Opening>("opening");
    QTest::addColumn<Closing>("closing");

    QTest::newRow("opened by a click, closed by Escape") << Opening::Click << Closing::Escape;
    QTest::newRow("opened by a click, closed by a row clicked")
        << Opening::Click << Closing::RowClicked;
    QTest::newRow("opened by a click, closed by a click elsewhere")
        << Opening::Click << Closing::ClickElsewhere;
    QTest::newRow("opened by F4, closed by Enter") << Opening::F4 << Closing::Return;
    QTest::newRow("opened by F4, closed by Escape") << Opening::F4 << Closing::Escape;
}

// The drop-down list takes the keyboard while it is shown, and gives it back to the box
// when it closes: the box's visit goes on, in its focus colour, with no exit and no second
// enter between. Leaving it afterwards brings its own colour back.
void TestKBox::focusColourSurvivesTheList()
{
    QFETCH(Opening, opening);
    QFETCH(Closing, closing);

    Window<TKComboBox> w;
    w.box->setStyle(TKComboBox::csDropDownList);
    w.box->setItems(threeItems());
    w.box->setItemIndex(0);
    w.box->setColor(toolkit::clWhite);
    int entered = 0, left = 0;
    w.box->OnEnter = toolkit::NotifyEvent([&](QObject *) { ++entered; });
    w.box->OnExit = toolkit::NotifyEvent([&](QObject *) { ++left; });
    // The popup view; its visibility shows whether the list is open.
    QAbstractItemView *list = w.box->view();

    if (opening == Opening::Click) {
        // No focusBox here: the click on the box both opens the list and gives the visit its one
        // enter.
        QTest::mouseClick(w.box, Qt::LeftButton);
    } else {
        w.focusBox();
        QTest::keyClick(w.box, Qt::Key_F4);
    }
    QTRY_VERIFY(list->isVisible());
    QCOMPARE(w.box->color(), toolkit::clPaleYellow);

    switch (closing) {
    case Closing::Escape:
        QTest::keyClick(list, Qt::Key_Escape);
        break;
    case Closing::Return:
        // Down moves within the list, and Return closes it.
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
        break;
    case Closing::RowClicked: {
        // Centre of the third row, the one a row click must choose.
        const QPoint row = list->visualRect(w.box->model()->index(2, 0)).center();
        // As a user's pointer, it moves there first: a release that comes with no move since
        // the list came up, soon after, ends the click that opened the list.
        QTest::mouseMove(list->viewport(), row);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row);
        break;
    }
    case Closing::ClickElsewhere: {
        // The shown list has the mouse: a click on the window's margin goes to it.
        QWidget *popup = list->window();
        // The window's point (1,1), mapped into the popup's coordinates.
        const QPoint margin = popup->mapFromGlobal(w.window.mapToGlobal(QPoint(1, 1)));
        QTest::mouseClick(popup, Qt::LeftButton, {}, margin);
        break;
    }
    }
    QTRY_VERIFY(!list->isVisible());
    // Only a row click is expected to choose; other closings leave the index unchecked.
    if (closing == Closing::RowClicked)
        QCOMPARE(w.box->ItemIndex(), 2);

    QTRY_VERIFY(w.box->hasFocus());
    QCOMPARE(w.box->color(), toolkit::clPaleYellow);
    // The whole open-and-close cycle counts as one visit: one enter, no exit.
    QCOMPARE(entered, 1);
    QCOMPARE(left, 0);

    w.after->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(w.after->hasFocus());
    QCOMPARE(w.box->color(), toolkit::clWhite);
    QCOMPARE(left, 1);
}

void TestKBox::colourOfDisabledAtLoading()
{
    TKListBox atLoading;
    atLoading.setColor(toolkit::clWhite);
    // Disabled while loading: after Loaded the box takes the disabled colour.
    atLoading.setLoading(true);
    atLoading.setEnabled(false);
    atLoading.setLoading(false);
    atLoading.Loaded();
    QCOMPARE(atLoading.color(), toolkit::clBtnFace);

    TKComboBox later;
    later.setColor(toolkit::clWhite);
    later.Loaded();
    // Disabled after Loaded, the box here keeps the colour set before.
    later.setEnabled(false);
    QCOMPARE(later.color(), toolkit::clWhite);
}

void TestKBox::version()
{
    TKListBox list;
    TKComboBox combo;
    for (QObject *box : {static_cast<QObject *>(&list), static_cast<QObject *>(&combo)}) {
        // Writing Version succeeds, yet it reads back as the boxes' own fixed value.
        QVERIFY(box->setProperty("Version", QStringLiteral("3.0")));
        QCOMPARE(box->property("Version").toString(), QStringLiteral("1.18"));
    }
}

void TestKBox::propertiesAfterCreation()
{
    TKListBox list;
    QCOMPARE(list.KeyLikeTab(), K_Box::keyEnter | K_Box::keyDownUp);
    TKComboBox combo;
    QCOMPARE(combo.KeyLikeTab(), K_Box::keyInLine | K_Box::keyEnter | K_Box::keyDownUp);
    for (QObject *box : {static_cast<QObject *>(&list), static_cast<QObject *>(&combo)}) {
        QCOMPARE(box->property("ColorOnDisabled").toInt(), toolkit::clBtnFace);
        // The default focus colour, compared as its stored number; the same for both boxes.
        QCOMPARE(box->property("ColorOnFocus").toInt(), 10092543);
        QCOMPARE(box->property("ColorOnFocusActive").toBool(), true);
    }
    // SavedColor starts equal to the current colour.
    QCOMPARE(list.SavedColor, list.color());
    // The stored order of the boxes' own properties.
    const QMetaObject *mo = &TKComboBox::staticMetaObject;
    QStringList own;
    // From propertyOffset on, only properties TKComboBox declares itself, in declaration order.
    for (int i = mo->propertyOffset(); i < mo->propertyCount(); ++i)
        own << QString::fromLatin1(mo->property(i).name());
    QCOMPARE(own, QStringList({"OnEnter", "OnExit", "ColorOnDisabled", "ColorOnFocus",
                               "ColorOnFocusActive", "KeyLikeTab", "Version"}));
}

QTEST_MAIN(TestKBox)
#include "tst_k_box.moc"
