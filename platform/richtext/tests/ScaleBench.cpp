// Long scripts: opening, pasting, a keystroke at the top and at the end, and the first page
// of a print, for a script of 10,000 short paragraphs and four and sixteen times that, in our
// edit window beside the system's RichEdit control on the same RTF in the same run. Each
// figure should grow no faster than the script (linear), and stay near the system's.
#include "TextHelpers.h"
#include "richtext/DocumentFormats.h"
#include "richtext/TXTextControl.h"

#include <richedit.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point a, Clock::time_point b)
{
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// Runs f once and returns its wall time in milliseconds on the steady clock, so each figure
// includes any one-off cost of that single call.
double Time(const std::function<void()>& f)
{
    const auto t0 = Clock::now();
    f();
    return Ms(t0, Clock::now());
}

// A script of n short paragraphs (about 31 characters each), a bold slug on every tenth.
std::string ScriptRtf(int n)
{
    CRichDocument doc;
    CRichCharFormat plain, bold;
    bold.bold = true;
    for (int i = 0; i < n; ++i) {
        // The slug goes on every tenth paragraph, starting with the first, so 10,000 paragraphs
        // carry 1,000 slugs.
        if (i % 10 == 0)
            doc.Append(u"STORY ", bold);
        doc.Append(u"the council voted to close it\n", plain);
    }
    // Both controls are given these same RTF bytes.
    return richtext::WriteRtf(doc);
}

// EM_STREAMIN callback. The cookie points at a pair holding the next unread byte and the count
// left. Each call copies at most size bytes and advances the pair. A call with nothing left
// reports 0 bytes done, which ends the stream. For example, 10,000 bytes read 4,096 at a time
// arrive as 4,096, 4,096, 1,808, then 0.
DWORD CALLBACK StreamIn(DWORD_PTR cookie, LPBYTE buffer, LONG size, LONG* done)
{
    auto* rest = reinterpret_cast<std::pair<const char*, size_t>*>(cookie);
    const size_t n = std::min(rest->second, static_cast<size_t>(size));
    memcpy(buffer, rest->first, n);
    rest->first += n;
    rest->second -= n;
    *done = static_cast<LONG>(n);
    return 0;
}

// If the clipboard cannot be opened, nothing is put on it and the function returns.
void PutRtfOnClipboard(HWND owner, const std::string& rtf)
{
    if (!::OpenClipboard(owner))
        return;
    ::EmptyClipboard();
    // One byte more than the RTF, so its terminating null is copied too.
    HGLOBAL mem = ::GlobalAlloc(GMEM_MOVEABLE, rtf.size() + 1);
    char* p = static_cast<char*>(::GlobalLock(mem));
    memcpy(p, rtf.c_str(), rtf.size() + 1);
    ::GlobalUnlock(mem);
    ::SetClipboardData(::RegisterClipboardFormatA("Rich Text Format"), mem);
    ::CloseClipboard();
}

// Milliseconds a typed character takes at pos (the edit and the repaint), median of n.
double Keystroke(HWND wnd, UINT setSel, long pos, int n)
{
    std::vector<double> each;
    for (int i = 0; i < n; ++i) {
        // EM_SETSEL passes the positions in wParam and lParam. Any other message value takes the
        // TXM_SETSEL path, which passes a TXPAIR by pointer.
        if (setSel == EM_SETSEL) {
            ::SendMessageA(wnd, EM_SETSEL, static_cast<WPARAM>(pos), pos);
        } else {
            TXPAIR sel = {pos, pos};
            ::SendMessageA(wnd, TXM_SETSEL, 1, reinterpret_cast<LPARAM>(&sel));
        }
        ::UpdateWindow(wnd);
        // Moving the caret and its repaint happen outside the timed part, so only the typed
        // character and the repaint after it are counted.
        each.push_back(Time([&] {
            ::SendMessageA(wnd, WM_CHAR, 'x', 0);
            ::UpdateWindow(wnd);
        }));
    }
    // Median of the sorted times: with n = 15 it is index 7. With an even n it takes the upper of
    // the two middle values.
    std::sort(each.begin(), each.end());
    return each[each.size() / 2];
}

struct Figures
{
    // All figures are in milliseconds. System sets open to -1 when the RichEdit window cannot be
    // created.
    double open = 0, paste = 0, top = 0, end = 0, firstPage = 0;
};

Figures Ours(HWND parent, const std::string& rtf, HDC page, const RECT& area)
{
    Figures f;
    CTXTextControl ctl;
    // Same 780 by 560 size as the RichEdit window in System, so both wrap at the same width.
    ctl.Create(CWnd::FromHandle(parent), 1, CRect(0, 0, 780, 560));
    f.open = Time([&] {
        ctl.LoadFromMemory(rtf.data(), rtf.size(), TXFORMAT_RTF);
        ::UpdateWindow(ctl.m_hWnd);
    });
    f.top = Keystroke(ctl.m_hWnd, TXM_SETSEL, 0, 15);
    // Read after the top keystrokes, so the length includes the 15 x's typed at position 0.
    const long end = static_cast<long>(ctl.Core().Document().Length());
    f.end = Keystroke(ctl.m_hWnd, TXM_SETSEL, end, 15);
    // The first page as a print or preview finds and draws it.
    f.firstPage = Time([&] { ctl.FormatRange(page, area, 0, true); });
    // Everything is selected and cleared before the paste, so the paste is timed into an emptied
    // control.
    ctl.SetSel(0, -1);
    ctl.Core().ClearSel();
    ctl.SyncWithCore(false);
    // The clipboard is filled outside the timed paste.
    PutRtfOnClipboard(parent, rtf);
    f.paste = Time([&] {
        ::SendMessageA(ctl.m_hWnd, WM_PASTE, 0, 0);
        ::UpdateWindow(ctl.m_hWnd);
    });
    ctl.DestroyWindow();
    return f;
}

Figures System(HWND parent, const std::string& rtf, HDC page, const RECT& area)
{
    Figures f;
    HWND rich = ::CreateWindowExA(
        0, RICHEDIT_CLASSA, "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL,
        0, 0, 780, 560, parent, nullptr, nullptr, nullptr);
    if (!rich) {
        f.open = -1;
        return f;
    }
    ::SendMessageA(rich, EM_EXLIMITTEXT, 0, 0x7FFFFFFF);
    f.open = Time([&] {
        // The stream state is built inside the timed call, so the read starts at the first byte.
        std::pair<const char*, size_t> rest(rtf.data(), rtf.size());
        EDITSTREAM es = {reinterpret_cast<DWORD_PTR>(&rest), 0, StreamIn};
        ::SendMessageA(rich, EM_STREAMIN, SF_RTF, reinterpret_cast<LPARAM>(&es));
        ::UpdateWindow(rich);
    });
    f.top = Keystroke(rich, EM_SETSEL, 0, 15);
    const long end = static_cast<long>(::SendMessageA(rich, WM_GETTEXTLENGTH, 0, 0));
    f.end = Keystroke(rich, EM_SETSEL, end, 15);
    f.firstPage = Time([&] {
        FORMATRANGE fr = {};
        fr.hdc = fr.hdcTarget = page;
        // EM_FORMATRANGE takes twips, 1,440 to the inch. At 96 dpi, area.left = 96 pixels becomes
        // 1,440 twips and area.right = 720 becomes 10,800.
        const int dpiX = ::GetDeviceCaps(page, LOGPIXELSX),
                  dpiY = ::GetDeviceCaps(page, LOGPIXELSY);
        fr.rc = {::MulDiv(area.left, 1440, dpiX), ::MulDiv(area.top, 1440, dpiY),
                 ::MulDiv(area.right, 1440, dpiX), ::MulDiv(area.bottom, 1440, dpiY)};
        fr.rcPage = fr.rc;
        fr.chrg.cpMin = 0;
        // A cpMax of -1 formats from the start of the whole text. One TRUE call draws only the
        // first page, and the FALSE call afterwards frees the control's cached formatting.
        fr.chrg.cpMax = -1;
        ::SendMessageA(rich, EM_FORMATRANGE, TRUE, reinterpret_cast<LPARAM>(&fr));
        ::SendMessageA(rich, EM_FORMATRANGE, FALSE, 0);
    });
    ::SendMessageA(rich, EM_SETSEL, 0, -1);
    ::SendMessageA(rich, WM_CLEAR, 0, 0);
    PutRtfOnClipboard(parent, rtf);
    f.paste = Time([&] {
        ::SendMessageA(rich, WM_PASTE, 0, 0);
        ::UpdateWindow(rich);
    });
    ::DestroyWindow(rich);
    return f;
}

} // namespace

