// The lookups in a combo field's Items text.

#include "controls/engines/combo_items.h"
#include "toolkit/core/locale.h"

#include <QTest>

using namespace K_Edit;

namespace {
// "01‡ Praha|02‡ Brno|03‡ Plzeň"
const QString Branches = QStringLiteral("01") + ValueMark + QStringLiteral(" Praha|02") +
                         ValueMark + QStringLiteral(" Brno|03") + ValueMark +
                         QStringLiteral(" Plzeň");
// ValueMark as a QString, so the rows can build entries with + around it.
const QString Mark(ValueMark);
} // namespace

class TestComboItems : public QObject {
    Q_OBJECT

private slots:
    // Set once before all cases and cleared after them, so every row runs under the Czech locale.
    void initTestCase() { toolkit::Locale::setOverride(toolkit::Locale::czech()); }
    void cleanupTestCase() { toolkit::Locale::clearOverride(); }
    void entries_data();
    void entries();
    void itemValue_data();
    void itemValue();
    void itemByKey_data();
    void itemByKey();
    void keyAlternatesBetweenFirstAndLast();
};

void TestComboItems::entries_data()
{
    QTest::addColumn<QString>("items");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("values");

    // The text is the entry without its mark, and the value is the part before the mark: "01‡
    // Praha" shows "01 Praha" with the value "01".
    QTest::newRow("marked entries") << Branches << QStringList{"01 Praha", "02 Brno", "03 Plzeň"}
                                    << QStringList{"01", "02", "03"};
    QTest::newRow("empty entries skipped")
        << "Praha||Brno|" << QStringList{"Praha", "Brno"} << QStringList{"Praha", "Brno"};
    // Only the first mark is dropped from the text, and the value ends at that mark: "a‡b‡c" gives
    // "ab‡c" and "a".
    QTest::newRow("only the first mark counts")
        << "a" + Mark + "b" + Mark + "c" << QStringList{"ab" + Mark + "c"} << QStringList{"a"};
    // A leading mark leaves an empty value.
    QTest::newRow("entry beginning with the mark")
        << Mark + "Praha" << QStringList{"Praha"} << QStringList{""};
    QTest::newRow("separators only") << "||" << QStringList() << QStringList();
}

void TestComboItems::entries()
{
    QFETCH(QString, items);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, values);

    // Empty parts between separators are dropped first, and each remaining entry gives one text
    // and one value.
    const QStringList entries = ComboEntries(items);
    QStringList entryTexts;
    QStringList entryValues;
    for (const QString &entry : entries) {
        entryTexts.append(ComboEntryText(entry));
        entryValues.append(ComboEntryValue(entry));
    }
    QCOMPARE(entryTexts, shown);
    QCOMPARE(entryValues, values);
}

void TestComboItems::itemValue_data()
{
    QTest::addColumn<QString>("items");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("value");

    QTest::newRow("first") << Branches << 0 << "01";
    QTest::newRow("second") << Branches << 1 << "02";
    QTest::newRow("last") << Branches << 2 << "03";
    // Indexes outside 0..2 give an empty value rather than failing.
    QTest::newRow("beyond the last") << Branches << 3 << "";
    QTest::newRow("index -1") << Branches << -1 << "";
    // Indexes count only non-empty entries: in "Praha||Brno" index 1 is Brno.
    QTest::newRow("empty entries not counted") << "Praha||Brno" << 1 << "Brno";
    QTest::newRow("empty Items") << "" << 0 << "";
    QTest::newRow("entry beginning with the mark") << Mark + " Praha|Brno" << 0 << "";
}

void TestComboItems::itemValue()
{
    QFETCH(QString, items);
    QFETCH(int, index);
    QFETCH(QString, value);

    QCOMPARE(ComboItemValue(items, index), value);
}

void TestComboItems::itemByKey_data()
{
    QTest::addColumn<QString>("items");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QChar>("key");
    QTest::addColumn<QString>("result");

    // With key 0 all three values match. From an empty field, the first value or the middle value,
    // the last one (03) comes next; from the last value, the first one (01) comes next.
    QTest::newRow("empty field gives the last") << Branches << "" << QChar(u'0') << "03";
    QTest::newRow("last gives the first") << Branches << "03" << QChar(u'0') << "01";
    QTest::newRow("first gives the last") << Branches << "01" << QChar(u'0') << "03";
    QTest::newRow("middle gives the last") << Branches << "02" << QChar(u'0') << "03";
    QTest::newRow("text that is no value gives the first")
        << Branches << "01 Praha" << QChar(u'0') << "01";
    // A key that no value starts with leaves the text unchanged, while an empty Items list empties
    // the field.
    QTest::newRow("no match keeps the text") << Branches << "02" << QChar(u'x') << "02";
    QTest::newRow("empty Items empties the field") << ""
                                                   << "02" << QChar(u'0') << "";
    QTest::newRow("one match, empty field") << "Praha|Brno"
                                            << "" << QChar(u'p') << "Praha";
    QTest::newRow("one match keeps it") << "Praha|Brno"
                                        << "Praha" << QChar(u'P') << "Praha";
    // Matching ignores case: 'b' matches beta and Brno, and from an empty field the last of the
    // two, Brno, is chosen.
    QTest::newRow("lower-case key, mixed values") << "Alfa|beta|Brno"
                                                  << "" << QChar(u'b') << "Brno";
    // 'č' matches čaj and Čech but not cukr, so the last match, Čech, comes up.
    QTest::newRow("Czech letter in upper case") << "čaj|Čech|cukr"
                                                << "" << QChar(u'č') << "Čech";
    // The first entry's value is empty, so only Plzeň starts with P.
    QTest::newRow("entry beginning with the mark is no match") << Mark + "Praha|Plzeň"
                                                               << "" << QChar(u'P') << "Plzeň";
}

void TestComboItems::itemByKey()
{
    QFETCH(QString, items);
    QFETCH(QString, text);
    QFETCH(QChar, key);
    QFETCH(QString, result);

    QCOMPARE(ComboItemByKey(items, text, key), result);
}

void TestComboItems::keyAlternatesBetweenFirstAndLast()
{
    QString text;
    QStringList seen;
    // Each result is fed back as the field's text, so repeated presses cycle between the last and
    // the first match.
    for (int press = 0; press < 3; ++press) {
        text = ComboItemByKey(Branches, text, QLatin1Char('0'));
        seen.append(text);
    }
    QCOMPARE(seen, (QStringList{"03", "01", "03"}));
}

QTEST_APPLESS_MAIN(TestComboItems)
#include "tst_combo_items.moc"
