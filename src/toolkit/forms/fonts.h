#pragma once
// Font families as the form files name them.

#include "toolkit/core/colors.h"

#include <QStringList>

class QWidget;

namespace toolkit {

// The families to ask for: the classic dialog fonts ("MS Sans Serif", "Arial") are missing
// outside Windows, so a sans-serif font of close metrics stands in for them.
QStringList fontFamilies(const QString &family);

// The colour of a control's text (its font colour). The colour value given is kept beside
// the palette, so that a system colour such as clWindowText reads back as itself and not
// as the RGB value it is shown in. A control whose font colour was not set through here
// reads that of the nearest parent that has one, while it still shows it (a child takes
// its parent's font colour, as it takes its font); any other colour reads as RGB.
void setFontColor(QWidget *control, TColor color);
TColor fontColor(const QWidget *control);

} // namespace toolkit
