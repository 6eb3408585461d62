/*
 * Lays out, draws and hit-tests single- and multi-line text in the ANSI code page without
 * splitting a double-byte character, and draws fills, frames and edges. LayoutText breaks text
 * into lines and records what it measured in a thread-local note. DrawText reuses those widths
 * when the note matches its own DC and line count, while the ellipsis and hit-test paths measure
 * again. Number formatting and rotated text go to implementations installed in the library state.
 * One CGXDrawingAndFormatting object is created on first request and kept there.
 */
#include "core/GXDrawingAndFormatting.h"
#include "core/GXBrush.h"
#include "core/GXDoubleByteSystem.h"
#include "core/GXLibraryState.h"
#include "core/GXPatterns.h"
#include "core/GXStyle.h"
#include "core/GXSysColorCache.h"
#include <algorithm>
#include <memory>
#include <typeinfo>
#include <vector>

namespace {
// Bytes of the character at p (double-byte characters are never split).
int CharBytes(const char* p, const char* pEnd) { return GXCharBytes(p, pEnd); }

// The length of text without its last character (a double-byte pair goes whole).
int LengthWithoutLastChar(const CString& text)
{
    LPCTSTR p = text, pEnd = p + text.GetLength();
    int nLast = 0;
    // n walks the character starts and nLast ends at the start of the last one. So "ab" gives 1, a
    // text ending in a double-byte pair loses both bytes, and an empty text gives 0.
    for (int n = 0; p + n < pEnd; n += CharBytes(p + n, pEnd))
        nLast = n;
    return nLast;
}

// How many bytes of [p, p + n) fit in nWidth pixels, whole characters only; *pcxAll gets
// the width of all n bytes (-1 when unknown).
int FitBytes(HDC hdc, const char* p, int n, int nWidth, int* pcxAll)
{
    int nFit = 0;
    SIZE size;
    *pcxAll = -1;
    // A negative width is passed as 0. An empty range or a failed measurement gives 0, with
    // *pcxAll left at -1.
    if (n <= 0 ||
        !::GetTextExtentExPointA(hdc, p, n, nWidth < 0 ? 0 : nWidth, &nFit, nullptr, &size))
        return 0;
    *pcxAll = size.cx;
    // Back up to a character boundary.
    int nWhole = 0;
    // nFit counts bytes and may end between the two bytes of a pair, so the walk stops before any
    // character that would cross it.
    while (nWhole < nFit) {
        int nChar = CharBytes(p + nWhole, p + n);
        if (nWhole + nChar > nFit)
            break;
        nWhole += nChar;
    }
    return nWhole;
}

int TextWidth(HDC hdc, const char* p, int n)
{
    SIZE size = {0, 0};
    if (n > 0)
        ::GetTextExtentPoint32A(hdc, p, n, &size);
    return size.cx;
}

bool IsBreak(char c) { return c == '\r' || c == '\n'; }

int AdvanceOf(const TEXTMETRIC& tm)
{
    const int h = tm.tmHeight + tm.tmExternalLeading;
    // A height above 19 advances one pixel less: 20 gives 19, while 16 gives 16.
    return h > 19 ? h - 1 : h;
}

// What the library's LayoutText measured last on this thread, for DrawText to draw with
// instead of measuring again: the DC, the font's metrics and each line's start, length and
// width (-1 where the line was not measured whole).
struct LayoutNote
{
    const CDC* pDC = nullptr;
    HDC hdc = nullptr;
    TEXTMETRIC tm;
    int nLines = 0;
    int anStart[GX_MAXLAYOUTLINES], anLength[GX_MAXLAYOUTLINES], anWidth[GX_MAXLAYOUTLINES];
};
// Being thread-local, layouts on different threads never read each other's note. A null pDC marks
// the note as not valid.
thread_local LayoutNote t_layout;
} // namespace

int CGXDrawingAndFormatting::LineAdvance(CDC* pDC)
{
    TEXTMETRIC tm = {};
    pDC->GetTextMetrics(&tm);
    return AdvanceOf(tm);
}

