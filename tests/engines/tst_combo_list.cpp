// Where a choice field's drop-down list opens, how many rows it shows, and which row it
// comes up with.

#include "controls/engines/combo_list.h"

#include <QTest>

using namespace K_Edit;

namespace {
// A field 97 x 21 whose client area starts at 300,200, on a screen whose work area ends
// above line 768.
ComboListLayout field97()
{
    ComboListLayout layout;
    layout.clientOrigin = {300, 200};
    layout.field = {97, 21};
    layout.widestRow = 60;
    layout.rowCount = 3;
    layout.dropDownCount = 8;
    layout.fontPointSize = 8;
    layout.workAreaBottom = 768;
    return layout;
}
} // namespace

Q_DECLARE_METATYPE(K_Edit::ComboListLayout)

class TestComboList : public QObject {
    Q_OBJECT

private slots:
    void dropDownCount_data();
    void dropDownCount();
    void bounds_data();
    void bounds();
    void preselectedRow_data();
    void preselectedRow();
};

void TestComboList::dropDownCount_data()
{
    QTest::addColumn<int>("given");
    QTest::addColumn<int>("used");

    QTest::newRow("0") << 0 << 6;
    QTest::newRow("negative") << -3 << 6;
    QTest::newRow("1") << 1 << 1;
    QTest::newRow("8") << 8 << 8;
    QTest::newRow("20") << 20 << 20;
    QTest::newRow("21") << 21 << 6;
    QTest::newRow("25") << 25 << 6;
}

void TestComboList::dropDownCount()
{
    QFETCH(int, given);
    QFETCH(int, used);
    QCOMPARE(ComboDropDownCount(given), used);
}

void TestComboList::bounds_data()
{
    QTest::addColumn<ComboListLayout>("layout");
    QTest::addColumn<QRect>("bounds");

    // Under the field: its left edge (the client area less the 2-pixel border), one pixel
    // above its bottom edge (200 - 2 + 21 - 1).
    QTest::newRow("3 rows under the field") << field97() << QRect(298, 218, 97, 3 * 13 + 10);
    ComboListLayout layout = field97();
    layout.rowCount = 12;
    QTest::newRow("12 rows, 8 shown") << layout << QRect(298, 218, 97, 8 * 13 + 10);
    layout.rowCount = 0;
    QTest::newRow("no rows") << layout << QRect(298, 218, 97, 10);
    layout = field97();
    layout.fontPointSize = 10;
    QTest::newRow("10-point font") << layout << QRect(298, 218, 97, 3 * 15 + 10);

    // A row wider than the field: the window grows to the left, its right edge 5 pixels
    // right of the field's.
    layout = field97();
    layout.widestRow = 200;
    QTest::newRow("row 200 wide") << layout << QRect(298 - 114, 218, 216, 49);
    layout.widestRow = 97;
    QTest::newRow("row as wide as the field") << layout << QRect(298, 218, 97, 49);
    layout = field97();
    layout.clientOrigin = {2, 200};
    layout.widestRow = 200;
    QTest::newRow("at the left screen edge") << layout << QRect(2, 218, 216, 49);
    layout.clientOrigin = {-40, 200};
    layout.widestRow = 60;
    QTest::newRow("field left of the screen") << layout << QRect(2, 218, 97, 49);

    // Near the bottom of the work area the window opens above the field: its bottom edge
    // one pixel above the field's top edge (200 - 2).
    layout = field97();
    layout.clientOrigin = {300, 701};
    QTest::newRow("ends on the last line") << layout << QRect(298, 719, 97, 49);
    layout.clientOrigin = {300, 702};
    QTest::newRow("one line too low") << layout << QRect(298, 702 - 3 - 49, 97, 49);
    layout.clientOrigin = {300, 760};
    QTest::newRow("field at the bottom") << layout << QRect(298, 760 - 3 - 49, 97, 49);
    layout.clientOrigin = {300, 700};
    layout.workAreaBottom = 728; // a task bar of 40 pixels
    QTest::newRow("above the task bar") << layout << QRect(298, 700 - 3 - 49, 97, 49);
    layout.clientOrigin = {2000, 0};
    QTest::newRow("right screen edge not looked at") << layout << QRect(1998, 18, 97, 49);
}

void TestComboList::bounds()
{
    QFETCH(ComboListLayout, layout);
    QFETCH(QRect, bounds);
    QCOMPARE(ComboListBounds(layout), bounds);
}

void TestComboList::preselectedRow_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("row");

    const QStringList rows{"01 Praha", "02 Brno", "03 Plzeň"};
    const QStringList values{"01", "02", "03"};
    QTest::newRow("empty text") << rows << values << "" << 0;
    QTest::newRow("value") << rows << values << "02" << 1;
    QTest::newRow("shown text") << rows << values << "03 Plzeň" << 2;
    QTest::newRow("case counts") << rows << values << "02 brno" << 0;
    QTest::newRow("no such row") << rows << values << "04" << 0;
    QTest::newRow("part of a row") << rows << values << "Brno" << 0;
    QTest::newRow("no rows") << QStringList() << QStringList() << "02" << -1;
    QTest::newRow("first match by text")
        << QStringList{"A", "B", "A"} << QStringList{"x", "A", "y"} << "A" << 0;
    QTest::newRow("first match by value")
        << QStringList{"B", "A"} << QStringList{"A", "z"} << "A" << 0;
}

void TestComboList::preselectedRow()
{
    QFETCH(QStringList, rows);
    QFETCH(QStringList, values);
    QFETCH(QString, text);
    QFETCH(int, row);
    QCOMPARE(ComboPreselectedRow(rows, values, text), row);
}

QTEST_APPLESS_MAIN(TestComboList)
#include "tst_combo_list.moc"
