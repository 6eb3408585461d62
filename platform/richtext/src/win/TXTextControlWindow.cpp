// The text control's window side: its messages, and the refresh after every change. Every
// edit goes through the control core, so the document model stays the one source of truth;
// the view, painting, keyboard and mouse, and the clipboard have files of their own.
#include "richtext/Codepage.h"
#include "richtext/DocumentFormats.h"
#include "richtext/TXTextControl.h"
#include "richtext/ObjectPainter.h"
#include "richtext/TXBars.h"
#include "richtext/TxTypes.h" // EM_REDO, TXM_REFRESH

#include <algorithm>

BOOL CTXTextControl::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->hwnd == m_hWnd && pMsg->message == WM_KEYDOWN)
        OnDirectionKey(static_cast<UINT>(pMsg->wParam), pMsg->lParam, true);
    else if (pMsg->hwnd == m_hWnd && pMsg->message == WM_SYSKEYDOWN)
        m_directionChord = 0;
    return CWnd::PreTranslateMessage(pMsg);
}

LRESULT CTXTextControl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    bool handled = false;
    LRESULT r = m_core.HandleMessage(message, wParam, lParam, handled);
    if (handled) {
        Refresh(false);
        return r;
    }
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
    case WM_XBUTTONDOWN:
    case WM_XBUTTONDBLCLK:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
    case WM_KILLFOCUS:
        // A click (on the text or on a scroll bar), the wheel or the focus going elsewhere
        // joins a held Ctrl and Shift as another key does: letting go of them then sets no
        // direction (Ctrl+Shift+click extends the selection, nothing more).
        m_directionChord = 0;
        break;
    }
    switch (message) {
    case WM_CREATE:
        Relayout();
        break;
    case WM_DESTROY:
        LeaveBars();
        break;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = ::BeginPaint(m_hWnd, &ps);
        RECT client;
        ::GetClientRect(m_hWnd, &client);
        PaintTo(dc, client, &ps.rcPaint);
        ::EndPaint(m_hWnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND:
        return 1;
    case TXM_REFRESH:
        Refresh(false);
        return 0;
    case WM_UNICHAR:
        if (wParam == UNICODE_NOCHAR)
            return TRUE;
        OnChar(static_cast<UINT>(wParam), true);
        return 0;
    case WM_SIZE:
        Relayout();
        UpdateScrollBar();
        PlaceCaret();
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
        return 0;
    case WM_SETFOCUS:
        m_hasFocus = true;
        ::CreateCaret(m_hWnd, nullptr, 2, 16);
        m_caretHeight = 16;
        PlaceCaret();
        ::ShowCaret(m_hWnd);
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
        ShowCaretOnBars(); // the bars now work for this control
        return 0;
    case WM_KILLFOCUS:
        m_hasFocus = false;
        ::DestroyCaret();
        m_caretHeight = -1;
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTALLKEYS | DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_WANTTAB;
    case WM_KEYDOWN:
        OnDirectionKey(static_cast<UINT>(wParam), lParam, true);
        OnKeyDown(static_cast<UINT>(wParam));
        return 0;
    case WM_KEYUP:
        OnDirectionKey(static_cast<UINT>(wParam), lParam, false);
        break;
    case WM_SYSKEYDOWN:
        m_directionChord = 0; // Alt joined the chord
        break;
    case WM_CHAR:
        OnChar(static_cast<UINT>(wParam), false);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
        OnMouse(message, wParam, lParam);
        return 0;
    case WM_VSCROLL: {
        SCROLLINFO si = {sizeof si, SIF_ALL};
        ::GetScrollInfo(m_hWnd, SB_VERT, &si);
        int y = m_scrollY;
        switch (LOWORD(wParam)) {
        case SB_LINEUP:
            y -= 16;
            break;
        case SB_LINEDOWN:
            y += 16;
            break;
        case SB_PAGEUP:
            y -= static_cast<int>(si.nPage);
            break;
        case SB_PAGEDOWN:
            y += static_cast<int>(si.nPage);
            break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
            y = si.nTrackPos;
            break;
        case SB_TOP:
            y = 0;
            break;
        case SB_BOTTOM:
            y = m_layout.Height();
            break;
        }
        ScrollTo(y);
        return 0;
    }
    case WM_HSCROLL: {
        SCROLLINFO si = {sizeof si, SIF_ALL};
        ::GetScrollInfo(m_hWnd, SB_HORZ, &si);
        int x = m_scrollX;
        switch (LOWORD(wParam)) {
        case SB_LINELEFT:
            x -= 16;
            break;
        case SB_LINERIGHT:
            x += 16;
            break;
        case SB_PAGELEFT:
            x -= static_cast<int>(si.nPage);
            break;
        case SB_PAGERIGHT:
            x += static_cast<int>(si.nPage);
            break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
            x = si.nTrackPos;
            break;
        case SB_LEFT:
            x = 0;
            break;
        case SB_RIGHT:
            x = m_layout.ContentWidth();
            break;
        }
        ScrollToX(x);
        return 0;
    }
    case WM_MOUSEWHEEL:
        ScrollTo(m_scrollY - GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA * 48);
        return 0;
    case WM_MOUSEHWHEEL:
        ScrollToX(m_scrollX + GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA * 48);
        return 0;
    case WM_COPY:
        Copy();
        return 0;
    case WM_CUT:
        Cut();
        return 0;
    case WM_PASTE:
        Paste();
        return 0;
    case WM_UNDO:
    case EM_UNDO:
        r = m_core.Undo();
        Refresh(true);
        return r;
    case EM_REDO:
        r = m_core.Redo();
        Refresh(true);
        return r;
    case EM_CANUNDO:
        return m_core.CanUndo();
    case EM_CANREDO:
        return m_core.CanRedo();
    case EM_GETMODIFY:
        return m_core.Modified();
    case EM_SETMODIFY:
        m_core.SetModified(wParam != 0);
        return 0;
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(m_core.Document().Length());
    case WM_GETTEXT: {
        if (wParam == 0 || !lParam)
            return 0;
        std::lock_guard<std::recursive_mutex> g(m_core.Lock());
        const std::string t = richtext::Utf16ToAnsi(m_core.Document().Text());
        size_t n = std::min(t.size(), static_cast<size_t>(wParam) - 1);
        memcpy(reinterpret_cast<char*>(lParam), t.data(), n);
        reinterpret_cast<char*>(lParam)[n] = '\0';
        return static_cast<LRESULT>(n);
    }
    case WM_SETTEXT: {
        CRichDocument d;
        CRichCharFormat f = m_core.TypingFormat();
        d.Append(richtext::AnsiToUtf16(lParam ? reinterpret_cast<const char*>(lParam) : ""), f);
        m_core.SetDocument(std::move(d));
        m_scrollY = 0;
        m_scrollX = 0;
        Refresh(false);
        return TRUE;
    }
    case WM_SETFONT:
        TakeTypingFont(reinterpret_cast<HFONT>(wParam));
        return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

// After any change: lay out again what the document changed, keep the caret in view,
// repaint what changed, and tell the parent and the notify handler about the user's
// changes. A thread other than the window's own only asks the window to do so: the window
// is never waited for (a worker thread may load a document into a hidden control).
void CTXTextControl::Refresh(bool notify)
{
    if (!m_hWnd)
        return;
    if (::GetWindowThreadProcessId(m_hWnd, nullptr) != ::GetCurrentThreadId()) {
        ::PostMessage(m_hWnd, TXM_REFRESH, 0, 0);
        return;
    }
    bool docChanged = m_core.DocRevision() != m_seenDocRevision;
    bool changed = docChanged || m_core.Revision() != m_seenRevision;
    if (!changed)
        return;
    const int scrolled = m_scrollY, scrolledX = m_scrollX;
    if (docChanged)
        Relayout();
    m_seenRevision = m_core.Revision();
    UpdateScrollBar();
    EnsureCaretVisible();
    PlaceCaret();
    const size_t selLo = static_cast<size_t>(m_core.SelMin()),
                 selHi = static_cast<size_t>(m_core.SelMax());
    if (m_scrollY != scrolled || m_scrollX != scrolledX) {
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
    } else if (selLo != m_paintedSelLo || selHi != m_paintedSelHi) {
        // Only a selection shows: the lines it covered and covers now.
        if (m_paintedSelLo != m_paintedSelHi)
            InvalidateRange(std::min(m_paintedSelLo, m_core.Document().Length()),
                            std::min(m_paintedSelHi, m_core.Document().Length()));
        if (selLo != selHi)
            InvalidateRange(selLo, selHi);
    }
    m_paintedSelLo = selLo;
    m_paintedSelHi = selHi;
    ShowCaretOnBars();
    if (notify) {
        if (docChanged) {
            if (CWnd* parent = GetParent())
                parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), EN_CHANGE),
                                    reinterpret_cast<LPARAM>(m_hWnd));
            if (m_notify)
                m_notify->OnTextChanged(this);
        }
        if (m_notify)
            m_notify->OnSelectionChanged(this);
    }
}
