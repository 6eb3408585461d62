// The caption line's notice over the prompter.
#include "CaptionNotice.h"

#include <algorithm>

#include "ClockGlyphs.h"
#include "fw/gdi_guard.h"

namespace {

// Registered once per module; a notice made after that finds the class through GetClassInfoA and
// reuses it.
const char kNoticeClass[] = "SelvatraCaptionNotice";
const COLORREF kNoticeBack = RGB(255, 255, 160);
const COLORREF kNoticeText = RGB(0, 0, 0);

// Returns true either when the class was already known or when this call registered it; any other
// outcome makes Show return without a window.
bool RegisterNoticeClass(WNDPROC proc)
{
    WNDCLASSA wc = {};
    if (GetClassInfoA(SelvatraModule(), kNoticeClass, &wc))
        return true;
    wc.lpfnWndProc = proc;
    wc.hInstance = SelvatraModule();
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = kNoticeClass;
    return RegisterClassA(&wc) != 0;
}

} // namespace

CCaptionNotice::~CCaptionNotice() { Destroy(); }

void CCaptionNotice::Show(HWND owner, const std::string& text)
{
    // The text is kept even when no window can be made, so Text() still reports what was to be
    // shown.
    m_text = text;
    if (!m_hWnd) {
        if (!owner || !RegisterNoticeClass(&CCaptionNotice::WndProc))
            return;
        // Over the bottom of the owner's client area, away from the reading line.
        RECT client;
        ::GetClientRect(owner, &client);
        ::MapWindowPoints(owner, nullptr, reinterpret_cast<POINT*>(&client), 2);
        const int width = client.right - client.left, height = client.bottom - client.top;
        // Example: a client area of 1200 by 800 gives a notice 800 by 100, starting 200 from the
        // left and 120 above the bottom (100 high plus 800/40).
        const int noticeH = std::max(height / 8, 48);
        const int noticeW = std::max(width * 2 / 3, 200);
        const int x = client.left + (width - noticeW) / 2;
        const int y = client.bottom - noticeH - height / 40;
        m_hWnd = CreateWindowExA(WS_EX_TOPMOST | WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW, kNoticeClass,
                                 "Closed captions", WS_POPUP | WS_BORDER, x, y, noticeW, noticeH,
                                 owner, nullptr, SelvatraModule(), nullptr);
        if (!m_hWnd)
            return;
        // Until this is set, WndProc finds no object, so a WM_PAINT during creation goes to
        // DefWindowProcA.
        SetWindowLongPtrA(m_hWnd, GWLP_USERDATA, (LONG_PTR)this);
    }
    // Counted on every call that reaches here, whether the window was just made or was already
    // there.
    ++m_nShown;
    // SWP_SHOWWINDOW also brings back a notice a click has hidden, and SWP_NOACTIVATE keeps the
    // activation with the prompter.
    SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    InvalidateRect(m_hWnd, nullptr, TRUE);
}

void CCaptionNotice::Destroy()
{
    if (m_hWnd) {
        // Cleared first, so messages sent while the window is being destroyed no longer reach this
        // object.
        SetWindowLongPtrA(m_hWnd, GWLP_USERDATA, 0);
        DestroyWindow(m_hWnd);
        m_hWnd = nullptr;
    }
}

void CCaptionNotice::Paint()
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(m_hWnd, &ps);
    RECT rc;
    GetClientRect(m_hWnd, &rc);
    CGdiHandle<HBRUSH> back(CreateSolidBrush(kNoticeBack));
    FillRect(dc, &rc, back.Get());
    // Example: a notice with a 100-pixel client area gets a 25-pixel font, and each side has a
    // margin of 12 pixels.
    const int lineH = std::max<int>((rc.bottom - rc.top) / 4, 8);
    CGdiHandle<HFONT> font(
        CreateFontA(-lineH, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial"));
    CGdiSelection selected(dc, font.Get());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, kNoticeText);
    InflateRect(&rc, -lineH / 2, -lineH / 2);
    DrawTextA(dc, m_text.c_str(), (int)m_text.size(), &rc, DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
    EndPaint(m_hWnd, &ps);
}

LRESULT CALLBACK CCaptionNotice::WndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Null before Show stores the object and after Destroy clears it.
    auto* self = reinterpret_cast<CCaptionNotice*>(GetWindowLongPtrA(hWnd, GWLP_USERDATA));
    switch (message) {
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE; // a click leaves the prompter active
    case WM_LBUTTONUP:
        // The window only hides and is not destroyed, so the next Show puts it up again with its
        // new text.
        ShowWindow(hWnd, SW_HIDE);
        return 0;
    case WM_PAINT:
        if (self) {
            self->Paint();
            return 0;
        }
        break;
    }
    return DefWindowProcA(hWnd, message, wParam, lParam);
}
