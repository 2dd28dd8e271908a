/*
 * Completes and corrects date and time texts that FitToMask has already laid out. ApplyMaskOn may
 * put in the clock's text and turn moSystem into moRevisionSys, then passes the text to ReviseDate
 * or ReviseTime. ReviseDate finishes with ClampDayToMonth. Each public function finds the mask
 * kind again and stops on a text whose length differs from its layout, or whose parts hold
 * anything but digits and blanks.
 */
#include "date_revision.h"

#include <optional>

namespace K_Edit {

namespace {

// Other stands for every mask that is not one of the six exact texts; for it nothing is changed.
enum class MaskKind { Other, Date4, Date2, DayMonth, TimeSeconds, Time, TimeQuarter };

MaskKind kindOf(const QString &mask)
{
    if (mask == QLatin1String("!99.99.9999"))
        return MaskKind::Date4;
    if (mask == QLatin1String("!99.99.99"))
        return MaskKind::Date2;
    if (mask == QLatin1String("!99.99"))
        return MaskKind::DayMonth;
    if (mask == QLatin1String("!99:99:99"))
        return MaskKind::TimeSeconds;
    if (mask == QLatin1String("!99:99"))
        return MaskKind::Time;
    if (mask == QLatin1String("!99:15"))
        return MaskKind::TimeQuarter;
    return MaskKind::Other;
}

bool isDate(MaskKind kind)
{
    return kind == MaskKind::Date4 || kind == MaskKind::Date2 || kind == MaskKind::DayMonth;
}

bool isTime(MaskKind kind)
{
    return kind == MaskKind::TimeSeconds || kind == MaskKind::Time || kind == MaskKind::TimeQuarter;
}

// The length FitToMask gives each mask's text: "__.__.____" is 10 characters.
qsizetype layoutLength(MaskKind kind)
{
    switch (kind) {
    case MaskKind::Date4:
        return 10;
    case MaskKind::Date2:
    case MaskKind::TimeSeconds:
        return 8;
    case MaskKind::DayMonth:
    case MaskKind::Time:
    case MaskKind::TimeQuarter:
        return 5;
    case MaskKind::Other:
        break;
    }
    return 0;
}

QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

QString fourDigits(int value)
{
    return QStringLiteral("%1").arg(value, 4, 10, QLatin1Char('0'));
}

// One part of the layout with its blanks removed: empty, or digits and their value.
struct Part {
    QString digits;
    int value = 0;
    bool empty() const { return digits.isEmpty(); }
};

// Blanks are dropped before reading, so "1_" gives the value 1 and "__" gives an empty part. A
// length of 0, used for a part the mask lacks, always gives an empty part, so that read never
// fails. Any other character gives nullopt.
std::optional<Part> readPart(const QString &text, qsizetype from, qsizetype length)
{
    Part part;
    part.digits = text.mid(from, length);
    part.digits.remove(QLatin1Char('_'));
    for (const QChar c : std::as_const(part.digits)) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        part.value = part.value * 10 + (c.unicode() - '0');
    }
    return part;
}

bool withClock(TMaskOn enterMode, TMaskOn exitMode)
{
    return enterMode == moRevisionSys || exitMode == moRevisionSys;
}

// The rule shared by day, month, hours, minutes and seconds. `lowest` is what a blank
// becomes without the clock and what a 0 becomes (01 for a day or month, 00 for the
// clock's parts); `largest` is the largest value that passes unchanged.
QString revisePart(const Part &part, int lowest, int largest, bool clock, int current)
{
    // A one-digit part and its zero-padded form read alike: "5" and "05" both have the value 5 and
    // give "05". A 0 is raised to lowest, so a day of 0 gives "01" and an hour of 0 gives "00".
    if (part.empty())
        return twoDigits(clock ? current : lowest);
    if (part.value < 10)
        return twoDigits(qMax(part.value, lowest));
    // Values from 10 up to largest keep their digits as entered, so an hour of "24" passes.
    if (part.value <= largest)
        return part.digits;
    // Without the clock the first digit goes: 35 gives 05.
    return clock ? twoDigits(current) : QLatin1Char('0') + part.digits.mid(1);
}

// The value decides, not the digits: "0085" and "85" both give 1985, and "0500" gives this year.
QString reviseYear4(const Part &part, int thisYear)
{
    if (part.empty())
        return fourDigits(thisYear);
    if (part.value < 10)
        return QStringLiteral("200") + QString::number(part.value);
    if (part.value < 20)
        return QStringLiteral("20") + QString::number(part.value);
    if (part.value < 100)
        return QStringLiteral("19") + QString::number(part.value);
    if (part.value < 1000)
        return fourDigits(thisYear);
    return part.digits;
}

QString reviseYear2(const Part &part, int thisYear)
{
    // Every value from 10 to 99 stays as typed; a two-digit year has no range to check.
    if (part.empty())
        return twoDigits(thisYear % 100);
    if (part.value < 10)
        return twoDigits(part.value);
    return part.digits;
}

bool isLeapYear(int year)
{
    // A two-digit year is used as its own value, so 00 counts as a leap year here (0 % 400 == 0).
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int monthLength(int month, int year)
{
    // month must be 1 to 12. ClampDayToMonth makes sure of that before it calls.
    static constexpr int Lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && isLeapYear(year))
        return 29;
    return Lengths[month - 1];
}

// The minutes for "!99:15" are the clock's own, not rounded to a quarter. Since ApplyMaskOn
// revises nothing after this, they stay as they are.
QString todayText(MaskKind kind, const QDateTime &now)
{
    const QDate date = now.date();
    const QTime time = now.time();
    switch (kind) {
    case MaskKind::Date4:
        return twoDigits(date.day()) + QLatin1Char('.') + twoDigits(date.month()) +
               QLatin1Char('.') + fourDigits(date.year());
    case MaskKind::Date2:
        return twoDigits(date.day()) + QLatin1Char('.') + twoDigits(date.month()) +
               QLatin1Char('.') + twoDigits(date.year() % 100);
    case MaskKind::DayMonth:
        return twoDigits(date.day()) + QLatin1Char('.') + twoDigits(date.month());
    case MaskKind::TimeSeconds:
        return twoDigits(time.hour()) + QLatin1Char(':') + twoDigits(time.minute()) +
               QLatin1Char(':') + twoDigits(time.second());
    case MaskKind::Time:
    case MaskKind::TimeQuarter:
        return twoDigits(time.hour()) + QLatin1Char(':') + twoDigits(time.minute());
    case MaskKind::Other:
        break;
    }
    return QString();
}

} // namespace

