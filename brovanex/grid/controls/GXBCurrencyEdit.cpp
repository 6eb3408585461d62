// The currency edit window: its amount and format, text geometry, caret, selection,
// painting and the edit messages it answers.
#include "controls/GXBCurrencyEdit.h"
#include "fw/gdi_guard.h"
#include "controls/GXBCalculator.h"
#include <algorithm>
#include <optional>
#include <cmath>

// TRUE only while OpenCalculator creates the popup; both of its paths reset it.
BOOL g_bGXCalculatorOpen = FALSE;

namespace {
// Name of the window class that RegisterClass registers the first time and that Create uses.
const char* const kClassName = "CGXBCurrencyEdit";
} // namespace

// The window is not a system edit control, so the edit messages, clipboard commands and undo it
// answers are all routed here.
BEGIN_MESSAGE_MAP(CGXBCurrencyEdit, CGXBDropEdit)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_RBUTTONUP()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_KEYDOWN()
    ON_WM_CHAR()
    ON_WM_SYSKEYDOWN()
    ON_WM_GETDLGCODE()
    ON_MESSAGE(WM_SETTEXT, OnSetText)
    ON_MESSAGE(WM_GX_CALC_RESULT, OnCalcResult)
    ON_MESSAGE(WM_GETFONT, OnGetFont)
    ON_MESSAGE(WM_SETFONT, OnSetFont)
    ON_MESSAGE(EM_GETSEL, OnGetSel)
    ON_MESSAGE(EM_SETSEL, OnSetSel)
    ON_MESSAGE(EM_SETREADONLY, OnSetReadOnly)
    ON_MESSAGE(EM_CANUNDO, OnCanUndo)
    ON_MESSAGE(EM_EMPTYUNDOBUFFER, OnEmptyUndoBuffer)
    ON_MESSAGE(EM_UNDO, OnUndo)
    ON_MESSAGE(WM_UNDO, OnUndo)
    ON_MESSAGE(EM_SETMARGINS, OnSetMargins)
    ON_MESSAGE(WM_COPY, OnCopy)
    ON_MESSAGE(WM_CUT, OnCut)
    ON_MESSAGE(WM_PASTE, OnPaste)
    ON_COMMAND(ID_EDIT_UNDO, OnEditUndo)
    ON_COMMAND(ID_EDIT_COPY, OnEditCopy)
    ON_COMMAND(ID_EDIT_CUT, OnEditCut)
    ON_COMMAND(ID_EDIT_PASTE, OnEditPaste)
    ON_COMMAND(ID_EDIT_CLEAR, OnEditClear)
    ON_COMMAND(ID_EDIT_SELECT_ALL, OnEditSelectAll)
END_MESSAGE_MAP()

CGXBCurrencyEdit::CGXBCurrencyEdit()
    : m_bEntryFromRight(FALSE), m_bPadOption(FALSE), m_bNegative(FALSE), m_bCanUndo(FALSE),
      m_bParseOnSetText(TRUE), m_bRedraw(TRUE), m_bMouseSelecting(FALSE), m_bOverwrite(FALSE),
      m_nUndoCaret(0), m_nUndoSelStart(-1), m_nUndoSelEnd(0), m_dValue(0),
      m_pFormat(new Format(TRUE)), m_hFont(nullptr), m_nCaret(0), m_nSelStart(-1), m_nSelEnd(0),
      m_nRightMargin(0), m_nLeftMargin(0), m_nSelAnchor(0)
{ }

// m_pFormat is owned by this object from its construction onward.
CGXBCurrencyEdit::~CGXBCurrencyEdit() { delete m_pFormat; }

CGXCaptiveCurEdit::~CGXCaptiveCurEdit() = default;

