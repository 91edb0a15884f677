// The system date and time as the program reads it for time stamps in reports and pages.
// Tests fix it so that texts holding the time can be compared character for character.
#pragma once

namespace lambro {

struct DateTime {
    int year = 0;   // four digits
    int month = 0;  // 1-12
    int day = 0;    // 1-31
    int hour = 0;   // 0-23
    int minute = 0; // 0-59
    int second = 0; // 0-59
};

// The local date and time now, or the fixed value while one is set.
DateTime CurrentDateTime();

// Makes CurrentDateTime return the given value until ClearFixedDateTime (for tests).
void SetFixedDateTime(const DateTime& when);
void ClearFixedDateTime();

} // namespace lambro
