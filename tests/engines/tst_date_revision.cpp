// Completion and correction of date and time entries, with today 14.12.2026 and now
// 09:05:33.

#include "controls/engines/date_revision.h"

#include <QTest>

using namespace K_Edit;

namespace {
// Every revision call receives this fixed moment as its clock, so rows that take the current date
// or time expect 14.12.2026 and 09:05:33 on every run.
const QDateTime Now(QDate(2026, 12, 14), QTime(9, 5, 33));
// The leading "!" marks an overwrite mask; the last rows of applyMaskOn_data give the same pattern
// without it and expect neither revision nor clock text.
const QString Date4 = QStringLiteral("!99.99.9999");
const QString Date2 = QStringLiteral("!99.99.99");
const QString DayMonth = QStringLiteral("!99.99");
const QString TimeSeconds = QStringLiteral("!99:99:99");
const QString Time = QStringLiteral("!99:99");
const QString Quarter = QStringLiteral("!99:15");
} // namespace

// QTest runs each slot once per row of the matching _data slot, fetching that row's columns by
// name.
class TestDateRevision : public QObject {
    Q_OBJECT

private slots:
    void applyMaskOn_data();
    void applyMaskOn();
    void clampDayToMonth_data();
    void clampDayToMonth();
    void revisionKeepsToItsOwnMasks();
};