CBitmap* CGXDrawingAndFormatting::GetPatternBitmap(int n)
{
    // Static, so each pattern's 8 by 8 monochrome bitmap is made once and shared by every caller.
    // Returns null when the pattern has no bits.
    static std::unique_ptr<CBitmap> apBitmaps[GX_PATTERN_COUNT];
    const WORD* pBits = GXGetPatternBits(n);
    if (pBits == nullptr)
        return nullptr;
    if (!apBitmaps[n]) {
        apBitmaps[n] = std::make_unique<CBitmap>();
        apBitmaps[n]->CreateBitmap(8, 8, 1, 1, pBits);
    }
    return apBitmaps[n].get();
}

int CGXDrawingAndFormatting::LayoutText(CDC* pDC, LPCTSTR lpszString, int nCount, LPRECT lpRect,
                                        UINT nFormat, int* pnStarts, int* pnLengths, int nMaxLines)
{
    if (lpszString == nullptr || lpRect == nullptr || nMaxLines <= 0)
        return 0;
    if (nCount < 0)
        nCount = (int)strlen(lpszString);
    HDC hdc = pDC->GetSafeHdc();
    TEXTMETRIC tm = {};
    pDC->GetTextMetrics(&tm);
    const int h = std::max(1, (int)(tm.tmHeight + tm.tmExternalLeading));
    const int H = lpRect->bottom - lpRect->top;
    const int W = lpRect->right - lpRect->left + 1;
    // The limit is the lines that fit the rectangle, plus one; a rectangle no taller than a line
    // and a third holds one line. With h 15 and height 40, 20 is below 40, so the limit is 40 / 15
    // + 1 = 3.
    int nLimit = (h + h / 3 >= H) ? 1 : H / h + 1;
    if (!(nFormat & DT_WORDBREAK))
        nLimit = 1;
    nLimit = std::min(nLimit, nMaxLines);

    const char* s = lpszString;
    int nLines = 0, pos = 0;
    LayoutNote& note = t_layout;
    // The note is cleared before the layout and filled only at its end, so a stale note never
    // matches.
    note.pDC = nullptr;
    int anWidth[GX_MAXLAYOUTLINES];
    while (nLines < nLimit) {
        int nSegEnd = pos;
        // A segment runs to the next CR or LF, and each segment is laid out on its own.
        while (nSegEnd < nCount && !IsBreak(s[nSegEnd]))
            ++nSegEnd;
        int nStart = pos, nLen, nNext, cxAll;
        if (!(nFormat & DT_WORDBREAK)) {
            // One line, at most the rectangle's width (at least one character).
            int nFit = FitBytes(hdc, s + pos, nSegEnd - pos, W, &cxAll);
            // At least one character is kept even if none fits. The width is recorded only when
            // the whole segment fits.
            nLen = nSegEnd == pos ? 0 : std::max(nFit, CharBytes(s + pos, s + nSegEnd));
            nNext = pos + nLen;
            anWidth[nLines] = nLen == nSegEnd - pos ? cxAll : -1;
            pnStarts[nLines] = nStart;
            pnLengths[nLines] = nLen;
            ++nLines;
            break;
        } else {
            int nFit = FitBytes(hdc, s + pos, nSegEnd - pos, W, &cxAll);
            anWidth[nLines] = -1;
            if (nFit >= nSegEnd - pos) {
                anWidth[nLines] = cxAll;
                nLen = nSegEnd - pos;
                nNext = nSegEnd;
                if (nNext < nCount) // one break: CR LF counts once
                    nNext +=
                        (s[nNext] == '\r' && nNext + 1 < nCount && s[nNext + 1] == '\n') ? 2 : 1;
            } else {
                int nSpace = -1;
                // Searches back for a space, starting from the first byte that did not fit; a
                // space at the line's start does not count. For "abc def" with 5 bytes fitting, it
                // finds the space at 3, gives "abc" and goes on at "def".
                for (int i = pos + nFit; i > pos; --i)
                    if (s[i] == ' ') {
                        nSpace = i;
                        break;
                    }
                if (nSpace > pos) {
                    nLen = nSpace - pos;
                    nNext = nSpace + 1;
                } else {
                    // A word wider than the line breaks at the last whole character that fits.
                    nLen = std::max(nFit, CharBytes(s + pos, s + nSegEnd));
                    nNext = pos + nLen;
                }
            }
        }
        pnStarts[nLines] = nStart;
        pnLengths[nLines] = nLen;
        ++nLines;
        // For "ab\r\n", the first line is "ab", nNext reaches 4 and the segment ended at 2. So an
        // empty line starting at 4 follows, when the limit allows one.
        if (nNext >= nCount) {
            // A text that ends right after a line break gets a final empty line.
            bool bEndsWithBreak = (nFormat & DT_WORDBREAK) && nCount > 0 &&
                IsBreak(s[nCount - 1]) && nNext == nCount && nSegEnd < nCount;
            if (bEndsWithBreak && nLines < nLimit) {
                pnStarts[nLines] = nCount;
                pnLengths[nLines] = 0;
                ++nLines;
            }
            break;
        }
        pos = nNext;
    }
    // Each line counts h + 1 high here. With top 0, bottom 50 and two lines of h 15, 32 pixels are
    // used: DT_VCENTER moves top down by 9 (with no external leading) and DT_BOTTOM by 18.
    const int nUsedBottom = lpRect->top + nLines * (h + 1);
    if (nUsedBottom < lpRect->bottom) {
        if (nFormat & DT_VCENTER)
            lpRect->top += (lpRect->bottom + tm.tmExternalLeading - nUsedBottom) / 2;
        else if (nFormat & DT_BOTTOM)
            lpRect->top += lpRect->bottom - nUsedBottom;
    }
    note.pDC = pDC;
    note.hdc = hdc;
    note.tm = tm;
    note.nLines = nLines;
    for (int i = 0; i < nLines; ++i) {
        note.anStart[i] = pnStarts[i];
        note.anLength[i] = pnLengths[i];
        note.anWidth[i] = anWidth[i];
    }
    return nLines;
}

