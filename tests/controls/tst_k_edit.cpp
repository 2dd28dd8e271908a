// The edit field as a form builds it: values after creation, the loading step, the Value
// setter, the reading of Value on leaving, and the change event.

#include "controls/k_edit.h"
#include "currencyprinter.h"
#include "fieldstack.h"
#include "kedit_test_access.h"
#include "suitesetup.h"
#include "toolkit/core/error.h"
#include "toolkit/forms/formreader.h"
#include "toolkit/widgets/form.h"

#include <QTest>

using toolkit::Currency;
using namespace K_Edit;

namespace {

// Test form whose FieldChange slot records every change event it receives, so tests can check
// whether OnChange fired and which text the field held at that moment.
class TFormTest : public toolkit::Form {
    Q_OBJECT
public:
    using toolkit::Form::Form;
    // One entry per event in firing order: "change " followed by the sender's Text property at the
    // time, so an empty text gives exactly "change ".
    QStringList log;
public slots:
    void FieldChange(QObject *sender)
    {
        // Text is read through the property system, so this works for any sender that has a Text
        // property, without a cast to TKEdit.
        log << QStringLiteral("change ") + sender->property("Text").toString();
    }
};

// A form of one field with the given stored properties.
struct OneField {
    TFormTest form;
    // Stays null if loading created no child named Edit1; loaded checks it with QVERIFY before
    // using it.
    TKEdit *edit = nullptr;
    // properties holds the stored properties of the single field, one "Name = value" per line,
    // with lines joined by \n as the tests write them.
    explicit OneField(const QString &properties)
    {
        // Builds the form text for the field Edit1 and reads it into the form, so the field goes
        // through the same loading step as a field in a real form.
        testsupport::FieldStack({"Edit1"})
            .unnumbered()
            .text()
            .add("Edit1", properties)
            .readInto(&form);
        // The field is found by object name only after reading, because the reader creates it as a
        // child of the form.
        edit = form.findChild<TKEdit *>(QStringLiteral("Edit1"));
    }
};

// Shorthand for expected Currency values; the test data uses amounts such as 1234.5 or 0.125 that
// are exact in binary.
Currency money(double v)
{
    return Currency::fromDouble(v);
}

} // namespace

class TestKEdit : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { testsupport::initControlsSuite(); }
    // Runs before each test function, and cleanup runs after it. The expectations below, such as
    // the comma separator and the "Kč" currency text, are checked only under this per-test setup.
    void init() { testsupport::initCzechCase(); }
    void cleanup() { testsupport::cleanupCzechCase(); }

    void valuesAfterCreation();
    void publishedOrder();
    void version();
    void loaded_data();
    void loaded();
    void minusSign_data();
    void minusSign();
    void entrySetsFollowTheSettings_data();
    void entrySetsFollowTheSettings();
    void maskAndFilterSetsFollowTheSettings();
    void storedValueIsDropped();
    void disabledColour();
    void loadedTextFiresChange();
    void valueSetter_data();
    void valueSetter();
    void valueTextRoundedOnceFromTheExactAmount();
    void prepareEntryCutsTheFraction_data();
    void prepareEntryCutsTheFraction();
    void readingOnLeaving_data();
    void readingOnLeaving();
    void readingErrorKeepsTextAndValue();
    void emptyingSetsValueZero();
    void alignLeftCharKeepsOneCharacter();
    void writtenFormReadsBack();
};

