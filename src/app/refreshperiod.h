#pragma once
// The refresh period as the settings give it: whole minutes in a text.

#include <QString>
#include <optional>

namespace Unit1 {

// The period in milliseconds for a text of whole minutes. A text that is no whole number
// (an empty one included) raises toolkit::ConvertError. A whole number that is no usable
// period (zero, negative, or more minutes than a 32-bit count of milliseconds holds) gives
// nothing: the timer then keeps its period.
std::optional<int> PeriodMilliseconds(const QString &minutes);

} // namespace Unit1