int CGXDrawingAndFormatting::DrawText(CDC* pDC, LPCTSTR lpszString, int nCount, int left, int top,
                                      int right, int bottom, UINT nFormat, LPCRECT lpClipRect)
{
    if (lpszString == nullptr)
        return 0;
    if (nCount < 0)
        nCount = (int)strlen(lpszString);
    CRect rect(left, top, right, bottom);
    int anStarts[GX_MAXLAYOUTLINES], anLengths[GX_MAXLAYOUTLINES];
    // Clearing the note first means only this call's layout can leave one. It is then used only if
    // its CDC object, HDC and line count all match.
    t_layout.pDC = nullptr;
    int nLines = LayoutText(pDC, lpszString, nCount, &rect, nFormat, anStarts, anLengths);
    // The font's metrics and the widths of whole lines as the library's layout measured them.
    const LayoutNote* pNote =
        t_layout.pDC == pDC && t_layout.hdc == pDC->GetSafeHdc() && t_layout.nLines == nLines
        ? &t_layout
        : nullptr;
    CRect rcClip = lpClipRect != nullptr ? CRect(lpClipRect) : CRect(left, top, right, bottom);
    // Lines step by AdvanceOf the font's metrics, not by the h + 1 that LayoutText used for
    // vertical alignment.
    const int nAdvance = pNote != nullptr ? AdvanceOf(pNote->tm) : LineAdvance(pDC);
    int y = rect.top;
    const BOOL bAligned = (nFormat & (DT_RIGHT | DT_CENTER)) != 0;
    for (int i = 0; i < nLines; ++i, y += nAdvance) {
        // A left-aligned line starts at the left edge whatever its width.
        const BOOL bMeasured = pNote != nullptr && pNote->anWidth[i] >= 0 &&
            pNote->anStart[i] == anStarts[i] && pNote->anLength[i] == anLengths[i];
        const int cx = !bAligned ? 0
            : bMeasured          ? pNote->anWidth[i]
                        : TextWidth(pDC->GetSafeHdc(), lpszString + anStarts[i], anLengths[i]);
        int x = left;
        if (nFormat & DT_RIGHT)
            x = right - cx;
        else if (nFormat & DT_CENTER)
            x = left + (right - left - cx) / 2;
        // A line wider than the rectangle is pushed back to start at the left edge, so its
        // beginning stays visible.
        x = std::max(x, left);
        pDC->ExtTextOut(x, y, ETO_CLIPPED, &rcClip, lpszString + anStarts[i], anLengths[i],
                        nullptr);
    }
    return 0;
}