// A field built directly, with no form and no loading step. Its decimal separator is still
// QChar(0) here, while a loaded field reports ',' (see minusSign).
void TestKEdit::valuesAfterCreation()
{
    TKEdit e;
    QCOMPARE(e.getEditType(), teString);
    QCOMPARE(e.getAutoSelect(), false);
    QCOMPARE(e.getCursorEndField(), cfEnd);
    QCOMPARE(e.getColorOnDisabled(), toolkit::clBtnFace);
    QCOMPARE(e.getColorOnFocus(), 10092543);
    QCOMPARE(e.getColorEditOnButt(), toolkit::clInfoBk);
    QCOMPARE(e.getKeyLikeTab(), keyEnter | keyDownUp);
    QCOMPARE(e.getRequiredMonitoring(), true);
    QCOMPARE(e.getButtonCaption(), QStringLiteral("\u00B7\u00B7"));
    QCOMPARE(e.getButtonWidth(), 15);
    QVERIFY(!e.getButtonVisible());
    QVERIFY(!e.sideButton());
    // normalColor starts equal to the current colour. disabledColour shows the two apart.
    QCOMPARE(TKEditTestAccess::normalColor(e), e.color());
    QCOMPARE(e.getNumber()->getDecimal(), 2);
    QCOMPARE(e.getNumber()->getDecimalShow(), 2);
    QCOMPARE(e.getNumber()->getCurrText(), QStringLiteral("Kč"));
    QCOMPARE(e.getNumber()->getNumberCount(), 3);
    QCOMPARE(e.getNumber()->getSpace(), QLatin1Char(' '));
    QCOMPARE(TKEditTestAccess::decimalSeparator(e), QChar(0));
    QCOMPARE(e.getNumber()->getNumberTextToValue(), true);
    QCOMPARE(e.getComboBox()->getItemIndex(), -1);
    QCOMPARE(e.getComboBox()->getDropDownCount(), 8);
    QCOMPARE(e.getComboBox()->getItemActionKey(), true);
    QCOMPARE(e.getMaskEdit()->getMaskOnEnter(), moNone);
    QCOMPARE(e.getStringEdit()->getExitString(), esNormal);
    QVERIFY(!e.getFocusControl()->getUp() && !e.getFocusControl()->getDown());
    QCOMPARE(e.getValue(), Currency());
    QCOMPARE(e.getButtonFont()->style(), TFontProxy::TFontStyles());
}

// Only the field's own properties are listed, from propertyOffset on, so inherited ones are left
// out. QCOMPARE on the whole list also fails if a property moves, not only if one is missing.
void TestKEdit::publishedOrder()
{
    const QMetaObject *mo = &TKEdit::staticMetaObject;
    QStringList own;
    for (int i = mo->propertyOffset(); i < mo->propertyCount(); ++i)
        own << QString::fromLatin1(mo->property(i).name());
    QCOMPARE(own, QStringList({"CharCase",
                               "CaseMode",
                               "EditType",
                               "ComboBox",
                               "AutoSelect",
                               "CursorEndField",
                               "ColorOnDisabled",
                               "ColorOnFocus",
                               "ColorOnFocusActive",
                               "ColorEditOnButt",
                               "ColorEditOnButtActive",
                               "OnError",
                               "Required",
                               "RequiredMonitoring",
                               "KeyLikeTab",
                               "KeyFirstInherited",
                               "ButtonVisible",
                               "ButtonCaption",
                               "ButtonWidth",
                               "ButtonShortCut",
                               "OnClickButton",
                               "ButtonFont",
                               "Number",
                               "MaskEdit",
                               "StringEdit",
                               "FocusControl",
                               "Value",
                               "Version"}));
    // Runs the same order check on the Number sub-object's own properties.
    const QMetaObject *number = &TNumberEdit::staticMetaObject;
    QStringList numberOrder;
    for (int i = number->propertyOffset(); i < number->propertyCount(); ++i)
        numberOrder << QString::fromLatin1(number->property(i).name());
    QCOMPARE(numberOrder, QStringList({"CursorZeroOver", "CurrPosition", "CurrText", "CurrTextShow",
                                       "Decimal", "DecimalShow", "NumberArea", "NumberCount",
                                       "RightAlignment", "NumberNoneDoZero", "NumberTextToValue",
                                       "Space", "Valid", "ValueMin", "ValueMax"}));
}

// Version cannot be changed. The setter accepts "3.0", but both the getter and the property system
// still give "2.67".
void TestKEdit::version()
{
    TKEdit e;
    QCOMPARE(e.getVersion(), QStringLiteral("2.67"));
    e.setVersion(QStringLiteral("3.0"));
    QCOMPARE(e.property("Version").toString(), QStringLiteral("2.67"));
}

