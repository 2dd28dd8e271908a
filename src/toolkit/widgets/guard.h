#pragma once
// Guard, which keeps every exception from crossing Qt's event loop: each entry point the
// toolkit's classes give Qt (events, slots, timers) runs inside it, and an error ends the
// entry point with the default error report (messageboxes.h).

#include "toolkit/core/error.h"
#include "toolkit/widgets/messageboxes.h"

#include <exception>

namespace toolkit {

// Runs an entry point from Qt; an error ends it and is reported by ReportError.
template <class F> void Guard(F &&body) noexcept
{
    try {
        body();
    } catch (const std::exception &e) {
        try {
            ReportError(e);
        } catch (...) {
        }
    } catch (...) {
        try {
            ReportError(Error(QStringLiteral("Neočekávaná chyba.")));
        } catch (...) {
        }
    }
}

} // namespace toolkit
