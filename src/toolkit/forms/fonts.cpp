/*
 * Gives the font families to request for a form's font name, and keeps a control's font colour as
 * a dynamic property beside its palette. fontColor returns that kept value only while the palette
 * still shows it, and otherwise returns RGB.
 */
#include "toolkit/forms/fonts.h"

#include <QPalette>
#include <QVariant>
#include <QWidget>

namespace toolkit {

QStringList fontFamilies(const QString &family)
{
    // Any other family is asked for alone, with no fallback.
    if (family == QLatin1String("MS Sans Serif") || family == QLatin1String("Arial"))
        return {family, QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"),
                QStringLiteral("sans-serif")};
    return {family};
}

namespace {
// A dynamic property; the prefix keeps it apart from the controls' own properties.
constexpr char kFontColor[] = "toolkit_fontColor";
} // namespace

void setFontColor(QWidget *control, TColor color)
{
    QPalette palette = control->palette();
    const QColor shown = toQColor(color);
    // All three text roles are set, so labels, edits and buttons show the same colour.
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, shown);
    control->setPalette(palette);
    control->setProperty(kFontColor, QVariant::fromValue(qint32(color)));
}

TColor fontColor(const QWidget *control)
{
    const QColor shown = control->palette().color(QPalette::Text);
    // The nearest widget carrying the property decides the result. A mismatch stops the walk
    // (break) and yields the shown RGB, without looking at further parents.
    for (const QWidget *w = control; w; w = w->parentWidget()) {
        const QVariant kept = w->property(kFontColor);
        if (!kept.isValid())
            continue;
        const auto color = static_cast<TColor>(kept.value<qint32>());
        if (toQColor(color) == shown)
            return color;
        break;
    }
    return fromRgb(shown.red(), shown.green(), shown.blue());
}

} // namespace toolkit