// Each row gives the stored properties, the text expected after loading, and whether the field
// ends read-only and shows its side button. Combo rows expect both, even when ButtonVisible =
// False is stored.
void TestKEdit::loaded_data()
{
    QTest::addColumn<QString>("properties");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<bool>("button");

    QTest::newRow("combo shows the value of ItemIndex")
        << "EditType = teComboBox\nButtonVisible = False\nComboBox.ItemIndex = 1\nComboBox.Items = "
           "'A|B|C'"
        << "B" << true << true;
    // With ItemIndex -1, the stored Text 'x' is replaced by an empty text.
    QTest::newRow("combo without an item is empty")
        << "EditType = teComboBox\nComboBox.ItemIndex = -1\nComboBox.Items = 'A|B|C'\nText = 'x'"
        << "" << true << true;
    // Empty entries are not counted when indexing: 'Praha||Brno' gives index 0 = Praha and index 1
    // = Brno.
    QTest::newRow("combo skips empty entries")
        << "EditType = teComboBox\nComboBox.ItemIndex = 1\nComboBox.Items = 'Praha||Brno'"
        << "Brno" << true << true;
    // An index past the last item gives an empty text and no error.
    QTest::newRow("combo beyond the last item is empty")
        << "EditType = teComboBox\nComboBox.ItemIndex = 5\nComboBox.Items = 'A|B'"
        << "" << true << true;
    // The fraction of an integer is dropped: '12,50' loads as "12".
    QTest::newRow("integer stored with a fraction") << "EditType = teInteger\nText = '12,50'"
                                                    << "12" << false << false;
    QTest::newRow("integer stored with a minus alone") << "EditType = teInteger\nText = '-'"
                                                       << "" << false << false;
    // The dot is read as a separator, and the text comes back with the comma and two shown
    // decimals: '3.5' gives "3,50".
    QTest::newRow("float stored with the other separator") << "EditType = teFloat\nText = '3.5'"
                                                           << "3,50" << false << false;
    // With no decimals, '12,7' gives "12". Dropping only the separator would have given "127".
    QTest::newRow("currency without decimals cuts before dropping the separator")
        << "EditType = teCurrency\nNumber.Decimal = 0\nNumber.DecimalShow = 0\nText = '12,7'"
        << "12" << false << false;
    // Letters are stripped from a number: 'x1y2' becomes 12 and shows as "12,00".
    QTest::newRow("currency with letters") << "EditType = teCurrency\nText = 'x1y2'"
                                           << "12,00" << false << false;
    QTest::newRow("currency that is no number") << "EditType = teCurrency\nText = 'abc'"
                                                << "" << false << false;
    QTest::newRow("string is left alone") << "EditType = teString\nText = ' 12,5 '"
                                          << " 12,5 " << false << false;
    // With Version stored after the text, the text is still fitted to the mask: '12' in
    // '!99.99.9999' gives "12.__.____".
    QTest::newRow("version fits a mask text last")
        << "EditType = teMask\nMaskEdit.Mask = '!99.99.9999'\nText = '12'\nVersion = '2.67'"
        << "12.__.____" << false << false;
    // With no stored Text, the mask's empty template is shown.
    QTest::newRow("an empty mask text becomes the template")
        << "EditType = teMask\nMaskEdit.Mask = '!99:99'\nVersion = '2.67'"
        << "__:__" << false << false;
}

void TestKEdit::loaded()
{
    QFETCH(QString, properties);
    QFETCH(QString, text);
    QFETCH(bool, readOnly);
    QFETCH(bool, button);

    OneField f(properties);
    QVERIFY(f.edit);
    QCOMPARE(f.edit->text(), text);
    QCOMPARE(f.edit->isReadOnly(), readOnly);
    QCOMPARE(f.edit->getButtonVisible(), button);
    // The side button object exists exactly when ButtonVisible reads true, in both directions.
    QCOMPARE(f.edit->sideButton() != nullptr, button);
}

