#pragma once
// Completion and correction of date and time entries on entering and leaving a mask field.
//
// Only six masks are dates or times, compared as exact texts: "!99.99.9999", "!99.99.99"
// and "!99.99" (day.month[.year]), "!99:99:99", "!99:99" and "!99:15" (hours:minutes
// [:seconds]; in "!99:15" the minutes may only be 00, 15, 30 or 45). Every function here
// leaves the text alone for any other mask, and for a text that does not fit its mask (a
// part that is not a number): nothing is reported.
//
// "With the clock" means that one of the two modes is moRevisionSys: blank or impossible
// parts then take today's or the current value instead of a fixed one.

#include "edit_types.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

namespace K_Edit {

// What entering (enterMode, with exitMode moNone) or leaving (the other way round) does to
// the text, after FitToMask. moSystem puts in today's date or the current time when the
// entry holds no digit (that text is not revised), and otherwise revises with the clock;
// moRevision and moRevisionSys revise without and with the clock.
void ApplyMaskOn(QString &text, const QString &mask, TMaskOn enterMode, TMaskOn exitMode,
                 const QDateTime &now);

// Day and month: blank gives 01 (or today's), 0 gives 01, one digit gets a leading zero, a
// value beyond 31 or 12 gives today's with the clock and otherwise loses its first digit
// (35 gives 05; a day of 40 to 90 gives 01, never 00). A four-digit year: blank gives this
// year, below 10 the 2000s (7 gives 2007), 10 to 19 the 2010s, 20 to 99 the 1900s, 100 to
// 999 this year. A two-digit year: blank gives this year's two digits, one digit gets a
// leading zero. Then ClampDayToMonth.
void ReviseDate(QString &text, const QString &mask, TMaskOn enterMode, TMaskOn exitMode,
                const QDate &today);

// Hours up to 24, minutes and seconds up to 60 pass unchanged; blank gives 00 (or the
// current value), one digit gets a leading zero, a larger value gives the current value
// with the clock and otherwise loses its first digit (25 gives 05). In "!99:15" minutes
// entered as anything but 0, 15, 30 or 45 (a blank counting as 0, or with the clock as not
// given) become "__".
void ReviseTime(QString &text, const QString &mask, TMaskOn enterMode, TMaskOn exitMode,
                const QTime &now);

// A month outside 1 to 12 becomes today's month, and a day beyond the month's length that
// length (February of a leap year has 29; the year is the text's, its two digits for
// "!99.99.99", so 00 is a leap year, and this year for "!99.99"). The year part is kept as
// it stands.
void ClampDayToMonth(QString &text, const QString &mask, const QDate &today);

} // namespace K_Edit
