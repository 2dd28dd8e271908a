// Currency and the number conversions of toolkit_core.

#include "currencyprinter.h"
#include "toolkit/core/currency.h"
#include "toolkit/core/error.h"
#include "toolkit/core/numbers.h"

#include <QTest>
#include <QVariant>

#include <cmath>
#include <limits>

using toolkit::Currency;

namespace {
// Raw bounds of a Currency; at four decimal places they are the amounts 922337203685477.5807 and
// -922337203685477.5808, the texts toStringAndBack expects.
constexpr qint64 MaxRaw = std::numeric_limits<qint64>::max();
constexpr qint64 MinRaw = std::numeric_limits<qint64>::min();
constexpr double Inf = std::numeric_limits<double>::infinity();
// The expected texts use Comma; floatToStrGeneral swaps it for Dot to check the other separator
// too.
const QChar Comma = QLatin1Char(',');
const QChar Dot = QLatin1Char('.');
} // namespace

// Data-driven checks of Currency, an amount held as a qint64 count of ten-thousandths, and of the
// toolkit's text and number conversions; each _data slot fills the rows its namesake fetches.
class TestCurrency : public QObject {
    Q_OBJECT

private slots:
    void fromDouble_data();
    void fromDouble();
    void fromDoubleOutOfRange_data();
    void fromDoubleOutOfRange();
    void toDouble_data();
    void toDouble();
    void toStringAndBack_data();
    void toStringAndBack();
    void fromStringRejects_data();
    void fromStringRejects();
    void ordering_data();
    void ordering();
    void travelsInQVariant();

    void strToFloat_data();
    void strToFloat();
    void strToFloatErrorNamesText();
    void floatToStrGeneral_data();
    void floatToStrGeneral();
    void generalFormatOfAnAmount_data();
    void generalFormatOfAnAmount();
    void formatNumberN_data();
    void formatNumberN();
    void formatNumberNOfAnAmount_data();
    void formatNumberNOfAnAmount();
    void valStrict_data();
    void valStrict();
};

void TestCurrency::fromDouble_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<qint64>("raw");

    QTest::newRow("zero") << 0.0 << qint64(0);
    QTest::newRow("negative zero") << -0.0 << qint64(0);
    // The raw is the value times 10000: 1234.5 gives 12345000, and -0.125 gives -1250.
    QTest::newRow("whole and fraction") << 1234.5 << qint64(12345000);
    QTest::newRow("negative eighth") << -0.125 << qint64(-1250);
    // 0.03125 is 1/32, exact in binary, so 312.5 is a true tie and goes to the even 312; 0.09375
    // is 3/32, giving 937.5, which goes to the even 938.
    QTest::newRow("exact half goes down to even") << 0.03125 << qint64(312);
    QTest::newRow("exact half goes up to even") << 0.09375 << qint64(938);
    QTest::newRow("negative exact half to even") << -0.03125 << qint64(-312);
    // These doubles lie a little above the half; a plain double multiplication would make
    // them exact halves and round them to the even neighbour below.
    QTest::newRow("0.00005 lies above the half") << 0.00005 << qint64(1);
    QTest::newRow("0.12345 lies above the half") << 0.12345 << qint64(1235);
    // Rounding works from the double's exact value, not from the decimal as written here.
    QTest::newRow("1234.56785 lies below the half") << 1234.56785 << qint64(12345678);
    // 922337203685477 times 10000 is 9223372036854770000, still inside qint64.
    QTest::newRow("largest whole part") << 922337203685477.0 << qint64(9223372036854770000);
    // At this size doubles are 0.125 apart, so the .5 is exact and the raw 9223372036854775000
    // stays below MaxRaw.
    QTest::newRow("near the top, half exact") << 922337203685477.5 << qint64(9223372036854775000);
    QTest::newRow("near the bottom, half exact")
        << -922337203685477.5 << qint64(-9223372036854775000);
}

