// The number text engine of the edit field: key checks, normalisation, the Value setter's
// text and the reading on leaving.

#include "controls/engines/number_text.h"
#include "currencyprinter.h"
#include "toolkit/core/error.h"

#include <QTest>

#include <algorithm>

using namespace K_Edit;
using toolkit::Currency;

namespace {

// Most rows use the comma as the decimal separator; some pass "." to cover the other system.
const QChar Comma = QLatin1Char(',');

// Builds expected amounts from doubles; the values in these rows have at most four decimals.
Currency money(double value)
{
    return Currency::fromDouble(value);
}

// A CharSet is compared as a sorted string, so the expected characters are written in code order:
// ",", then "-", then ".", then the digits.
QString sorted(const CharSet &chars)
{
    QString text;
    for (const QChar c : chars)
        text += c;
    std::sort(text.begin(), text.end());
    return text;
}

} // namespace

class TestNumberText : public QObject {
    Q_OBJECT

private slots:
    void rejectSeparatorKey_data();
    void rejectSeparatorKey();
    void rejectMinusKey_data();
    void rejectMinusKey();
    void keepAllowedChars_data();
    void keepAllowedChars();
    void normalize_data();
    void normalize();
    void normalizeRefuses_data();
    void normalizeRefuses();
    void cutFraction_data();
    void cutFraction();
    void valueSetter_data();
    void valueSetter();
    void integerTextAtTheEnds_data();
    void integerTextAtTheEnds();
    void readOnExit_data();
    void readOnExit();
    void readOnExitRefuses_data();
    void readOnExitRefuses();
    void allowedNumberChars_data();
    void allowedNumberChars();
};

// A comma or dot is refused when the text already holds either one, or when the caret stands
// before a minus; a digit passes.
void TestNumberText::rejectSeparatorKey_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<QChar>("key");
    QTest::addColumn<bool>("rejected");

    QTest::newRow("12, caret at start, comma") << "12" << 0 << Comma << false;
    QTest::newRow("12, caret inside, comma") << "12" << 1 << Comma << false;
    QTest::newRow("12, caret at end, dot") << "12" << 2 << QChar(u'.') << false;
    QTest::newRow("1,2 refuses comma") << "1,2" << 3 << Comma << true;
    QTest::newRow("1,2 refuses dot") << "1,2" << 0 << QChar(u'.') << true;
    QTest::newRow("1.2 refuses comma") << "1.2" << 1 << Comma << true;
    // At caret 0 of "-5" the separator would go in front of the minus and is refused; after the
    // minus it passes.
    QTest::newRow("-5, caret before minus") << "-5" << 0 << Comma << true;
    QTest::newRow("-5, caret after minus") << "-5" << 1 << Comma << false;
    QTest::newRow("digit is never refused") << "1,2" << 0 << QChar(u'5') << false;
}

void TestNumberText::rejectSeparatorKey()
{
    QFETCH(QString, text);
    QFETCH(int, selStart);
    QFETCH(QChar, key);
    QFETCH(bool, rejected);

    QCOMPARE(RejectSeparatorKey(text, selStart, key), rejected);
}

// A minus is accepted only at caret 0 of a text that has none yet.
void TestNumberText::rejectMinusKey_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<QChar>("key");
    QTest::addColumn<bool>("rejected");

    const QChar minus = QLatin1Char('-');
    QTest::newRow("empty, caret at start") << "" << 0 << minus << false;
    QTest::newRow("5, caret at start") << "5" << 0 << minus << false;
    QTest::newRow("5, caret after the digit") << "5" << 1 << minus << true;
    QTest::newRow("-5, caret at start") << "-5" << 0 << minus << true;
    QTest::newRow("-5, caret at end") << "-5" << 2 << minus << true;
    QTest::newRow("digit is never refused") << "-5" << 1 << QChar(u'7') << false;
}