BOOL CGXBCurrencyEdit::RegisterClass()
{
    WNDCLASSA wc = {};
    HINSTANCE hInst = AfxGetInstanceHandle();
    // Registers the class once per module instance; a failed registration throws rather than
    // returning FALSE.
    if (::GetClassInfoA(hInst, kClassName, &wc))
        return TRUE;
    wc = {};
    wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    // DefWindowProcA is only the class's procedure; after CreateEx, MFC sends the messages through
    // this object's message map.
    wc.lpfnWndProc = ::DefWindowProcA;
    wc.hInstance = hInst;
    wc.hCursor = ::LoadCursor(nullptr, IDC_IBEAM);
    wc.lpszClassName = kClassName;
    if (!::RegisterClassA(&wc))
        AfxThrowResourceException();
    return TRUE;
}

BOOL CGXBCurrencyEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    RegisterClass();
    if (!CreateEx(0, kClassName, "", dwStyle, rect, pParentWnd, nID))
        return FALSE;
    // Creating the window leaves an empty caption, so Reformat writes the formatted current amount
    // into it.
    Reformat();
    return TRUE;
}

// ---------------------------------------------------------------------------------------
// Amount and format

CString CGXBCurrencyEdit::GetText() const
{
    // Without a window the text is empty, which makes every length and selection computed from it
    // zero.
    CString s;
    if (GetSafeHwnd() != nullptr)
        GetWindowText(s);
    return s;
}

void CGXBCurrencyEdit::SetTextRaw(LPCTSTR pszText)
{
    // Parsing is turned off so OnSetText stores the text unchanged; the old flag is restored so
    // nested calls keep the outer mode.
    BOOL bOld = m_bParseOnSetText;
    m_bParseOnSetText = FALSE;
    SetWindowText(pszText);
    m_bParseOnSetText = bOld;
}

BOOL CGXBCurrencyEdit::SetTextParsed(LPCTSTR pszText)
{
    BOOL bOld = m_bParseOnSetText;
    m_bParseOnSetText = TRUE;
    // Sending WM_SETTEXT routes the text through OnSetText's parsing; the result is FALSE when the
    // format rejects it.
    BOOL bOk = (BOOL)SendMessage(WM_SETTEXT, 0, (LPARAM)pszText);
    m_bParseOnSetText = bOld;
    return bOk;
}

void CGXBCurrencyEdit::Reformat()
{
    if (GetSafeHwnd() == nullptr)
        return;
    CString s;
    m_pFormat->FormatValue(m_dValue, s, m_bNegative);
    SetTextRaw(s);
    // The caret is clamped so it cannot sit past the end of a shorter new text.
    m_nCaret = std::min(m_nCaret, s.GetLength());
}

void CGXBCurrencyEdit::SetValue(double d, BOOL bRedraw)
{
    // Non-finite input becomes 0, and the amount is stored as a magnitude plus a sign flag: -12.5
    // gives m_dValue 12.5 and m_bNegative TRUE.
    if (!std::isfinite(d))
        d = 0;
    double dMagnitude = std::fabs(d);
    BOOL bNegative = d < 0;
    // An unchanged amount returns early and records no undo step.
    if (dMagnitude == m_dValue && bNegative == m_bNegative)
        return;
    m_dValue = dMagnitude;
    m_bNegative = bNegative;
    // Without a window only the fields change; Create's Reformat shows the amount later.
    if (GetSafeHwnd() != nullptr) {
        CString s;
        m_pFormat->FormatValue(m_dValue, s, m_bNegative);
        // The undo step is saved before the text is replaced.
        SaveUndo();
        SetTextRaw(s);
        m_nCaret = std::min(m_nCaret, s.GetLength());
        if (bRedraw && m_bRedraw)
            Invalidate(FALSE);
    }
}

double CGXBCurrencyEdit::GetValue() const { return m_bNegative ? -m_dValue : m_dValue; }

void CGXBCurrencyEdit::SetFormat(const Format& format)
{
    // An identical format returns early, so there is no reformat and no repaint.
    if (!m_pFormat->IsDifferent(format))
        return;
    m_pFormat->Assign(format);
    Reformat();
    if (m_bRedraw && GetSafeHwnd() != nullptr)
        Invalidate(FALSE);
}

