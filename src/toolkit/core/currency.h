#pragma once
// Currency: the amount type of the edit field's Value, ValueMin and ValueMax.

#include <QMetaType>
#include <QString>
#include <QtGlobal>

#include <compare>
#include <limits>

namespace toolkit {

// A signed 64-bit count of ten-thousandths: exactly four decimal places, from
// -922337203685477.5808 to 922337203685477.5807. Nothing in this class wraps at the edges:
// whatever does not fit is refused (fromDouble throws, tryFromDouble and fromString return
// false).
class Currency {
public:
    static constexpr qint64 Scale = 10000;

    constexpr Currency() noexcept = default;

    static constexpr Currency fromRaw(qint64 raw) noexcept
    {
        Currency c;
        c.m_raw = raw;
        return c;
    }
    static constexpr Currency maxValue() noexcept
    {
        return fromRaw(std::numeric_limits<qint64>::max());
    }
    static constexpr Currency minValue() noexcept
    {
        return fromRaw(std::numeric_limits<qint64>::min());
    }

    constexpr qint64 raw() const noexcept { return m_raw; }
    constexpr bool isZero() const noexcept { return m_raw == 0; }

    // The value times 10000, rounded to the nearest integer with a half going to the even
    // neighbour. The product is rounded exactly, not after a floating multiplication, so
    // 0.00005 (a double a little above the half) gives 1, not 0.
    // Throws OverflowError when the result does not fit, or for NaN and infinities.
    static Currency fromDouble(double value);
    static bool tryFromDouble(double value, Currency *result) noexcept;

    // The nearest double (for values beyond 2^53 ten-thousandths it may not be exact).
    double toDouble() const noexcept;

    // Plain decimal text with "." and no trailing zeros: "1234.5", "-0.125", "0". The form
    // reader and writer store Currency properties this way.
    QString toString() const;
    // Reads the form of toString: an optional "-", at least one digit, optionally "." and one
    // to four digits. Nothing else is accepted; false when the text does not read or fit.
    static bool fromString(const QString &text, Currency *result);

    friend constexpr auto operator<=>(const Currency &, const Currency &) noexcept = default;
    friend constexpr bool operator==(const Currency &, const Currency &) noexcept = default;

private:
    qint64 m_raw = 0;
};

} // namespace toolkit

Q_DECLARE_METATYPE(toolkit::Currency)