int CGXDrawingAndFormatting::DrawTextWithEllipsis(CDC* pDC, LPCTSTR lpszString, int nCount,
                                                  LPRECT lpRect, UINT nFormat, int nEllipsisMode,
                                                  LPCRECT lpClipRect)
{
    if (lpszString == nullptr || lpRect == nullptr)
        return 0;
    if (nCount < 0)
        nCount = (int)strlen(lpszString);
    HDC hdc = pDC->GetSafeHdc();
    CRect rect(lpRect);
    int anStarts[GX_MAXLAYOUTLINES], anLengths[GX_MAXLAYOUTLINES];
    int nLines = LayoutText(pDC, lpszString, nCount, &rect, nFormat, anStarts, anLengths);
    CRect rcClip = lpClipRect != nullptr ? CRect(lpClipRect) : CRect(lpRect);
    TEXTMETRIC tm = {};
    pDC->GetTextMetrics(&tm);
    const int nAdvance = LineAdvance(pDC);
    const int nWidth = rect.Width();
    int y = rect.top;
    for (int i = 0; i < nLines; ++i, y += nAdvance) {
        CString line(lpszString + anStarts[i], anLengths[i]);
        const bool bTextGoesOn = anStarts[i] + anLengths[i] < nCount;
        // A line is the last one drawn when it is the last laid out, or when the room left is
        // under three quarters of the ascent plus one advance. With ascent 12 and advance 16 the
        // limit is 25, so a line with 20 pixels left ends the loop.
        const bool bLastDrawn =
            i == nLines - 1 || (rect.bottom - y) < tm.tmAscent * 3 / 4 + nAdvance;
        const bool bOneCharacter = line.GetLength() > 0 &&
            CharBytes(line, (LPCTSTR)line + line.GetLength()) == line.GetLength();
        if (nEllipsisMode == 2 && (nFormat & DT_SINGLELINE) && bOneCharacter &&
            TextWidth(hdc, line, line.GetLength()) > rcClip.Width()) {
            // One character wider than the clip: a number sign in its place, clipped.
            line = "#";
        } else if (nEllipsisMode == 1 && bLastDrawn && bTextGoesOn && line.GetLength() >= 2) {
            // Drop characters before the "..." until the result fits.
            CString body = line;
            CString shown = body + "...";
            // The body loses one whole character at a time until body plus "..." fits, or only one
            // character is left.
            while (TextWidth(hdc, shown, shown.GetLength()) > nWidth) {
                const int nShorter = LengthWithoutLastChar(body);
                if (nShorter <= 0)
                    break;
                body = body.Left(nShorter);
                shown = body + "...";
            }
            // If the text still does not fit, the shorter endings "..", "." and then none are
            // tried in turn; the last one is taken without measuring.
            for (LPCTSTR pszEnd : {"..", ".", ""}) {
                if (TextWidth(hdc, shown, shown.GetLength()) <= nWidth)
                    break;
                shown = body + pszEnd;
            }
            line = shown;
        } else if (nEllipsisMode == 2 && (nFormat & DT_SINGLELINE) && bTextGoesOn) {
            // Text cut off in single-line mode 2 shows a row of number signs as wide as the
            // rectangle: width 50 and a sign 7 pixels wide give 7 signs.
            int cxHash = std::max(1, TextWidth(hdc, "#", 1));
            line = CString('#', std::max(1, nWidth / cxHash));
        }
        int cx = TextWidth(hdc, line, line.GetLength());
        int x = rect.left;
        if (nFormat & DT_RIGHT)
            x = rect.right - cx;
        else if (nFormat & DT_CENTER)
            x = rect.left + (nWidth - cx) / 2;
        // x is held at the left edge, as in DrawText.
        x = std::max(x, (int)rect.left);
        pDC->ExtTextOut(x, y, ETO_CLIPPED, &rcClip, line, line.GetLength(), nullptr);
        if (bLastDrawn)
            break;
    }
    return 0;
}