void TestKEdit::minusSign_data()
{
    QTest::addColumn<QString>("properties");
    QTest::addColumn<bool>("minus");

    // When ValueMin and ValueMax are both 0, no bound applies, so the minus is allowed.
    QTest::newRow("both bounds 0") << "" << true;
    // ValueMin 0 with ValueMax 100 blocks the minus when typing. valueSetter still stores -5 under
    // the same bounds, so the setter does not enforce this.
    QTest::newRow("0 to 100") << "Number.ValueMax = 100" << false;
    QTest::newRow("from -5") << "Number.ValueMin = -5" << true;
    // naOnlyPositive removes the minus even when ValueMin is negative. naNegative adds it even
    // when the bounds alone would not.
    QTest::newRow("only positive wins over a negative bound")
        << "Number.ValueMin = -5\nNumber.NumberArea = naOnlyPositive" << false;
    QTest::newRow("negative adds it")
        << "Number.ValueMax = 100\nNumber.NumberArea = naNegative" << true;
}

void TestKEdit::minusSign()
{
    QFETCH(QString, properties);
    QFETCH(bool, minus);
    OneField f(QStringLiteral("EditType = teCurrency\n") + properties);
    QCOMPARE(TKEditTestAccess::allowedChars(*f.edit).contains(QLatin1Char('-')), minus);
    QVERIFY(TKEditTestAccess::allowedChars(*f.edit).contains(QLatin1Char(',')));
    QCOMPARE(TKEditTestAccess::decimalSeparator(*f.edit), QLatin1Char(','));

    // A stored DecimalShow of 1, below Decimal 3, reads back as 3 after loading.
    OneField decimals(
        QStringLiteral("EditType = teFloat\nNumber.Decimal = 3\nNumber.DecimalShow = 1"));
    QCOMPARE(decimals.edit->getNumber()->getDecimalShow(), 3);
    OneField integer(QStringLiteral("EditType = teInteger\nNumber.ValueMax = 100"));
    QVERIFY(!TKEditTestAccess::allowedChars(*integer.edit).contains(QLatin1Char(',')));
    // An integer field allows no comma, and it is painted right-aligned.
    QCOMPARE(TKEditTestAccess::paintedAlignment(*integer.edit), Qt::AlignRight);
}

// Each row gives start properties, one change "Name=value" applied after loading, and the listed
// subset of "-0,." allowed before and after. This checks that the allowed sets are rebuilt on a
// change, not only at load.
void TestKEdit::entrySetsFollowTheSettings_data()
{
    QTest::addColumn<QString>("properties");
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("allowedBefore");
    QTest::addColumn<QString>("allowedAfter");

    QTest::newRow("a negative bound lets the minus in")
        << "EditType = teCurrency\nNumber.ValueMax = 100"
        << "Number.ValueMin=-5"
        << "0,."
        << "-0,.";
    QTest::newRow("no decimals drop the separators") << "EditType = teFloat\nNumber.ValueMax = 100"
                                                     << "Number.Decimal=0"
                                                     << "0,."
                                                     << "0";
    QTest::newRow("only positive drops the minus") << "EditType = teCurrency"
                                                   << "Number.NumberArea=naOnlyPositive"
                                                   << "-0,."
                                                   << "0,.";
    // Switching the type to integer drops both separators but keeps the digits.
    QTest::newRow("an integer takes no separator") << "EditType = teCurrency\nNumber.ValueMax = 100"
                                                   << "EditType=teInteger"
                                                   << "0,."
                                                   << "0";
    QTest::newRow("a string takes nothing of a number") << "EditType = teCurrency"
                                                        << "EditType=teString"
                                                        << "-0,."
                                                        << "";
    // What the change leaves alone: the sets of a setting they do not follow.
    QTest::newRow("the currency text changes nothing")
        << "EditType = teCurrency\nNumber.ValueMax = 100"
        << "Number.CurrText=EUR"
        << "0,."
        << "0,.";
}

