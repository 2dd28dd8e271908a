#pragma once
// The mask engine of a teMask field: what a typed digit, Backspace or Delete makes of the
// text and the caret, and the fitting of a text to its mask.
//
// The mask language: a mask that begins with "!" is an overwrite mask; the rest of it is
// the pattern, and every digit "0" to "9" in the pattern is an input position. Any other
// non-empty mask is an insert mask: the whole mask is the pattern, and only "0" and "9"
// are input positions. Every other pattern character is a literal, which stands at its own
// place and is never typed over or deleted. An input position holds a digit or the blank
// "_". An empty mask leaves everything alone.

#include <QChar>
#include <QString>

namespace K_Edit {

// The keys as they reach the engine: no key, Backspace, Delete. Any other value is a typed
// character; only the digits "0" to "9" are placed, other characters change nothing.
inline constexpr char16_t MaskKeyNone = 0;
inline constexpr char16_t MaskKeyBackspace = 8;
inline constexpr char16_t MaskKeyDelete = 46;

// Applies key to text with the caret at pos (0-based: the number of characters before it)
// and a selection of selText.size() characters starting at pos. Afterwards the caller sets
// the field's text to text, then the caret to pos; key comes back as 0. With an empty mask
// key, text and pos come back unchanged.
//
// delShift is handed in by every caller and changes nothing: what Backspace and Delete do
// depends on the form of the mask alone.
void ApplyMaskKey(QChar &key, QString &text, int &pos, bool delShift, const QString &mask,
                  const QString &selText);

// The overwrite half of ApplyMaskKey (mask with its leading "!").
void ApplyOverwriteMaskKey(QChar &key, QString &text, int &pos, bool delShift, const QString &mask,
                           const QString &selText);

// Fills a short text to the pattern (a blank at an input position, the literal at a
// literal's place) and cuts a long one; nothing else. An empty text becomes the blank
// template ("__.__.____" for "!99.99.9999").
void FitToMask(QString &text, const QString &mask, bool delShift);

// The text holds nothing entered: it is empty or the blank template of the mask.
bool MaskTextIsBlank(const QString &text, const QString &mask);

// What a screen reader says of the mask, in Czech: the form of the six date and time masks
// ("datum ve tvaru DD.MM.RRRR"), else the mask itself ("maska 999 999 999"); empty for an
// empty mask.
QString MaskDescription(const QString &mask);

} // namespace K_Edit
