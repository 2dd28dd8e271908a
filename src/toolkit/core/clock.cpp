/*
 * Returns the system time unless a fixed instant is stored in a function-local static, which tests
 * set and clear.
 */
#include "clock.h"

#include <optional>

namespace toolkit {

namespace {
std::optional<QDateTime> &fixedSlot()
{
    static std::optional<QDateTime> slot;
    return slot;
}
} // namespace

QDateTime Clock::now()
{
    return fixedSlot() ? *fixedSlot() : QDateTime::currentDateTime();
}
void Clock::setFixed(const QDateTime &instant)
{
    fixedSlot() = instant;
}
void Clock::clearFixed()
{
    fixedSlot().reset();
}

} // namespace toolkit
