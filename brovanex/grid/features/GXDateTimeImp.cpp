/*
 * Date and time text is parsed into and formatted from a GXDateTimeRecord (year, month, day, hour,
 * minute, second) by two implementations. CGXNoOleDateTimeImp reads the locale's short-date format
 * and time separator itself and parses by hand. CGXOleDateTimeImp hands parsing and formatting to
 * COleDateTime and ignores the order argument. The hand-written path caches the date order,
 * four-digit-year flag, date separator and time separator in members. These are read on first use,
 * where order 3 and separator 0 mean not yet read, and re-read by ReadLocaleSettings. Both
 * implementations can also fill a struct tm. The two GXImplement functions install one or the
 * other into the library state.
 */
#include "features/GXDateTimeImp.h"
#include "core/GXLibraryState.h"
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

namespace {
// Gregorian rule: 1900 is not a leap year, 2000 is.
bool IsLeapYear(int nYear) { return (nYear % 4 == 0 && nYear % 100 != 0) || nYear % 400 == 0; }

int DaysInMonth(int nMonth, int nYear)
{
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // nMonth must be 1 to 12 because it indexes the table; February gets 29 only in leap years, so
    // Parse rejects 29/02/1900 and accepts 29/02/2000.
    return nMonth == 2 && IsLeapYear(nYear) ? 29 : kDays[nMonth - 1];
}

// The value of at most nMax leading characters, read like atoi.
int LeadingNumber(const std::string& s, size_t nStart, size_t nMax)
{
    if (nStart >= s.size())
        return 0;
    // atoi stops at the first non-digit, so "30 PM" read with nMax 2 gives 30 and "PM" gives 0; a
    // start past the end also gives 0.
    return atoi(s.substr(nStart, nMax).c_str());
}

bool EndsWithNoCase(const std::string& s, const char* pszEnd)
{
    // pszEnd must be uppercase, because only the text side is uppercased; "pm" then matches "PM".
    size_t n = strlen(pszEnd);
    if (s.size() < n)
        return false;
    for (size_t i = 0; i < n; ++i)
        if (toupper((unsigned char)s[s.size() - n + i]) != pszEnd[i])
            return false;
    return true;
}

void TrimLeft(std::string& s)
{
    // Only spaces count as blanks; an all-blank string is emptied.
    s.erase(0, s.find_first_not_of(' ') == std::string::npos ? s.size() : s.find_first_not_of(' '));
}

// Takes one number from the front of the date text: blanks, one separator, then the digits
// (how many, in pnDigits when asked).
bool TakeNumber(std::string& s, int nMinDigits, int nMaxDigits, int& nValue,
                size_t* pnDigits = nullptr)
{
    TrimLeft(s);
    // Exactly one non-digit, the separator, is dropped whatever it is, so "12/31" and "12-31" read
    // alike; on failure s stays partly consumed.
    if (!s.empty() && !isdigit((unsigned char)s[0]))
        s.erase(0, 1);
    size_t n = 0;
    while (n < s.size() && isdigit((unsigned char)s[n]))
        ++n;
    // Too few or too many digits fail, e.g. a five-digit year or "123" as a month.
    if (n < (size_t)nMinDigits || n > (size_t)nMaxDigits)
        return false;
    nValue = atoi(s.substr(0, n).c_str());
    s.erase(0, n);
    if (pnDigits != nullptr)
        *pnDigits = n;
    return true;
}

void ToTm(struct tm& tmOut, const GXDateTimeRecord& r)
{
    memset(&tmOut, 0, sizeof tmOut);
    tmOut.tm_sec = r.nSecond;
    tmOut.tm_min = r.nMinute;
    tmOut.tm_hour = r.nHour;
    tmOut.tm_mday = r.nDay;
    // A time-only record has month 0, which becomes January here rather than -1.
    tmOut.tm_mon = r.nMonth > 0 ? r.nMonth - 1 : 0;
    // A four-digit year is counted from 1900, also before it (negative, as the OLE path
    // stores it); a year of 37 or less is in the 2000s; the time-only default (70) stays.
    int nYear = r.nYear;
    // Examples: 2023 gives 123, 5 gives 105, and 70 stays 70 (1970).
    if (nYear >= 1000)
        nYear -= 1900;
    else if (nYear <= 37)
        nYear += 100;
    tmOut.tm_year = nYear;
}
} // namespace

void CGXNoOleDateTimeImp::ReadLocaleSettings()
{
    // The outputs are thrown away; the calls use bReload TRUE only to refresh the cached values.
    BOOL bFour;
    TCHAR cSep;
    GetDateOrder(TRUE, bFour, cSep);
    GetTimeSeparator(TRUE);
}