void TestDateRevision::applyMaskOn_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("text");
    QTest::addColumn<TMaskOn>("enterMode");
    QTest::addColumn<TMaskOn>("exitMode");
    QTest::addColumn<QString>("result");

    // Entering hands in (MaskOnEnter, moNone), leaving (moNone, MaskOnExit); both must agree.
    const auto addRow = [](const char *name, const QString &mask, const QString &text, TMaskOn mode,
                           const QString &result) {
        // The format suffix keeps the two variants of one case apart in the test log.
        QTest::addRow("%s, on entering", name) << mask << text << mode << moNone << result;
        QTest::addRow("%s, on leaving", name) << mask << text << moNone << mode << result;
    };

    // Single digits are padded with a leading zero and the blank year takes the year of Now: "5_"
    // becomes 05, "3_" becomes 03 and "____" becomes 2026.
    addRow("one-digit day and month", Date4, "5_.3_.____", moRevision, "05.03.2026");
    // With moRevision a blank day and month read as 01, while moRevisionSys and moSystem in the
    // next two rows take them from Now.
    addRow("blank date", Date4, "__.__.____", moRevision, "01.01.2026");
    addRow("blank date with the clock", Date4, "__.__.____", moRevisionSys, "14.12.2026");
    addRow("blank date, system", Date4, "__.__.____", moSystem, "14.12.2026");
    addRow("day only, system", Date4, "5_.__.____", moSystem, "05.12.2026");
    // Out-of-range parts keep their last digit here: day 45 gives 05, month 13 gives 03, and the
    // single year digit 5 gives 2005; with the clock, day and month come from Now instead.
    addRow("impossible day and month", Date4, "45.13.5___", moRevision, "05.03.2005");
    addRow("impossible day and month with the clock", Date4, "45.13.5___", moRevisionSys,
           "14.12.2005");
    // The two digits 24 read as 1924 here while 19 below reads as 2019, and day 31 of February is
    // lowered to 29 because 1924 is a leap year.
    addRow("two-digit year of the 1900s, leap", Date4, "31.02.24__", moRevision, "29.02.1924");
    addRow("29 February of a common year", Date4, "29.02.2023", moRevision, "28.02.2023");
    addRow("31 April", Date4, "31.04.2026", moRevision, "30.04.2026");
    // Month 20 is replaced by Now's month 12, unlike month 13 above, which kept its last digit 3.
    addRow("month 20 becomes this month", Date4, "12.20.2026", moRevision, "12.12.2026");
    // A three-digit year "199" is not completed; it falls back to the year of Now.
    addRow("three-digit year becomes this year", Date4, "12.05.199_", moRevision, "12.05.2026");
    addRow("year 19 is 2019", Date4, "12.05.19__", moRevision, "12.05.2019");
    addRow("one-digit year is 200x", Date4, "12.05.7___", moRevision, "12.05.2007");
    addRow("zero day and month", Date4, "00.00.2026", moRevision, "01.01.2026");
    // Day 40 becomes 01 with moRevision, and 14, the day of Now, with moRevisionSys two rows
    // below.
    addRow("day 40 keeps a day", Date4, "40.05.2026", moRevision, "01.05.2026");
    addRow("day 90 keeps a day", Date4, "90.02.2024", moRevision, "01.02.2024");
    addRow("day 40 with the clock", Date4, "40.05.2026", moRevisionSys, "14.05.2026");
    addRow("1900 is not a leap year", Date4, "29.02.1900", moRevision, "28.02.1900");
    addRow("2000 is a leap year", Date4, "29.02.2000", moRevision, "29.02.2000");
    // This mask keeps the year at two digits: a blank "__" becomes 26, taken from 2026.
    addRow("short year", Date2, "5_.3_.__", moRevision, "05.03.26");
    // Short year 00 counts as a leap year, so 30 February becomes 29, while 01 in the next row
    // counts as a common year.
    addRow("short year 00 is a leap year", Date2, "30.02.00", moRevision, "29.02.00");
    addRow("short year 01 is not", Date2, "29.02.01", moRevision, "28.02.01");
    addRow("short year, system", Date2, "__.__.__", moSystem, "14.12.26");
    // Without a year part the day is checked against Now's year 2026, a common year, so 29.02
    // becomes 28.02.
    addRow("day and month in this year", DayMonth, "29.02", moRevision, "28.02");
    addRow("day and month, system", DayMonth, "__.__", moSystem, "14.12");
    addRow("one-digit hours and minutes", TimeSeconds, "9_:5_:__", moRevision, "09:05:00");
    addRow("one-digit hours and minutes with the clock", TimeSeconds, "9_:5_:__", moRevisionSys,
           "09:05:33");
    // Each impossible part keeps its last digit, 25 giving 05, 61 giving 01 and 75 giving 05; with
    // the clock the whole time becomes 09:05:33 from Now.
    addRow("impossible time", TimeSeconds, "25:61:75", moRevision, "05:01:05");
    addRow("impossible time with the clock", TimeSeconds, "25:61:75", moRevisionSys, "09:05:33");
    // 24, 60 and 60 count as in range and are left unchanged.
    addRow("24, 60 and 60 pass", TimeSeconds, "24:60:60", moRevision, "24:60:60");
    addRow("blank time with seconds, system", TimeSeconds, "__:__:__", moSystem, "09:05:33");
    addRow("blank time, system", Time, "__:__", moSystem, "09:05");
    addRow("hours only", Time, "9_:__", moRevision, "09:00");
    // Under this mask minutes of 30 are kept as typed, while 20 and a single 4 are blanked to
    // "__".
    addRow("quarter: 20 minutes are blanked", Quarter, "10:20", moRevision, "10:__");
    addRow("quarter: 30 minutes pass", Quarter, "10:30", moRevision, "10:30");
    addRow("quarter: one digit is blanked", Quarter, "10:4_", moRevision, "10:__");
    // A blank field reads as 00:00 with moRevision; with moRevisionSys the hour 09 comes from Now
    // and the minute 05 does not fit the mask, so it is blanked, while moSystem writes 09:05
    // without revising it.
    addRow("quarter: blank counts as 0", Quarter, "__:__", moRevision, "00:00");
    addRow("quarter: blank with the clock is blanked", Quarter, "__:__", moRevisionSys, "09:__");
    addRow("quarter: the clock's text is not revised", Quarter, "__:__", moSystem, "09:05");
    // From here on each row expects its text back unchanged: under moNone, under a mask without
    // "!", with letters in digit places, and with a text shorter than its mask.
    addRow("moNone leaves the blank template", Date4, "__.__.____", moNone, "__.__.____");
    addRow("insert mask gets no revision", "99.99.9999", "5_.3_.____", moRevision, "5_.3_.____");
    addRow("insert mask gets no clock", "99.99.9999", "__.__.____", moSystem, "__.__.____");
    addRow("letters are left alone", Date4, "ab.cd.efgh", moRevision, "ab.cd.efgh");
    addRow("letters in a time are left alone", TimeSeconds, "1x:00:00", moRevisionSys, "1x:00:00");
    addRow("unfitted text is left alone", Date4, "12.05", moRevision, "12.05");
}

