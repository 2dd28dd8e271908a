#include "locale.h"

#include <QLocale>
#include <optional>

namespace toolkit {

namespace {

std::optional<LocaleSettings> &overrideSlot()
{
    static std::optional<LocaleSettings> slot;
    return slot;
}

// Qt's long time format may carry a time zone ("t"); the stamp never shows one.
QString withoutTimeZone(QString format)
{
    format.remove(QLatin1Char('t'));
    return format.trimmed();
}

LocaleSettings fromSystem()
{
    const QLocale system = QLocale::system();
    // A machine left on the neutral C locale has no regional settings of its own; the
    // program's users work with Czech ones.
    if (system.language() == QLocale::C)
        return Locale::czech();
    LocaleSettings s;
    const QString dec = system.decimalPoint();
    s.decimalSeparator = dec.isEmpty() ? QLatin1Char('.') : dec.at(0);
    const QString group = system.groupSeparator();
    s.thousandSeparator = group.isEmpty() ? QLatin1Char(' ') : group.at(0);
    s.shortDateFormat = system.dateFormat(QLocale::ShortFormat);
    s.longTimeFormat = withoutTimeZone(system.timeFormat(QLocale::LongFormat));
    const auto lang = system.language();
    s.farEast = lang == QLocale::Chinese || lang == QLocale::Japanese || lang == QLocale::Korean;
    s.middleEast = system.textDirection() == Qt::RightToLeft;
    return s;
}

} // namespace

const LocaleSettings &Locale::current()
{
    if (overrideSlot())
        return *overrideSlot();
    static const LocaleSettings system = fromSystem();
    return system;
}

void Locale::setOverride(const LocaleSettings &settings)
{
    overrideSlot() = settings;
}
void Locale::clearOverride()
{
    overrideSlot().reset();
}

LocaleSettings Locale::czech()
{
    LocaleSettings s;
    s.decimalSeparator = QLatin1Char(',');
    s.thousandSeparator = QLatin1Char(' ');
    s.shortDateFormat = QStringLiteral("dd.MM.yyyy");
    s.longTimeFormat = QStringLiteral("H:mm:ss");
    return s;
}

QString Locale::upper(const QString &text)
{
    return text.toUpper();
}
QString Locale::lower(const QString &text)
{
    return text.toLower();
}
QChar Locale::upper(QChar c)
{
    return c.toUpper();
}
QChar Locale::lower(QChar c)
{
    return c.toLower();
}

} // namespace toolkit
