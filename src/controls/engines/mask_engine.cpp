#include "mask_engine.h"

#include <QList>

namespace K_Edit {

namespace {

const QChar Blank = QLatin1Char('_');

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

class Pattern {
public:
    static Pattern insert(const QString &mask) { return Pattern(mask, false); }
    // The "!" is only the marker.
    static Pattern overwrite(const QString &mask)
    {
        return Pattern(mask.startsWith(QLatin1Char('!')) ? mask.mid(1) : mask, true);
    }

    bool overwrite() const { return m_overwrite; }
    qsizetype size() const { return m_chars.size(); }
    QChar at(qsizetype i) const { return m_chars.at(i); }

    bool isInput(qsizetype i) const
    {
        if (i < 0 || i >= size())
            return false;
        const QChar c = m_chars.at(i);
        return m_overwrite ? isAsciiDigit(c) : c == QLatin1Char('0') || c == QLatin1Char('9');
    }
    bool isLiteral(qsizetype i) const { return i >= 0 && i < size() && !isInput(i); }

    // The places of the first `count` literals: the caret skips only literals among the first
    // nine.
    QList<qsizetype> firstLiterals(int count) const
    {
        QList<qsizetype> places;
        for (qsizetype i = 0; i < size() && places.size() < count; ++i) {
            if (isLiteral(i))
                places.append(i);
        }
        return places;
    }

private:
    Pattern(QString chars, bool overwrite) : m_overwrite(overwrite), m_chars(std::move(chars)) {}

    bool m_overwrite;
    QString m_chars;
};

void fill(QString &text, const Pattern &pattern)
{
    for (qsizetype i = text.size(); i < pattern.size(); ++i)
        text += pattern.isInput(i) ? Blank : pattern.at(i);
}

void cut(QString &text, const Pattern &pattern)
{
    if (text.size() > pattern.size())
        text.truncate(pattern.size());
}

// After a digit has been put in front of the caret.
void skipLiteral(int &pos, const Pattern &pattern)
{
    if (!pattern.isLiteral(pos))
        return;
    for (const qsizetype place : pattern.firstLiterals(9)) {
        if (pattern.at(place) == pattern.at(pos)) {
            ++pos;
            return;
        }
    }
}

// A digit typed with the caret in front of a literal goes behind it. In an insert mask it
// goes past a whole run of literals to the next input position; an overwrite mask takes
// only a single literal.
void typeOverLiteral(QChar digit, QString &text, int &pos, const Pattern &pattern)
{
    qsizetype target = pos + 1;
    if (!pattern.overwrite()) {
        while (pattern.isLiteral(target))
            ++target;
    }
    if (!pattern.isInput(target))
        return;
    text[target] = digit;
    pos = int(target + 1);
}

// The digits of text, less the removed range, laid into the input positions in order
// (blanks after them) with the literals at their places. A character standing at its
// literal's place is that literal, even when the literal is a digit; everything else
// that is a digit is an entry.
QString layOut(const QString &text, qsizetype removeFrom, qsizetype removeCount,
               const Pattern &pattern)
{
    QString digits;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (i >= removeFrom && i < removeFrom + removeCount)
            continue;
        const QChar c = text.at(i);
        if (pattern.isLiteral(i) && c == pattern.at(i))
            continue;
        if (isAsciiDigit(c))
            digits += c;
    }
    QString result;
    qsizetype next = 0;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        if (!pattern.isInput(i))
            result += pattern.at(i);
        else if (next < digits.size())
            result += digits.at(next++);
        else
            result += Blank;
    }
    return result;
}

// Inserts a digit at the input position `place`: the entries behind it move one input
// position on, across the literals, and the last one falls off the end.
void insertDigit(QChar digit, QString &text, qsizetype place, const Pattern &pattern)
{
    QList<qsizetype> inputs;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        if (pattern.isInput(i))
            inputs.append(i);
    }
    QChar carried = digit;
    for (const qsizetype i : inputs) {
        if (i < place)
            continue;
        std::swap(carried, text[i]);
    }
}

void applyInsert(QChar key, QString &text, int &pos, qsizetype selLength, const Pattern &pattern)
{
    const bool backspace = key == QChar(MaskKeyBackspace);
    const bool del = key == QChar(MaskKeyDelete);
    const bool digit = isAsciiDigit(key);

    if (backspace || del || (digit && selLength > 0)) {
        qsizetype from = pos;
        qsizetype count = selLength;
        if (selLength == 0 && backspace) {
            from = pos - 1;
            count = pos > 0 ? 1 : 0;
            pos = qMax(0, pos - 1);
        } else if (selLength == 0) {
            count = pos < text.size() ? 1 : 0;
        }
        // A digit typed over a selection gets the same closing-up as a deletion, so that
        // no literal removed with the selection is lost.
        text = layOut(text, from, count, pattern);
    }
    fill(text, pattern);

    if (digit && pos < pattern.size()) {
        if (!pattern.isInput(pos)) {
            typeOverLiteral(key, text, pos, pattern);
        } else {
            if (text.at(pos) == Blank)
                text[pos] = key;
            else
                insertDigit(key, text, pos, pattern);
            ++pos;
            skipLiteral(pos, pattern);
        }
    }
    cut(text, pattern);
}