void TestNumberText::rejectMinusKey()
{
    QFETCH(QString, text);
    QFETCH(int, selStart);
    QFETCH(QChar, key);
    QFETCH(bool, rejected);

    QCOMPARE(RejectMinusKey(text, selStart, key), rejected);
}

void TestNumberText::keepAllowedChars_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("allowed");
    QTest::addColumn<QString>("kept");

    QTest::newRow("drops what is not allowed") << "1 234,5 Kč"
                                               << "0123456789,"
                                               << "1234,5";
    // Characters keep their order and repeats remain: "b-a-b" keeps "bab".
    QTest::newRow("keeps the order") << "b-a-b"
                                     << "ab"
                                     << "bab";
    QTest::newRow("empty set keeps nothing") << "123"
                                             << ""
                                             << "";
}

void TestNumberText::keepAllowedChars()
{
    QFETCH(QString, text);
    QFETCH(QString, allowed);
    QFETCH(QString, kept);

    const CharSet chars(allowed.cbegin(), allowed.cend());
    QCOMPARE(KeepAllowedChars(text, chars), kept);
}

// NormalizeNumberText rewrites the text in place: it keeps the digits, the first separator and a
// leading minus, drops leading zeros, cuts the fraction to decimal places and pads it to
// decimalShow.
void TestNumberText::normalize_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<int>("decimal");
    QTest::addColumn<int>("decimalShow");
    QTest::addColumn<QString>("after");

    QTest::newRow("fraction padded") << "1234,5" << Comma << 2 << 2 << "1234,50";
    QTest::newRow("no fraction gets zeros") << "12" << Comma << 2 << 2 << "12,00";
    // The third decimal is cut, so -12,345 gives -12,34 rather than -12,35.
    QTest::newRow("fraction cut, not rounded") << "-12,345" << Comma << 2 << 2 << "-12,34";
    // Cut to two decimals, -0,004 is zero, and zero is written without a minus.
    QTest::newRow("negative zero loses its sign") << "-0,004" << Comma << 2 << 2 << "0,00";
    QTest::newRow("leading zeros dropped") << "007,5" << Comma << 2 << 2 << "7,50";
    QTest::newRow("separator first") << ",5" << Comma << 2 << 2 << "0,50";
    QTest::newRow("minus and separator first") << "-,5" << Comma << 2 << 2 << "-0,50";
    QTest::newRow("separator alone") << "," << Comma << 2 << 2 << "0,00";
    QTest::newRow("pasted with a space") << "1 234,5" << Comma << 2 << 2 << "1234,50";
    QTest::newRow("shown decimals beyond decimal") << "3,1" << Comma << 2 << 4 << "3,1000";
    // With decimal 0 the fraction 7 is cut away before two zeros are shown, so 5,7 gives 5,00.
    QTest::newRow("decimal 0, two shown") << "5,7" << Comma << 0 << 2 << "5,00";
    QTest::newRow("decimal 0 cuts, not rounds") << "12,7" << Comma << 0 << 0 << "12";
    QTest::newRow("minus zero, no decimals") << "-0" << Comma << 0 << 0 << "0";
    QTest::newRow("leading zeros, no decimals") << "0012" << Comma << 0 << 0 << "12";
    QTest::newRow("empty stays empty") << "" << Comma << 2 << 2 << "";
    // The inner minus goes, the first comma becomes the separator and the second is dropped, so 3
    // and 4 form the fraction "34".
    QTest::newRow("inner minus and second separator dropped")
        << "1-2,3,4" << Comma << 2 << 2 << "12,34";
    QTest::newRow("dot as the separator") << "1.2345" << QChar(u'.') << 2 << 2 << "1.23";
    // 922337203685477 is the whole part of the largest qint64 raw value at four decimals,
    // 922337203685477,5807; adding a half in the next rows stays within it.
    QTest::newRow("largest whole part")
        << "922337203685477" << Comma << 0 << 0 << "922337203685477";
    QTest::newRow("largest whole part with a half")
        << "922337203685477,5" << Comma << 2 << 2 << "922337203685477,50";
    QTest::newRow("smallest whole part")
        << "-922337203685477,5" << Comma << 2 << 2 << "-922337203685477,50";
}