void TestCurrency::fromDouble()
{
    QFETCH(double, value);
    QFETCH(qint64, raw);

    // Both forms must agree: fromDouble returns the amount, tryFromDouble writes it through the
    // pointer.
    QCOMPARE(Currency::fromDouble(value).raw(), raw);
    // The 42 is replaced only by a successful conversion.
    Currency c = Currency::fromRaw(42);
    QVERIFY(Currency::tryFromDouble(value, &c));
    QCOMPARE(c.raw(), raw);
}

void TestCurrency::fromDoubleOutOfRange_data()
{
    QTest::addColumn<double>("value");

    // 1e15 would need a raw of 1e19, past MaxRaw of about 9.22e18.
    QTest::newRow("1e15") << 1e15;
    QTest::newRow("-1e15") << -1e15;
    // The double nearest to 922337203685477.5807 is 922337203685477.625.
    QTest::newRow("nearest double to the largest value") << 922337203685477.625;
    // Its raw would be -9223372036854780000, below MinRaw.
    QTest::newRow("whole part one past the bottom") << -922337203685478.0;
    QTest::newRow("1e300") << 1e300;
    // NaN and the infinities have no amount and are refused like the values too large.
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("infinity") << Inf;
    QTest::newRow("minus infinity") << -Inf;
}

void TestCurrency::fromDoubleOutOfRange()
{
    QFETCH(double, value);

    // A refused value leaves the target at 42, and fromDouble throws OverflowError for the same
    // input instead of returning.
    Currency c = Currency::fromRaw(42);
    QVERIFY(!Currency::tryFromDouble(value, &c));
    QCOMPARE(c.raw(), qint64(42));
    QVERIFY_THROWS_EXCEPTION(toolkit::OverflowError, Currency::fromDouble(value));
}

void TestCurrency::toDouble_data()
{
    QTest::addColumn<qint64>("raw");
    QTest::addColumn<double>("value");

    QTest::newRow("zero") << qint64(0) << 0.0;
    QTest::newRow("whole and fraction") << qint64(12345000) << 1234.5;
    QTest::newRow("smallest step") << qint64(1) << 0.0001;
    QTest::newRow("negative") << qint64(-1250) << -0.125;
    QTest::newRow("largest") << MaxRaw << 922337203685477.5807;
    QTest::newRow("smallest") << MinRaw << -922337203685477.5808;
}

void TestCurrency::toDouble()
{
    QFETCH(qint64, raw);
    QFETCH(double, value);

    QCOMPARE(Currency::fromRaw(raw).toDouble(), value);
}

void TestCurrency::toStringAndBack_data()
{
    QTest::addColumn<qint64>("raw");
    QTest::addColumn<QString>("text");

    QTest::newRow("zero") << qint64(0) << "0";
    QTest::newRow("trailing zeros dropped") << qint64(12345000) << "1234.5";
    QTest::newRow("negative fraction") << qint64(-1250) << "-0.125";
    QTest::newRow("smallest step") << qint64(1) << "0.0001";
    QTest::newRow("whole number") << qint64(-70000) << "-7";
    QTest::newRow("largest") << MaxRaw << "922337203685477.5807";
    QTest::newRow("smallest") << MinRaw << "-922337203685477.5808";
}

// toString writes a dot and drops trailing fraction zeros, and fromString must read each text back
// to the very same raw.
void TestCurrency::toStringAndBack()
{
    QFETCH(qint64, raw);
    QFETCH(QString, text);

    QCOMPARE(Currency::fromRaw(raw).toString(), text);
    Currency back;
    QVERIFY(Currency::fromString(text, &back));
    QCOMPARE(back.raw(), raw);
}

