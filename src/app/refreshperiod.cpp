#include "refreshperiod.h"

#include "toolkit/core/error.h"

#include <limits>

namespace Unit1 {

std::optional<int> PeriodMilliseconds(const QString &minutes)
{
    bool ok = false;
    const qint64 value = minutes.trimmed().toLongLong(&ok, 10);
    if (!ok)
        throw toolkit::ConvertError(QStringLiteral("'%1' není platné celé číslo.").arg(minutes));
    constexpr qint64 minuteMs = 60000;
    if (value <= 0 || value > std::numeric_limits<int>::max() / minuteMs)
        return std::nullopt;
    return static_cast<int>(value * minuteMs);
}

} // namespace Unit1
