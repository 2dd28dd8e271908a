#pragma once
// How QTest shows a Currency in a failed comparison: its text, as Currency::toString()
// writes it. QTest finds it through the namespace of the compared values.

#include "toolkit/core/currency.h"

#include <QByteArray>

namespace toolkit {

inline char *toString(const Currency &c)
{
    return qstrdup(qPrintable(c.toString()));
}

} // namespace toolkit