CString CGXNoOleDateTimeImp::ReadShortDateFormat()
{
#if defined(_WIN32)
    char sz[128] = "";
    if (GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, sz, sizeof sz) > 0)
        return sz;
#endif
    // Used off Windows or when the locale query fails; it yields month-first order, a four-digit
    // year and '/'.
    return "M/d/yyyy";
}

CString CGXNoOleDateTimeImp::ReadTimeSeparatorText()
{
#if defined(_WIN32)
    char sz[16] = "";
    if (GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_STIME, sz, sizeof sz) > 0)
        return sz;
#endif
    return ":";
}

int CGXNoOleDateTimeImp::GetDateOrder(BOOL bReload, BOOL& bFourDigitYear, TCHAR& cSeparator)
{
    // A format starting with D gives 0 (day first), one starting with Y gives 2 (year first), and
    // anything else gives 1 (month first).
    if (m_nDateOrder == 3 || bReload) {
        CString strFormat = ReadShortDateFormat();
        strFormat.MakeUpper();
        std::string s((LPCTSTR)strFormat);
        m_nDateOrder = 1;
        if (!s.empty() && s[0] == 'D')
            m_nDateOrder = 0;
        else if (!s.empty() && s[0] == 'Y')
            m_nDateOrder = 2;
        m_bFourDigitYear = s.find("YYYY") != std::string::npos;
        size_t i = 0;
        // The separator is the first character after the leading letters: "DD.MM.YYYY" gives '.',
        // and a format made only of letters gives '\0'.
        while (i < s.size() && s[i] != ' ' && isalpha((unsigned char)s[i]))
            ++i;
        m_cDateSeparator = i < s.size() ? s[i] : '\0';
    }
    bFourDigitYear = m_bFourDigitYear;
    cSeparator = m_cDateSeparator;
    return m_nDateOrder;
}

TCHAR CGXNoOleDateTimeImp::GetTimeSeparator(BOOL bReload)
{
    if (m_cTimeSeparator == 0 || bReload) {
        CString s = ReadTimeSeparatorText();
        // An empty locale answer falls back to ':'.
        m_cTimeSeparator = s.IsEmpty() ? ':' : s[0];
    }
    return m_cTimeSeparator;
}

