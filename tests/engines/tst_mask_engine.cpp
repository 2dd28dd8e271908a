// The mask engine: typed digits, Backspace and Delete in insert and overwrite masks, and
// fitting a text to its mask. Every row runs with MaskDelShift off and on, which must not
// change anything.

#include "controls/engines/mask_engine.h"

#include <QTest>

using namespace K_Edit;

namespace {

// Backspace and Delete reach the engine as special QChar codes, alongside ordinary typed
// characters.
const QChar Backspace(MaskKeyBackspace);
const QChar Delete(MaskKeyDelete);
// The insert mask has no leading "!"; the overwrite mask below carries it.
const QString DateInsert = QStringLiteral("99.99.9999");
const QString DateOverwrite = QStringLiteral("!99.99.9999");

// Every key table shares these columns: the mask, the text and caret before the key, the selected
// text, the key, the expected text and caret after it, and the delShift setting.
void addKeyColumns()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QChar>("key");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("caretAfter");
    QTest::addColumn<bool>("delShift");
}

// Each call adds two rows, one with delShift off and one with it on, both expecting the same text
// and caret, so any difference the setting makes fails a row.
void addKeyRow(const char *name, const QString &mask, const QString &before, int caret,
               const QString &selected, QChar key, const QString &after, int caretAfter)
{
    for (const bool delShift : {false, true}) {
        QTest::addRow("%s, MaskDelShift %s", name, delShift ? "on" : "off")
            << mask << before << caret << selected << key << after << caretAfter << delShift;
    }
}

} // namespace

class TestMaskEngine : public QObject {
    Q_OBJECT

private slots:
    void insertMask_data();
    void insertMask() { checkKey(); }
    void overwriteMask_data();
    void overwriteMask() { checkKey(); }
    void longerTextKeepsTheCaretWithinIt_data();
    void longerTextKeepsTheCaretWithinIt() { checkKey(); }
    void overwriteEngineTakesTheMaskWithItsMarker();
    void emptyMaskChangesNothing();
    void fitToMask_data();
    void fitToMask();

private:
    void checkKey();
};

// This is the shared body of the three key slots: it fetches the current row and passes one key
// through ApplyMaskKey.
void TestMaskEngine::checkKey()
{
    QFETCH(QString, mask);
    QFETCH(QString, before);
    QFETCH(int, caret);
    QFETCH(QString, selected);
    QFETCH(QChar, key);
    QFETCH(QString, after);
    QFETCH(int, caretAfter);
    QFETCH(bool, delShift);

    QString text = before;
    int pos = caret;
    QChar k = key;
    // ApplyMaskKey changes key, text and caret in place; in these rows the caret stands at the
    // start of the selected text, as with caret 3 and "05" selected in "12.05.2024".
    ApplyMaskKey(k, text, pos, delShift, mask, selected);
    QCOMPARE(text, after);
    QCOMPARE(pos, caretAfter);
    // Every key in these tables is expected to come back reset to MaskKeyNone;
    // emptyMaskChangesNothing covers the case where it comes back as it was.
    QCOMPARE(k, QChar(MaskKeyNone));
}

void TestMaskEngine::longerTextKeepsTheCaretWithinIt_data()
{
    // A text the program set, longer than the pattern, is cut by the next key; the caret
    // that stood in the cut part goes to the end of what is left.
    addKeyColumns();
    // The digit lands past the two input places, so only "12" remains and the caret drops from 5
    // to 2.
    addKeyRow("overwrite mask, a digit typed past the pattern", QStringLiteral("!99"),
              QStringLiteral("12345"), 5, QString(), QLatin1Char('7'), QStringLiteral("12"), 2);
    // A mask of only the marker has no input place: the text is cut to nothing and the caret goes
    // to 0.
    addKeyRow("overwrite mask without input positions", QStringLiteral("!"), QStringLiteral("0"), 1,
              QString(), QLatin1Char('0'), QString(), 0);
    addKeyRow("insert mask, Backspace past the pattern", QStringLiteral("99"),
              QStringLiteral("12345"), 4, QString(), Backspace, QStringLiteral("12"), 2);
    // Mask "9-9" is three characters long, so "1-2345" keeps "1-2" and caret 5 is moved to 3.
    addKeyRow("insert mask, Delete past the pattern", QStringLiteral("9-9"),
              QStringLiteral("1-2345"), 5, QString(), Delete, QStringLiteral("1-2"), 3);
}

