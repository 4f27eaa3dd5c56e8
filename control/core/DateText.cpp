/*
 * Converts between calendar fields and seconds from 1970-01-01, and between those fields and their
 * text, with no state kept between calls. Both conversions go through a day number in 400-year
 * eras starting on 1 March, so the two sets of formulas must stay exact inverses. Parsing first
 * checks the form and fills the fields, then lets the fault check decide whether they name a real
 * date and time; converting fields to seconds does no such check itself.
 */
#include "DateText.h"

#include "ParsedBytes.h"

#include <cctype>
#include <cstdio>

namespace qcore {

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

const char* const kMonthNames[12] = { "January", "February", "March",     "April",   "May",      "June",
                                      "July",    "August",   "September", "October", "November", "December" };

bool IsLeapYear(int nYear)
{
    return nYear % 4 == 0 && (nYear % 100 != 0 || nYear % 400 == 0);
}

// nMonth must be 1 to 12, since it indexes the table unchecked; DateTimeFault tests the month
// before it calls this.
int DaysInMonth(int nYear, int nMonth)
{
    static const int kDays[12] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    return nMonth == 2 && IsLeapYear(nYear) ? 29 : kDays[nMonth - 1];
}

// Days from 1970-01-01, counted in 400-year eras of 146097 days that begin on 1 March, so
// that the leap day ends its year.
std::int64_t DaysFromCivil(int nYear, int nMonth, int nDay)
{
    // January and February count as the last months of the year before, so 1970-01-01 is worked
    // out in year 1969.
    const std::int64_t y = nYear - (nMonth <= 2 ? 1 : 0);
    const std::int64_t nEra = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t nYearOfEra = y - nEra * 400;
    // Months count from March as 0, and (153 * m + 2) / 5 gives the days before month m: 0 for
    // March, 31 for April, 61 for May.
    const std::int64_t nDayOfYear = (153 * (nMonth + (nMonth > 2 ? -3 : 9)) + 2) / 5 + nDay - 1;
    const std::int64_t nDayOfEra = nYearOfEra * 365 + nYearOfEra / 4 - nYearOfEra / 100 + nDayOfYear;
    // For 1970-01-01 the era is 4 and the day of era 135080: 584388 + 135080 - 719468 = 0.
    return nEra * 146097 + nDayOfEra - 719468;
}

// Reads exactly nDigits decimal digits at str[nAt].
bool Digits(const std::string& str, size_t nAt, int nDigits, int& nValue)
{
    if (nAt + static_cast<size_t>(nDigits) > str.size())
        return false;
    // A failure at a later digit leaves the digits read so far in nValue, so it counts only when
    // true is returned.
    nValue = 0;
    for (int n = 0; n < nDigits; ++n) {
        const char ch = str[nAt + static_cast<size_t>(n)];
        if (!std::isdigit(static_cast<unsigned char>(ch)))
            return false;
        nValue = nValue * 10 + (ch - '0');
    }
    return true;
}

}  // namespace

DateTime DateTimeFromSeconds(std::int64_t nSeconds)
{
    std::int64_t nDays = nSeconds / kSecondsPerDay;
    std::int64_t nSecondOfDay = nSeconds % kSecondsPerDay;
    // Division truncates toward zero, so times before 1970 need a borrowed day: -1 becomes day -1,
    // second 86399, which is 1969-12-31 23:59:59.
    if (nSecondOfDay < 0) {
        nSecondOfDay += kSecondsPerDay;
        --nDays;
    }
    // The inverse of DaysFromCivil.
    const std::int64_t z = nDays + 719468;
    const std::int64_t nEra = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t nDayOfEra = z - nEra * 146097;
    // The corrections take out leap days before dividing by 365. Day 1460, the leap day ending the
    // fourth year, gives 1459 / 365 = 3 and not 4.
    const std::int64_t nYearOfEra = (nDayOfEra - nDayOfEra / 1460 + nDayOfEra / 36524 - nDayOfEra / 146096) / 365;
    const std::int64_t nDayOfYear = nDayOfEra - (365 * nYearOfEra + nYearOfEra / 4 - nYearOfEra / 100);
    const std::int64_t nMonthFromMarch = (5 * nDayOfYear + 2) / 153;
    DateTime t;
    t.nDay = static_cast<int>(nDayOfYear - (153 * nMonthFromMarch + 2) / 5 + 1);
    t.nMonth = static_cast<int>(nMonthFromMarch < 10 ? nMonthFromMarch + 3 : nMonthFromMarch - 9);
    // Months 1 and 2 belong to the era year that began the March before, hence the added one.
    t.nYear = static_cast<int>(nYearOfEra + nEra * 400 + (t.nMonth <= 2 ? 1 : 0));
    t.nHour = static_cast<int>(nSecondOfDay / 3600);
    t.nMinute = static_cast<int>(nSecondOfDay / 60 % 60);
    t.nSecond = static_cast<int>(nSecondOfDay % 60);
    return t;
}