void TestNumberText::normalize()
{
    QFETCH(QString, before);
    QFETCH(QChar, separator);
    QFETCH(int, decimal);
    QFETCH(int, decimalShow);
    QFETCH(QString, after);

    QString s = before;
    NormalizeNumberText(s, separator, decimal, decimalShow);
    QCOMPARE(s, after);
}

// For these texts NormalizeNumberText throws an OverflowError when the value is too large and a
// ConvertError when there is no number to read, each with its own message.
void TestNumberText::normalizeRefuses_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("decimal");
    QTest::addColumn<bool>("tooLarge");
    QTest::addColumn<QString>("message");

    QTest::newRow("minus alone") << "-" << 2 << false << "'-' není platné číslo.";
    QTest::newRow("no digit") << "abc" << 2 << false << "'abc' není platné číslo.";
    QTest::newRow("only a fraction, decimal 0")
        << "-,5" << 0 << false << "'-,5' není platné číslo.";
    // One above the largest whole part is refused as too large.
    QTest::newRow("whole part past the largest")
        << "922337203685478" << 0 << true << "'922337203685478' je příliš velké číslo.";
    QTest::newRow("far too many digits") << "1234567890123456789012345" << 2 << true
                                         << "'1234567890123456789012345' je příliš velké číslo.";
    // 922337203685477,58 reads as the double 922337203685477,625, past the largest value.
    QTest::newRow("fraction rounds past the largest")
        << "922337203685477,58" << 2 << true << "'922337203685477,58' je příliš velké číslo.";
    // With four decimals, -922337203685477,9999 lies beyond the smallest value,
    // -922337203685477,5808.
    QTest::newRow("fraction rounds past the smallest")
        << "-922337203685477,9999" << 4 << true << "'-922337203685477,9999' je příliš velké číslo.";
}

void TestNumberText::normalizeRefuses()
{
    QFETCH(QString, text);
    QFETCH(int, decimal);
    QFETCH(bool, tooLarge);
    QFETCH(QString, message);

    QString s = text;
    try {
        NormalizeNumberText(s, Comma, decimal, decimal);
        // Reached only if no exception was thrown.
        QFAIL("no error raised");
    } catch (const toolkit::Error &e) {
        // Together with the next check, this requires exactly one of the two error types.
        QCOMPARE(dynamic_cast<const toolkit::OverflowError *>(&e) != nullptr, tooLarge);
        QCOMPARE(dynamic_cast<const toolkit::ConvertError *>(&e) != nullptr, !tooLarge);
        QCOMPARE(e.message(), message);
    }
    // A refused text leaves the string as it was passed in.
    QCOMPARE(s, text);
}

// CutFraction returns a shortened copy: it keeps decimal characters after the first separator,
// without rounding or padding, and drops the separator itself when decimal is 0.
void TestNumberText::cutFraction_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("decimal");
    QTest::addColumn<QString>("cut");

    QTest::newRow("two decimals") << "1,2345" << 2 << "1,23";
    QTest::newRow("no decimals drops the separator") << "1,2345" << 0 << "1";
    QTest::newRow("cut, not rounded") << "-1,999" << 0 << "-1";
    QTest::newRow("short fraction not padded") << "1,2" << 2 << "1,2";
    QTest::newRow("no separator") << "12" << 2 << "12";
    // Only the first comma starts the fraction, and one character after it is kept, so "1,2,3"
    // gives "1,2".
    QTest::newRow("only the first separator counts") << "1,2,3" << 1 << "1,2";
}