int CGXDrawingAndFormatting::DrawRotatedText(CDC* pDC, LPCTSTR lpszString, int nCount, int left,
                                             int top, int right, int bottom, UINT nFormat,
                                             LONG lfOrientation, LPCRECT lpClipRect)
{
    CGXAbstractDrawRotatedTextImp* pImp = GXGetLibraryState().m_pDrawRotatedTextImp;
    // Returns 0 when no rotated-text implementation is installed.
    return pImp != nullptr ? pImp->DrawRotatedText(pDC, lpszString, nCount, left, top, right,
                                                   bottom, nFormat, lfOrientation, lpClipRect)
                           : 0;
}

int CGXDrawingAndFormatting::GetCharIndexFromPoint(CDC* pDC, LPCTSTR lpszString, int nCount,
                                                   LPCRECT lpRect, UINT nFormat, int x, int y)
{
    if (lpszString == nullptr || lpRect == nullptr)
        return -1;
    if (nCount < 0)
        nCount = (int)strlen(lpszString);
    CRect rect(lpRect);
    int anStarts[GX_MAXLAYOUTLINES], anLengths[GX_MAXLAYOUTLINES];
    int nLines = LayoutText(pDC, lpszString, nCount, &rect, nFormat, anStarts, anLengths);
    const int nAdvance = std::max(1, LineAdvance(pDC));
    // Returns -1 above the text, below the last line, left of the line, or more than a third of
    // the widest character past the line's end.
    if (y < rect.top)
        return -1;
    int nLine = (y - rect.top) / nAdvance;
    if (nLine >= nLines)
        return -1;
    HDC hdc = pDC->GetSafeHdc();
    const char* p = lpszString + anStarts[nLine];
    int cx = TextWidth(hdc, p, anLengths[nLine]);
    int xLine = rect.left;
    if (nFormat & DT_RIGHT)
        xLine = rect.right - cx;
    else if (nFormat & DT_CENTER)
        xLine = rect.left + (rect.Width() - cx) / 2;
    TEXTMETRIC tm = {};
    pDC->GetTextMetrics(&tm);
    if (x < xLine || x > xLine + cx + tm.tmMaxCharWidth / 3)
        return -1;
    int nOffset = 0;
    // Returns the character that x falls in. With 7-pixel characters and the line at 10, x 24
    // gives offset 2: two characters end at 24, not past it, and three end at 31.
    while (nOffset < anLengths[nLine]) {
        int nChar = CharBytes(p + nOffset, p + anLengths[nLine]);
        if (xLine + TextWidth(hdc, p, nOffset + nChar) > x)
            break;
        nOffset += nChar;
    }
    return anStarts[nLine] + nOffset;
}

CString CGXDrawingAndFormatting::GetFormattedValue(LPCTSTR pszValue, const CGXStyle* pStyle,
                                                   UINT nFlags)
{
    CString s;
    // With a formatting implementation and a style, the implementation formats the value.
    // Otherwise the result is the value given, then the style's own value, then an empty string.
    if (CGXAbstractNumberFormattingImp* pImp = GXGetLibraryState().m_pNumberFormattingImp) {
        if (pStyle != nullptr) {
            pImp->FormatValue(s, *pStyle, pszValue, nFlags);
            return s;
        }
    }
    if (pszValue != nullptr)
        return pszValue;
    if (pStyle != nullptr && pStyle->GetInclude(gxValue))
        return pStyle->GetValue();
    return s;
}

BOOL CGXDrawingAndFormatting::ParseNumber(LPCTSTR pszText, double& d, UINT nFlags)
{
    CGXAbstractNumberFormattingImp* pImp = GXGetLibraryState().m_pNumberFormattingImp;
    // Returns FALSE with no implementation or no text.
    return pImp != nullptr && pszText != nullptr && pImp->ParseValue(pszText, d, nFlags);
}