void CGXBCurrencyEdit::GetFormat(Format& format) const { format.Assign(*m_pFormat); }

void CGXBCurrencyEdit::SetAlignment(int nAlign)
{
    // 2 means right, 1 centered, anything else left; the alignment lives only in the window style,
    // so a call made before the window exists has no effect.
    DWORD dwAdd = nAlign == 2 ? ES_RIGHT : nAlign == 1 ? ES_CENTER : ES_LEFT;
    if (GetSafeHwnd() != nullptr)
        ModifyStyle(ES_LEFT | ES_CENTER | ES_RIGHT, dwAdd);
}

int CGXBCurrencyEdit::GetAlignment() const
{
    DWORD dwStyle = GetSafeHwnd() != nullptr ? GetStyle() : 0;
    if (dwStyle & ES_RIGHT)
        return 2;
    // ES_LEFT has no bits of its own, so left is what remains when neither of the other styles is
    // set.
    return (dwStyle & ES_CENTER) ? 1 : 0;
}

void CGXBCurrencyEdit::SetReadOnly(BOOL bReadOnly)
{
    if (GetSafeHwnd() == nullptr || bReadOnly == IsReadOnly())
        return;
    // Removes ES_READONLY when leaving read-only and adds it when entering, so the background and
    // separator colors follow.
    ModifyStyle(bReadOnly ? 0 : ES_READONLY, bReadOnly ? ES_READONLY : 0);
    if (m_bRedraw)
        Invalidate(FALSE);
}

BOOL CGXBCurrencyEdit::IsReadOnly() const
{
    return GetSafeHwnd() != nullptr && (GetStyle() & ES_READONLY) != 0;
}

// ---------------------------------------------------------------------------------------
// Selection and caret

BOOL CGXBCurrencyEdit::HasSelection() const
{
    int nFrom, nTo;
    SelectionRange(nFrom, nTo);
    return nFrom < nTo;
}

// m_nSelStart -1 means no selection, so both ends are the caret; the pair 0 and -1 means the whole
// text; any other pair is ordered, so start 5 and end 2 give 2 to 5. Both results are clamped to
// the text length.
void CGXBCurrencyEdit::SelectionRange(int& nFrom, int& nTo) const
{
    int nLength = GetText().GetLength();
    if (m_nSelStart == -1) {
        nFrom = nTo = m_nCaret;
    } else if (m_nSelStart == 0 && m_nSelEnd == -1) {
        nFrom = 0;
        nTo = nLength;
    } else {
        nFrom = std::min(m_nSelStart, m_nSelEnd);
        nTo = std::max(m_nSelStart, m_nSelEnd);
    }
    nFrom = std::max(0, std::min(nFrom, nLength));
    nTo = std::max(0, std::min(nTo, nLength));
}

BOOL CGXBCurrencyEdit::SetSel(int nStart, int nEnd)
{
    int nLength = GetText().GetLength();
    // (-1, 0) clears the selection and (0, -1) selects everything with the caret at the end; any
    // other pair must lie within the text, or FALSE is returned with nothing changed.
    if (nStart == -1 && nEnd == 0) {
        m_nSelStart = -1;
        m_nSelEnd = 0;
    } else if (nStart == 0 && nEnd == -1) {
        m_nSelStart = 0;
        m_nSelEnd = -1;
        m_nCaret = nLength;
    } else {
        if (nStart < 0 || nEnd < 0 || nStart > nLength || nEnd > nLength)
            return FALSE;
        m_nSelStart = nStart;
        m_nSelEnd = nEnd;
        // The caret follows nEnd, which may come before nStart for a selection made backwards.
        m_nCaret = nEnd;
    }
    // The anchor is the fixed end that MoveCaret extends from: the caret when nothing is selected,
    // or the start (0 for the whole text).
    m_nSelAnchor = m_nSelStart == -1 ? m_nCaret : std::max(m_nSelStart, 0);
    if (GetSafeHwnd() != nullptr) {
        if (GetFocus() == this)
            CreateCaretAt(m_nCaret);
        if (m_bRedraw)
            Invalidate(FALSE);
    }
    return TRUE;
}

