// The started program's windows on the desktop: whether a window manager manages them and
// which it names active, finding a window by id or class, the real input only the program's
// tests need, what the program's windows show read across the process, and pictures of them.
#pragma once
#include "ProgramTestSupport.h"

// Whether a window manager manages the program's top-level windows, moving and sizing them
// itself: Wine hands them to it unless its X11 driver's "Managed" setting (read as Wine reads
// it) says otherwise, as the test session's own windows do.
inline bool WindowManagerMovesWindows()
{
    char value[16] = "";
    DWORD size = sizeof value;
    if (::RegGetValueA(HKEY_CURRENT_USER, "Software\\Wine\\X11 Driver", "Managed", RRF_RT_REG_SZ,
                       nullptr, value, &size) != ERROR_SUCCESS)
        return true; // Wine's default
    return strchr("yYtT1", value[0]) != nullptr && value[0] != '\0';
}

// The X window the window manager names the active one (_NET_ACTIVE_WINDOW on the display's
// root, read with xprop, which Wine starts as a program of the system's); 0 where none is
// named or it could not be read.
inline unsigned long WindowManagersActiveWindow()
{
    static int s_count = 0;
    const std::string name =
        "mq_active_" + std::to_string(::GetCurrentProcessId()) + "_" + std::to_string(++s_count);
    const std::string path = "Z:\\tmp\\" + name;
    // Wine hands no handle to wait on for a program of the system's: the output is written
    // beside and named once it is whole.
    std::string line = "sh -c \"xprop -root -notype _NET_ACTIVE_WINDOW > /tmp/" + name +
        ".part; mv /tmp/" + name + ".part /tmp/" + name + "\"";
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    if (!::CreateProcessA("Z:\\bin\\sh", &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                          &si, &pi))
        return 0;
    if (pi.hProcess != nullptr)
        ::CloseHandle(pi.hProcess);
    if (pi.hThread != nullptr)
        ::CloseHandle(pi.hThread);
    if (!WaitUntil([&] { return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; },
                   10000))
        return 0;
    const std::string text = ReadWholeFile(path);
    ::DeleteFileA(path.c_str());
    const size_t at = text.find("# 0x");
    return at == std::string::npos ? 0 : std::strtoul(text.c_str() + at + 2, nullptr, 16);
}

// Waits until the window manager has come to the program's active window, where it manages
// it (a top-level window with a caption): names it the active one, so that it hands the
// keyboard's focus round no more for the windows before it (a dialog gone: the focus it gave
// the dialog reaches the program late, which Wine takes for the activation lost, until the
// window manager gives the frame the focus back). True at once where no window manager
// moves the windows, or where xprop is not there to ask (said once); false when it did not
// come.
[[nodiscard]] inline bool WindowManagerCameToActiveWindow(DWORD thread)
{
    if (!WindowManagerMovesWindows())
        return true;
    if (::GetFileAttributesA("Z:\\usr\\bin\\xprop") == INVALID_FILE_ATTRIBUTES) {
        static bool s_said = false;
        if (!s_said)
            std::printf("[no xprop: the window manager's active window is not waited for]\n");
        s_said = true;
        return true;
    }
    return WaitUntil([&] {
        GUITHREADINFO gui = {};
        gui.cbSize = sizeof gui;
        if (!::GetGUIThreadInfo(thread, &gui) || gui.hwndActive == nullptr)
            return false;
        if ((::GetWindowLongA(gui.hwndActive, GWL_STYLE) & WS_CAPTION) != WS_CAPTION)
            return true;
        const unsigned long shown =
            (unsigned long)(ULONG_PTR)::GetPropA(gui.hwndActive, "__wine_x11_whole_window");
        return shown != 0 && WindowManagersActiveWindow() == shown;
    });
}

