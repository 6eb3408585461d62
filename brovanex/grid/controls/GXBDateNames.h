// The locale's day and month names, read once for the user's default locale and shared by
// the date-time window's name fields and the calendar's title and day bar; and the length of
// a month, which both need.
#pragma once
#include "fw/string.h"

// nDay 1-7 from Sunday; nMonth 1-12. Out-of-range numbers give an empty text.
CString GXBGetDayName(int nDay, BOOL bFull);
CString GXBGetMonthName(int nMonth, BOOL bFull);

// The days of a month (1-12) of a Gregorian year; 31 for a month out of range.
int GXBDaysInMonth(int nYear, int nMonth);