CRect CGXBCurrencyEdit::GetTextRect()
{
    CRect rc;
    GetClientRect(&rc);
    rc.left += m_nLeftMargin;
    rc.right -= m_nRightMargin;
    return rc;
}

namespace {
HFONT FontOrSystem(HFONT hFont)
{
    return hFont != nullptr ? hFont : (HFONT)::GetStockObject(SYSTEM_FONT);
}
} // namespace

// Measures the whole text and the prefix before nPos on every call, then places the text by
// alignment. In a client 0 to 100 wide with centered text 60 pixels wide, the text starts at 20,
// so a 2-character prefix 18 pixels wide gives 38.
int CGXBCurrencyEdit::XFromChar(int nPos)
{
    CString s = GetText();
    nPos = std::max(0, std::min(nPos, s.GetLength()));
    int cxAll = 0, cxPart = 0;
    {
        CClientDC dc(this);
        const CGdiSelection font(dc.GetSafeHdc(), FontOrSystem(m_hFont));
        cxAll = dc.GetTextExtent(s, s.GetLength()).cx;
        cxPart = nPos > 0 ? dc.GetTextExtent(s, nPos).cx : 0;
    }
    CRect rc = GetTextRect();
    int x;
    switch (GetAlignment()) {
    case 2:
        // Right-aligned text ends one border width inside the right margin, and left-aligned text
        // starts one border width inside the left margin.
        x = rc.right - ::GetSystemMetrics(SM_CXBORDER) - cxAll;
        break;
    case 1:
        x = rc.left + (rc.Width() - cxAll) / 2;
        break;
    default:
        x = rc.left + ::GetSystemMetrics(SM_CXBORDER);
        break;
    }
    return x + cxPart;
}

int CGXBCurrencyEdit::CharFromPoint(CPoint pt)
{
    CString s = GetText();
    int n = 0;
    // Stops at the first character whose midpoint is at or right of the point, so a click on a
    // character's right half puts the caret after it.
    for (; n < s.GetLength(); ++n) {
        int xMid = (XFromChar(n) + XFromChar(n + 1)) / 2;
        if (xMid >= pt.x)
            break;
    }
    return n;
}

void CGXBCurrencyEdit::CreateCaretAt(int nPos)
{
    // A caret only exists while this window has the focus; the old one is destroyed first, and the
    // new one is one border wide and as tall as the font.
    if (GetSafeHwnd() == nullptr || GetFocus() != this)
        return;
    TEXTMETRIC tm = {};
    {
        CClientDC dc(this);
        const CGdiSelection font(dc.GetSafeHdc(), FontOrSystem(m_hFont));
        dc.GetTextMetrics(&tm);
    }
    ::DestroyCaret();
    CreateSolidCaret(::GetSystemMetrics(SM_CXBORDER), tm.tmHeight);
    SetCaretPos(CPoint(XFromChar(nPos), GetTextRect().top + ::GetSystemMetrics(SM_CYBORDER)));
    ShowCaret();
}

void CGXBCurrencyEdit::HideCaretAndSelection()
{
    // Only the selection is cleared; the caret position stays for the next CreateCaretAt.
    m_nSelStart = -1;
    m_nSelEnd = 0;
    if (GetSafeHwnd() != nullptr && GetFocus() == this)
        HideCaret();
}

