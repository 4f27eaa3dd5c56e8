#pragma once
// Dates and times of day as "YYYY-MM-DD hh:mm:ss" in the proleptic Gregorian calendar (the
// one in use today, taken back before 1582 too), years 0001 to 9999, with no time zone and no
// leap seconds; and their seconds counted from 1970-01-01 00:00:00.
#include <cstdint>
#include <string>

namespace qcore {

struct DateTime {
    int nYear = 1970;
    int nMonth = 1;
    int nDay = 1;
    int nHour = 0;
    int nMinute = 0;
    int nSecond = 0;
};

// The seconds of 0001-01-01 00:00:00 and 9999-12-31 23:59:59: the range that has texts.
constexpr std::int64_t kFirstDateSecond = -62135596800;
constexpr std::int64_t kLastDateSecond = 253402300799;

// nSeconds within kFirstDateSecond to kLastDateSecond.
DateTime DateTimeFromSeconds(std::int64_t nSeconds);
// A date and time without a fault.
std::int64_t SecondsFromDateTime(const DateTime& t);

// "2024-02-29 13:05:09", the fields as they are, whether they make a date or not.
std::string DateTimeText(const DateTime& t);
// Why the fields make no date and time ("2023-02-29 does not exist: February 2023 has 28
// days."), or empty when they do.
std::string DateTimeFault(const DateTime& t);

// The fields of "YYYY-MM-DD hh:mm:ss", or of "YYYY-MM-DD" for its midnight. With pnTicks the
// seconds may have a fraction of up to 7 digits, given in 100-nanosecond ticks. Refused with
// the reason in strError: another form, or a date or time that does not exist.
bool ParseDateTime(const std::string& strText, DateTime& t, int* pnTicks, std::string& strError);

}  // namespace qcore
