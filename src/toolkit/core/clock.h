#pragma once
// The current date and time: the system clock, or a fixed instant set by a test.

#include <QDateTime>

namespace toolkit {

class Clock {
public:
    static QDateTime now();
    static QDate today() { return now().date(); }
    static void setFixed(const QDateTime &instant);
    static void clearFixed();
};

} // namespace toolkit
