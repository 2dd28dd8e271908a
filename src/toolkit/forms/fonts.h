#pragma once
// Font families as the form files name them.

#include <QStringList>

namespace toolkit {

// The families to ask for: the classic dialog fonts ("MS Sans Serif", "Arial") are missing
// outside Windows, so a sans-serif font of close metrics stands in for them.
QStringList fontFamilies(const QString &family);

} // namespace toolkit
