/*
 * Turns a stored cell value into display text by a style's format code and places, and parses
 * typed number text back into a value plus the format and places it implies. FormatValue decides
 * whether formatting applies: the style must include a format and the value must be typed as a
 * number. It then passes atof's result to FormatNumber, which switches on the code and uses the
 * namespace helpers for digit grouping, fraction reduction and date range checks. ParseNumber
 * scans the text once, recording where commas, the point, the exponent and a closing parenthesis
 * sit. It checks comma placement and leaves the conversion to strtod.
 */
#include "features/GXNumberFormattingImp.h"
#include "core/GXLibraryState.h"
#include "core/GXStyle.h"
#include "fw/exceptions.h"
#include "fw/time.h"
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {
// Anything this far from zero, either side, shows as " Percent! " under the percent format:
// its percentage would overflow.
const double kPercentLimit = 1.7976931348623156e306;

// The magnitude of an integer part in 64 bits; larger values clamp to the maximum.
uint64_t ClampToUInt64(double dAbs)
{
    // The negated test also sends NaN to zero, not only zero and negatives.
    if (!(dAbs > 0))
        return 0;
    // 2^64 is the first value out of range, so the cast below only ever sees values under it.
    if (dAbs >= 18446744073709551616.0)
        return UINT64_MAX;
    return (uint64_t)dAbs;
}

// The absolute value as fixed text with the places, with ',' before every third digit
// left of the point.
CString Grouped(double dAbs, int nPlaces)
{
    CString strFixed;
    // Rounding to the places happens here, so the integer digits grouped below are the rounded
    // ones.
    strFixed.Format("%.*f", nPlaces, dAbs);
    std::string s((LPCTSTR)strFixed);
    size_t nPoint = s.find('.');
    size_t nInt = nPoint == std::string::npos ? s.size() : nPoint;
    std::string out;
    for (size_t i = 0; i < nInt; ++i) {
        // A comma goes before each digit whose count of digits from it to the point is a multiple
        // of three. For "1234567.89" (nInt 7) commas land before indexes 1 and 4, giving
        // "1,234,567.89".
        if (i > 0 && (nInt - i) % 3 == 0)
            out += ',';
        out += s[i];
    }
    out += s.substr(nInt);
    return CString(out.c_str());
}

CString FormatFraction(double d, int nPlaces)
{
    static const int kPrimes[] = {2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37};
    // Places outside 1..6 fall back to 3; the denominator is 10^(precision+2), e.g. 100000 for
    // precision 3.
    int nPrecision = nPlaces >= 1 && nPlaces <= 6 ? nPlaces : 3;
    double dAbs = std::fabs(d);
    double dInt = 0;
    double dFrac = std::modf(dAbs, &dInt);
    long long nDenominator = 1;
    for (int i = 0; i < nPrecision + 2; ++i)
        nDenominator *= 10;
    // A hair of tolerance so that 0.3 reads as 30000/100000, not 29999/100000.
    long long nNumerator = (long long)(dFrac * (double)nDenominator + 1e-6);
    // Clamping keeps the fraction below one when the tolerance pushes the product up to the
    // denominator.
    if (nNumerator >= nDenominator)
        nNumerator = nDenominator - 1;
    // A zero numerator divides by everything: leave it as it is.
    for (int nPrime : kPrimes) {
        // Trial division stops once the prime exceeds the square root of the current numerator.
        // Example: 0.5 at precision 3 starts as 50000/100000; dividing out 2 leaves 3125/6250, and
        // dividing out 5 leaves 1/2.
        if (nNumerator == 0 || (double)nPrime > std::sqrt((double)nNumerator))
            break;
        while (nNumerator % nPrime == 0 && nDenominator % nPrime == 0) {
            nNumerator /= nPrime;
            nDenominator /= nPrime;
        }
    }
    CString s;
    if (dAbs >= 1) // the integer part in full, whatever its size
        s.Format("%.0f", dInt);
    CString strFraction;
    strFraction.Format(" %lld/%lld", nNumerator, nDenominator);
    s += strFraction;
    // 1.5 gives " 1 1/2" and -1.5 gives "-1 1/2". A value under one has no integer part, so the
    // sign character is followed directly by the fraction's own leading space.
    return (d >= 0 ? " " : "-") + s;
}

// Day counts a date can have: 1 January 100 to 31 December 9999.
bool IsDayCount(double d)
{
    return d >= -657434.0 && d < 2958466.0;
}

CString FormatDate(double d, LPCTSTR pszPattern, LPCTSTR pszValue)
{
    COleDateTime date(d);
    // Either the range check or COleDateTime's status failing returns the original text unchanged.
    if (!IsDayCount(d) || date.GetStatus() != COleDateTime::valid)
        return pszValue;
    return date.Format(pszPattern);
}

CString FormatDateFlags(double d, DWORD dwFlags, LPCTSTR pszValue)
{
    COleDateTime date(d);
    if (!IsDayCount(d) || date.GetStatus() != COleDateTime::valid)
        return pszValue;
    return date.Format(dwFlags, LANG_USER_DEFAULT);
}
} // namespace