void CGXDrawingAndFormatting::Draw3dFrame(CDC* pDC, int x0, int y0, int x1, int y1, int nDepth,
                                          COLORREF rgbTopLeft, COLORREF rgbBottomRight)
{
    CGXSolidFills fills(pDC);
    // Ring i is inset by i pixels. The bottom and right lines are drawn last, so they take the
    // top-right and bottom-left corner pixels. The loop stops once a ring has no inside, so a
    // large depth on a small box draws fewer rings.
    for (int i = 0; i < nDepth; ++i) {
        int l = x0 + i, t = y0 + i, r = x1 - i, b = y1 - i;
        if (r <= l || b <= t)
            break;
        fills.Fill(l, t, r - l, 1, rgbTopLeft);
        fills.Fill(l, t, 1, b - t, rgbTopLeft);
        fills.Fill(l, b - 1, r - l, 1, rgbBottomRight);
        fills.Fill(r - 1, t, 1, b - t, rgbBottomRight);
    }
}

void CGXDrawingAndFormatting::DrawButtonEdge(CDC* pDC, CRect rect, BOOL bDraw, BOOL bPressed)
{
    if (bDraw)
        pDC->DrawEdge(&rect, bPressed ? 12 : 3, bPressed ? 0x600F : 0xA00F);
    // A pressed button gets the second edge whether or not bDraw is set.
    if (bPressed)
        pDC->DrawEdge(&rect, 10, 0x200F);
}

void CGXDrawingAndFormatting::DrawClippedText(CDC* pDC, CRect rect, LPCTSTR pszText, UINT nFormat,
                                              BOOL bFrame)
{
    int nOldMode = pDC->SetBkMode(TRANSPARENT);
    // A null or empty text is measured as "--", so the box keeps a size.
    CString strMeasure = pszText != nullptr && *pszText != '\0' ? CString(pszText) : CString("--");
    CRect rcCalc(0, 0, rect.Width(), rect.Height());
    ::DrawTextA(pDC->GetSafeHdc(), strMeasure, strMeasure.GetLength(), &rcCalc,
                nFormat | DT_CALCRECT);
    // The box is the measured size plus 6 pixels of width, centred in rect and clipped to it. A
    // 100 by 20 rect and 30 by 14 text give a 36 by 14 box at left + 32, top + 3.
    int cx = rcCalc.Width() + 6, cy = rcCalc.Height();
    CRect box(rect.left + (rect.Width() - cx) / 2, rect.top + (rect.Height() - cy) / 2, 0, 0);
    box.right = box.left + cx;
    box.bottom = box.top + cy;
    box.IntersectRect(&box, &rect);
    if (pszText != nullptr)
        DrawText(pDC, pszText, -1, box.left, box.top, box.right, box.bottom, nFormat | DT_CENTER,
                 &box);
    // The four frame lines stop short of the corners, leaving the corner pixels open.
    if (bFrame) {
        COLORREF cr = GXGetSysColorCache().GetSysColor(COLOR_BTNSHADOW);
        GXFillSolidRectXYWH(pDC, box.left + 2, box.top, box.Width() - 3, 1, cr);
        GXFillSolidRectXYWH(pDC, box.left + 2, box.bottom - 1, box.Width() - 3, 1, cr);
        GXFillSolidRectXYWH(pDC, box.left, box.top + 2, 1, box.Height() - 3, cr);
        GXFillSolidRectXYWH(pDC, box.right - 1, box.top + 2, 1, box.Height() - 3, cr);
    }
    pDC->SetBkMode(nOldMode);
}

CGXDrawingAndFormatting* GXGetDrawingAndFormatting()
{
    CGXGridLibraryState& state = GXGetLibraryState();
    // Created on first request and kept in the library state, so later calls return the same
    // object.
    if (state.m_pDrawingAndFormatting == nullptr)
        state.m_pDrawingAndFormatting = new CGXDrawingAndFormatting;
    return state.m_pDrawingAndFormatting;
}

