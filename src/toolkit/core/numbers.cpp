#include "numbers.h"

#include "error.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>

namespace toolkit {

namespace {

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Reads [sign] digits [separator digits] [exponent] from text, optionally with spaces
// around it; the whole text must be used.
std::optional<double> readDecimal(QStringView text, QChar separator, bool spacesAround)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    auto skipSpaces = [&] {
        if (spacesAround)
            while (i < n && text.at(i) == QLatin1Char(' '))
                ++i;
    };

    skipSpaces();
    bool negative = false;
    if (i < n && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    std::string whole;
    for (; i < n && isAsciiDigit(text.at(i)); ++i)
        whole += char(text.at(i).unicode());
    std::string fraction;
    if (i < n && text.at(i) == separator) {
        ++i;
        for (; i < n && isAsciiDigit(text.at(i)); ++i)
            fraction += char(text.at(i).unicode());
    }
    if (whole.empty() && fraction.empty())
        return std::nullopt;

    std::string exponent;
    if (i < n && (text.at(i) == QLatin1Char('E') || text.at(i) == QLatin1Char('e'))) {
        ++i;
        if (i < n && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-'))) {
            if (text.at(i) == QLatin1Char('-'))
                exponent += '-';
            ++i;
        }
        const qsizetype digitsStart = i;
        for (; i < n && isAsciiDigit(text.at(i)); ++i)
            exponent += char(text.at(i).unicode());
        if (i == digitsStart)
            return std::nullopt;
    }
    skipSpaces();
    if (i != n)
        return std::nullopt;

    // from_chars does not depend on the C locale, which Qt sets from the environment.
    std::string plain = (whole.empty() ? std::string("0") : whole) + '.' + fraction;
    if (!exponent.empty())
        plain += 'e' + exponent;
    double value = 0.0;
    const auto [end, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (ec == std::errc::result_out_of_range) {
        // Too small reads as 0, too large does not read: tell them apart by the decimal
        // exponent of the first significant digit.
        const std::string digits = whole + fraction;
        const auto first = digits.find_first_not_of('0');
        if (first == std::string::npos)
            return negative ? -0.0 : 0.0;
        long long scale = 0;
        const bool expNegative = !exponent.empty() && exponent.front() == '-';
        for (char c : exponent) {
            if (c != '-' && scale < 100000)
                scale = scale * 10 + (c - '0');
        }
        const long long magnitude = static_cast<long long>(whole.size()) -
                                    static_cast<long long>(first) - 1 +
                                    (expNegative ? -scale : scale);
        if (magnitude < 0)
            return negative ? -0.0 : 0.0;
        return std::nullopt;
    }
    if (ec != std::errc() || end != plain.data() + plain.size() || !std::isfinite(value))
        return std::nullopt;
    return negative ? -value : value;
}

// The value rounded to 15 significant digits: its digits without trailing zeros and the
// decimal exponent of the first one (value = d.ddd × 10^exponent).
struct Significant {
    QString digits;
    int exponent = 0;
};

Significant roundTo15(double magnitude)
{
    const QString e = QString::number(magnitude, 'e', 14); // "d.dddddddddddddde±XX"
    const qsizetype ePos = e.indexOf(QLatin1Char('e'));
    Significant s;
    s.digits = e.left(ePos);
    s.digits.remove(QLatin1Char('.'));
    while (s.digits.size() > 1 && s.digits.endsWith(QLatin1Char('0')))
        s.digits.chop(1);
    s.exponent = e.mid(ePos + 1).toInt();
    return s;
}

constexpr quint64 powerOf10(int exponent)
{
    quint64 p = 1;
    for (int i = 0; i < exponent; ++i)
        p *= 10;
    return p;
}

// The size of an amount in ten-thousandths (the most negative one included).
quint64 magnitudeOf(Currency value)
{
    const qint64 raw = value.raw();
    return raw < 0 ? quint64(0) - quint64(raw) : quint64(raw);
}

// units with its last `dropped` digits rounded off (set to zero), a half away from zero.
quint64 roundUnits(quint64 units, int dropped)
{
    if (dropped <= 0)
        return units;
    const quint64 step = powerOf10(dropped);
    const quint64 rest = units % step;
    units -= rest;
    if (rest >= step - rest)
        units += step;
    return units;
}

// A number from its whole and fraction digits: the whole part in groups of three with the
// thousands separator (none when it is null), a "-" unless every digit is 0.
QString numberText(bool negative, const QString &whole, const QString &fraction, QChar separator,
                   QChar thousands)
{
    QString grouped;
    for (qsizetype i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0 && !thousands.isNull())
            grouped += thousands;
        grouped += whole.at(i);
    }
    if (!fraction.isEmpty())
        grouped += separator + fraction;
    const auto nonZero = [](QChar c) { return c >= QLatin1Char('1') && c <= QLatin1Char('9'); };
    const bool roundsToZero = std::none_of(whole.cbegin(), whole.cend(), nonZero) &&
                              std::none_of(fraction.cbegin(), fraction.cend(), nonZero);
    return negative && !roundsToZero ? QLatin1Char('-') + grouped : grouped;
}

QString notANumberText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

} // namespace

bool TryStrToFloat(const QString &text, QChar separator, double *result)
{
    const auto value = readDecimal(text, separator, true);
    if (!value)
        return false;
    if (result)
        *result = *value;
    return true;
}

double StrToFloat(const QString &text, QChar separator)
{
    double value = 0.0;
    if (!TryStrToFloat(text, separator, &value))
        throw ConvertError(QStringLiteral("'%1' není platné číslo.").arg(text));
    return value;
}

QString FloatToStrGeneral(double value, QChar separator)
{
    if (!std::isfinite(value))
        return notANumberText(value);
    if (value == 0.0)
        return QStringLiteral("0");

    const Significant s = roundTo15(std::fabs(value));
    QString text = value < 0 ? QStringLiteral("-") : QString();
    if (s.exponent >= 15 || s.exponent < -5) {
        text += s.digits.at(0);
        if (s.digits.size() > 1)
            text += separator + s.digits.mid(1);
        text += QLatin1Char('E') + QString::number(s.exponent);
        return text;
    }
    if (s.exponent < 0) {
        text += QLatin1Char('0') + QString(separator) + QString(-s.exponent - 1, QLatin1Char('0')) +
                s.digits;
        return text;
    }
    const qsizetype wholeDigits = s.exponent + 1;
    if (s.digits.size() <= wholeDigits)
        return text + s.digits + QString(wholeDigits - s.digits.size(), QLatin1Char('0'));
    return text + s.digits.left(wholeDigits) + separator + s.digits.mid(wholeDigits);
}

QString FloatToStrGeneral(Currency value, QChar separator)
{
    // A Currency has at most 19 digits, the last four behind the point; the whole part has
    // at most 15, so the rounded value never needs the scientific notation.
    const quint64 magnitude = magnitudeOf(value);
    const int digits = int(QString::number(magnitude).size());
    const quint64 units = roundUnits(magnitude, qMax(0, digits - 15));
    if (units == 0)
        return QStringLiteral("0");
    QString text = value.raw() < 0 ? QStringLiteral("-") : QString();
    text += QString::number(units / quint64(Currency::Scale));
    QString fraction =
        QString::number(units % quint64(Currency::Scale)).rightJustified(4, QLatin1Char('0'));
    while (fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    if (!fraction.isEmpty())
        text += separator + fraction;
    return text;
}

QString FormatNumberN(double value, int decimals, QChar separator, QChar thousands)
{
    if (!std::isfinite(value))
        return notANumberText(value);
    decimals = qBound(0, decimals, 18);
    // Qt's fixed format rounds the exact binary value, a tie away from zero.
    const QString fixed = QString::number(std::fabs(value), 'f', decimals);
    const qsizetype point = fixed.indexOf(QLatin1Char('.'));
    const QString whole = point < 0 ? fixed : fixed.left(point);
    const QString fraction = point < 0 ? QString() : fixed.mid(point + 1);
    return numberText(value < 0, whole, fraction, separator, thousands);
}

QString FormatNumberN(Currency value, int decimals, QChar separator, QChar thousands)
{
    decimals = qBound(0, decimals, 18);
    const int kept = qMin(decimals, 4);
    const quint64 units = roundUnits(magnitudeOf(value), 4 - kept) / powerOf10(4 - kept);
    const quint64 scale = powerOf10(kept);
    QString fraction = kept == 0
                           ? QString()
                           : QString::number(units % scale).rightJustified(kept, QLatin1Char('0'));
    fraction += QString(decimals - kept, QLatin1Char('0'));
    return numberText(value.raw() < 0, QString::number(units / scale), fraction, separator,
                      thousands);
}

bool ValStrict(const QString &text, double *result)
{
    const auto value = readDecimal(text, QLatin1Char('.'), false);
    if (!value)
        return false;
    if (result)
        *result = *value;
    return true;
}

} // namespace toolkit