BOOL CGXNoOleDateTimeImp::Parse(GXDateTimeRecord& record, LPCTSTR pszText, int nOrder)
{
    memset(&record, 0, sizeof record);
    if (pszText == nullptr)
        return FALSE;
    const char cTime = GetTimeSeparator(FALSE);
    std::string text(pszText);
    TrimLeft(text);
    size_t nBlank = text.find(' ');
    size_t nSep = text.find(cTime);
    std::string strDate, strTime;
    // Example: "12/31/2023 10:30 PM" splits at the blank into date and time; "10:30 PM" has its
    // separator before the blank and is all time; "12/31/2023" without a separator is all date.
    if (nBlank == std::string::npos || (nSep != std::string::npos && nBlank > nSep)) {
        (nSep != std::string::npos ? strTime : strDate) = text;
    } else {
        strDate = text.substr(0, nBlank);
        strTime = text.substr(nBlank + 1);
    }
    TrimLeft(strDate);
    TrimLeft(strTime);

    if (!strTime.empty()) {
        // Defaults for a time without a date: month 0 lets FormatDateTime leave the date out, and
        // year 70 stays 1970 in ToTm.
        record.nDay = 1;
        record.nMonth = 0;
        record.nYear = 70;
        while (!strTime.empty() && strTime.back() == ' ')
            strTime.pop_back();
        size_t nAt = strTime.find(cTime);
        if (nAt == std::string::npos)
            return FALSE;
        // The hour is whatever atoi reads before the separator, so text that is not a number gives
        // 0.
        int nHour = LeadingNumber(strTime, 0, nAt);
        // 12 PM stays 12 and 1 PM becomes 13; 12 AM becomes 0, and an AM hour of 13 or more fails;
        // without a suffix the range check still lets 24 through.
        if (EndsWithNoCase(strTime, "PM") || EndsWithNoCase(strTime, "P")) {
            nHour += 12;
            if (nHour == 24)
                nHour = 12;
        } else if (EndsWithNoCase(strTime, "AM") || EndsWithNoCase(strTime, "A")) {
            if (nHour >= 13)
                return FALSE;
            if (nHour == 12)
                nHour = 0;
        }
        if (nHour < 0 || nHour > 24)
            return FALSE;
        int nMinute = LeadingNumber(strTime, nAt + 1, 2);
        if (nMinute < 0 || nMinute > 59)
            return FALSE;
        int nSecond = 0;
        // Seconds are read only if more than "HH:MM" follows, skipping the second separator:
        // "10:30:15" gives 15, while "10:30 PM" reads "PM" there and gets 0.
        if (strTime.size() > nAt + 3) {
            nSecond = LeadingNumber(strTime, nAt + 4, 2);
            if (nSecond < 0 || nSecond > 59)
                return FALSE;
        }
        record.nHour = (WORD)nHour;
        record.nMinute = (WORD)nMinute;
        record.nSecond = (WORD)nSecond;
    }

    if (!strDate.empty()) {
        // Only digits, '/', '-', '.' and blanks may appear in the date.
        if (strDate.find_first_not_of("0123456789/-. ") != std::string::npos)
            return FALSE;
        // Six bare digits are split into pairs: "311223" becomes "31/12/23".
        if (strDate.size() == 6 && strDate.find_first_not_of("0123456789") == std::string::npos)
            strDate = strDate.substr(0, 2) + "/" + strDate.substr(2, 2) + "/" + strDate.substr(4);
        // Order 3 asks for the locale's order.
        if (nOrder == 3) {
            BOOL bFour;
            TCHAR cSep;
            nOrder = GetDateOrder(FALSE, bFour, cSep);
        }
        int nDay = 0, nMonth = 0, nYear = 0;
        size_t nYearDigits = 0;
        bool bOk;
        switch (nOrder) {
        case 0:
            bOk = TakeNumber(strDate, 1, 2, nDay) && TakeNumber(strDate, 1, 2, nMonth) &&
                TakeNumber(strDate, 1, 4, nYear, &nYearDigits);
            break;
        case 2:
            bOk = TakeNumber(strDate, 1, 4, nYear, &nYearDigits) &&
                TakeNumber(strDate, 1, 2, nMonth) && TakeNumber(strDate, 1, 2, nDay);
            break;
        case 1:
            bOk = TakeNumber(strDate, 1, 2, nMonth) && TakeNumber(strDate, 1, 2, nDay) &&
                TakeNumber(strDate, 1, 4, nYear, &nYearDigits);
            break;
        default:
            bOk = false;
        }
        // Day and month are range-checked before DaysInMonth, whose table needs a month of 1 to
        // 12.
        if (!bOk || nDay < 1 || nDay > 31 || nMonth < 1 || nMonth > 12)
            return FALSE;
        // A year written with one or two digits (other than 0) is in the 1900s; one written
        // with more digits is the year it says.
        if (nYearDigits <= 2 && nYear >= 1 && nYear <= 99)
            nYear += 1900;
        if (nDay > DaysInMonth(nMonth, nYear))
            return FALSE;
        record.nDay = (WORD)nDay;
        record.nMonth = (WORD)nMonth;
        record.nYear = (WORD)nYear;
    }
    return TRUE;
}

BOOL CGXNoOleDateTimeImp::ParseDateTime(GXDateTimeRecord& record, LPCTSTR pszText, int nOrder)
{
    // Parse may already have set time fields before a date error, so it fills a copy, and the
    // caller gets either the whole result or an all-zero record.
    GXDateTimeRecord r;
    BOOL bOk = Parse(r, pszText, nOrder);
    if (bOk)
        record = r;
    else
        memset(&record, 0, sizeof record);
    return bOk;
}

BOOL CGXNoOleDateTimeImp::ParseDateTimeTm(struct tm& tmOut, LPCTSTR pszText, int nOrder)
{
    GXDateTimeRecord r;
    memset(&tmOut, 0, sizeof tmOut);
    if (!Parse(r, pszText, nOrder))
        return FALSE;
    // ToTm maps the year; a failed parse leaves tmOut all zero.
    ToTm(tmOut, r);
    return TRUE;
}