int main(int argc, char** argv)
{
    // The largest multiple to run (1, 4 or 16; 16 by default).
    const int most = argc > 1 ? std::atoi(argv[1]) : 16;
    // The RichEdit figures are taken only if riched20.dll loads.
    const bool system = ::LoadLibraryA("riched20.dll") != nullptr;
    CWnd parent;
    parent.CreateEx(0, nullptr, "bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 800, 600, nullptr,
                    nullptr);
    // A page of a letter-sized paper at the screen's resolution, less an inch all round.
    HDC screen = ::GetDC(nullptr);
    HDC page = ::CreateCompatibleDC(screen);
    const int dpiX = ::GetDeviceCaps(page, LOGPIXELSX), dpiY = ::GetDeviceCaps(page, LOGPIXELSY);
    // Letter paper is 8.5 by 11 inches, so at 96 dpi the bitmap is 816 by 1,056 pixels.
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, dpiX * 17 / 2, dpiY * 11);
    HGDIOBJ old = ::SelectObject(page, bitmap);
    // One inch in from each edge: at 96 dpi this is {96, 96, 720, 960}.
    const RECT area = {dpiX, dpiY, dpiX * 15 / 2, dpiY * 10};

    std::printf("%-9s %-12s %10s %10s %10s %10s %10s\n", "script", "control", "open ms", "paste ms",
                "key top", "key end", "page 1 ms");
    // With most = 16 this runs scales 1, 4 and 16. With most = 5 it runs 1 and 4, and below 1 it
    // runs none.
    for (int scale = 1; scale <= most; scale *= 4) {
        const std::string rtf = ScriptRtf(10000 * scale);
        const Figures ours = Ours(parent.m_hWnd, rtf, page, area);
        char name[32];
        std::snprintf(name, sizeof name, "%dx", scale);
        std::printf("%-9s %-12s %10.1f %10.1f %10.3f %10.3f %10.1f\n", name, "ours", ours.open,
                    ours.paste, ours.top, ours.end, ours.firstPage);
        if (system) {
            const Figures rich = System(parent.m_hWnd, rtf, page, area);
            std::printf("%-9s %-12s %10.1f %10.1f %10.3f %10.3f %10.1f\n", "", "RichEdit",
                        rich.open, rich.paste, rich.top, rich.end, rich.firstPage);
        }
        // Each row is shown as soon as it is finished.
        std::fflush(stdout);
    }
    ::SelectObject(page, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(page);
    ::ReleaseDC(nullptr, screen);
    parent.DestroyWindow();
    return 0;
}