void TestKEdit::entrySetsFollowTheSettings()
{
    QFETCH(QString, properties);
    QFETCH(QString, change);
    QFETCH(QString, allowedBefore);
    QFETCH(QString, allowedAfter);

    // Each character listed must be taken; "-" and the separators not listed must not.
    const auto takes = [](const TKEdit &edit, const QString &listed) {
        // Only the four characters of "-0,." are compared, so other digits and letters do not
        // affect the result.
        const CharSet &allowed = TKEditTestAccess::allowedChars(edit);
        for (const QChar c : QStringLiteral("-0,."))
            if (allowed.contains(c) != listed.contains(c))
                return false;
        return true;
    };
    OneField f(properties);
    QVERIFY(takes(*f.edit, allowedBefore));
    // section splits at the first '=' and keeps the rest as the value, so "Number.ValueMin=-5"
    // gives "Number.ValueMin" and "-5".
    const QString name = change.section(QLatin1Char('='), 0, 0);
    const QString value = change.section(QLatin1Char('='), 1);
    QObject *target = f.edit;
    QString property = name;
    // The "Number." prefix sends the change to the Number sub-object. mid(7) removes those seven
    // characters, leaving e.g. "ValueMin".
    if (name.startsWith(QLatin1String("Number."))) {
        target = f.edit->getNumber();
        property = name.mid(7);
    }
    // A misspelt name gives index -1 and an invalid QMetaProperty. The write then fails, and the
    // QVERIFY below reports it.
    const QMetaProperty meta =
        target->metaObject()->property(target->metaObject()->indexOfProperty(qPrintable(property)));
    QVariant v = value;
    // Converts the text to the property's type: enum keys such as naOnlyPositive or teInteger go
    // through the enumerator, Currency goes through a double, and anything else, such as
    // CurrText=EUR, stays a string.
    if (meta.isEnumType())
        v = meta.enumerator().keyToValue(qPrintable(value));
    else if (meta.userType() == qMetaTypeId<Currency>())
        v = QVariant::fromValue(money(value.toDouble()));
    QVERIFY(meta.write(target, v));
    QVERIFY2(takes(*f.edit, allowedAfter), qPrintable(change));
    // The separator stays ',' through every change, including a switch to teString.
    QCOMPARE(TKEditTestAccess::decimalSeparator(*f.edit), QLatin1Char(','));
}

void TestKEdit::maskAndFilterSetsFollowTheSettings()
{
    // A mask of 'LL' yields an empty mask set. '!99:99' yields ten characters, '7' among them.
    // Setting 'LL' again empties the set, so it is rebuilt on every setMask.
    OneField mask(QStringLiteral("EditType = teMask\nMaskEdit.Mask = 'LL'"));
    QVERIFY(TKEditTestAccess::maskChars(*mask.edit).isEmpty());
    mask.edit->getMaskEdit()->setMask(QStringLiteral("!99:99"));
    QCOMPARE(TKEditTestAccess::maskChars(*mask.edit).size(), 10);
    QVERIFY(TKEditTestAccess::maskChars(*mask.edit).contains(QLatin1Char('7')));
    mask.edit->getMaskEdit()->setMask(QStringLiteral("LL"));
    QVERIFY(TKEditTestAccess::maskChars(*mask.edit).isEmpty());

    // The filter set holds the characters of Filtr and follows setFiltr.
    OneField filter(QStringLiteral("StringEdit.Filtr = 'AB'\nStringEdit.FiltrUse = True"));
    QCOMPARE(TKEditTestAccess::filterChars(*filter.edit),
             CharSet({QLatin1Char('A'), QLatin1Char('B')}));
    filter.edit->getStringEdit()->setFiltr(QStringLiteral("C"));
    QCOMPARE(TKEditTestAccess::filterChars(*filter.edit), CharSet({QLatin1Char('C')}));
    // The filter's switch is no part of the set.
    filter.edit->getStringEdit()->setFiltrUse(false);
    QCOMPARE(TKEditTestAccess::filterChars(*filter.edit), CharSet({QLatin1Char('C')}));
}