// A child window of a window by its id (bars sit in dock bars, not on the frame itself).
inline HWND FindChildById(HWND parent, int id)
{
    struct Search
    {
        int id;
        HWND found;
    } search = {id, nullptr};
    ::EnumChildWindows(
        parent,
        [](HWND h, LPARAM p) -> BOOL {
            Search* s = (Search*)p;
            if (::GetDlgCtrlID(h) == s->id && ::IsWindowVisible(h)) {
                s->found = h;
                return FALSE;
            }
            return TRUE;
        },
        (LPARAM)&search);
    return search.found;
}

// The print preview's Close button once the preview has taken its frame over and the
// button lies under its own middle: the bar is shown before the frame gives up its menu and
// its pane, so until then it still moves (a click aimed at it while the frame lays itself
// out again lands on the page, which zooms). Null when that does not come.
[[nodiscard]] inline HWND WaitForPreviewClose(HWND main, const Program& program)
{
    HWND close = nullptr;
    const bool ready = WaitUntil([&] {
        close = FindChildById(main, AFX_ID_PREVIEW_CLOSE);
        if (close == nullptr)
            return false;
        // The frame that previews holds the bar (in a dock bar or on the frame itself): its
        // own pane put away, its menu (a main window's) gone and the preview view, which
        // the frame makes last, holding the keys.
        HWND frame = ::GetParent(close);
        while (frame != nullptr && ::GetDlgItem(frame, AFX_IDW_PANE_SAVE) == nullptr)
            frame = ::GetParent(frame);
        if (frame == nullptr)
            return false;
        const bool topLevel = (::GetWindowLongA(frame, GWL_STYLE) & WS_CHILD) == 0;
        const HWND preview = ::GetDlgItem(frame, AFX_IDW_PANE_FIRST);
        if ((topLevel && ::GetMenu(frame) != nullptr) || preview == nullptr ||
            program.Gui().hwndFocus != preview)
            return false;
        RECT rect;
        ::GetClientRect(close, &rect);
        POINT middle = {rect.right / 2, rect.bottom / 2};
        ::ClientToScreen(close, &middle);
        return ::IsWindowVisible(close) && ::WindowFromPoint(middle) == close;
    });
    return ready ? close : nullptr;
}

// The first visible child window of the class.
inline HWND FindChildByClass(HWND parent, const char* className)
{
    struct Search
    {
        const char* cls;
        HWND found;
    } search = {className, nullptr};
    ::EnumChildWindows(
        parent,
        [](HWND h, LPARAM p) -> BOOL {
            Search* s = (Search*)p;
            char cls[64] = {};
            ::GetClassNameA(h, cls, sizeof cls);
            if (::IsWindowVisible(h) && strcmp(cls, s->cls) == 0) {
                s->found = h;
                return FALSE;
            }
            return TRUE;
        },
        (LPARAM)&search);
    return search.found;
}

// ---- real input ------------------------------------------------------------------------------
// Clicks and keys (ClickScreen, ClickClient, PressKeys, TypeText) are the shared ones of
// input/real_input.h; what only the program's tests need follows.

// A right click at a point of a window's client area.
inline void RightClickClient(HWND window, POINT client)
{
    ::ClientToScreen(window, &client);
    ::SetCursorPos(client.x, client.y);
    INPUT inputs[2] = {};
    inputs[0].type = inputs[1].type = INPUT_MOUSE;
    inputs[0].mi.dwFlags = MOUSEEVENTF_RIGHTDOWN;
    inputs[1].mi.dwFlags = MOUSEEVENTF_RIGHTUP;
    ::SendInput(2, inputs, sizeof(INPUT));
}

