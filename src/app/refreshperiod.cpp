/*
 * Converts minute counts between the settings' text and milliseconds, always through the
 * adjustable MinuteMs.
 */
#include "refreshperiod.h"

#include "toolkit/core/error.h"

#include <algorithm>
#include <limits>

namespace Unit1 {

int MinuteMs = StandardMinuteMs;

std::optional<int> PeriodMilliseconds(const QString &minutes)
{
    bool ok = false;
    const qint64 value = minutes.trimmed().toLongLong(&ok, 10);
    if (!ok)
        throw toolkit::ConvertError(QStringLiteral("'%1' není platné celé číslo.").arg(minutes));
    const qint64 minuteMs = MinuteMs;
    // With MinuteMs at 60000 the bound is 2147483647 / 60000 = 35791 minutes; 35792 gives nothing.
    if (value <= 0 || value > std::numeric_limits<int>::max() / minuteMs)
        return std::nullopt;
    return static_cast<int>(value * minuteMs);
}

int InProgramMinutes(qint64 standardMs)
{
    // For example, with MinuteMs at 1000 the timer's 600000 ms becomes 10000 ms; the clamp keeps
    // the result at least 1 ms.
    const qint64 ms = standardMs * MinuteMs / StandardMinuteMs;
    return int(std::clamp<qint64>(ms, 1, std::numeric_limits<int>::max()));
}

} // namespace Unit1