// A stored Value is ignored on load: Value stays zero even though Text '7' loads and is shown as
// "7,00".
void TestKEdit::storedValueIsDropped()
{
    OneField f(QStringLiteral("EditType = teCurrency\nValue = 12.5\nText = '7'"));
    QCOMPARE(f.edit->getValue(), Currency());
    QCOMPARE(f.edit->text(), QStringLiteral("7,00"));
}

// A disabled field shows clBtnFace, the ColorOnDisabled default, while normalColor separately
// keeps the stored clWhite.
void TestKEdit::disabledColour()
{
    OneField f(QStringLiteral("Color = clWhite\nEnabled = False"));
    QCOMPARE(f.edit->color(), toolkit::clBtnFace);
    QCOMPARE(TKEditTestAccess::normalColor(*f.edit), toolkit::clWhite);
}

// Loading normalises '12,50' to "12" and fires OnChange with that text. contains is used because
// other events may also be logged.
void TestKEdit::loadedTextFiresChange()
{
    OneField f(QStringLiteral("EditType = teInteger\nText = '12,50'\nOnChange = FieldChange"));
    QVERIFY(f.form.log.contains(QStringLiteral("change 12")));
}

// Columns are type, Decimal, ValueMin, ValueMax (0 meaning no bound), the assigned double, the
// expected stored Value and the expected text. The setter's text drops trailing zeros ("1234,5",
// "0"), unlike loaded text such as "3,50".
void TestKEdit::valueSetter_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("decimal");
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<double>("assigned");
    QTest::addColumn<double>("stored");
    QTest::addColumn<QString>("text");

    QTest::newRow("currency") << int(teCurrency) << 2 << 0.0 << 0.0 << 1234.5 << 1234.5 << "1234,5";
    // The stored Value keeps 0.125 while the text shows only two decimals: "0,12".
    QTest::newRow("currency cut to its decimals")
        << int(teCurrency) << 2 << 0.0 << 0.0 << 0.125 << 0.125 << "0,12";
    QTest::newRow("currency without decimals")
        << int(teCurrency) << 0 << 0.0 << 0.0 << 12.5 << 12.5 << "12";
    QTest::newRow("zero") << int(teCurrency) << 2 << 0.0 << 0.0 << 0.0 << 0.0 << "0";
    // Clamping changes both: 150 with ValueMax 100 stores 100 and shows "100".
    QTest::newRow("clamped to the maximum")
        << int(teCurrency) << 2 << 0.0 << 100.0 << 150.0 << 100.0 << "100";
    // ValueMin 0 is not a lower bound, so -5 is stored and shown as it is.
    QTest::newRow("0 is no lower bound")
        << int(teCurrency) << 2 << 0.0 << 100.0 << -5.0 << -5.0 << "-5";
    // ValueMax 0 is no upper bound, while ValueMin 10 raises 3 to 10.
    QTest::newRow("clamped to the minimum")
        << int(teFloat) << 2 << 10.0 << 0.0 << 3.0 << 10.0 << "10";
    // The integer text rounds half to even (2.5 gives "2", 3.5 gives "4", -2.5 gives "-2"), while
    // the stored Value keeps the fraction.
    QTest::newRow("integer half to even down")
        << int(teInteger) << 2 << 0.0 << 0.0 << 2.5 << 2.5 << "2";
    QTest::newRow("integer half to even up")
        << int(teInteger) << 2 << 0.0 << 0.0 << 3.5 << 3.5 << "4";
    QTest::newRow("negative integer") << int(teInteger) << 2 << 0.0 << 0.0 << -2.5 << -2.5 << "-2";
    // A string field stores the Value 7 but leaves its text "abc" untouched.
    QTest::newRow("string text untouched")
        << int(teString) << 2 << 0.0 << 0.0 << 7.0 << 7.0 << "abc";
}