void TestDateRevision::applyMaskOn()
{
    QFETCH(QString, mask);
    QFETCH(QString, text);
    QFETCH(TMaskOn, enterMode);
    QFETCH(TMaskOn, exitMode);
    QFETCH(QString, result);

    // ApplyMaskOn revises the text in place, so the fetched text is compared after the call.
    ApplyMaskOn(text, mask, enterMode, exitMode, Now);
    QCOMPARE(text, result);
}

// These rows correct only an out-of-range month and a day beyond the month's length; Now's date
// supplies the month that replaces a bad one and the year where the text has none.
void TestDateRevision::clampDayToMonth_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("result");

    QTest::newRow("day beyond the month") << Date4 << "31.04.2026"
                                          << "30.04.2026";
    QTest::newRow("month 13 becomes this month") << Date4 << "15.13.2026"
                                                 << "15.12.2026";
    QTest::newRow("month 0 becomes this month") << Date4 << "31.00.2026"
                                                << "31.12.2026";
    // The year 2024 in the text decides the length of February, not Now's year.
    QTest::newRow("year part kept as it stands") << Date4 << "31.02.2024"
                                                 << "29.02.2024";
    QTest::newRow("short year") << Date2 << "31.02.00"
                                << "29.02.00";
    QTest::newRow("this year for day and month") << DayMonth << "30.02"
                                                 << "28.02";
    QTest::newRow("valid date unchanged") << Date4 << "14.12.2026"
                                          << "14.12.2026";
    QTest::newRow("not a number") << Date4 << "ab.02.2026"
                                  << "ab.02.2026";
    // A time mask is left alone, so "31:02" is not treated as a day and a month.
    QTest::newRow("not a date mask") << Time << "31:02"
                                     << "31:02";
}

void TestDateRevision::clampDayToMonth()
{
    QFETCH(QString, mask);
    QFETCH(QString, text);
    QFETCH(QString, result);

    ClampDayToMonth(text, mask, Now.date());
    QCOMPARE(text, result);
}

// Each reviser acts only on masks of its own kind, and only the matching call completes the text.
void TestDateRevision::revisionKeepsToItsOwnMasks()
{
    QString time = QStringLiteral("9_:5_");
    // Given a time mask, the date reviser returns "9_:5_" unchanged.
    ReviseDate(time, Time, moRevision, moNone, Now.date());
    QCOMPARE(time, QStringLiteral("9_:5_"));
    // The time reviser pads each single digit with a leading zero, giving 09:05.
    ReviseTime(time, Time, moRevision, moNone, Now.time());
    QCOMPARE(time, QStringLiteral("09:05"));

    QString date = QStringLiteral("5_.3_");
    // Here the mode is passed as the leaving argument, so revision on exit is covered as well.
    ReviseTime(date, DayMonth, moNone, moRevision, Now.time());
    QCOMPARE(date, QStringLiteral("5_.3_"));
    ReviseDate(date, DayMonth, moNone, moRevision, Now.date());
    QCOMPARE(date, QStringLiteral("05.03"));
}

// QTEST_APPLESS_MAIN runs the private slots without creating an application object.
QTEST_APPLESS_MAIN(TestDateRevision)
#include "tst_date_revision.moc"
