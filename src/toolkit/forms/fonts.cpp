#include "toolkit/forms/fonts.h"

namespace toolkit {

QStringList fontFamilies(const QString &family)
{
    if (family == QLatin1String("MS Sans Serif") || family == QLatin1String("Arial"))
        return {family, QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"),
                QStringLiteral("sans-serif")};
    return {family};
}

} // namespace toolkit