void ApplyMaskOn(QString &text, const QString &mask, TMaskOn enterMode, TMaskOn exitMode,
                 const QDateTime &now)
{
    const MaskKind kind = kindOf(mask);
    if (kind == MaskKind::Other)
        return;

    if (enterMode == moSystem || exitMode == moSystem) {
        QString entered = text;
        // Only blanks and the two separators are stripped, so a text of nothing but the template
        // counts as holding no entry.
        entered.remove(QLatin1Char('_')).remove(QLatin1Char('.')).remove(QLatin1Char(':'));
        if (entered.isEmpty()) {
            // The clock's own text needs no revision: moSystem stays moSystem, which revises
            // nothing.
            text = todayText(kind, now);
        } else {
            // Once digits have been typed, moSystem acts exactly as moRevisionSys.
            if (enterMode == moSystem)
                enterMode = moRevisionSys;
            if (exitMode == moSystem)
                exitMode = moRevisionSys;
        }
    }

    // Two moNone modes, and the moSystem pair left after the clock's text was put in, both end
    // here.
    const bool revise = enterMode == moRevision || enterMode == moRevisionSys ||
                        exitMode == moRevision || exitMode == moRevisionSys;
    if (!revise)
        return;
    if (isDate(kind))
        ReviseDate(text, mask, enterMode, exitMode, now.date());
    else
        ReviseTime(text, mask, enterMode, exitMode, now.time());
}

