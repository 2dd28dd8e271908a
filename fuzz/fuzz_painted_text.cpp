// What an unfocused field paints: GroupDigits, PaintedText and PaintedTextLeft with any text
// and settings.
//
// Invariants: a number text of digits, with or without a "-" and decimals, is grouped from
// the right into groups of the group size (the first may be shorter), and taking the group
// separators out gives the whole part back; the decimals shown are the text's own, cut to
// the count and never padded; a currency text stands beside a non-empty currency number
// only; a password hides every character and keeps the count; a centred or right-aligned
// text that fits stays inside the field. Nothing is thrown.

#include "fuzz_input.h"

#include "controls/engines/painted_text.h"

using namespace K_Edit;
using fuzzing::check;

namespace {

QString digits(FuzzedDataProvider &data, int maxLength)
{
    const int length = data.ConsumeIntegralInRange<int>(0, maxLength);
    QString text;
    for (int i = 0; i < length; ++i)
        text += QChar(u'0' + data.ConsumeIntegralInRange<int>(0, 9));
    return text;
}

void checkGroups(const QString &grouped, const QString &whole, QChar sep, int groupSize,
                 const QString &how)
{
    const bool minus = whole.startsWith(QLatin1Char('-'));
    const QString body = minus ? grouped.mid(1) : grouped;
    check(!minus || grouped.startsWith(QLatin1Char('-')), "the minus stays in front", how);
    const QStringList groups = body.split(sep);
    for (qsizetype i = 0; i < groups.size(); ++i) {
        if (i == 0)
            check(groups[i].size() <= groupSize && (groups.size() == 1 || !groups[i].isEmpty()),
                  "the first group is at most the group size", how);
        else
            check(groups[i].size() == groupSize, "the other groups are the group size", how);
    }
    check(groups.join(QString()) == (minus ? whole.mid(1) : whole),
          "without its separators the whole part comes back", how);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size)
{
    FuzzedDataProvider data(bytes, size);
    try {
        const QChar sep = data.ConsumeBool() ? QLatin1Char(' ') : QChar(0x00A0);
        const QChar dec = data.ConsumeBool() ? QLatin1Char(',') : QLatin1Char('.');
        const int groupSize = data.ConsumeIntegralInRange<int>(0, 6);
        const int decimals = data.ConsumeIntegralInRange<int>(0, 8);

        // A number text as the field holds it.
        const QString whole =
            (data.ConsumeBool() ? QStringLiteral("-") : QString()) + digits(data, 20);
        const bool hasFraction = data.ConsumeBool();
        const QString fraction = digits(data, 12);
        const QString number = hasFraction ? whole + dec + fraction : whole;
        const QString grouped = GroupDigits(number, sep, dec, groupSize, decimals);
        const QString how = QStringLiteral("'%1' group %2 decimals %3 -> '%4'")
                                .arg(number)
                                .arg(groupSize)
                                .arg(decimals)
                                .arg(grouped);
        if (groupSize == 0) {
            QString expected = number;
            if (decimals == 0 && hasFraction)
                expected = whole + fraction.mid(9);
            check(grouped == expected, "without groups the text is only cut at its decimals", how);
        } else {
            const qsizetype at = grouped.indexOf(dec);
            const QString groupedWhole = at < 0 ? grouped : grouped.left(at);
            // Without decimals the separator goes with the nine characters behind it; what
            // stands after those joins the whole part.
            const QString wholeShown =
                decimals == 0 && hasFraction ? whole + fraction.mid(9) : whole;
            checkGroups(groupedWhole, wholeShown, sep, groupSize, how);
            if (decimals > 0 && hasFraction)
                check(at >= 0 && grouped.mid(at + 1) == fraction.left(decimals),
                      "the decimals are the text's own, cut and never padded", how);
            else
                check(at < 0, "no decimals are shown", how);
        }
        // Any text at all must not break it.
        const QString any = fuzzing::pickText(data, 30);
        GroupDigits(any, sep, dec, groupSize, decimals);

        PaintedNumber settings;
        settings.type = TTypeEdit(data.ConsumeIntegralInRange<int>(teCurrency, teComboBox));
        settings.space = sep;
        settings.decimalSeparator = dec;
        settings.numberCount = groupSize;
        settings.decimalShow = decimals;
        settings.currText = fuzzing::pickText(data, 3);
        settings.currTextShow = data.ConsumeBool();
        settings.currPosition =
            TCurrencyPos(data.ConsumeIntegralInRange<int>(ncCurr_Right, ncCurrLeft));
        const QString text = data.ConsumeBool() ? number : any;
        const QString painted = PaintedText(text, settings);
        const QString bare =
            GroupDigits(text, sep, dec, groupSize, settings.type == teInteger ? 0 : decimals);
        // A text that groups to nothing (a lone separator cut at no decimals) paints nothing.
        const bool withCurrency = settings.type == teCurrency && settings.currTextShow &&
                                  !settings.currText.isEmpty() && !bare.isEmpty();
        if (!withCurrency)
            check(painted == bare, "no currency text without a currency number", how);
        else
            check(painted.size() > bare.size() && painted.contains(bare) &&
                      painted.contains(settings.currText),
                  "the currency text stands beside the number", how);
        settings.passwordChar = QLatin1Char('*');
        const QString hidden = PaintedText(text, settings);
        check(hidden.size() == painted.size() && hidden.count(QLatin1Char('*')) == hidden.size(),
              "a password hides every character and keeps the count", how);

        const int clientWidth = data.ConsumeIntegralInRange<int>(0, 4000);
        const int textWidth = data.ConsumeIntegralInRange<int>(0, 4000);
        const int x = data.ConsumeIntegralInRange<int>(0, 4);
        const int right = PaintedTextLeft(Qt::AlignRight, clientWidth, textWidth, x);
        const int centre = PaintedTextLeft(Qt::AlignHCenter, clientWidth, textWidth, x);
        check(PaintedTextLeft(Qt::AlignLeft, clientWidth, textWidth, x) == x,
              "a left-aligned text starts at its offset");
        if (textWidth + x + 1 <= clientWidth)
            check(right >= 0 && right + textWidth + x + 1 == clientWidth,
                  "a right-aligned text that fits ends at the right offset");
        if (textWidth <= clientWidth)
            check(centre >= 0 && centre + textWidth <= clientWidth,
                  "a centred text that fits stays inside");
    } catch (const std::exception &e) {
        fuzzing::unexpectedException(&e);
    } catch (...) {
        fuzzing::unexpectedException(nullptr);
    }
    return 0;
}