void TestNumberText::cutFraction()
{
    QFETCH(QString, text);
    QFETCH(int, decimal);
    QFETCH(QString, cut);

    QCOMPARE(CutFraction(text, Comma, decimal), cut);
}

// The setter clamps, writes the text and cuts its fraction as entering does.
void TestNumberText::valueSetter_data()
{
    QTest::addColumn<TTypeEdit>("type");
    QTest::addColumn<int>("decimal");
    QTest::addColumn<double>("valueMin");
    QTest::addColumn<double>("valueMax");
    QTest::addColumn<double>("assigned");
    QTest::addColumn<double>("stored");
    QTest::addColumn<QString>("text");

    QTest::newRow("currency, general format")
        << teCurrency << 2 << 0.0 << 0.0 << 1234.5 << 1234.5 << "1234,5";
    QTest::newRow("currency, fraction cut to decimal")
        << teCurrency << 2 << 0.0 << 0.0 << 0.125 << 0.125 << "0,12";
    QTest::newRow("currency, decimal 0") << teCurrency << 0 << 0.0 << 0.0 << 12.5 << 12.5 << "12";
    QTest::newRow("currency, zero") << teCurrency << 2 << 0.0 << 0.0 << 0.0 << 0.0 << "0";
    // 150 is above the maximum of 100, so it is stored as 100 and written as "100".
    QTest::newRow("clamped to max") << teCurrency << 2 << 0.0 << 100.0 << 150.0 << 100.0 << "100";
    // A minimum of 0 sets no lower bound, so -5 is stored as it is.
    QTest::newRow("min of 0 is no bound")
        << teCurrency << 2 << 0.0 << 100.0 << -5.0 << -5.0 << "-5";
    QTest::newRow("clamped to min, max of 0 is no bound")
        << teFloat << 2 << 10.0 << 0.0 << 5.0 << 10.0 << "10";
    // With a minimum of 10 above a maximum of 5, 7 is first lowered to 5 by the maximum and then
    // raised to 10 by the minimum.
    QTest::newRow("max then min when they cross")
        << teFloat << 2 << 10.0 << 5.0 << 7.0 << 10.0 << "10";
    // Integer fields write the value rounded half to even, 2,5 giving 2 and 3,5 giving 4, while
    // the stored value keeps its fraction.
    QTest::newRow("integer, half down to even")
        << teInteger << 2 << 0.0 << 0.0 << 2.5 << 2.5 << "2";
    QTest::newRow("integer, half up to even") << teInteger << 2 << 0.0 << 0.0 << 3.5 << 3.5 << "4";
    QTest::newRow("integer, negative half to even")
        << teInteger << 0 << 0.0 << 0.0 << -2.5 << -2.5 << "-2";
    // Just past the half, -2,5001 rounds away from zero to -3.
    QTest::newRow("integer, above the half")
        << teInteger << 0 << 0.0 << 0.0 << -2.5001 << -2.5001 << "-3";
    // For these three types ValueToText returns a null string, and the text column expects
    // nothing.
    QTest::newRow("string text untouched") << teString << 2 << 0.0 << 0.0 << 1.5 << 1.5 << "";
    QTest::newRow("mask text untouched") << teMask << 2 << 0.0 << 0.0 << 1.5 << 1.5 << "";
    QTest::newRow("combo text untouched") << teComboBox << 2 << 0.0 << 0.0 << 1.5 << 1.5 << "";
}

void TestNumberText::valueSetter()
{
    QFETCH(TTypeEdit, type);
    QFETCH(int, decimal);
    QFETCH(double, valueMin);
    QFETCH(double, valueMax);
    QFETCH(double, assigned);
    QFETCH(double, stored);
    QFETCH(QString, text);

    // ClampValue applies the maximum and then the minimum before any text is written.
    const Currency value = ClampValue(money(assigned), money(valueMin), money(valueMax));
    QCOMPARE(value, money(stored));
    // ValueToText writes the value with the given separator, and CutFraction then cuts it to
    // decimal as entering does.
    const QString written = ValueToText(value, type, Comma);
    QCOMPARE(written.isNull(), !isNumberType(type));
    QCOMPARE(CutFraction(written, Comma, decimal), text);
}