void CGXBCurrencyEdit::MoveCaret(int nPos, BOOL bExtend)
{
    int nLength = GetText().GetLength();
    nPos = std::max(0, std::min(nPos, nLength));
    // When the whole text is selected, extending anchors at the end away from the move, so moving
    // to 0 anchors at the length; equal ends collapse back to no selection.
    if (bExtend) {
        if (m_nSelStart == -1)
            m_nSelAnchor = m_nCaret;
        else if (m_nSelStart == 0 && m_nSelEnd == -1)
            m_nSelAnchor = nPos == 0 ? nLength : 0;
        m_nSelStart = m_nSelAnchor;
        m_nSelEnd = nPos;
        if (m_nSelStart == m_nSelEnd) {
            m_nSelStart = -1;
            m_nSelEnd = 0;
        }
    } else {
        // A plain move drops the selection and anchors at the new position, so a later extend
        // grows from there.
        m_nSelStart = -1;
        m_nSelEnd = 0;
        m_nSelAnchor = nPos;
    }
    m_nCaret = nPos;
    CreateCaretAt(m_nCaret);
    if (m_bRedraw)
        Invalidate(FALSE);
}

// ---------------------------------------------------------------------------------------
// Painting

void CGXBCurrencyEdit::DrawBackground(CDC* pDC)
{
    CRect rc;
    GetClientRect(&rc);
    rc.InflateRect(1, 1);
    COLORREF cr;
    // Disabled uses the button face; otherwise the format's own background wins, and without one
    // read-only shows the button face and editable shows the window color.
    if (!IsWindowEnabled())
        cr = ::GetSysColor(COLOR_BTNFACE);
    else if (!m_pFormat->GetBackgroundColor(cr))
        cr = ::GetSysColor(IsReadOnly() ? COLOR_BTNFACE : COLOR_WINDOW);
    pDC->FillSolidRect(&rc, cr);
}

void CGXBCurrencyEdit::DrawSeparatorLine(CDC* pDC, int x)
{
    CRect rc;
    GetClientRect(&rc);
    // A 1-pixel line the full client height, in the shadow color when read-only and in the
    // format's color otherwise.
    COLORREF cr = IsReadOnly() ? ::GetSysColor(COLOR_BTNSHADOW) : m_pFormat->m_crSeparatorLine;
    pDC->FillSolidRect(x, rc.top, 1, rc.Height(), cr);
}

void CGXBCurrencyEdit::OnPaint()
{
    // The paint DC is made before the m_bRedraw check, so the update region is validated even when
    // painting is suppressed.
    CPaintDC dcPaint(this);
    if (!m_bRedraw)
        return;
    CRect rcClient;
    GetClientRect(&rcClient);
    CBitmap bitmap;
    CDC dcMem;
    CDC* pDC = &dcPaint;
    std::optional<CGdiSelection> bitmapSelected;
    // Paints into a memory bitmap and copies it once to avoid flicker; if either creation fails,
    // it draws straight onto the screen.
    if (rcClient.Width() > 0 && rcClient.Height() > 0 && dcMem.CreateCompatibleDC(&dcPaint) &&
        bitmap.CreateCompatibleBitmap(&dcPaint, rcClient.Width(), rcClient.Height())) {
        // bitmapSelected is declared after dcMem and bitmap, so it is destroyed first and
        // deselects the bitmap before either is deleted.
        bitmapSelected.emplace(dcMem.GetSafeHdc(), bitmap.GetSafeHandle());
        pDC = &dcMem;
    }
    DrawBackground(pDC);
    std::optional<CGdiSelection> font(std::in_place, pDC->GetSafeHdc(), FontOrSystem(m_hFont));
    COLORREF crText;
    // Disabled text uses the shadow color when any extended style is set and gray text otherwise;
    // enabled text takes the format's sign color, with the window text color as the default.
    if (!IsWindowEnabled())
        crText = ::GetSysColor(GetExStyle() != 0 ? COLOR_BTNSHADOW : COLOR_GRAYTEXT);
    else if (!(m_bNegative ? m_pFormat->GetNegativeColor(crText)
                           : m_pFormat->GetPositiveColor(crText)))
        crText = ::GetSysColor(COLOR_WINDOWTEXT);

    CString s = GetText();
    int nSep = -1;
    // The separator is blanked only in this drawn copy, and a line is drawn at that character's
    // midpoint; the window text keeps it.
    if (m_pFormat->m_bDecimalSeparatorLine) {
        nSep = m_pFormat->FindDecimalSeparator(s);
        if (nSep >= 0)
            s.SetAt(nSep, ' ');
    }
    CRect rcText = GetTextRect();
    int y = rcText.top + ::GetSystemMetrics(SM_CYBORDER);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(crText);
    pDC->TextOut(XFromChar(0), y, s, s.GetLength());
    int nFrom, nTo;
    SelectionRange(nFrom, nTo);
    // The selected text is drawn again over the highlight, and only while this window has the
    // focus.
    if (nFrom < nTo && GetFocus() == this) {
        CSize size = pDC->GetTextExtent(s.Mid(nFrom, nTo - nFrom));
        CRect rcSel(XFromChar(nFrom), y, XFromChar(nFrom) + size.cx, y + size.cy);
        pDC->FillSolidRect(&rcSel, ::GetSysColor(COLOR_HIGHLIGHT));
        pDC->SetTextColor(::GetSysColor(COLOR_HIGHLIGHTTEXT));
        pDC->TextOut(rcSel.left, y, s.Mid(nFrom, nTo - nFrom));
    }
    if (nSep >= 0)
        DrawSeparatorLine(pDC, (XFromChar(nSep) + XFromChar(nSep + 1)) / 2);
    // The font is deselected explicitly before the memory image is copied to the screen.
    font.reset();
    if (pDC == &dcMem)
        dcPaint.BitBlt(0, 0, rcClient.Width(), rcClient.Height(), &dcMem, 0, 0, SRCCOPY);
}