// In an insert mask the digits form one sequence across the literals: typing inserts a digit and
// pushes the rest right, dropping the last one, and deleting closes the gap and leaves "_" at the
// end.
void TestMaskEngine::insertMask_data()
{
    addKeyColumns();
    const QString none;
    const QString d = DateInsert;

    addKeyRow("digit into the blank template", d, "__.__.____", 0, none, u'1', "1_.__.____", 1);
    addKeyRow("digit before a literal skips it", d, "1_.__.____", 1, none, u'2', "12.__.____", 3);
    // With 3 inserted at the start, the digits 12052024 become 31205202, the final 4 falls off,
    // and the literals stay at indexes 2 and 5.
    addKeyRow("digit at start shifts across literals", d, "12.05.2024", 0, none, u'3', "31.20.5202",
              1);
    addKeyRow("digit inserted in the month", d, "12.05.2024", 4, none, u'9', "12.09.5202", 6);
    addKeyRow("digit inserted in the year", d, "12.05.2024", 7, none, u'9', "12.05.2902", 8);
    addKeyRow("digit on a literal goes behind it", d, "12.05.2024", 2, none, u'7', "12.75.2024", 4);
    // Caret 4 stands after the 0 of the month; Backspace removes it, the digits 1252024 close up,
    // "_" fills the last place and the caret goes to 3.
    addKeyRow("Backspace closes up", d, "12.05.2024", 4, none, Backspace, "12.52.024_", 3);
    addKeyRow("Delete closes up", d, "12.05.2024", 3, none, Delete, "12.52.024_", 3);
    // The selected "05" is removed and the later digits close up, leaving two "_" at the end, with
    // the caret kept at the start of the selection.
    addKeyRow("Backspace on a selection", d, "12.05.2024", 3, "05", Backspace, "12.20.24__", 3);
    // Even with nothing before the caret to remove, the gap after 1 is closed, so 1 and 2 come
    // together.
    addKeyRow("Backspace at start still closes gaps", d, "1_.2_.____", 0, none, Backspace,
              "12.__.____", 0);
    addKeyRow("digit at the end changes nothing", d, "12.05.2024", 10, none, u'5', "12.05.2024",
              10);
    // The character before caret 3 is a literal, so Backspace only steps the caret over it.
    addKeyRow("Backspace after a literal keeps the literal", d, "12.05.2024", 3, none, Backspace,
              "12.05.2024", 2);
    addKeyRow("Delete at the end", d, "12.05.2024", 10, none, Delete, "12.05.2024", 10);
    addKeyRow("digit over a selection of digits", d, "12.05.2024", 3, "05", u'7', "12.72.024_", 4);
    // Without laying the text out again after the selection goes, its first "." would be lost.
    addKeyRow("digit over a selection with a literal", d, "12.05.2024", 2, ".05", u'7',
              "12.70.24__", 4);
    // Mask "00-00" has no 9, yet the keys still close up: Backspace at caret 2 removes the 2 of
    // "12-34", giving "13-4_" with the caret at 1.
    addKeyRow("no 9 in the mask: Backspace still acts", "00-00", "12-34", 2, none, Backspace,
              "13-4_", 1);
    addKeyRow("no 9 in the mask: Delete still acts", "00-00", "12-34", 0, none, Delete, "23-4_", 0);
    // A digit typed before or between the two dashes lands at index 4, after both of them, and the
    // caret ends at 5.
    addKeyRow("digit in front of two literals", "99--99", "12--__", 2, none, u'5', "12--5_", 5);
    addKeyRow("caret skips only the first of two literals", "99--99", "1_--__", 1, none, u'2',
              "12--__", 3);
    addKeyRow("digit between two literals", "99--99", "12--__", 3, none, u'5', "12--5_", 5);
    // The 1 of mask "19-99" stays fixed: 5 typed at caret 0 fills the blank place after it, and
    // the caret jumps past the dash to 2.
    addKeyRow("digit literal is typed around", "19-99", "1_-__", 0, none, u'5', "15-__", 2);
    // Backspace at the end removes only the 4, and the fixed 1 is left where it stands.
    addKeyRow("digit literal is not an entry", "19-99", "15-34", 5, none, Backspace, "15-3_", 4);
    // A letter is consumed without changing the text or the caret.
    addKeyRow("letter changes nothing", d, "12.05.2024", 0, none, u'a', "12.05.2024", 0);
}