void TestCurrency::fromStringRejects_data()
{
    QTest::addColumn<QString>("text");

    // fromString takes only an optional leading minus, digits on both sides of any dot, and at
    // most four digits after it.
    QTest::newRow("empty") << "";
    QTest::newRow("minus alone") << "-";
    QTest::newRow("no fraction digits") << "1.";
    QTest::newRow("no whole digits") << ".5";
    QTest::newRow("five fraction digits") << "1.23456";
    // One step past either end would not fit the qint64 raw, so the text is refused.
    QTest::newRow("one past the largest") << "922337203685477.5808";
    QTest::newRow("one past the smallest") << "-922337203685477.5809";
    QTest::newRow("far too large") << "99999999999999999999999";
    QTest::newRow("exponent") << "1e5";
    QTest::newRow("leading space") << " 1";
    QTest::newRow("plus sign") << "+1";
    QTest::newRow("comma") << "1,5";
    QTest::newRow("trailing letter") << "12a";
}

void TestCurrency::fromStringRejects()
{
    QFETCH(QString, text);

    // A refused text leaves the target untouched.
    Currency c = Currency::fromRaw(42);
    QVERIFY(!Currency::fromString(text, &c));
    QCOMPARE(c.raw(), qint64(42));
}

void TestCurrency::ordering_data()
{
    QTest::addColumn<qint64>("left");
    QTest::addColumn<qint64>("right");
    QTest::addColumn<int>("order");

    QTest::newRow("equal") << qint64(5) << qint64(5) << 0;
    QTest::newRow("less") << qint64(-1) << qint64(1) << -1;
    QTest::newRow("greater") << qint64(10000) << qint64(9999) << 1;
    // The two ends are the row where the difference of the raws would not fit in a qint64.
    QTest::newRow("ends") << MinRaw << MaxRaw << -1;
}

void TestCurrency::ordering()
{
    QFETCH(qint64, left);
    QFETCH(qint64, right);
    QFETCH(int, order);

    const Currency a = Currency::fromRaw(left);
    const Currency b = Currency::fromRaw(right);
    // Each of the six operators is checked against the sign of order.
    QCOMPARE(a == b, order == 0);
    QCOMPARE(a != b, order != 0);
    QCOMPARE(a < b, order < 0);
    QCOMPARE(a > b, order > 0);
    QCOMPARE(a <= b, order <= 0);
    QCOMPARE(a >= b, order >= 0);
}

void TestCurrency::travelsInQVariant()
{
    const Currency c = Currency::fromRaw(-12345);
    // QVariant::fromValue needs Currency declared as a metatype; -12345 is the amount -1.2345.
    const QVariant v = QVariant::fromValue(c);
    QVERIFY(v.canConvert<Currency>());
    QCOMPARE(v.value<Currency>(), c);
}

void TestCurrency::strToFloat_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<bool>("reads");
    QTest::addColumn<double>("value");

    // TryStrToFloat takes only the given separator and allows surrounding spaces, a sign, an
    // exponent and digits on just one side of the separator.
    QTest::newRow("comma fraction") << "1234,5" << Comma << true << 1234.5;
    QTest::newRow("dot fraction") << "1234.5" << Dot << true << 1234.5;
    QTest::newRow("spaces and minus") << "  -12,5  " << Comma << true << -12.5;
    QTest::newRow("plus") << "+3" << Comma << true << 3.0;
    QTest::newRow("no whole digits") << ",5" << Comma << true << 0.5;
    QTest::newRow("no fraction digits") << "5," << Comma << true << 5.0;
    QTest::newRow("exponent") << "1,5E3" << Comma << true << 1500.0;
    QTest::newRow("negative exponent") << "25e-2" << Comma << true << 0.25;
    // Underflow reads as zero, but 1e400, beyond the double range, is a failure.
    QTest::newRow("too small reads as zero") << "1e-400" << Comma << true << 0.0;
    QTest::newRow("too large") << "1e400" << Comma << false << 0.0;
    QTest::newRow("letters") << "abc" << Comma << false << 0.0;
    QTest::newRow("empty") << "" << Comma << false << 0.0;
    QTest::newRow("spaces only") << "   " << Comma << false << 0.0;
    QTest::newRow("minus alone") << "-" << Comma << false << 0.0;
    QTest::newRow("separator alone") << "," << Comma << false << 0.0;
    // A dot is refused when the separator is a comma, and a comma when it is a dot.
    QTest::newRow("the other separator") << "1.5" << Comma << false << 0.0;
    QTest::newRow("comma when dot is the separator") << "1,5" << Dot << false << 0.0;
    QTest::newRow("exponent without digits") << "1E" << Comma << false << 0.0;
    QTest::newRow("space inside") << "1 000" << Comma << false << 0.0;
    QTest::newRow("trailing letter") << "12a" << Comma << false << 0.0;
    QTest::newRow("two separators") << "1,2,3" << Comma << false << 0.0;
}

