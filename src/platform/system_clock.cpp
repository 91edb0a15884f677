/*
 * Returns the local date and time, or, while set, a fixed value held in a file-local optional that
 * SetFixedDateTime fills and ClearFixedDateTime empties.
 */
#include "platform/system_clock.h"

#include <ctime>
#include <optional>

namespace lambro {

namespace {
std::optional<DateTime> fixedDateTime;
}

DateTime CurrentDateTime() {
    if (fixedDateTime) return *fixedDateTime;
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    DateTime d;
    // std::tm counts years from 1900 and months from 0, so year 124 becomes 2024 and month 0
    // becomes 1.
    d.year = local.tm_year + 1900;
    d.month = local.tm_mon + 1;
    d.day = local.tm_mday;
    d.hour = local.tm_hour;
    d.minute = local.tm_min;
    d.second = local.tm_sec;
    return d;
}

void SetFixedDateTime(const DateTime& when) { fixedDateTime = when; }

void ClearFixedDateTime() { fixedDateTime.reset(); }

} // namespace lambro
