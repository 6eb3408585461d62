/*
 * Reads the abbreviated and full day and month names of the user's default locale into a
 * function-local static the first time any name is asked for, and returns them by 1-based number.
 * Because they are read only once, a later change of the locale is not reflected. A month's day
 * count is computed with the Gregorian leap rules.
 */
#include "controls/GXBDateNames.h"

#include <windows.h>

namespace {

struct CNames
{
    // The first index is 0 for the abbreviated name and 1 for the full name; the second index
    // starts at Sunday.
    CString days[2][7]; // [abbreviated, full][Sunday ...]
    CString months[2][12];

    CNames()
    {
        // Sunday is the locale's day 7; Monday its day 1.
        static const LCTYPE dayTypes[7][2] = {
            {LOCALE_SABBREVDAYNAME7, LOCALE_SDAYNAME7}, {LOCALE_SABBREVDAYNAME1, LOCALE_SDAYNAME1},
            {LOCALE_SABBREVDAYNAME2, LOCALE_SDAYNAME2}, {LOCALE_SABBREVDAYNAME3, LOCALE_SDAYNAME3},
            {LOCALE_SABBREVDAYNAME4, LOCALE_SDAYNAME4}, {LOCALE_SABBREVDAYNAME5, LOCALE_SDAYNAME5},
            {LOCALE_SABBREVDAYNAME6, LOCALE_SDAYNAME6}};
        static const LCTYPE monthTypes[12][2] = {{LOCALE_SABBREVMONTHNAME1, LOCALE_SMONTHNAME1},
                                                 {LOCALE_SABBREVMONTHNAME2, LOCALE_SMONTHNAME2},
                                                 {LOCALE_SABBREVMONTHNAME3, LOCALE_SMONTHNAME3},
                                                 {LOCALE_SABBREVMONTHNAME4, LOCALE_SMONTHNAME4},
                                                 {LOCALE_SABBREVMONTHNAME5, LOCALE_SMONTHNAME5},
                                                 {LOCALE_SABBREVMONTHNAME6, LOCALE_SMONTHNAME6},
                                                 {LOCALE_SABBREVMONTHNAME7, LOCALE_SMONTHNAME7},
                                                 {LOCALE_SABBREVMONTHNAME8, LOCALE_SMONTHNAME8},
                                                 {LOCALE_SABBREVMONTHNAME9, LOCALE_SMONTHNAME9},
                                                 {LOCALE_SABBREVMONTHNAME10, LOCALE_SMONTHNAME10},
                                                 {LOCALE_SABBREVMONTHNAME11, LOCALE_SMONTHNAME11},
                                                 {LOCALE_SABBREVMONTHNAME12, LOCALE_SMONTHNAME12}};
        // Row i of each table fills index i of the arrays, so row 0 of the day table (the locale's
        // day 7) becomes Sunday.
        for (int i = 0; i < 7; ++i)
            for (int f = 0; f < 2; ++f)
                days[f][i] = Read(dayTypes[i][f]);
        for (int i = 0; i < 12; ++i)
            for (int f = 0; f < 2; ++f)
                months[f][i] = Read(monthTypes[i][f]);
    }

    // The 257-char buffer is zeroed and only 256 chars are passed, so the result always ends in a
    // null; a failed call gives an empty name.
    static CString Read(LCTYPE type)
    {
        char sz[257] = {};
        if (::GetLocaleInfoA(::GetUserDefaultLCID(), type, sz, 256) <= 0)
            sz[0] = 0;
        return CString(sz);
    }
};

const CNames& Names()
{
    // Built on the first call; C++11 runs the initialisation of a function-local static only once,
    // even across threads.
    static const CNames names;
    return names;
}

} // namespace

CString GXBGetDayName(int nDay, BOOL bFull)
{
    if (nDay < 1 || nDay > 7)
        return CString();
    // bFull picks the full form; nDay 1 (Sunday) reads index 0.
    return Names().days[bFull ? 1 : 0][nDay - 1];
}

CString GXBGetMonthName(int nMonth, BOOL bFull)
{
    if (nMonth < 1 || nMonth > 12)
        return CString();
    return Names().months[bFull ? 1 : 0][nMonth - 1];
}

int GXBDaysInMonth(int nYear, int nMonth)
{
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (nMonth < 1 || nMonth > 12)
        return 31;
    // Leap years are those divisible by 4 but not by 100, or divisible by 400: year 400 gives 29
    // and year 100 gives 28.
    if (nMonth == 2 && ((nYear % 4 == 0 && nYear % 100 != 0) || nYear % 400 == 0))
        return 29;
    return kDays[nMonth - 1];
}