void TestKEdit::valueSetter()
{
    QFETCH(int, type);
    QFETCH(int, decimal);
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(double, assigned);
    QFETCH(double, stored);
    QFETCH(QString, text);

    // valueToKey turns the int back into its key, e.g. "teCurrency", for the form text. Text 'abc'
    // is loaded first so each row can show whether the setter rewrote it.
    OneField f(QStringLiteral("EditType = %1\nNumber.Decimal = %2\nText = 'abc'")
                   .arg(QLatin1String(QMetaEnum::fromType<TTypeEdit>().valueToKey(type)))
                   .arg(decimal));
    // The bounds are set through the setters after loading, not as stored properties.
    f.edit->getNumber()->setValueMin(money(min));
    f.edit->getNumber()->setValueMax(money(max));
    f.edit->setValue(assigned);
    QCOMPARE(f.edit->getValue(), money(stored));
    QCOMPARE(f.edit->text(), text);
}

void TestKEdit::valueTextRoundedOnceFromTheExactAmount()
{
    // The nearest double of this amount is ...225.5, which would round to ...226.
    OneField f(QStringLiteral("EditType = teCurrency\nNumber.Decimal = 4"));
    Currency value;
    // fromString takes a dot, while the field shows a comma. The check below needs the text
    // rounded from the exact Currency, not from a double.
    QVERIFY(Currency::fromString(QStringLiteral("505062712404225.4823"), &value));
    f.edit->setValue(value);
    QCOMPARE(f.edit->getValue(), value);
    QCOMPARE(f.edit->text(), QStringLiteral("505062712404225"));
    // A fraction that fits Decimal 4 is shown in full as "1,0625".
    QVERIFY(Currency::fromString(QStringLiteral("1.0625"), &value));
    f.edit->setValue(value);
    QCOMPARE(f.edit->text(), QStringLiteral("1,0625"));
}

void TestKEdit::prepareEntryCutsTheFraction_data()
{
    QTest::addColumn<int>("decimal");
    QTest::addColumn<QString>("expected");
    QTest::newRow("two decimals") << 2 << "1,23";
    QTest::newRow("no decimals") << 0 << "1";
}

// Per the test name, PrepareEntry cuts the text to Decimal digits: "1,2345" becomes "1,23" with 2
// decimals and "1" with none.
void TestKEdit::prepareEntryCutsTheFraction()
{
    QFETCH(int, decimal);
    QFETCH(QString, expected);
    OneField f(QStringLiteral("EditType = teFloat\nNumber.Decimal = %1").arg(decimal));
    f.edit->setText(QStringLiteral("1,2345"));
    f.edit->PrepareEntry();
    QCOMPARE(f.edit->text(), expected);
}

// Each row gives extra properties, the typed text, and the expected text and Value after the
// reading step. Value starts at 7, so a row can tell a kept value from one read from the text.
void TestKEdit::readingOnLeaving_data()
{
    QTest::addColumn<QString>("properties");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");

    QTest::newRow("text to value: the setter writes the text again") << ""
                                                                     << "1234,5"
                                                                     << "1234,5" << 1234.5;
    // With NumberTextToValue off, the text is still normalised to "1234,50", but Value stays 7.
    QTest::newRow("no text to value: normalised text, value kept")
        << "Number.NumberTextToValue = False"
        << "1234,5"
        << "1234,50" << 7.0;
    QTest::newRow("an emptied field becomes 0") << ""
                                                << ""
                                                << "0" << 0.0;
    // Through CommitNumber an emptied field is clamped to ValueMin, 5. A bare setText("") instead
    // gives 0 (see emptyingSetsValueZero).
    QTest::newRow("an emptied field is clamped by the setter") << "Number.ValueMin = 5"
                                                               << ""
                                                               << "5" << 5.0;
    // Both '.' and ',' count as separators. The first one is kept as ',' and later ones are
    // dropped, so "1.5,7" gives "1,57" and 1.57.
    QTest::newRow("both separators count, the first one survives") << ""
                                                                   << "1.5,7"
                                                                   << "1,57" << 1.57;
    // Leading zeros are dropped and the sign is kept: "-0012" gives "-12".
    QTest::newRow("integer") << "EditType = teInteger"
                             << "-0012"
                             << "-12" << -12.0;
    QTest::newRow("clamped by the setter") << "Number.ValueMax = 100"
                                           << "250"
                                           << "100" << 100.0;
}

