// The checks of a number field on leaving, and their messages exactly as the user reads
// them (Czech test values: "," as decimal separator, " " between thousands).

#include "controls/engines/number_check.h"
#include "controls/engines/number_text.h"

#include <QTest>

using namespace K_Edit;
using toolkit::Currency;

namespace {

// CheckNumber is given these as decimal and group separators, and the expected messages write
// numbers with them, such as "1 234,50".
const QChar Comma = QLatin1Char(',');
const QChar Space = QLatin1Char(' ');

// Reads a bound from its text form; a text that Currency::fromString rejects stops the whole test
// program through qFatal rather than failing a single row.
Currency money(const char *text)
{
    Currency c;
    if (!Currency::fromString(QString::fromLatin1(text), &c))
        qFatal("bad amount %s", text);
    return c;
}

} // namespace

class TestNumberCheck : public QObject {
    Q_OBJECT

private slots:
    void fillMessageText_data();
    void fillMessageText();
    void checks_data();
    void checks();
};

// FillMessageText puts the field text in place of the first "%%" of a message; later placeholders
// stay as they are.
void TestNumberCheck::fillMessageText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("filled");

    QTest::newRow("between the quotation marks") << "12a"
                                                 << "Zadaná číselná hodnota \"%%\" není číslo !"
                                                 << "Zadaná číselná hodnota \"12a\" není číslo !";
    // Only the first "%%" is replaced; the second remains in the result.
    QTest::newRow("only the first placeholder") << "x"
                                                << "%% a %%"
                                                << "x a %%";
    QTest::newRow("no placeholder") << "x"
                                    << "bez místa"
                                    << "bez místa";
    QTest::newRow("empty text") << ""
                                << "\"%%\""
                                << "\"\"";
    // With "%%" as the text, the result reads "[%%]", the placeholder filled with the same two
    // characters.
    QTest::newRow("a text that holds the placeholder itself") << "%%"
                                                              << "[%%]"
                                                              << "[%%]";
}

void TestNumberCheck::fillMessageText()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(QString, filled);
    QCOMPARE(FillMessageText(text, message), filled);
}

