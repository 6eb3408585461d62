// The text control window: creation, the API over the message table, files and memory.
#include "richtext/TXTextControl.h"
#include "richtext/Codepage.h"
#include "richtext/DocumentFormats.h"
#include "fw/codepage.h"
#include "fw/script_fonts.h"

// Typed characters reach the control in UTF-16 whatever the code page: its window procedure
// is a Unicode one that hands each typed character on as a code point (WM_UNICHAR) and
// every other message, in the narrow form, to the framework's procedure under it.
LRESULT CALLBACK CTXTextControl::UnicodeCharProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Only the object attached to this window is found. When there is none, or once the narrow
    // procedure has been cleared, the default Unicode procedure handles the message.
    CTXTextControl* self = static_cast<CTXTextControl*>(CWnd::FromHandlePermanent(wnd));
    if (!self || !self->m_narrowProc)
        return ::DefWindowProcW(wnd, msg, wParam, lParam);
    const WNDPROC narrow = self->m_narrowProc;
    if (msg == WM_CHAR || msg == WM_IME_CHAR) {
        const char16_t unit = static_cast<char16_t>(wParam);
        // A high surrogate is held back until the next unit arrives, and nothing is passed on for
        // it yet.
        if (fw::IsHighSurrogate(unit)) {
            self->m_highSurrogate = unit; // its low half follows
            return 0;
        }
        UINT code = unit;
        const char16_t high = self->m_highSurrogate;
        // The held half is cleared whatever comes next. A high surrogate followed by anything
        // other than a low one is dropped, and the unit goes on by itself.
        self->m_highSurrogate = 0;
        if (high != 0 && fw::IsLowSurrogate(unit))
            code = fw::CombineSurrogates(high, unit);
        return ::CallWindowProcW(narrow, wnd, WM_UNICHAR, code, lParam);
    }
    if (msg == WM_NCDESTROY) {
        ::SetWindowLongPtrW(wnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(narrow));
        self->m_narrowProc = nullptr;
    }
    return ::CallWindowProcW(narrow, wnd, msg, wParam, lParam);
}

CTXTextControl::CTXTextControl() = default;

CTXTextControl::~CTXTextControl()
{
    if (m_hWnd)
        DestroyWindow();
}

// Sets the typing face and size from an HFONT. Nothing changes when the font is missing, cannot be
// read, or has an empty face.
void CTXTextControl::TakeTypingFont(HFONT font)
{
    LOGFONTA lf;
    if (!font || !::GetObjectA(font, sizeof lf, &lf) || !lf.lfFaceName[0])
        return;
    // The height's sign is dropped and the size converted with the screen's dpi: 16 pixels at 96
    // dpi gives 16 × 144 / 96 = 24 half points. A height of 0 keeps 24.
    const int height = lf.lfHeight < 0 ? -lf.lfHeight : lf.lfHeight;
    int halfPoints = 24;
    if (height) {
        CGdiWindowDC screen;
        screen.Reset(::GetDesktopWindow());
        halfPoints = ::MulDiv(height, 144, ::GetDeviceCaps(screen.Get(), LOGPIXELSY));
    }
    m_core.SetTypingFont(lf.lfFaceName, halfPoints);
}

// Creates the window as a child, with double-click messages and an I-beam cursor. It then replaces
// the window procedure with UnicodeCharProc and keeps the previous one in m_narrowProc, which that
// procedure forwards to.
BOOL CTXTextControl::Create(CWnd* pParent, UINT nID, const RECT& rect, CTXNotifyHandler* notify,
                            CFont* font, DWORD style)
{
    m_notify = notify;
    // Letters of the text that its fonts lack are drawn in faces found in the installed faces'
    // list: made meanwhile, so that the first lines need not wait for it.
    AfxListLetterFaces();
    // The typing font is taken before the window exists, because the core holds it.
    if (font)
        TakeTypingFont(static_cast<HFONT>(font->GetSafeHandle()));
    LPCSTR cls = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_IBEAM));
    if (!CWnd::Create(cls, "", style | WS_CHILD, rect, pParent, nID))
        return FALSE;
    // Setting the procedure through the W function makes the window Unicode, so WM_CHAR arrives as
    // UTF-16.
    m_narrowProc = reinterpret_cast<WNDPROC>(::SetWindowLongPtrW(
        m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CTXTextControl::UnicodeCharProc)));
    return TRUE;
}

void CTXTextControl::ConnectToolBar(CWnd* buttonBar, CWnd* statusBar)
{
    m_buttonBar = buttonBar;
    m_statusBar = statusBar;
    // The bars are refreshed straight away to show the current state.
    Refresh(false);
}

// Passes msg to the core's message table and ignores the handled flag. Every call then refreshes,
// including calls made through const methods.
LRESULT CTXTextControl::Send(UINT msg, WPARAM w, LPARAM l) const
{
    // Straight to the core: the same table whether or not the window exists yet.
    bool handled = false;
    LRESULT r = const_cast<CTextControlCore&>(m_core).HandleMessage(msg, w, l, handled);
    const_cast<CTXTextControl*>(this)->Refresh(false);
    return r;
}