// OnPaint covers the whole client area, so the erase is skipped to avoid flicker.
BOOL CGXBCurrencyEdit::OnEraseBkgnd(CDC*) { return TRUE; }

// ---------------------------------------------------------------------------------------
// Edit messages

LRESULT CGXBCurrencyEdit::OnSetText(WPARAM, LPARAM lParam)
{
    // Raw mode stores the given text unchanged, as Reformat and SetValue need.
    if (!m_bParseOnSetText) {
        LRESULT lResult = DefWindowProc(WM_SETTEXT, 0, lParam);
        if (m_bRedraw)
            Invalidate(FALSE);
        return lResult;
    }
    double d = 0;
    BOOL bNegative = FALSE;
    // Text the format cannot parse returns FALSE and leaves the amount and the text as they were.
    if (!m_pFormat->ParseValue((LPCTSTR)lParam, d, bNegative))
        return FALSE;
    // A new amount can be undone, as one set through SetValue.
    if (d != m_dValue || bNegative != m_bNegative)
        SaveUndo();
    m_dValue = d;
    m_bNegative = bNegative;
    CString s;
    m_pFormat->FormatValue(m_dValue, s, m_bNegative);
    // The window keeps the reformatted amount rather than the text that was passed in.
    DefWindowProc(WM_SETTEXT, 0, (LPARAM)(LPCTSTR)s);
    m_nCaret = std::min(m_nCaret, s.GetLength());
    if (m_bRedraw)
        Invalidate(FALSE);
    return TRUE;
}

LRESULT CGXBCurrencyEdit::OnCalcResult(WPARAM, LPARAM lParam)
{
    // A read-only edit ignores the result but still reports success.
    if (IsReadOnly())
        return TRUE;
    return SetTextParsed(CalcResultText((LPCTSTR)lParam));
}

CString CGXBCurrencyEdit::CalcResultText(LPCTSTR pszResult) const
{
    // The calculator writes a C decimal point; the format reads its own separator.
    CString strText = pszResult != nullptr ? pszResult : "";
    // Only the first '.' is replaced; a null result becomes empty text, which the parse then
    // judges.
    int nPoint = strText.Find('.');
    if (nPoint >= 0)
        strText.SetAt(nPoint, m_pFormat->GetDecimalSeparator());
    return strText;
}

LRESULT CGXBCurrencyEdit::OnGetFont(WPARAM, LPARAM) { return (LRESULT)m_hFont; }