void applyOverwrite(QChar key, QString &text, int &pos, qsizetype selLength, const Pattern &pattern)
{
    const bool backspace = key == QChar(MaskKeyBackspace);
    const bool del = key == QChar(MaskKeyDelete);
    const bool digit = isAsciiDigit(key);

    if (selLength < 2) {
        if (backspace && pos > 0) {
            if (isAsciiDigit(text.at(pos - 1)))
                text[pos - 1] = Blank;
            --pos;
        } else if (del) {
            // The group is the run of places from the caret up to the next literal, however
            // many literals come before it: a group that ran on across a literal would move
            // the literal into an input position.
            qsizetype groupEnd = text.size();
            for (const qsizetype place : pattern.firstLiterals(int(pattern.size()))) {
                if (place >= pos) {
                    groupEnd = qMin(place, groupEnd);
                    break;
                }
            }
            if (groupEnd > pos) {
                text.remove(pos, 1);
                text.insert(groupEnd - 1, Blank);
            } else if (pos > 0 && pattern.isInput(pos - 1)) {
                text[pos - 1] = Blank;
            }
        }
    } else if (backspace || del || digit) {
        const qsizetype end = qMin<qsizetype>(pos + selLength, text.size());
        for (qsizetype i = pos; i < end; ++i) {
            if (pattern.isInput(i))
                text[i] = Blank;
        }
    }
    fill(text, pattern);

    if (digit && pos < pattern.size()) {
        if (pattern.isInput(pos)) {
            text[pos] = key;
            ++pos;
            skipLiteral(pos, pattern);
        } else {
            typeOverLiteral(key, text, pos, pattern);
        }
    }
    cut(text, pattern);
}

} // namespace

void ApplyMaskKey(QChar &key, QString &text, int &pos, bool delShift, const QString &mask,
                  const QString &selText)
{
    if (mask.isEmpty())
        return;
    if (mask.startsWith(QLatin1Char('!'))) {
        ApplyOverwriteMaskKey(key, text, pos, delShift, mask, selText);
        return;
    }
    pos = qBound(0, pos, int(text.size()));
    const qsizetype selLength = qMin<qsizetype>(selText.size(), text.size() - pos);
    applyInsert(key, text, pos, selLength, Pattern::insert(mask));
    pos = qMin(pos, int(text.size())); // a longer text was cut to the pattern
    key = QChar(MaskKeyNone);
}

void ApplyOverwriteMaskKey(QChar &key, QString &text, int &pos, bool delShift, const QString &mask,
                           const QString &selText)
{
    // MaskDelShift is kept for the stored forms; neither engine looks at it.
    Q_UNUSED(delShift)
    if (mask.isEmpty())
        return;
    pos = qBound(0, pos, int(text.size()));
    const qsizetype selLength = qMin<qsizetype>(selText.size(), text.size() - pos);
    applyOverwrite(key, text, pos, selLength, Pattern::overwrite(mask));
    pos = qMin(pos, int(text.size())); // a longer text was cut to the pattern
    key = QChar(MaskKeyNone);
}

void FitToMask(QString &text, const QString &mask, bool delShift)
{
    QChar key(MaskKeyNone);
    int pos = 1;
    ApplyMaskKey(key, text, pos, delShift, mask, QString());
}

bool MaskTextIsBlank(const QString &text, const QString &mask)
{
    if (text.isEmpty())
        return true;
    QString blank;
    FitToMask(blank, mask, false);
    return !mask.isEmpty() && text == blank;
}

QString MaskDescription(const QString &mask)
{
    static const struct {
        const char *mask;
        const char *description;
    } known[] = {
        {"!99.99.9999", "datum ve tvaru DD.MM.RRRR"},
        {"!99.99.99", "datum ve tvaru DD.MM.RR"},
        {"!99.99", "den a měsíc ve tvaru DD.MM"},
        {"!99:99:99", "čas ve tvaru HH:MM:SS"},
        {"!99:99", "čas ve tvaru HH:MM"},
        {"!99:15", "čas ve tvaru HH:MM, minuty po čtvrthodinách"},
    };
    for (const auto &entry : known) {
        if (mask == QLatin1String(entry.mask))
            return QString::fromUtf8(entry.description);
    }
    if (mask.isEmpty())
        return QString();
    const QString pattern = mask.startsWith(QLatin1Char('!')) ? mask.mid(1) : mask;
    return QStringLiteral("maska %1").arg(pattern);
}

} // namespace K_Edit