CString CGXNumberFormattingImp::FormatNumber(double d, int nFormat, int nPlaces, LPCTSTR pszValue)
{
    // A null original text becomes empty so the fallback returns below always have a string.
    if (pszValue == nullptr)
        pszValue = "";
    if (nFormat == 12)
        return CString();
    // Infinite and undefined numbers have no display form: they show as stored.
    if (!std::isfinite(d))
        return pszValue;
    CString s, strPattern;
    double dInt = 0;
    // dInt and dFrac both keep d's sign; formats 6, 7, 11 and 13 use only one of them.
    double dFrac = std::modf(d, &dInt);
    switch (nFormat) {
    case 1:
    case 2:
    case 3:
        // The pattern is built first so nPlaces becomes the precision: format 2 with 3 places
        // gives "%.3lf".
        strPattern.Format(nFormat == 1 ? "%%.%dle" : nFormat == 2 ? "%%.%dlf" : "%%.%dlg", nPlaces);
        s.Format(strPattern, d);
        return s;
    case 4:
        // -1234.5 with 2 places gives "($1,234.50)", while 1234.5 gives "$1,234.50 " with a
        // trailing space.
        s.Format(d >= 0 ? "$%s " : "($%s)", (LPCTSTR)Grouped(std::fabs(d), nPlaces));
        return s;
    case 5:
        s.Format(d >= 0 ? "%s " : "(%s)", (LPCTSTR)Grouped(std::fabs(d), nPlaces));
        return s;
    case 23:
        s.Format(d >= 0 ? " %s " : "(%s)", (LPCTSTR)Grouped(std::fabs(d), nPlaces));
        return s;
    case 6:
        // Only the integer part's magnitude shows, without sign; values past 64 bits show as
        // 0xFFFFFFFFFFFFFFFF.
        s.Format("0x%llX", (unsigned long long)ClampToUInt64(std::fabs(dInt)));
        return s;
    case 7:
        // 1.9 shows "1", 0.2 shows "0", and -0.5 or 2 show "?".
        return d < 0 ? "?" : dInt == 0 ? "0" : dInt == 1 ? "1" : "?";
    case 8:
        return FormatDate(d, "%d-%b-%y", pszValue);
    case 9:
        return FormatDate(d, "%d-%b", pszValue);
    case 10:
        return FormatDate(d, "%b-%y", pszValue);
    case 11:
        // Only the integer part reaches the date, so the time of day is dropped; format 13 passes
        // only the fraction.
        return FormatDateFlags(dInt, VAR_DATEVALUEONLY, pszValue);
    case 13:
        return FormatDateFlags(dFrac, VAR_TIMEVALUEONLY, pszValue);
    case 14:
        if (std::fabs(d) >= kPercentLimit)
            return " Percent! ";
        // With 1 place the pattern becomes "%.1lf%%", so 0.125 shows "12.5%".
        strPattern.Format("%%.%dlf%%%%", nPlaces);
        s.Format(strPattern, d * 100);
        return s;
    case 16:
        return FormatDate(d, "%d.%m.%Y", pszValue);
    case 17:
        return FormatDate(d, "%Y-%m-%d", pszValue);
    case 18:
        return FormatDateFlags(d, 0, pszValue);
    case 24:
        return FormatFraction(d, nPlaces);
    case 25:
        return FormatDate(d, "%I:%M %p", pszValue);
    case 26:
        return FormatDate(d, "%I:%M:%S %p", pszValue);
    case 27:
        return FormatDate(d, "%H:%M", pszValue);
    case 28:
    case 29:
    case 30:
    case 31:
        return " Format? ";
    default: // 0, 15, 19-22
        return pszValue;
    }
}

// When pszValue is given, nFlags is its value type; otherwise the style's own value and type are
// used. The result starts as the unformatted text, so every early return leaves that.
void CGXNumberFormattingImp::FormatValue(CString& strResult, const CGXStyle& style,
                                         LPCTSTR pszValue, UINT nFlags)
{
    CString strValue;
    int nValueType = (int)nFlags;
    if (pszValue == nullptr) {
        strValue = style.GetValue();
        nValueType = style.GetValueType();
    } else {
        strValue = pszValue;
    }
    strResult = strValue;
    if (!style.GetInclude(gxFormat))
        return;
    int nFormat = style.GetFormat();
    if (nFormat == 12) {
        strResult.Empty();
        return;
    }
    if (nValueType != GX_VT_NUMBER)
        return;
    try {
        // atof reads only the leading number; the text itself is passed on for formats that show
        // the value as stored.
        strResult = FormatNumber(atof(strValue), nFormat, style.GetPlaces(), strValue);
    } catch (CException* e) {
        e->Delete();
        strResult = strValue;
    }
}

BOOL CGXNumberFormattingImp::ParseValue(LPCTSTR pszText, double& d, UINT)
{
    return ParseNumber(pszText, d, nullptr, nullptr);
}