void TestCurrency::strToFloat()
{
    QFETCH(QString, text);
    QFETCH(QChar, separator);
    QFETCH(bool, reads);
    QFETCH(double, value);

    // Seeded with 42 to show that a failed read leaves the result alone; StrToFloat must agree,
    // returning the same value or throwing ConvertError.
    double result = 42.0;
    QCOMPARE(toolkit::TryStrToFloat(text, separator, &result), reads);
    if (reads) {
        QCOMPARE(result, value);
        QCOMPARE(toolkit::StrToFloat(text, separator), value);
    } else {
        QCOMPARE(result, 42.0);
        QVERIFY_THROWS_EXCEPTION(toolkit::ConvertError, toolkit::StrToFloat(text, separator));
    }
}

void TestCurrency::strToFloatErrorNamesText()
{
    try {
        toolkit::StrToFloat(QStringLiteral("abc"), Comma);
        QFAIL("no error raised");
    } catch (const toolkit::ConvertError &e) {
        // The message is in Czech and quotes the refused text.
        QCOMPARE(e.message(), QStringLiteral("'abc' není platné číslo."));
    }
}

void TestCurrency::floatToStrGeneral_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("fraction") << 1234.5 << "1234,5";
    QTest::newRow("eighth") << 0.125 << "0,125";
    QTest::newRow("negative") << -0.5 << "-0,5";
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("negative zero") << -0.0 << "0";
    QTest::newRow("whole") << 100.0 << "100";
    // General format keeps 15 significant digits: one third shows fifteen threes, two thirds
    // rounds its last digit up to 7.
    QTest::newRow("one third: 15 digits") << 1.0 / 3.0 << "0,333333333333333";
    QTest::newRow("two thirds: rounded") << 2.0 / 3.0 << "0,666666666666667";
    // 0.1 + 0.2 is the double 0.30000000000000004, which 15 digits round to 0,3.
    QTest::newRow("sum with binary noise") << 0.1 + 0.2 << "0,3";
    QTest::newRow("largest currency") << 922337203685477.5807 << "922337203685478";
    QTest::newRow("15 digits stay fixed") << 999999999999999.0 << "999999999999999";
    // Fixed notation holds up to 15 whole digits; from 1e15 up, and below 1e-5, the E form with no
    // plus sign is used.
    QTest::newRow("1e15 is scientific") << 1e15 << "1E15";
    // 999999999999999.9 rounds at 15 digits to 1e15 and so changes to the E form.
    QTest::newRow("rounds up to 1e15") << 999999999999999.9 << "1E15";
    QTest::newRow("large scientific") << 123456789012345678.0 << "1,23456789012346E17";
    QTest::newRow("1e-5 stays fixed") << 0.00001 << "0,00001";
    QTest::newRow("below 1e-5 is scientific") << 0.0000099 << "9,9E-6";
    // NaN and the infinities are written as these upper-case words.
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << "NAN";
    QTest::newRow("infinity") << Inf << "INF";
    QTest::newRow("minus infinity") << -Inf << "-INF";
}