// Where BringToFront clicks the program's top-level window: the middle of its caption, or,
// where a window manager moves the windows, a point of the frame's status bar, which a frame
// of the program has at its foot. False when the bar is not there or not under that point
// (a click elsewhere might land on the caption or on whatever covers the bar).
[[nodiscard]] inline bool FrontClickPoint(HWND top, POINT& point)
{
    RECT rect;
    ::GetWindowRect(top, &rect);
    if (!WindowManagerMovesWindows()) {
        point = {(rect.left + rect.right) / 2,
                 rect.top + ::GetSystemMetrics(SM_CYFRAME) + ::GetSystemMetrics(SM_CYCAPTION) / 2};
        return true;
    }
    const HWND statusBar = FindChildById(top, IDW_STATUS_BAR);
    if (statusBar == nullptr)
        return false;
    RECT bar;
    ::GetWindowRect(statusBar, &bar);
    point = {bar.left + 10, (bar.top + bar.bottom) / 2};
    return ::WindowFromPoint(point) == statusBar;
}

// Brings the program's top-level window to the front as a person does, with a click on its
// caption; true once it is the foreground window and the click is over. The press on the
// caption starts the system's move loop, and the window is in front from the press on:
// until the loop has taken the release, a command posted to the program would run inside
// it, and a dialog that command opened would take the release for itself, leaving the loop
// running (it then eats the keys typed into the frame). Where a window manager moves the
// windows, the press on the caption hands it a move whose loop in the program, seeing no
// button held on the display, makes a release of its own and meanwhile takes the keys past
// the program's accelerators (a menu bar opened then closes at that release) while the
// manager's grab takes the keyboard's focus: the click goes to the frame's status bar
// instead (FrontClickPoint), and false where it has none to take it.
[[nodiscard]] inline bool BringToFront(HWND top)
{
    POINT point;
    if (!FrontClickPoint(top, point)) {
        std::printf("[no status bar under the point to click the frame %p at]\n", (void*)top);
        return false;
    }
    ClickScreen(point);
    const DWORD thread = ::GetWindowThreadProcessId(top, nullptr);
    return WaitUntil(
        [&] {
            GUITHREADINFO gui = {};
            gui.cbSize = sizeof gui;
            return ::GetForegroundWindow() == top && ::GetGUIThreadInfo(thread, &gui) &&
                (gui.flags & GUI_INMOVESIZE) == 0 && gui.hwndCapture == nullptr;
        },
        10000);
}

// ---- the program's windows read across the process --------------------------------------

// Where the toolbar's button for the command lies, in the toolbar's client coordinates (empty
// when it has none): the toolbar writes it into memory of its own process, read back here.
inline RECT ToolbarButtonRect(DWORD processId, HWND toolbar, UINT command)
{
    RECT rect = {};
    const LRESULT index = ::SendMessageA(toolbar, TB_COMMANDTOINDEX, command, 0);
    const UniqueHandle process(
        ::OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId));
    if (index < 0 || process == nullptr)
        return rect;
    void* remote =
        ::VirtualAllocEx(process.get(), nullptr, sizeof rect, MEM_COMMIT, PAGE_READWRITE);
    if (remote == nullptr)
        return rect;
    if (::SendMessageA(toolbar, TB_GETITEMRECT, (WPARAM)index, (LPARAM)remote) &&
        !::ReadProcessMemory(process.get(), remote, &rect, sizeof rect, nullptr))
        rect = RECT {};
    ::VirtualFreeEx(process.get(), remote, 0, MEM_RELEASE);
    return rect;
}

// The length of the text of a status bar's pane; -1 when the bar does not answer.
inline int StatusPaneTextLength(HWND statusBar, int pane)
{
    DWORD_PTR result = 0;
    if (!::SendMessageTimeoutA(statusBar, SB_GETTEXTLENGTHA, (WPARAM)pane, 0, SMTO_ABORTIFHUNG,
                               2000, &result))
        return -1;
    return LOWORD(result);
}

// A picture of a part of the screen (or of text drawn by the test): 0x00RRGGBB pixels, rows
// from the top.
struct ScreenPicture
{
    int width = 0, height = 0;
    std::vector<DWORD> pixels;
    DWORD At(int x, int y) const { return pixels[(size_t)y * width + x]; }
};

