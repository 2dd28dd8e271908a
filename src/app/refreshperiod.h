#pragma once
// The refresh period as the settings give it: whole minutes in a text.

#include <QString>
#include <optional>

namespace Unit1 {

// A minute as the program counts it, in milliseconds: every period that the program counts
// in minutes (the refresh timer, the pauses before a failed page is tried again) is read
// from here. It is a real minute; only the test build of the program (testbuild.h)
// may set another, before the windows are made, so that its timer cases run in seconds.
constexpr int StandardMinuteMs = 60000;
extern int MinuteMs;

// The period in milliseconds for a text of whole minutes. A text that is no whole number
// (an empty one included) raises toolkit::ConvertError. A whole number that is no usable
// period (zero, negative, or more minutes than a 32-bit count of milliseconds holds) gives
// nothing: the timer then keeps its period.
std::optional<int> PeriodMilliseconds(const QString &minutes);

// A duration given in real milliseconds (the form's 600000 of the timer, 15 s before a try)
// in the program's minutes; at least 1 ms.
int InProgramMinutes(qint64 standardMs);

} // namespace Unit1