void CGXNoOleDateTimeImp::FormatDateTime(CString& strResult, const GXDateTimeRecord& r)
{
    // 00:00:00 counts as no time, so midnight on a date shows only the date; month 0 marks a
    // record that has no date.
    bool bTime = r.nHour != 0 || r.nMinute != 0 || r.nSecond != 0;
    bool bDate = r.nMonth != 0;
    CString strDate, strTime;
    if (bDate) {
        BOOL bFour = FALSE;
        TCHAR c = '/';
        int nOrder = GetDateOrder(FALSE, bFour, c);
        // Example: 31 Dec 2023, day first, '.', two-digit year gives "31.12.23", and a four-digit
        // year gives "31.12.2023"; an order other than 0 to 2 leaves the date empty.
        int nYear = bFour ? r.nYear : r.nYear % 100;
        const char* pszDmy = bFour ? "%02d%c%02d%c%04d" : "%02d%c%02d%c%02d";
        const char* pszYmd = bFour ? "%04d%c%02d%c%02d" : "%02d%c%02d%c%02d";
        if (nOrder == 0)
            strDate.Format(pszDmy, r.nDay, c, r.nMonth, c, nYear);
        else if (nOrder == 1)
            strDate.Format(pszDmy, r.nMonth, c, r.nDay, c, nYear);
        else if (nOrder == 2)
            strDate.Format(pszYmd, nYear, c, r.nMonth, c, r.nDay);
    }
    if (bTime) {
        TCHAR c = GetTimeSeparator(FALSE);
        // Always 24-hour with seconds, e.g. "22:30:00" with ':'.
        strTime.Format("%02d%c%02d%c%02d", r.nHour, c, r.nMinute, c, r.nSecond);
    }
    if (bDate && bTime)
        strResult = strDate + " " + strTime;
    else
        strResult = bDate ? strDate : strTime;
}

void CGXNoOleDateTimeImp::FormatTime(CString& strResult, const CTime& time)
{
    bool bTime = time.GetHour() != 0 || time.GetMinute() != 0 || time.GetSecond() != 0;
    // %c gives date and time, %x only the date, both in the locale's form.
    strResult = time.Format(bTime ? "%c" : "%x");
}

BOOL CGXOleDateTimeImp::ParseDateTime(GXDateTimeRecord& record, LPCTSTR pszText, int)
{
    // nOrder is unused; COleDateTime parses by the user's default language, and a negative year is
    // rejected before the WORD casts.
    memset(&record, 0, sizeof record);
    COleDateTime date;
    if (pszText == nullptr || !date.ParseDateTime(pszText, 0, LANG_USER_DEFAULT) ||
        date.GetStatus() != COleDateTime::valid || date.GetYear() < 0)
        return FALSE;
    record.nYear = (WORD)date.GetYear();
    record.nMonth = (WORD)date.GetMonth();
    record.nDay = (WORD)date.GetDay();
    record.nHour = (WORD)date.GetHour();
    record.nMinute = (WORD)date.GetMinute();
    record.nSecond = (WORD)date.GetSecond();
    return TRUE;
}

BOOL CGXOleDateTimeImp::ParseDateTimeTm(struct tm& tmOut, LPCTSTR pszText, int nOrder)
{
    memset(&tmOut, 0, sizeof tmOut);
    GXDateTimeRecord r;
    if (!ParseDateTime(r, pszText, nOrder))
        return FALSE;
    tmOut.tm_sec = r.nSecond;
    tmOut.tm_min = r.nMinute;
    tmOut.tm_hour = r.nHour;
    tmOut.tm_mday = r.nDay;
    // Unlike ToTm, the year here is always counted from 1900.
    tmOut.tm_mon = r.nMonth - 1;
    tmOut.tm_year = r.nYear - 1900;
    return TRUE;
}

void CGXOleDateTimeImp::FormatDateTime(CString& strResult, const GXDateTimeRecord& r)
{
    bool bTime = r.nHour != 0 || r.nMinute != 0 || r.nSecond != 0;
    COleDateTime date;
    if (r.nMonth != 0)
        date.SetDateTime(r.nYear, r.nMonth, r.nDay, r.nHour, r.nMinute, r.nSecond);
    else
        date.SetTime(r.nHour, r.nMinute, r.nSecond);
    // No time gives %x (date), date and time give %c, and time only gives %X.
    strResult = date.Format(!bTime ? "%x" : r.nMonth != 0 ? "%c" : "%X");
}

void CGXOleDateTimeImp::FormatTime(CString& strResult, const CTime& time)
{
    bool bTime = time.GetHour() != 0 || time.GetMinute() != 0 || time.GetSecond() != 0;
    strResult = time.Format(bTime ? "%c" : "%x");
}

void GXImplementNoOleDateTime()
{
    // Installs the hand-written implementation into the library state's date-time slot;
    // GXImplementOleDateTime installs the COleDateTime one into the same slot.
    GXInstallProcessFeature<CGXNoOleDateTimeImp>(GXGetLibraryState().m_pDateTimeImp);
}

void GXImplementOleDateTime()
{
    GXInstallProcessFeature<CGXOleDateTimeImp>(GXGetLibraryState().m_pDateTimeImp);
}