void CTXTextControl::GetSel(long& nStart, long& nEnd) const
{
    // The lock makes anchor and caret come from one state. nStart is the anchor, so it can be past
    // nEnd.
    std::lock_guard<std::recursive_mutex> g(m_core.Lock());
    nStart = m_core.Anchor();
    nEnd = m_core.Caret();
}

void CTXTextControl::SetSel(long nStart, long nEnd)
{
    TXPAIR p = {static_cast<LONG>(nStart), static_cast<LONG>(nEnd)};
    Send(TXM_SETSEL, 1, reinterpret_cast<LPARAM>(&p));
}

void CTXTextControl::ReplaceSel(LPCSTR text)
{
    Send(TXM_REPLACESEL, 0, reinterpret_cast<LPARAM>(text));
}

CString CTXTextControl::GetSelText() const
{
    return CString(richtext::Utf16ToAnsi(m_core.SelectedText()).c_str());
}

BOOL CTXTextControl::GetLineAndCol(long& line, long& col) const
{
    TXPAIR p = {0, 0};
    // The call fails when the core answers 0 for the message.
    if (!Send(TXM_GETCARETLINECOL, 0, reinterpret_cast<LPARAM>(&p)))
        return FALSE;
    line = p.first;
    col = p.second;
    return TRUE;
}

void CTXTextControl::SetTextColor(COLORREF color)
{
    TXPAIR p = {static_cast<LONG>(color), 0};
    Send(TXM_SETSELCOLOR, TXCOLOR_TEXT, reinterpret_cast<LPARAM>(&p));
}

BOOL CTXTextControl::FieldGetPosition(DWORD id, long& start, long& end) const
{
    TXPAIR p = {0, 0};
    if (!Send(TXM_FIELDGETPOS, id, reinterpret_cast<LPARAM>(&p)))
        return FALSE;
    start = p.first;
    end = p.second;
    return TRUE;
}

BOOL CTXTextControl::FieldGetType(DWORD id, TXFIELDSETTYPE* type) const
{
    return Send(TXM_FIELDGETTYPE, id, reinterpret_cast<LPARAM>(type)) != 0;
}

// Returns an empty string for an unknown id. The field is read under the core's lock.
CString CTXTextControl::FieldGetTypeText(DWORD id) const
{
    std::lock_guard<std::recursive_mutex> g(m_core.Lock());
    const CRichField* f = m_core.Document().FindField(id);
    return CString(f ? richtext::Utf16ToAnsi(f->typeText).c_str() : "");
}

BOOL CTXTextControl::FieldGetData(DWORD id, void* buffer, int size) const
{
    DWORD data = 0;
    // The buffer must hold at least one DWORD. FALSE is returned for a null or smaller buffer, or
    // when the core has no data.
    if (!buffer || size < static_cast<int>(sizeof data) || !m_core.FieldGetData(id, data))
        return FALSE;
    memcpy(buffer, &data, sizeof data);
    return TRUE;
}

BOOL CTXTextControl::FieldSetDataHelper(DWORD id, DWORD data)
{
    return m_core.FieldSetData(id, data);
}

DWORD CTXTextControl::FieldGetDataHelper(DWORD id) const
{
    // 0 is returned unless the core writes a value.
    DWORD data = 0;
    m_core.FieldGetData(id, data);
    return data;
}

// Copies the bytes into a string, which may hold nulls, and loads them in format. On failure the
// error is kept in m_lastError. On success it clears the error and scrolls to the top left.
BOOL CTXTextControl::LoadFromMemory(const void* bytes, size_t size, int format)
{
    std::string error;
    std::string data(static_cast<const char*>(bytes), size);
    if (!m_core.Load(data, format, error)) {
        m_lastError = error.c_str();
        return FALSE;
    }
    m_lastError.Empty();
    m_scrollY = 0;
    m_scrollX = 0;
    Refresh(false);
    return TRUE;
}

BOOL CTXTextControl::LoadFile(LPCSTR path, int format, DWORD /*flags*/, int* result)
{
    std::string data, error;
    if (!richtext::ReadFileBytes(path, data, error)) {
        m_lastError = error.c_str();
        if (result)
            *result = 1;
        return FALSE;
    }
    BOOL ok = LoadFromMemory(data.data(), data.size(), format);
    if (result)
        *result = ok ? 0 : 2;
    return ok;
}

// The const method still records a failure's error in m_lastError.
BOOL CTXTextControl::SaveToMemory(CByteArray& bytes, int format, DWORD /*flags*/) const
{
    std::string data, error;
    if (!m_core.Save(format, data, error)) {
        const_cast<CString&>(m_lastError) = error.c_str();
        return FALSE;
    }
    bytes.SetSize(static_cast<INT_PTR>(data.size()));
    // The copy is skipped for empty data.
    if (!data.empty())
        memcpy(bytes.GetData(), data.data(), data.size());
    return TRUE;
}

BOOL CTXTextControl::SaveFile(LPCSTR path, int format)
{
    std::string data, error;
    if (!m_core.Save(format, data, error) || !richtext::WriteFileBytes(path, data, error)) {
        m_lastError = error.c_str();
        return FALSE;
    }
    // The modified flag is cleared only after both the save and the write succeed.
    SetModify(FALSE);
    return TRUE;
}
