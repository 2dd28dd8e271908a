/*
 * Builds the text an unfocused field paints and works out where it starts. PaintedText passes the
 * field's number text through GroupDigits, adds the currency text, and then masks everything with
 * the password character. PaintedTextLeft places the result by alignment.
 */
#include "painted_text.h"

namespace K_Edit {

QString GroupDigits(const QString &s, QChar sep, QChar dec, int groupSize, int decimals)
{
    QString text = s;
    // The fraction goes before the separator is looked up again below, so with decimals 0 none is
    // appended.
    if (decimals <= 0) {
        const qsizetype at = text.indexOf(dec);
        if (at >= 0)
            text.remove(at, 10);
    }
    if (groupSize <= 0)
        return text;

    const qsizetype at = text.indexOf(dec);
    const QString whole = at >= 0 ? text.left(at) : text;
    const bool minus = whole.startsWith(QLatin1Char('-'));
    const QString digits = minus ? whole.mid(1) : whole;

    QString grouped;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // A separator goes before each digit whose count of digits to its right is a multiple of
        // groupSize: "1234567" with 3 gives "1 234 567".
        if (i > 0 && (digits.size() - i) % groupSize == 0)
            grouped += sep;
        grouped += digits.at(i);
    }
    if (minus)
        grouped.prepend(QLatin1Char('-'));
    if (decimals > 0 && at >= 0)
        grouped += text.mid(at, 1 + decimals);
    return grouped;
}

QString PaintedText(const QString &text, const PaintedNumber &settings)
{
    QString s = GroupDigits(text, settings.space, settings.decimalSeparator, settings.numberCount,
                            settings.type == teInteger ? 0 : settings.decimalShow);
    if (!s.isEmpty() && settings.currTextShow && settings.type == teCurrency &&
        !settings.currText.isEmpty()) {
        const QString &c = settings.currText;
        switch (settings.currPosition) {
        case ncCurr_Right:
            s = s + QLatin1Char(' ') + c;
            break;
        case ncCurr_Left:
            s = c + QLatin1Char(' ') + s;
            break;
        case ncCurrRight:
            s = s + c;
            break;
        case ncCurrLeft:
            s = c + s;
            break;
        }
    }
    // The fill comes last, so the currency text is hidden too.
    if (!settings.passwordChar.isNull())
        s.fill(settings.passwordChar);
    return s;
}

int PaintedTextLeft(Qt::Alignment alignment, int clientWidth, int textWidth, int x)
{
    if (alignment & Qt::AlignRight)
        return clientWidth - textWidth - x - 1;
    if (alignment & Qt::AlignHCenter)
        return (clientWidth - textWidth) / 2;
    return x;
}

} // namespace K_Edit
