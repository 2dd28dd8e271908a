// Completion and correction of dates and times: ApplyMaskOn for each of the six date and time
// masks and each pair of modes, on a fitted text of digits and blanks, with today's date and
// the time of day random.
//
// Invariants: the text keeps its mask's layout; a revised date has a day from 01 to the
// month's length and a month from 01 to 12; a revised time has hours up to 24 and minutes
// and seconds up to 60 (or blank minutes where only quarters are allowed); moNone on both
// sides changes nothing.

#include "fuzz_input.h"

#include "controls/engines/date_revision.h"
#include "controls/engines/mask_engine.h"

#include <QDate>

using namespace K_Edit;
using fuzzing::check;

namespace {

const QString masks[] = {
    QStringLiteral("!99.99.9999"), QStringLiteral("!99.99.99"), QStringLiteral("!99.99"),
    QStringLiteral("!99:99:99"),   QStringLiteral("!99:99"),    QStringLiteral("!99:15"),
};

bool isDigits(const QString &part)
{
    for (const QChar c : part) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return !part.isEmpty();
}

int monthLength(int month, int year)
{
    static const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : lengths[month - 1];
}

void checkDate(const QString &mask, const QString &text, const QDate &today, const QString &how)
{
    const QString day = text.mid(0, 2);
    const QString month = text.mid(3, 2);
    check(isDigits(day) && isDigits(month), "a revised date has a day and a month", how);
    const int m = month.toInt();
    check(m >= 1 && m <= 12, "a revised month lies from 01 to 12", how);
    int year = today.year();
    if (mask.size() > 6) {
        const QString yearText = text.mid(6);
        check(isDigits(yearText), "a revised date has its year", how);
        year = yearText.toInt();
    }
    const int d = day.toInt();
    check(d >= 1 && d <= monthLength(m, year), "a revised day lies within its month", how);
}

void checkTime(const QString &mask, const QString &text, const QString &how)
{
    const QString hours = text.mid(0, 2);
    check(isDigits(hours) && hours.toInt() <= 24, "revised hours lie from 00 to 24", how);
    const QString minutes = text.mid(3, 2);
    if (mask == QLatin1String("!99:15")) {
        check(minutes == QLatin1String("__") || minutes == QLatin1String("00") ||
                  minutes == QLatin1String("15") || minutes == QLatin1String("30") ||
                  minutes == QLatin1String("45") || isDigits(minutes),
              "quarter minutes are a quarter, the clock's minutes or blank", how);
    } else {
        check(isDigits(minutes) && minutes.toInt() <= 60, "revised minutes lie from 00 to 60", how);
    }
    if (mask.size() > 6) {
        const QString seconds = text.mid(6, 2);
        check(isDigits(seconds) && seconds.toInt() <= 60, "revised seconds lie from 00 to 60", how);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size)
{
    FuzzedDataProvider data(bytes, size);
    try {
        const QString mask = masks[data.ConsumeIntegralInRange<int>(0, 5)];
        const auto enterMode = TMaskOn(data.ConsumeIntegralInRange<int>(0, 3));
        const auto exitMode = TMaskOn(data.ConsumeIntegralInRange<int>(0, 3));
        const QDate today = QDate(1000, 1, 1).addDays(data.ConsumeIntegralInRange<int>(0, 3287181));
        const QTime time = QTime(0, 0).addSecs(data.ConsumeIntegralInRange<int>(0, 86399));
        const QDateTime now(today, time);

        // A fitted text as the user leaves it: digits and blanks at the input positions.
        QString text;
        FitToMask(text, mask, false);
        const QString pattern = mask.mid(1);
        for (qsizetype i = 0; i < pattern.size(); ++i) {
            if (pattern.at(i).isDigit() && data.ConsumeBool())
                text[i] = QChar(char16_t(u'0' + data.ConsumeIntegralInRange<int>(0, 9)));
        }
        const QString before = text;
        ApplyMaskOn(text, mask, enterMode, exitMode, now);
        const QString how = QStringLiteral("%1 '%2' modes %3/%4 now %5 -> '%6'")
                                .arg(mask, before)
                                .arg(int(enterMode))
                                .arg(int(exitMode))
                                .arg(now.toString(Qt::ISODate), text);

        check(text.size() == pattern.size(), "the text keeps its mask's length", how);
        for (qsizetype i = 0; i < pattern.size(); ++i) {
            if (!pattern.at(i).isDigit())
                check(text.at(i) == pattern.at(i), "the literals stay at their places", how);
        }
        if (enterMode == moNone && exitMode == moNone) {
            check(text == before, "no mode changes nothing", how);
            return 0;
        }
        if (mask.contains(QLatin1Char('.')))
            checkDate(mask, text, today, how);
        else
            checkTime(mask, text, how);
    } catch (const std::exception &e) {
        fuzzing::unexpectedException(&e);
    } catch (...) {
        fuzzing::unexpectedException(nullptr);
    }
    return 0;
}