std::int64_t SecondsFromDateTime(const DateTime& t)
{
    return DaysFromCivil(t.nYear, t.nMonth, t.nDay) * kSecondsPerDay + t.nHour * 3600 + t.nMinute * 60 + t.nSecond;
}

std::string DateTimeText(const DateTime& t)
{
    char sz[48];
    std::snprintf(sz, sizeof(sz), "%04d-%02d-%02d %02d:%02d:%02d", t.nYear, t.nMonth, t.nDay, t.nHour, t.nMinute,
                  t.nSecond);
    return sz;
}

std::string DateTimeFault(const DateTime& t)
{
    char szDate[32];
    std::snprintf(szDate, sizeof(szDate), "%04d-%02d-%02d", t.nYear, t.nMonth, t.nDay);
    const std::string strDate = szDate;
    if (t.nYear < 1 || t.nYear > 9999)
        return strDate + " does not exist here: years go from 0001 to 9999.";
    if (t.nMonth < 1 || t.nMonth > 12)
        return strDate + " does not exist: a year has 12 months.";
    if (t.nDay < 1 || t.nDay > DaysInMonth(t.nYear, t.nMonth)) {
        return strDate + " does not exist: " + kMonthNames[t.nMonth - 1] + " " + std::to_string(t.nYear) + " has " +
               std::to_string(DaysInMonth(t.nYear, t.nMonth)) + " days.";
    }
    // The date is known to be good here, so it takes 10 characters and a blank, and substr(11)
    // leaves just the time, such as "24:00:00".
    if (t.nHour < 0 || t.nHour > 23 || t.nMinute < 0 || t.nMinute > 59 || t.nSecond < 0 || t.nSecond > 59)
        return DateTimeText(t).substr(11) + " is not a time of day.";
    return std::string();
}

bool ParseDateTime(const std::string& strText, DateTime& t, int* pnTicks, std::string& strError)
{
    const std::string str = TrimmedText(strText);
    t = DateTime();
    if (pnTicks)
        *pnTicks = 0;
    // The size test comes first so that the separators can be indexed.
    bool bForm = str.size() >= 10 && Digits(str, 0, 4, t.nYear) && str[4] == '-' && Digits(str, 5, 2, t.nMonth) &&
                 str[7] == '-' && Digits(str, 8, 2, t.nDay);
    if (bForm && str.size() > 10) {
        bForm = str.size() >= 19 && str[10] == ' ' && Digits(str, 11, 2, t.nHour) && str[13] == ':' &&
                Digits(str, 14, 2, t.nMinute) && str[16] == ':' && Digits(str, 17, 2, t.nSecond);
        if (bForm && str.size() > 19) {
            // A fraction: up to 7 digits of 100-nanosecond ticks, read as if padded to 7.
            const size_t nDigits = str.size() - 20;
            int nTicks = 0;
            bForm = pnTicks && str[19] == '.' && nDigits >= 1 && nDigits <= 7 &&
                    Digits(str, 20, static_cast<int>(nDigits), nTicks);
            // ".5" reads as 5 and is multiplied six times, giving 5000000 ticks.
            for (size_t n = nDigits; bForm && n < 7; ++n)
                nTicks *= 10;
            if (bForm)
                *pnTicks = nTicks;
        }
    }
    if (!bForm) {
        strError = pnTicks ? "A date and time has the form YYYY-MM-DD hh:mm:ss, the seconds with up to 7 decimals."
                           : "A date and time has the form YYYY-MM-DD hh:mm:ss.";
        return false;
    }
    // The form was right, but 2023-02-29 still fails here, with t keeping the fields as read.
    strError = DateTimeFault(t);
    return strError.empty();
}

}  // namespace qcore