// Accepts leading spaces, then '(' and '$', then the number. A ')' must end the text if it opened
// with '('; otherwise only trailing spaces may follow. Any other input returns FALSE with d
// untouched.
BOOL CGXNumberFormattingImp::ParseNumber(LPCTSTR pszText, double& d, int* pnFormat, int* pnPlaces)
{
    if (pszText == nullptr)
        return FALSE;
    const char* p = pszText;
    while (*p == ' ')
        ++p;
    bool bParens = false, bCurrency = false;
    if (*p == '(') {
        bParens = true;
        ++p;
    }
    if (*p == '$') {
        bCurrency = true;
        ++p;
    }
    // At most 257 characters after the prefix and 19 commas are accepted; longer input fails
    // instead of being cut.
    const int kMaxScanned = 257, kMaxSeparators = 20;
    std::string buffer;
    int anSeparators[kMaxSeparators];
    int nSeparators = 0;
    int nPoint = -1, nExponent = -1, nClose = -1;
    int nDigits = 0, nDecimals = 0;
    int nPos = 0;
    for (; p[nPos] != '\0'; ++nPos) {
        if (nPos >= kMaxScanned)
            return FALSE;
        char c = p[nPos];
        if (c == '+' || c == '-') {
            if (bParens)
                return FALSE;
            // Signs are buffered wherever they appear and strtod later rejects misplaced ones.
            // Inside parentheses, which already mean negative, a sign fails.
            buffer += c;
        } else if (c == ',') {
            if (nSeparators + 1 >= kMaxSeparators)
                return FALSE;
            // Comma positions serve only the placement check below and never reach strtod.
            anSeparators[nSeparators++] = nPos;
        } else if (c == '.') {
            if (nPoint >= 0)
                return FALSE;
            nPoint = nPos;
            buffer += c;
        } else if (c == 'E' || c == 'e') {
            if (nExponent >= 0 || bParens)
                return FALSE;
            nExponent = nPos;
            buffer += c;
        } else if (c >= '0' && c <= '9') {
            buffer += c;
            // Exponent digits count toward neither the significant digits nor the decimals.
            if (nExponent < 0) {
                ++nDigits;
                if (nPoint >= 0)
                    ++nDecimals;
            }
        } else if (c == ')' && bParens) {
            if (p[nPos + 1] != '\0')
                return FALSE;
            nClose = nPos;
            buffer += c;
        } else if (c == ' ') {
            // A space ends the number only if nothing but spaces follows it; nPos stays at the
            // first space.
            for (int i = nPos; p[i] != '\0'; ++i)
                if (p[i] != ' ')
                    return FALSE;
            break;
        } else {
            return FALSE;
        }
    }
    // Each comma must lie left of an anchor at a multiple of four (three digits plus the comma).
    // The anchor is the point, else the ')', else the exponent, else the end. "($1,234.50)" after
    // the prefix has a comma at 1 and the point at 5: 5-1 = 4, accepted.
    int nAnchor = nPoint >= 0 ? nPoint : nClose >= 0 ? nClose : nExponent >= 0 ? nExponent : nPos;
    for (int i = 0; i < nSeparators; ++i)
        if (nAnchor <= anSeparators[i] || (nAnchor - anSeparators[i]) % 4 != 0)
            return FALSE;

    // The number itself, without the closing parenthesis.
    std::string number = buffer;
    if (bParens) {
        if (number.empty() || number.back() != ')')
            return FALSE;
        number.pop_back();
    }
    // A lone sign or point is not a number.
    if (number.empty() || (number.size() == 1 && !(number[0] >= '0' && number[0] <= '9')))
        return FALSE;
    char* pEnd = nullptr;
    double dValue = strtod(number.c_str(), &pEnd);
    // strtod must consume the whole buffer, so "1-2" and "1e" fail.
    if (pEnd != number.c_str() + number.size())
        return FALSE;
    // The example above ends as -1234.5, reported as format 4 with 2 places.
    d = bParens ? -dValue : dValue;

    if (nDecimals > 15)
        nDecimals = 15;
    if (nDigits > 16)
        nDigits = 16;
    if (pnFormat != nullptr && pnPlaces != nullptr) {
        // Both out-pointers must be given for either to be written. Exponent text reports format 1
        // with one place fewer than its mantissa digits ("1.25e3" gives 2). Otherwise '$' gives 4,
        // commas or parentheses give 5, and plain text gives 2, with the decimals as places.
        if (nExponent >= 0) {
            *pnFormat = 1;
            *pnPlaces = nDigits > 0 ? nDigits - 1 : 0;
        } else {
            *pnFormat = bCurrency ? 4 : (nSeparators > 0 || bParens) ? 5 : 2;
            *pnPlaces = nDecimals;
        }
    }
    return TRUE;
}

void GXImplementNumberFormatting()
{
    // Hands this class to GXInstallProcessFeature with the library state's number-formatting slot.
    GXInstallProcessFeature<CGXNumberFormattingImp>(GXGetLibraryState().m_pNumberFormattingImp);
}
