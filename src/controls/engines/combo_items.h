#pragma once
// The choices of a teComboBox field: ComboBox.Items is one text of entries separated by
// "|"; empty entries are neither shown nor counted. An entry's value is the part before its
// first ValueMark (the whole entry when it has none); the list shows the entry with that
// one mark removed. "01‡ Praha|02‡ Brno" shows "01 Praha" and "02 Brno", whose values are
// "01" and "02".

#include <QChar>
#include <QString>
#include <QStringList>

namespace K_Edit {

// The value mark, byte 0x87 of the stored forms' Windows-1250 text.
inline constexpr QChar ValueMark{char16_t(0x2021)};

// The non-empty entries, in the order of the text.
QStringList ComboEntries(const QString &items);
// The entry's value: the part before its first mark ('' for an entry that begins with it).
QString ComboEntryValue(const QString &entry);
// The entry as the list shows it: without its first mark.
QString ComboEntryText(const QString &entry);

// The value of the entry with that index among the non-empty entries; '' when there is no
// such entry (Items empty, index below 0 or beyond the last).
QString ComboItemValue(const QString &items, int index);

// The field's new text when key is typed into it with the text `text`: among the values
// that begin with the key (compared in locale-aware upper case), the first one, or from
// the first the last, so that each press alternates between the first and the last. An
// empty field counts as holding the first, so its first press gives the last. No match
// keeps the text; an empty Items empties it.
QString ComboItemByKey(const QString &items, const QString &text, QChar key);

} // namespace K_Edit