void TestCurrency::floatToStrGeneral()
{
    QFETCH(double, value);
    QFETCH(QString, text);

    QCOMPARE(toolkit::FloatToStrGeneral(value, Comma), text);
    // With Dot the text must differ only in the separator.
    QString dotted = text;
    dotted.replace(Comma, Dot);
    QCOMPARE(toolkit::FloatToStrGeneral(value, Dot), dotted);
}

// Amounts are rounded to 15 significant digits from their exact value; the nearest double
// of 505062712404225.4823 is ...225.5 and would round to ...226.
void TestCurrency::generalFormatOfAnAmount_data()
{
    QTest::addColumn<qint64>("raw");
    QTest::addColumn<QString>("text");

    // 505062712404225.4823 cut at 15 digits is followed by 4, so it rounds down.
    QTest::newRow("16 digits, rounded once") << qint64(5050627124042254823) << "505062712404225";
    // ...224.5000 is an exact tie at the 16th digit and goes away from zero to ...225.
    QTest::newRow("tie at the 16th digit away from zero")
        << qint64(5050627124042245000) << "505062712404225";
    QTest::newRow("negative tie away from zero")
        << qint64(-5050627124042245000) << "-505062712404225";
    QTest::newRow("just below the tie") << qint64(5050627124042244999) << "505062712404224";
    // 12345678901234.5678 has 14 whole digits, leaving one decimal; the following 6 rounds .5 up
    // to .6.
    QTest::newRow("18 digits keep one decimal") << qint64(123456789012345678) << "12345678901234,6";
    // 999999999999.9999 rounds at the 15th digit and carries through every nine to 1000000000000.
    QTest::newRow("carry through the nines") << qint64(9999999999999999) << "1000000000000";
    // MaxRaw is ...477.5807, and the following 5 rounds the 15th digit up to ...478.
    QTest::newRow("largest amount") << MaxRaw << "922337203685478";
    QTest::newRow("smallest amount") << MinRaw << "-922337203685478";
    QTest::newRow("trailing zeros dropped") << qint64(12345000) << "1234,5";
    QTest::newRow("one ten-thousandth") << qint64(1) << "0,0001";
    QTest::newRow("negative fraction") << qint64(-5000) << "-0,5";
    QTest::newRow("zero") << qint64(0) << "0";
}

void TestCurrency::generalFormatOfAnAmount()
{
    QFETCH(qint64, raw);
    QFETCH(QString, text);

    QCOMPARE(toolkit::FloatToStrGeneral(Currency::fromRaw(raw), Comma), text);
    // Up to 15 digits an amount and its double give the same text.
    if (QString::number(raw).remove(QLatin1Char('-')).size() <= 15)
        QCOMPARE(toolkit::FloatToStrGeneral(Currency::fromRaw(raw).toDouble(), Comma), text);
}

void TestCurrency::formatNumberN_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QChar>("thousands");
    QTest::addColumn<QString>("text");

    const QChar space = QLatin1Char(' ');
    // FormatNumberN rounds to the given decimals, groups the whole part by threes with the
    // thousands character, and writes the Comma separator.
    QTest::newRow("groups and two decimals") << 1234567.891 << 2 << space << "1 234 567,89";
    QTest::newRow("exactly a thousand") << 1000.0 << 2 << space << "1 000,00";
    QTest::newRow("under a thousand") << 123.0 << 2 << space << "123,00";
    // 0.125 is exact in binary, so it is a true tie and rounds away from zero to 0,13.
    QTest::newRow("tie away from zero") << 0.125 << 2 << space << "0,13";
    // A result that rounds to zero loses its minus sign.
    QTest::newRow("negative rounding to zero") << -0.001 << 2 << space << "0,00";
    QTest::newRow("negative, no decimals") << -1234.5 << 0 << space << "-1 235";
    // A null QChar as the thousands character means no grouping.
    QTest::newRow("no thousands separator") << 1234567.0 << 2 << QChar() << "1234567,00";
}