// Each row gives a sign area and two bounds, and the full message CheckNumber should return, or an
// empty string when the text passes.
void TestNumberCheck::checks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("area");
    QTest::addColumn<QString>("valueMin");
    QTest::addColumn<QString>("valueMax");
    QTest::addColumn<QString>("message"); // empty: passes

    // naUnspecified applies no sign rule, and bounds of 0 set no range.
    const int none = naUnspecified;
    const QString notANumber = QStringLiteral("Zadaná číselná hodnota \"%1\" není číslo !");
    QTest::newRow("no rule at all") << "-12,5" << none << "0"
                                    << "0"
                                    << "";
    // Texts that cannot be read as an amount give notANumber with the typed text in the quotes:
    // here an empty text, a lone minus, and twenty nines beyond what Currency holds.
    QTest::newRow("empty text is no number") << "" << none << "0"
                                             << "0" << notANumber.arg("");
    QTest::newRow("a minus alone is no number") << "-" << none << "0"
                                                << "0" << notANumber.arg("-");
    QTest::newRow("beyond an amount is no number") << "99999999999999999999" << none << "0"
                                                   << "0" << notANumber.arg("99999999999999999999");

    // The sign rule for 0 in its four areas: "%n" writes 0 with two decimals.
    QTest::newRow("only positive refuses 0")
        << "0" << int(naOnlyPositive) << "0"
        << "0"
        << "Zadání je pouze pro kladná čísla.\n0,00 nevyhovuje.";
    QTest::newRow("only negative refuses 0")
        << "0" << int(naOnlyNegative) << "0"
        << "0"
        << "Zadání je pouze pro záporná čísla.\n0,00 nevyhovuje.";
    QTest::newRow("positive takes 0") << "0" << int(naPositive) << "0"
                                      << "0"
                                      << "";
    QTest::newRow("negative takes 0") << "0" << int(naNegative) << "0"
                                      << "0"
                                      << "";
    // The message writes the value in the number format, with two decimals and a space between
    // thousands, so 1234,5 appears as "1 234,50".
    QTest::newRow("negative refuses a positive, in the number format")
        << "1234,5" << int(naNegative) << "0"
        << "0"
        << "Zadání platí pro záporná čísla.\n1 234,50 nevyhovuje.";
    // 0,005 is positive and refused; the message rounds it to two decimals and shows 0,01.
    QTest::newRow("negative refuses a positive, rounded for the message")
        << "0,005" << int(naNegative) << "0"
        << "0"
        << "Zadání platí pro záporná čísla.\n0,01 nevyhovuje.";
    // The only-positive area leaves "-" out of the allowed characters, so "-5" is read as 5 and
    // passes.
    QTest::newRow("a minus that may not be typed is not read") << "-5" << int(naOnlyPositive) << "0"
                                                               << "0"
                                                               << "";
    // Zero fails both the sign rule and the range of 10 to 100, and only the sign message is
    // reported.
    QTest::newRow("the sign rule comes before the range")
        << "0" << int(naOnlyPositive) << "10"
        << "100"
        << "Zadání je pouze pro kladná čísla.\n0,00 nevyhovuje.";

    QTest::newRow("within 10 to 100") << "50" << none << "10"
                                      << "100"
                                      << "";
    QTest::newRow("above the maximum") << "150" << none << "10"
                                       << "100"
                                       << "Maximální číselná hodnota je \"100\"";
    QTest::newRow("below the minimum") << "5" << none << "10"
                                       << "100"
                                       << "Minimální číselná hodnota je \"10\"";
    // Bounds are written in the general format, so 12.5 appears as "12,5" without padding to two
    // decimals.
    QTest::newRow("bounds in the general format") << "13" << none << "0"
                                                  << "12.5"
                                                  << "Maximální číselná hodnota je \"12,5\"";
    QTest::newRow("0 to 100 admits 0") << "0" << none << "0"
                                       << "100"
                                       << "";
    // A range of 0 to 100 has no negative bound, so "-" is not allowed and "-1" is read as 1.
    QTest::newRow("0 to 100 allows no minus, so -1 is read as 1") << "-1" << none << "0"
                                                                  << "100"
                                                                  << "";
    QTest::newRow("-50 to 0 admits 0") << "0" << none << "-50"
                                       << "0"
                                       << "";
    QTest::newRow("-50 to 0 admits -50") << "-50" << none << "-50"
                                         << "0"
                                         << "";
    QTest::newRow("-50 to 0 refuses 1") << "1" << none << "-50"
                                        << "0"
                                        << "Maximální číselná hodnota je \"0\"";
    QTest::newRow("-50 to 0 refuses -51") << "-51" << none << "-50"
                                          << "0"
                                          << "Minimální číselná hodnota je \"-50\"";
    // A maximum of 0 sets no upper bound, so 1000000 passes above a minimum of 10; in the next row
    // a minimum of 0 likewise sets no lower bound.
    QTest::newRow("no upper bound above a positive minimum") << "1000000" << none << "10"
                                                             << "0"
                                                             << "";
    QTest::newRow("no lower bound below a negative maximum") << "-1000000" << none << "0"
                                                             << "-10"
                                                             << "";
}

void TestNumberCheck::checks()
{
    QFETCH(QString, text);
    QFETCH(int, area);
    QFETCH(QString, valueMin);
    QFETCH(QString, valueMax);
    QFETCH(QString, message);

    // NumberRules gathers the settings CheckNumber is given for one field.
    NumberRules rules;
    // The characters a field of these settings can be typed with.
    rules.area = TNumberArea(area);
    rules.valueMin = money(qPrintable(valueMin));
    rules.valueMax = money(qPrintable(valueMax));
    // The allowed characters are derived from the same area and bounds for a currency field with
    // two decimals, so the text is read as such a field accepts it.
    rules.allowedChars =
        AllowedNumberChars(teCurrency, 2, rules.valueMin, rules.valueMax, rules.area);

    // CheckNumber returns an empty optional when the text passes and the message otherwise, and
    // value_or turns a pass into the empty expected message.
    const auto failure = CheckNumber(text, rules, Comma, Space);
    QCOMPARE(failure.value_or(QString()), message);
}

QTEST_APPLESS_MAIN(TestNumberCheck)
#include "tst_number_check.moc"