// These rows pass raw Currency values to ValueToText; a raw value carries four decimals, so 4999
// is 0,4999.
void TestNumberText::integerTextAtTheEnds_data()
{
    QTest::addColumn<qint64>("raw");
    QTest::addColumn<QString>("text");

    // The largest raw value, 922337203685477,5807, rounds up to 922337203685478, and the smallest
    // rounds down in the same way.
    QTest::newRow("largest value rounds up")
        << std::numeric_limits<qint64>::max() << "922337203685478";
    QTest::newRow("smallest value rounds down")
        << std::numeric_limits<qint64>::min() << "-922337203685478";
    QTest::newRow("just below a half") << qint64(4999) << "0";
    QTest::newRow("just above a half") << qint64(-5001) << "-1";
}

void TestNumberText::integerTextAtTheEnds()
{
    QFETCH(qint64, raw);
    QFETCH(QString, text);

    QCOMPARE(ValueToText(Currency::fromRaw(raw), teInteger, Comma), text);
}

// ReadNumberOnExit normalises the field text and reports the resulting text, whether the field was
// empty, whether it was readable, and the value.
void TestNumberText::readOnExit_data()
{
    QTest::addColumn<QString>("fieldText");
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<int>("decimal");
    QTest::addColumn<int>("decimalShow");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("empty");
    QTest::addColumn<double>("value");

    QTest::newRow("currency 1234,5") << "1234,5" << Comma << 2 << 2 << "1234,50" << false << 1234.5;
    // An emptied field is reported as empty and not readable, with value 0.
    QTest::newRow("emptied field") << "" << Comma << 2 << 2 << "" << true << 0.0;
    // A dot typed on a comma system is read as the separator and written back as a comma.
    QTest::newRow("dot typed on a comma system")
        << "1234.5" << Comma << 2 << 2 << "1234,50" << false << 1234.5;
    // Only the first of dot and comma becomes the separator: "1.234,5" reads as 1 with the
    // fraction 2345, which two decimals cut to 23.
    QTest::newRow("only the first of dot and comma")
        << "1.234,5" << Comma << 2 << 2 << "1,23" << false << 1.23;
    QTest::newRow("comma typed on a dot system")
        << "-7,25" << QChar(u'.') << 2 << 2 << "-7.25" << false << -7.25;
    QTest::newRow("integer field") << "12,7" << Comma << 0 << 0 << "12" << false << 12.0;
    QTest::newRow("negative zero") << "-0,004" << Comma << 2 << 2 << "0,00" << false << 0.0;
    QTest::newRow("largest whole part with a half")
        << "922337203685477,5" << Comma << 2 << 2 << "922337203685477,50" << false
        << 922337203685477.5;
}

void TestNumberText::readOnExit()
{
    QFETCH(QString, fieldText);
    QFETCH(QChar, separator);
    QFETCH(int, decimal);
    QFETCH(int, decimalShow);
    QFETCH(QString, text);
    QFETCH(bool, empty);
    QFETCH(double, value);

    const NumberReading reading = ReadNumberOnExit(fieldText, separator, decimal, decimalShow);
    QCOMPARE(reading.text, text);
    QCOMPARE(reading.empty, empty);
    // In every row here readable is the opposite of empty.
    QCOMPARE(reading.readable, !empty);
    QCOMPARE(reading.value, money(value));
}