// In an overwrite mask a digit replaces the place under the caret, Backspace blanks the place
// before it, and Delete shifts the rest of the group up to the next literal to the left.
void TestMaskEngine::overwriteMask_data()
{
    addKeyColumns();
    const QString none;
    const QString d = DateOverwrite;

    addKeyRow("digit overwrites", d, "12.05.2024", 0, none, u'3', "32.05.2024", 1);
    addKeyRow("digit before a literal skips it", d, "12.05.2024", 1, none, u'4', "14.05.2024", 3);
    addKeyRow("Backspace blanks a digit", d, "12.05.2024", 2, none, Backspace, "1_.05.2024", 1);
    addKeyRow("Backspace keeps a literal", d, "12.05.2024", 3, none, Backspace, "12.05.2024", 2);
    // Delete at caret 0 removes the 1 and shifts its group, so "12" becomes "2_" and the month and
    // year stay untouched.
    addKeyRow("Delete shifts the group", d, "12.05.2024", 0, none, Delete, "2_.05.2024", 0);
    addKeyRow("Delete shifts the last group", d, "12.05.2024", 6, none, Delete, "12.05.024_", 6);
    // Past the 25th literal the group still ends at the next literal, which stays in place.
    const QString manyLiterals = QStringLiteral("!") + QStringLiteral("99.").repeated(27) + "99";
    const QString manyBefore = QStringLiteral("12.").repeated(27) + "34";
    // Caret 78 is the start of the 27th group, after 26 groups of three characters, and only that
    // group changes, to "2_".
    addKeyRow("Delete past the 25th literal", manyLiterals, manyBefore, 78, none, Delete,
              QStringLiteral("12.").repeated(26) + "2_.34", 78);
    // At caret 2 the next character is a literal, so Delete blanks the digit before the caret
    // instead and the caret stays.
    addKeyRow("Delete before a literal blanks the previous place", d, "12.05.2024", 2, none, Delete,
              "1_.05.2024", 2);
    addKeyRow("Delete on a selection", d, "12.05.2024", 3, "05", Delete, "12.__.2024", 3);
    // The selected digits are blanked, then 7 is written at the start of the selection, so "05"
    // becomes "7_".
    addKeyRow("digit over a selection", d, "12.05.2024", 3, "05", u'7', "12.7_.2024", 4);
    // Of the selection ".0" the literal is kept and the 0 is blanked; 7 then skips the literal
    // into index 3, giving "12.75.2024" with the caret at 4.
    addKeyRow("digit over a selection with a literal", d, "12.05.2024", 2, ".0", u'7', "12.75.2024",
              4);
    addKeyRow("Backspace on a selection", d, "12.05.2024", 3, "05", Backspace, "12.__.2024", 3);
    // Delete at caret 3 shifts the month group, so "05" becomes "5_", as if nothing were selected.
    addKeyRow("one selected character counts as none", d, "12.05.2024", 3, "0", Delete,
              "12.5_.2024", 3);
    // At the end of the text Delete blanks the last place, the 4 of the year.
    addKeyRow("Delete at the end blanks the last place", d, "12.05.2024", 10, none, Delete,
              "12.05.202_", 10);
    addKeyRow("Backspace at start", d, "12.05.2024", 0, none, Backspace, "12.05.2024", 0);
    addKeyRow("digit at the end changes nothing", d, "12.05.2024", 10, none, u'5', "12.05.2024",
              10);
    // A text shorter than the mask is first laid out on the template, "12" becoming "12.__.____",
    // and 0 then goes into index 3 with the caret at 4.
    addKeyRow("short text is filled first", d, "12", 2, none, u'0', "12.0_.____", 4);
    // In mask "!99:15" the 1 and 5 take typed digits, so 3 at caret 3 fills the first minute
    // place.
    addKeyRow("1 and 5 are input positions", "!99:15", "10:__", 3, none, u'3', "10:3_", 4);
    // In a full text, a digit typed at caret 2, in front of the two dashes, is not written.
    addKeyRow("digit in front of two literals changes nothing", "!99--99", "12--34", 2, none, u'5',
              "12--34", 2);
    // The place before the caret is a literal here, and a literal is never deleted.
    addKeyRow("Delete between two literals changes nothing", "!99--99", "12--34", 3, none, Delete,
              "12--34", 3);
}