LRESULT CGXBCurrencyEdit::OnSetFont(WPARAM wParam, LPARAM lParam)
{
    m_hFont = (HFONT)wParam;
    if (lParam && m_bRedraw)
        Invalidate(FALSE);
    return 0;
}

LRESULT CGXBCurrencyEdit::OnGetSel(WPARAM wParam, LPARAM lParam)
{
    // No selection reports the caret twice; everything reports 0 and the length.
    int nFrom, nTo;
    SelectionRange(nFrom, nTo);
    // The pointers are written as DWORDs; the packed return value holds both ends only when each
    // fits below 0xFFFF, and is -1 otherwise.
    if (wParam != 0)
        *(DWORD*)wParam = (DWORD)nFrom;
    if (lParam != 0)
        *(DWORD*)lParam = (DWORD)nTo;
    if (nFrom < 0xFFFF && nTo < 0xFFFF)
        return MAKELONG(nFrom, nTo);
    return -1;
}

LRESULT CGXBCurrencyEdit::OnSetSel(WPARAM wParam, LPARAM lParam)
{
    // The casts keep -1 as -1, so the edit-control pairs (-1, 0) and (0, -1) reach SetSel's
    // special cases.
    return SetSel((int)wParam, (int)lParam);
}

LRESULT CGXBCurrencyEdit::OnSetReadOnly(WPARAM wParam, LPARAM)
{
    SetReadOnly((BOOL)wParam);
    return TRUE;
}

LRESULT CGXBCurrencyEdit::OnCanUndo(WPARAM, LPARAM) { return m_bCanUndo; }

LRESULT CGXBCurrencyEdit::OnEmptyUndoBuffer(WPARAM, LPARAM)
{
    m_bCanUndo = FALSE;
    return 0;
}

LRESULT CGXBCurrencyEdit::OnUndo(WPARAM, LPARAM)
{
    // The result reflects whether an undo was possible before Undo ran.
    BOOL bCould = m_bCanUndo && !IsReadOnly();
    Undo();
    return bCould;
}

LRESULT CGXBCurrencyEdit::OnSetMargins(WPARAM wParam, LPARAM lParam)
{
    // EC_USEFONTINFO sets both margins to the font's average character width; otherwise each flag
    // takes its margin from the low or high word.
    if (wParam == EC_USEFONTINFO) {
        CClientDC dc(this);
        const CGdiSelection font(dc.GetSafeHdc(), FontOrSystem(m_hFont));
        TEXTMETRIC tm = {};
        dc.GetTextMetrics(&tm);
        m_nLeftMargin = m_nRightMargin = tm.tmAveCharWidth;
    } else {
        if (wParam & EC_LEFTMARGIN)
            m_nLeftMargin = LOWORD(lParam);
        if (wParam & EC_RIGHTMARGIN)
            m_nRightMargin = HIWORD(lParam);
    }
    if (m_bRedraw)
        Invalidate(FALSE);
    return 0;
}

// Without DLGC_WANTALLKEYS, a dialog keeps Tab, Enter and Escape.
UINT CGXBCurrencyEdit::OnGetDlgCode() { return DLGC_WANTARROWS | DLGC_WANTCHARS; }

void CGXBCurrencyEdit::OnSetFocus(CWnd* pOldWnd)
{
    CGXBDropEdit::OnSetFocus(pOldWnd);
    // Gaining the focus selects the whole amount and puts the caret at its end, then tells the
    // parent as an edit control would.
    SetSel(0, -1);
    CreateCaretAt(m_nCaret);
    NotifyParent(EN_SETFOCUS);
}

void CGXBCurrencyEdit::OnKillFocus(CWnd* pNewWnd)
{
    CGXBDropEdit::OnKillFocus(pNewWnd);
    // Losing the focus drops the selection and the caret, so the highlight is not drawn while
    // unfocused.
    m_nSelStart = -1;
    m_nSelEnd = 0;
    ::DestroyCaret();
    if (m_bRedraw)
        Invalidate(FALSE);
    NotifyParent(EN_KILLFOCUS);
}

