/*
 * Reads combo items kept as one string of '|'-separated entries; an entry may hold ValueMark, its
 * value being the part before the mark and its text the entry with that mark removed.
 */
#include "combo_items.h"

#include "toolkit/core/locale.h"

namespace K_Edit {

QStringList ComboEntries(const QString &items)
{
    return items.split(QLatin1Char('|'), Qt::SkipEmptyParts);
}

QString ComboEntryValue(const QString &entry)
{
    const qsizetype mark = entry.indexOf(ValueMark);
    return mark < 0 ? entry : entry.left(mark);
}

QString ComboEntryText(const QString &entry)
{
    const qsizetype mark = entry.indexOf(ValueMark);
    return mark < 0 ? entry : QString(entry).remove(mark, 1);
}

QString ComboItemValue(const QString &items, int index)
{
    if (index < 0)
        return QString();
    // Indices count non-empty entries only, since ComboEntries skips empty parts: in "a||b", index
    // 1 is "b".
    const QStringList entries = ComboEntries(items);
    return index < entries.size() ? ComboEntryValue(entries.at(index)) : QString();
}

QString ComboItemByKey(const QString &items, const QString &text, QChar key)
{
    if (items.isEmpty())
        return QString();

    // The system's upper case of a one-character text, which may be longer than one.
    const QString upperKey = toolkit::Locale::upper(QString(key));
    QStringList matches;
    for (const QString &entry : ComboEntries(items)) {
        const QString value = ComboEntryValue(entry);
        if (!value.isEmpty() && toolkit::Locale::upper(value.left(1)) == upperKey)
            matches.append(value);
    }
    if (matches.isEmpty())
        return text;

    const QString current = text.isEmpty() ? matches.first() : text;
    // With matches Alpha, Amber, Apple: text Alpha or Amber gives Apple; text Apple, or one that
    // matches nothing, gives Alpha. An empty text counts as Alpha and so gives Apple.
    if (!matches.contains(current) || current == matches.last())
        return matches.first();
    return matches.last();
}

} // namespace K_Edit