// Called directly with the "!" still on the mask, ApplyOverwriteMaskKey is expected to act as
// ApplyMaskKey does on an overwrite mask.
void TestMaskEngine::overwriteEngineTakesTheMaskWithItsMarker()
{
    QChar key = QLatin1Char('3');
    QString text = QStringLiteral("12.05.2024");
    int pos = 0;
    ApplyOverwriteMaskKey(key, text, pos, false, DateOverwrite, QString());
    QCOMPARE(text, QStringLiteral("32.05.2024"));
    QCOMPARE(pos, 1);
    QCOMPARE(key, QChar(MaskKeyNone));
}

// With an empty mask each key is returned as it was, not reset to MaskKeyNone, and the text and
// caret are kept as well.
void TestMaskEngine::emptyMaskChangesNothing()
{
    for (const QChar original : {QChar(u'5'), Backspace, Delete}) {
        QChar key = original;
        QString text = QStringLiteral("12.05");
        int pos = 3;
        ApplyMaskKey(key, text, pos, false, QString(), QStringLiteral("05"));
        QCOMPARE(key, original);
        QCOMPARE(text, QStringLiteral("12.05"));
        QCOMPARE(pos, 3);
    }
}

// FitToMask pads a short text with "_" or cuts a long one; delShift varies as in the key rows.
void TestMaskEngine::fitToMask_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("delShift");

    const auto addRow = [](const char *name, const QString &mask, const QString &before,
                           const QString &after) {
        for (const bool delShift : {false, true}) {
            QTest::addRow("%s, MaskDelShift %s", name, delShift ? "on" : "off")
                << mask << before << after << delShift;
        }
    };
    // An empty text becomes the whole template, with "_" in every input place and the literals in
    // place; the "!" marker takes no place in it.
    addRow("empty text, overwrite mask", DateOverwrite, "", "__.__.____");
    addRow("empty text, insert mask", DateInsert, "", "__.__.____");
    addRow("time template", "!99:99:99", "", "__:__:__");
    addRow("short text filled", DateInsert, "12", "12.__.____");
    // Padding only appends: "1234" under "99.99" gets one "_" to reach five characters, and no
    // literal is put in.
    addRow("filled without comparing", "99.99", "1234", "1234_");
    // An 11-character text is cut to the 10 characters of the mask.
    addRow("long text cut", DateInsert, "12.05.20245", "12.05.2024");
    addRow("fitted text unchanged", DateOverwrite, "1_.05.2024", "1_.05.2024");
    addRow("empty mask leaves the text", "", "abc", "abc");
}

void TestMaskEngine::fitToMask()
{
    QFETCH(QString, mask);
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(bool, delShift);

    QString text = before;
    // FitToMask changes the text in place.
    FitToMask(text, mask, delShift);
    QCOMPARE(text, after);
}

QTEST_APPLESS_MAIN(TestMaskEngine)
#include "tst_mask_engine.moc"