// Runs draw on a memory device context over a picture of the size, and keeps the pixels.
inline ScreenPicture DrawPicture(int width, int height, const std::function<void(HDC)>& draw)
{
    ScreenPicture picture;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    CGdiMemoryDC dc(nullptr);
    CGdiHandle<HBITMAP> bitmap(
        ::CreateDIBSection(dc.Get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (dc.Get() == nullptr || bitmap.Get() == nullptr)
        return picture;
    {
        CGdiSelection selection(dc.Get(), bitmap.Get());
        draw(dc.Get());
        ::GdiFlush();
    }
    picture.width = width;
    picture.height = height;
    const DWORD* first = static_cast<const DWORD*>(bits);
    picture.pixels.assign(first, first + (size_t)width * height);
    for (DWORD& pixel : picture.pixels)
        pixel &= 0xFFFFFF;
    return picture;
}

// What a window shows on the screen.
inline ScreenPicture PictureOfWindow(HWND window)
{
    RECT rect;
    ::GetWindowRect(window, &rect);
    return DrawPicture(rect.right - rect.left, rect.bottom - rect.top, [&](HDC dc) {
        CGdiWindowDC screen;
        screen.Reset(::GetDesktopWindow());
        ::BitBlt(dc, 0, 0, rect.right - rect.left, rect.bottom - rect.top, screen.Get(), rect.left,
                 rect.top, SRCCOPY);
    });
}

// Whether an open popup menu of the program shows the text as one of its items does: the
// text drawn here in the system's menu font and colours is found in the menu's picture pixel
// for pixel (as far as the text's ink reaches).
inline bool MenuShowsText(HWND popup, const std::string& text)
{
    NONCLIENTMETRICSA metrics = {};
    metrics.cbSize = sizeof metrics;
    ::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    CGdiHandle<HFONT> font(::CreateFontIndirectA(&metrics.lfMenuFont));
    const COLORREF back = ::GetSysColor(COLOR_MENU), ink = ::GetSysColor(COLOR_MENUTEXT);
    SIZE size = {};
    {
        CGdiWindowDC screen;
        screen.Reset(::GetDesktopWindow());
        CGdiSelection selection(screen.Get(), font.Get());
        ::GetTextExtentPoint32A(screen.Get(), text.c_str(), (int)text.size(), &size);
    }
    const ScreenPicture drawn = DrawPicture(size.cx + 8, size.cy + 8, [&](HDC dc) {
        CGdiHandle<HBRUSH> brush(::CreateSolidBrush(back));
        const RECT all = {0, 0, size.cx + 8, size.cy + 8};
        ::FillRect(dc, &all, brush.Get());
        CGdiSelection selection(dc, font.Get());
        ::SetBkMode(dc, TRANSPARENT);
        ::SetTextColor(dc, ink);
        ::TextOutA(dc, 4, 4, text.c_str(), (int)text.size());
    });
    if (drawn.width == 0)
        return false;
    // The part of the drawing the text's ink covers.
    const DWORD backPixel = drawn.At(0, 0);
    int left = drawn.width, top = drawn.height, right = -1, bottom = -1;
    for (int y = 0; y < drawn.height; ++y)
        for (int x = 0; x < drawn.width; ++x)
            if (drawn.At(x, y) != backPixel) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < 0)
        return false;
    const ScreenPicture shown = PictureOfWindow(popup);
    for (int y = 0; y + (bottom - top) < shown.height; ++y)
        for (int x = 0; x + (right - left) < shown.width; ++x) {
            bool same = true;
            for (int dy = 0; same && dy <= bottom - top; ++dy)
                for (int dx = 0; same && dx <= right - left; ++dx)
                    same = shown.At(x + dx, y + dy) == drawn.At(left + dx, top + dy);
            if (same)
                return true;
        }
    return false;
}