void ReviseDate(QString &text, const QString &mask, TMaskOn enterMode, TMaskOn exitMode,
                const QDate &today)
{
    const MaskKind kind = kindOf(mask);
    if (!isDate(kind) || text.size() != layoutLength(kind))
        return;
    const auto day = readPart(text, 0, 2);
    const auto month = readPart(text, 3, 2);
    const auto year = readPart(text, 6, kind == MaskKind::Date4 ? 4 : 2);
    if (!day || !month || !year)
        return;

    const bool clock = withClock(enterMode, exitMode);
    QString dayText = revisePart(*day, 1, 31, clock, today.day());
    // A day of 40 to 90 loses its first digit and would be 00; it is taken as an entered
    // 00 is, so the text always keeps a day. (A month of 00 is left to ClampDayToMonth.)
    if (dayText == QLatin1String("00"))
        dayText = QStringLiteral("01");
    // A month that loses its first digit can become "00" (20 without the clock gives 00).
    // ClampDayToMonth then puts in today's month. An entered 0 already gives 01.
    const QString monthText = revisePart(*month, 1, 12, clock, today.month());

    // For "!99.99" no year is appended. The year part read from index 6 of a 5-character text is
    // empty and is never used.
    QString revised = dayText + QLatin1Char('.') + monthText;
    if (kind == MaskKind::Date4)
        revised += QLatin1Char('.') + reviseYear4(*year, today.year());
    else if (kind == MaskKind::Date2)
        revised += QLatin1Char('.') + reviseYear2(*year, today.year());
    // Clamping works on the revised text, so a day of 35 that became 05 is checked against the
    // revised month.
    ClampDayToMonth(revised, mask, today);
    text = revised;
}

void ReviseTime(QString &text, const QString &mask, TMaskOn enterMode, TMaskOn exitMode,
                const QTime &now)
{
    const MaskKind kind = kindOf(mask);
    if (!isTime(kind) || text.size() != layoutLength(kind))
        return;
    const auto hours = readPart(text, 0, 2);
    const auto minutes = readPart(text, 3, 2);
    // Only "!99:99:99" has seconds. For the other two masks this reads an empty part that is never
    // appended.
    const auto seconds = readPart(text, 6, kind == MaskKind::TimeSeconds ? 2 : 0);
    if (!hours || !minutes || !seconds)
        return;

    const bool clock = withClock(enterMode, exitMode);
    QString revised = revisePart(*hours, 0, 24, clock, now.hour()) + QLatin1Char(':');
    if (kind == MaskKind::TimeQuarter) {
        // Without the clock, blank minutes count as 0 and then become "00". With the clock, 99
        // makes them fail the quarter test and become "__". An entered 7 gives "__", and 30 stays
        // "30".
        const int entered = minutes->empty() ? (clock ? 99 : 0) : minutes->value;
        if (entered % 15 != 0 || entered > 45)
            revised += QStringLiteral("__");
        else
            revised += revisePart(*minutes, 0, 60, clock, now.minute());
    } else {
        revised += revisePart(*minutes, 0, 60, clock, now.minute());
    }
    if (kind == MaskKind::TimeSeconds)
        revised += QLatin1Char(':') + revisePart(*seconds, 0, 60, clock, now.second());
    text = revised;
}

void ClampDayToMonth(QString &text, const QString &mask, const QDate &today)
{
    const MaskKind kind = kindOf(mask);
    if (!isDate(kind) || text.size() != layoutLength(kind))
        return;
    const auto day = readPart(text, 0, 2);
    const auto month = readPart(text, 3, 2);
    const auto year = readPart(text, 6, kind == MaskKind::Date4 ? 4 : 2);
    // A blank day or month gives no number to clamp with, so the text is kept.
    if (!day || !month || !year || day->empty() || month->empty())
        return;
    if (kind != MaskKind::DayMonth && year->empty())
        return;

    // For "!99.99.99" the year is the two-digit value itself, so 29.02.01 uses year 1 and becomes
    // 28.02.01.
    const int yearValue = kind == MaskKind::DayMonth ? today.year() : year->value;
    const int monthValue = month->value >= 1 && month->value <= 12 ? month->value : today.month();
    // 31.04 becomes 30.04. A month of 13 is first replaced by today's month, and the day is then
    // clamped to that month's length.
    const int dayValue = qMin(day->value, monthLength(monthValue, yearValue));

    QString clamped = twoDigits(dayValue) + QLatin1Char('.') + twoDigits(monthValue);
    if (kind != MaskKind::DayMonth)
        clamped += QLatin1Char('.') + text.mid(6);
    text = clamped;
}

} // namespace K_Edit