// ReadNumberOnExit refuses these texts by throwing, an OverflowError for values too large and a
// ConvertError otherwise.
void TestNumberText::readOnExitRefuses_data()
{
    QTest::addColumn<QString>("fieldText");
    QTest::addColumn<int>("decimal");
    QTest::addColumn<bool>("tooLarge");

    QTest::newRow("minus alone") << "-" << 2 << false;
    QTest::newRow("dots only") << ".." << 0 << false;
    // Even the largest raw value, written out with all four decimals, is expected to raise
    // OverflowError.
    QTest::newRow("largest value written out") << "922337203685477,5807" << 4 << true;
    QTest::newRow("whole part past the largest") << "999999999999999" << 0 << true;
}

void TestNumberText::readOnExitRefuses()
{
    QFETCH(QString, fieldText);
    QFETCH(int, decimal);
    QFETCH(bool, tooLarge);

    if (tooLarge)
        QVERIFY_THROWS_EXCEPTION(toolkit::OverflowError,
                                 ReadNumberOnExit(fieldText, Comma, decimal, decimal));
    else
        QVERIFY_THROWS_EXCEPTION(toolkit::ConvertError,
                                 ReadNumberOnExit(fieldText, Comma, decimal, decimal));
}

// Number types allow the digits, both separators when they take a fraction and decimal is above 0,
// and a minus when a bound is negative or both are 0; the negative areas add the minus and the
// positive ones take it away.
void TestNumberText::allowedNumberChars_data()
{
    QTest::addColumn<TTypeEdit>("type");
    QTest::addColumn<int>("decimal");
    QTest::addColumn<double>("valueMin");
    QTest::addColumn<double>("valueMax");
    QTest::addColumn<TNumberArea>("area");
    QTest::addColumn<QString>("chars");

    const QString digits = QStringLiteral("0123456789");
    const QString withMinus = QStringLiteral("-0123456789");
    const QString all = QStringLiteral(",-.0123456789");
    const QString separators = QStringLiteral(",.0123456789");

    QTest::newRow("no bounds allow minus") << teCurrency << 2 << 0.0 << 0.0 << naUnspecified << all;
    QTest::newRow("positive range refuses minus")
        << teCurrency << 2 << 0.0 << 100.0 << naUnspecified << separators;
    QTest::newRow("negative min allows minus")
        << teFloat << 2 << -5.0 << 100.0 << naUnspecified << all;
    QTest::newRow("negative max allows minus")
        << teFloat << 2 << 0.0 << -1.0 << naUnspecified << all;
    // The positive areas remove the minus even with a minimum of -5.
    QTest::newRow("only positive takes minus away")
        << teCurrency << 2 << -5.0 << 0.0 << naOnlyPositive << separators;
    QTest::newRow("positive takes minus away")
        << teCurrency << 2 << 0.0 << 0.0 << naPositive << separators;
    QTest::newRow("only negative gives minus")
        << teCurrency << 2 << 0.0 << 100.0 << naOnlyNegative << all;
    QTest::newRow("negative gives minus")
        << teInteger << 2 << 0.0 << 100.0 << naNegative << withMinus;
    // An integer field gets no separator, even with decimal 2.
    QTest::newRow("integer has no separator")
        << teInteger << 2 << 0.0 << 0.0 << naUnspecified << withMinus;
    QTest::newRow("decimal 0 has no separator")
        << teFloat << 0 << 1.0 << 9.0 << naUnspecified << digits;
    QTest::newRow("string field has none") << teString << 2 << 0.0 << 0.0 << naUnspecified << "";
}

void TestNumberText::allowedNumberChars()
{
    QFETCH(TTypeEdit, type);
    QFETCH(int, decimal);
    QFETCH(double, valueMin);
    QFETCH(double, valueMax);
    QFETCH(TNumberArea, area);
    QFETCH(QString, chars);

    // The returned set is sorted so that it can be compared with the expected string.
    QCOMPARE(sorted(AllowedNumberChars(type, decimal, money(valueMin), money(valueMax), area)),
             chars);
}

QTEST_APPLESS_MAIN(TestNumberText)
#include "tst_number_text.moc"