void TestKEdit::readingOnLeaving()
{
    QFETCH(QString, properties);
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QFETCH(double, value);

    OneField f(QStringLiteral("EditType = teCurrency\n") + properties);
    f.edit->setValue(7.0);
    f.edit->setText(typed);
    // CommitNumber is the reading step run on leaving, called here directly.
    f.edit->CommitNumber();
    QCOMPARE(f.edit->text(), text);
    QCOMPARE(f.edit->getValue(), money(value));
}

// A lone "-" makes CommitNumber throw toolkit::Error, and both the typed text and the earlier
// Value 3 stay as they were.
void TestKEdit::readingErrorKeepsTextAndValue()
{
    OneField f(QStringLiteral("EditType = teCurrency"));
    f.edit->setValue(3.0);
    f.edit->setText(QStringLiteral("-"));
    QVERIFY_THROWS_EXCEPTION(toolkit::Error, f.edit->CommitNumber());
    QCOMPARE(f.edit->text(), QStringLiteral("-"));
    QCOMPARE(f.edit->getValue(), money(3.0));
}

// Setting an empty text sets Value to zero directly, without the ValueMin 5 clamp, and fires
// exactly one change event with an empty text.
void TestKEdit::emptyingSetsValueZero()
{
    OneField f(
        QStringLiteral("EditType = teCurrency\nNumber.ValueMin = 5\nOnChange = FieldChange"));
    f.edit->setValue(8.0);
    // Events logged by setValue(8) are cleared, so only the emptying is counted.
    f.form.log.clear();
    f.edit->setText(QString());
    QCOMPARE(f.edit->getValue(), Currency());
    QCOMPARE(f.form.log, QStringList({"change "}));
}

// AlignLeftChar keeps only the first character: "xy" becomes "x". The write through setProperty is
// accepted rather than rejected.
void TestKEdit::alignLeftCharKeepsOneCharacter()
{
    TKEdit e;
    QVERIFY(e.getStringEdit()->setProperty("AlignLeftChar", QStringLiteral("xy")));
    QCOMPARE(e.getStringEdit()->getAlignLeftChar(), QStringLiteral("x"));
}

// writeForm writes Decimal and ValueMax, leaves out CharCase and the zero ValueMin, always writes
// Version as '2.67', and writes ButtonVisible before ButtonCaption. Reading the written text into
// a new form and writing it again must give identical text.
void TestKEdit::writtenFormReadsBack()
{
    OneField f(
        QStringLiteral("EditType = teFloat\nNumber.Decimal = 3\nNumber.ValueMax = 12.5\n"
                       "KeyLikeTab = [keyEnter]\nComboBox.Items = 'a|b'\nOnChange = FieldChange"));
    const QString written = toolkit::writeForm(&f.form);
    QVERIFY2(written.contains(QLatin1String("Number.Decimal = 3")), qPrintable(written));
    QVERIFY(written.contains(QLatin1String("Number.ValueMax = 12.5")));
    QVERIFY(!written.contains(QLatin1String("Number.ValueMin"))); // a Currency of 0 is not written
    QVERIFY(!written.contains(QLatin1String("CharCase")));
    QVERIFY(written.contains(QLatin1String("Version = '2.67'")));
    QVERIFY(written.indexOf(QLatin1String("ButtonVisible")) <
            written.indexOf(QLatin1String("ButtonCaption")));
    TFormTest again;
    toolkit::readForm(&again, written);
    QCOMPARE(toolkit::writeForm(&again), written);
}

QTEST_MAIN(TestKEdit)
#include "tst_k_edit.moc"
