// The mask engine: a random mask, text, caret and selection, then a sequence of keys (digits,
// Backspace, Delete, any other character), as the field hands them over.
//
// Invariants: after every key the caret lies within the text; a text made from the mask's
// blank template keeps the pattern's length, its literals at their places and only digits
// or blanks at the input positions; fitting gives the pattern's length and changes nothing
// of a text that already has it.

#include "fuzz_input.h"

#include "controls/engines/mask_engine.h"

using namespace K_Edit;
using fuzzing::check;

namespace {

QString patternOf(const QString &mask)
{
    return mask.startsWith(QLatin1Char('!')) ? mask.mid(1) : mask;
}

bool isInput(const QString &mask, qsizetype i)
{
    const QChar c = patternOf(mask).at(i);
    if (mask.startsWith(QLatin1Char('!')))
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    return c == QLatin1Char('0') || c == QLatin1Char('9');
}

QString describe(const QString &mask, const QString &text, int pos)
{
    return QStringLiteral("mask '%1' text '%2' caret %3").arg(mask, text).arg(pos);
}

QChar pickKey(FuzzedDataProvider &data)
{
    switch (data.ConsumeIntegralInRange<int>(0, 5)) {
    case 0:
        return QChar(MaskKeyBackspace);
    case 1:
        return QChar(MaskKeyDelete);
    case 2:
        return QChar(MaskKeyNone);
    case 3:
        return fuzzing::pickChar(data);
    default:
        return QChar(char16_t(u'0' + data.ConsumeIntegralInRange<int>(0, 9)));
    }
}

void pressKeys(FuzzedDataProvider &data, const QString &mask, QString text, bool fromTemplate)
{
    const qsizetype length = patternOf(mask).size();
    const int keys = data.ConsumeIntegralInRange<int>(0, 40);
    for (int k = 0; k < keys && data.remaining_bytes() > 0; ++k) {
        int pos = data.ConsumeIntegralInRange<int>(0, int(text.size()));
        const int selection = data.ConsumeIntegralInRange<int>(0, int(text.size()) - pos);
        const QString selText = text.mid(pos, selection);
        QChar key = pickKey(data);
        const bool delShift = data.ConsumeBool();
        const QString before = text;
        ApplyMaskKey(key, text, pos, delShift, mask, selText);

        check(pos >= 0 && pos <= text.size(), "the caret stays within the text",
              describe(mask, before, pos) + QStringLiteral(" -> '%1'").arg(text));
        if (mask.isEmpty()) {
            check(text == before, "an empty mask leaves the text alone");
            continue;
        }
        check(key == QChar(MaskKeyNone), "the key comes back as none");
        check(text.size() == length, "the text has the pattern's length",
              describe(mask, before, pos) + QStringLiteral(" -> '%1'").arg(text));
        if (!fromTemplate)
            continue;
        const QString pattern = patternOf(mask);
        for (qsizetype i = 0; i < length; ++i) {
            const QChar c = text.at(i);
            if (isInput(mask, i))
                check(c == QLatin1Char('_') || (c >= QLatin1Char('0') && c <= QLatin1Char('9')),
                      "an input position holds a digit or a blank",
                      describe(mask, before, pos) + QStringLiteral(" -> '%1'").arg(text));
            else
                check(c == pattern.at(i), "a literal stays at its place",
                      describe(mask, before, pos) +
                          QStringLiteral(" key %1 -> '%2'").arg(int(key.unicode())).arg(text));
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size)
{
    FuzzedDataProvider data(bytes, size);
    try {
        QString mask = fuzzing::pickText(data, 40);
        if (data.ConsumeBool())
            mask.prepend(QLatin1Char('!'));
        const bool delShift = data.ConsumeBool();

        // The blank template, and from it what the keys make.
        QString blank;
        FitToMask(blank, mask, delShift);
        check(mask.isEmpty() || blank.size() == patternOf(mask).size(),
              "the blank template has the pattern's length", mask);
        QString again = blank;
        FitToMask(again, mask, delShift);
        check(again == blank, "fitting a fitted text changes nothing", mask);
        pressKeys(data, mask, blank, true);

        // Any text the program may have set: only length and caret are the engine's to keep.
        QString text = fuzzing::pickText(data, 60);
        FitToMask(text, mask, delShift);
        check(mask.isEmpty() || text.size() == patternOf(mask).size(),
              "a fitted text has the pattern's length", mask + QStringLiteral(" / ") + text);
        pressKeys(data, mask, fuzzing::pickText(data, 60), false);
    } catch (const std::exception &e) {
        fuzzing::unexpectedException(&e);
    } catch (...) {
        fuzzing::unexpectedException(nullptr);
    }
    return 0;
}