bool CGXDrawingAndFormatting::DrawsTextAsTheLibrary() const
{
    // Matches the exact type only, so a derived class answers false unless it overrides this.
    return typeid(*this) == typeid(CGXDrawingAndFormatting);
}

bool GXIsLibraryTextDrawing() { return GXGetDrawingAndFormatting()->DrawsTextAsTheLibrary(); }

UINT_PTR GXPatternBitmapHandle(int nPattern)
{
    CBitmap* pBitmap = GXGetDrawingAndFormatting()->GetPatternBitmap(nPattern);
    // Returns 0 for a pattern number without bits.
    return pBitmap != nullptr ? (UINT_PTR)pBitmap->GetSafeHandle() : 0;
}

void GXFillSolidRectXYWH(CDC* pDC, int x, int y, int cx, int cy, COLORREF cr)
{
    COLORREF crOld = pDC->SetBkColor(GXResolveColor(cr));
    CRect rect(x, y, x + cx, y + cy);
    // An opaque ExtTextOut with no text fills the rectangle with the background colour, which is
    // set before and restored after.
    pDC->ExtTextOut(0, 0, ETO_OPAQUE, &rect, "", 0, nullptr);
    pDC->SetBkColor(crOld);
}

void GXFillSolidRect(CDC* pDC, LPCRECT lpRect, COLORREF cr)
{
    GXFillSolidRectXYWH(pDC, lpRect->left, lpRect->top, lpRect->right - lpRect->left,
                        lpRect->bottom - lpRect->top, cr);
}

CGXSolidFills::CGXSolidFills(CDC* pDC)
    : m_pDC(pDC), m_crOld(pDC->GetBkColor()), m_crNow(0), m_bSet(FALSE)
{ }

CGXSolidFills::~CGXSolidFills()
{
    // The DC's colour is put back only if a fill changed it.
    if (m_bSet)
        m_pDC->SetBkColor(m_crOld);
}

void CGXSolidFills::Fill(int x, int y, int cx, int cy, COLORREF cr)
{
    // The first fill sets the colour whatever it is: a DC object with an attribute DC of its
    // own then has both alike.
    const COLORREF crFill = GXResolveColor(cr);
    // SetBkColor is called only when the colour changes between fills.
    if (!m_bSet || crFill != m_crNow) {
        m_pDC->SetBkColor(crFill);
        m_crNow = crFill;
        m_bSet = TRUE;
    }
    CRect rect(x, y, x + cx, y + cy);
    m_pDC->ExtTextOut(0, 0, ETO_OPAQUE, &rect, "", 0, nullptr);
}

void GXInvertRect(CDC* pDC, LPCRECT lpRect, LPCRECT lpClip)
{
    CRect rect(lpRect);
    // A null or empty clip means no clipping; a clip that misses the rectangle means nothing is
    // inverted.
    if (lpClip != nullptr && !::IsRectEmpty(lpClip) && !rect.IntersectRect(&rect, lpClip))
        return;
    pDC->InvertRect(&rect);
}

BOOL GXDrawEdge(CDC* pDC, LPRECT lpRect, UINT nEdge, BOOL bAdjustOnly)
{
    return pDC->DrawEdge(lpRect, nEdge, bAdjustOnly ? 0x2000 : 0x000F);
}

void GXDrawFrameInParent(CWnd* pWnd, BOOL bDrawFrame)
{
    // Nothing is drawn unless bDrawFrame asks for it or the window's style has that bit set. A
    // window without a parent is skipped too.
    if (!bDrawFrame && !(pWnd->GetStyle() & 0x200))
        return;
    CWnd* pParent = pWnd->GetParent();
    if (pParent == nullptr)
        return;
    CRect rect;
    pWnd->GetWindowRect(&rect);
    pParent->ScreenToClient(&rect);
    // The sunken edge goes around the window in its parent's client coordinates, 2 pixels out at
    // the left and top and 3 at the right and bottom.
    rect.left -= 2;
    rect.top -= 2;
    rect.right += 3;
    rect.bottom += 3;
    CClientDC dc(pParent);
    GXDrawEdge(&dc, &rect, EDGE_SUNKEN, FALSE);
}