void TestCurrency::formatNumberN()
{
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(QChar, thousands);
    QFETCH(QString, text);

    QCOMPARE(toolkit::FormatNumberN(value, decimals, Comma, thousands), text);
    // The overload without decimals must give the same text as two decimals.
    if (decimals == 2)
        QCOMPARE(toolkit::FormatNumberN(value, Comma, thousands), text);
}

void TestCurrency::formatNumberNOfAnAmount_data()
{
    QTest::addColumn<qint64>("raw");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("text");

    QTest::newRow("groups and two decimals") << qint64(12345678912) << 2 << "1 234 567,89";
    // The raw 10050 is exactly 1.005, a tie at the second decimal, which rounds away from zero to
    // 1,01.
    QTest::newRow("tie from the exact amount") << qint64(10050) << 2 << "1,01";
    QTest::newRow("negative tie away from zero") << qint64(-10050) << 2 << "-1,01";
    QTest::newRow("zero") << qint64(0) << 2 << "0,00";
    // -49 is -0.0049, which rounds to zero and is written without a sign.
    QTest::newRow("negative rounding to zero") << qint64(-49) << 2 << "0,00";
    QTest::newRow("no decimals") << qint64(-12345000) << 0 << "-1 235";
    // 15 is 0.0015; six decimals pad with zeros beyond the amount's four.
    QTest::newRow("more decimals than an amount has") << qint64(15) << 6 << "0,001500";
    // MinRaw, -922337203685477.5808, rounds to ,58 and its whole part takes five spaces between
    // groups.
    QTest::newRow("smallest amount") << MinRaw << 2 << "-922 337 203 685 477,58";
}

void TestCurrency::formatNumberNOfAnAmount()
{
    QFETCH(qint64, raw);
    QFETCH(int, decimals);
    QFETCH(QString, text);

    QCOMPARE(toolkit::FormatNumberN(Currency::fromRaw(raw), decimals, Comma, QLatin1Char(' ')),
             text);
}

void TestCurrency::valStrict_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("reads");
    QTest::addColumn<double>("value");

    // ValStrict takes dot-separated text with a sign, an exponent and digits on at least one side
    // of the dot, but no spaces or commas.
    QTest::newRow("fraction") << "1234.5" << true << 1234.5;
    QTest::newRow("negative") << "-0.5" << true << -0.5;
    QTest::newRow("plus") << "+2" << true << 2.0;
    QTest::newRow("exponent") << "1e3" << true << 1000.0;
    QTest::newRow("fraction and negative exponent") << "1.5E-2" << true << 0.015;
    QTest::newRow("no whole digits") << ".5" << true << 0.5;
    QTest::newRow("no fraction digits") << "5." << true << 5.0;
    // The expected value is the double nearest this literal, which ValStrict must also produce.
    QTest::newRow("largest currency text")
        << "922337203685477.5807" << true << 922337203685477.5807;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("leading space") << " 1" << false << 0.0;
    QTest::newRow("trailing space") << "1 " << false << 0.0;
    QTest::newRow("comma") << "1,5" << false << 0.0;
    QTest::newRow("letters") << "abc" << false << 0.0;
    QTest::newRow("exponent without digits") << "1e" << false << 0.0;
    QTest::newRow("minus alone") << "-" << false << 0.0;
    QTest::newRow("dot alone") << "." << false << 0.0;
    QTest::newRow("two dots") << "1.2.3" << false << 0.0;
}

void TestCurrency::valStrict()
{
    QFETCH(QString, text);
    QFETCH(bool, reads);
    QFETCH(double, value);

    double result = 42.0;
    QCOMPARE(toolkit::ValStrict(text, &result), reads);
    // A refused text must leave the 42 in result.
    QCOMPARE(result, reads ? value : 42.0);
}

QTEST_APPLESS_MAIN(TestCurrency)
#include "tst_currency.moc"