void CGXBCurrencyEdit::NotifyParent(UINT nCode)
{
    CWnd* pParent = GetParent();
    // Sends WM_COMMAND with this control's ID and the code, in the same form as edit-control
    // notifications.
    if (pParent != nullptr && GetSafeHwnd() != nullptr)
        pParent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), nCode), (LPARAM)GetSafeHwnd());
}

// ---------------------------------------------------------------------------------------
// Mouse

void CGXBCurrencyEdit::OnLButtonDown(UINT, CPoint point)
{
    if (GetFocus() != this) {
        // Repainting is suppressed during SetFocus so the select-all in OnSetFocus does not flash
        // before MoveCaret clears it.
        BOOL bOld = m_bRedraw;
        m_bRedraw = FALSE;
        SetFocus();
        m_bRedraw = bOld;
    }
    MoveCaret(CharFromPoint(point), FALSE);
    m_bMouseSelecting = TRUE;
    // Capture keeps mouse moves coming for a drag selection even outside the window.
    SetCapture();
}

void CGXBCurrencyEdit::OnMouseMove(UINT nFlags, CPoint point)
{
    // While the base drop edit's button holds the capture, mouse moves belong to the base class.
    if (m_wState & ButtonCaptured) {
        CGXBDropEdit::OnMouseMove(nFlags, point);
        return;
    }
    if (m_bMouseSelecting)
        MoveCaret(CharFromPoint(point), TRUE);
}

void CGXBCurrencyEdit::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (m_wState & ButtonCaptured) {
        CGXBDropEdit::OnLButtonUp(nFlags, point);
        return;
    }
    if (!m_bMouseSelecting)
        return;
    m_bMouseSelecting = FALSE;
    if (GetCapture() == this)
        ReleaseCapture();
    int nFirst, nLast;
    // A click that leaves no selection and lands outside the number's span selects everything.
    // With a span of 2 to 5, caret 7 selects all, while caret 6, just after the last digit, stays.
    if (!HasSelection() && m_pFormat->FindNumberSpan(GetText(), nFirst, nLast) &&
        (m_nCaret < nFirst || m_nCaret > nLast + 1))
        SetSel(0, -1);
}

void CGXBCurrencyEdit::OnLButtonDblClk(UINT, CPoint) { SetSel(0, -1); }

void CGXBCurrencyEdit::OnRButtonUp(UINT, CPoint point)
{
    // A new menu is built for each click, tracked at the cursor in screen coordinates with this
    // window as owner, and destroyed once the track call returns.
    CMenu* pMenu = CreateContextMenu();
    if (pMenu == nullptr)
        return;
    ClientToScreen(&point);
    pMenu->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, this);
    DestroyContextMenu(pMenu);
}

// ---------------------------------------------------------------------------------------
// Calculator

void CGXBCurrencyEdit::OnButtonClicked() { OpenCalculator(); }

BOOL CGXBCurrencyEdit::OpenCalculator()
{
    g_bGXCalculatorOpen = TRUE;
    // The popup starts from the signed amount and covers this window's screen rectangle; its
    // result comes back as WM_GX_CALC_RESULT, which OnCalcResult handles.
    CGXBPopupCalculator* pCalc = new CGXBPopupCalculator;
    pCalc->m_bAutoDelete = TRUE;
    pCalc->SetValue(GetValue());
    CRect rc;
    GetWindowRect(&rc);
    // Only a failed Create deletes the popup here; with m_bAutoDelete set, a created popup is not
    // deleted by this function.
    if (!pCalc->Create(WS_POPUP | WS_VISIBLE | GXCALC_SENDRESULT, rc, this)) {
        delete pCalc;
        g_bGXCalculatorOpen = FALSE;
        return FALSE;
    }
    g_bGXCalculatorOpen = FALSE;
    return TRUE;
}
